// The typed clients of the tags group (tags.plexora/v3): the group client TagsClient and one kind
// client per kind, generated from the kinds' schema files.
#pragma once

#include "proto/types/hub/tagspb/tags.clients.h"
