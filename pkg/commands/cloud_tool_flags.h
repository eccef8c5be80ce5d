// The flags that cluster creation through a cloud provider's own tool (az, gcloud) takes
// before the tool's options: the platform blueprint and the platform location.
#pragma once

#include "pkg/runtime/cli/command.h"

namespace tkctl::commands {

// --blueprint (-b, "default") and --location (-l).
inline void AddBlueprintAndLocationFlags(cli::FlagSet& f) {
  f.String("blueprint", "b", "default",
           "Blueprint to apply. Will cause the command to error out if the blueprint doesn't exist. Defaults to "
           "'default' blueprint.");
  f.String("location", "l", "", "Location to set. Will cause the command to error out if the location doesn't exist");
}

}  // namespace tkctl::commands
