// The typed clients of the settings group (settings.plexora/v3): the group client SettingsClient and one kind
// client per kind, generated from the kinds' schema files.
#pragma once

#include "proto/types/hub/settingspb/settings.clients.h"
