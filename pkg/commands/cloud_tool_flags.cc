/*
 * Registers a table of flags on a command and later turns their values into words for the provider
 * tool's call. Both steps need the same table, because values are looked up by the names
 * registered from it.
 */
#include "pkg/commands/cloud_tool_flags.h"

#include <string_view>

#include "pkg/commands/common.h"
#include "utils/strings.h"

namespace tkctl::commands {

namespace {

bool BlankValue(std::string_view s) { return s.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos; }

}  // namespace

void AddPassThroughFlags(cli::FlagSet& f, std::span<const PassThroughFlag> flags) {
  for (const auto& p : flags) {
    if (p.is_switch) {
      f.Bool(p.name, p.shorthand, false, p.usage);
    } else {
      f.String(p.name, p.shorthand, p.def, p.usage);
    }
  }
}

void AppendPassThrough(const cli::Command& cmd, std::span<const PassThroughFlag> flags, std::vector<std::string>& args) {
  for (const auto& f : flags) {
    const std::string option = std::string("--") + f.name;
    if (f.is_switch) {
      if (cmd.Flags().GetBool(f.name).value_or(false)) args.push_back(option);
      continue;
    }
    const std::string value = FlagText(cmd, f.name);
    if (BlankValue(value)) continue;
    if (!f.split) {
      args.push_back(option);
      args.push_back(value);
      continue;
    }
    std::vector<std::string> parts;
    // For "a,,b" the empty part is dropped and the call gets the option once, followed by a and b
    // as separate words. A value such as "," leaves no parts, so the option is left out too.
    for (auto& part : utils::SplitAt(value, ',')) {
      if (!BlankValue(part)) parts.push_back(std::move(part));
    }
    if (parts.empty()) continue;
    args.push_back(option);
    args.insert(args.end(), parts.begin(), parts.end());
  }
}

}  // namespace tkctl::commands
