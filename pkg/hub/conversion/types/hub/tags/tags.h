// The tags API group "tags.plexora/v3" on the hub road: the tag groups and project tag
// associations, with their list kinds and defaulters, registered in the schemes by AddToScheme
// (addressed per project). The rows are generated from the kinds' schema files
// (proto/types/hub/tagspb/), and so are the kinds' classes: none has hooks of its own.
#pragma once

#include "proto/types/hub/tagspb/tags.kinds.h"
