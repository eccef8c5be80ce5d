// The flags that cluster creation through a cloud provider's own tool (az, gcloud) takes
// before the tool's options: the platform blueprint and the platform location; and the flags
// that reach the tool's call as options of the same name.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "pkg/runtime/cli/command.h"

namespace tkctl::commands {

// --blueprint (-b, "default") and --location (-l).
inline void AddBlueprintAndLocationFlags(cli::FlagSet& f) {
  f.String("blueprint", "b", "default",
           "Blueprint to apply. Will cause the command to error out if the blueprint doesn't exist. Defaults to "
           "'default' blueprint.");
  f.String("location", "l", "", "Location to set. Will cause the command to error out if the location doesn't exist");
}

// A flag passed through to the tool's call: its name is the option's name. A switch is
// passed when set; a text when it is not blank, as one value or, with `split`, as the
// comma-separated parts of it that are not blank.
struct PassThroughFlag {
  const char* name;
  const char* shorthand;
  bool is_switch;
  const char* def;
  const char* usage;
  bool split = false;
};

// Registers the flags on `f`, in the order of the table.
void AddPassThroughFlags(cli::FlagSet& f, std::span<const PassThroughFlag> flags);

// Appends to `args` the options of the flags, in the order of the table.
void AppendPassThrough(const cli::Command& cmd, std::span<const PassThroughFlag> flags, std::vector<std::string>& args);

}  // namespace tkctl::commands
