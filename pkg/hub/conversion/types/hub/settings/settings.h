// The settings API group "settings.plexora/v3" on the hub road: the alert configuration kind, with its
// list kind and defaulter, registered in the schemes by AddToScheme (addressed per project). The
// rows are generated from its schema file (proto/types/hub/settingspb/); the kind has no
// hooks of its own.
#pragma once

#include "proto/types/hub/settingspb/settings.kinds.h"
