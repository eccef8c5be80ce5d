// Help layout:
//
//   <Long, or Short when Long is empty>
//
//   Usage:
//     <use line>                     (runnable commands)
//     <command path> [command]       (commands with sub-commands)
//
//   Aliases:
//     <name>, <alias>, ...
//
//   Examples:
//   <Example>
//
//   Available Commands:
//     <name>  <Short>                (sorted by name; hidden and deprecated left out)
//
//   Flags:
//     -o, --output string   <usage> (default "table")
//
//   Global Flags:
//     <inherited persistent flags>
//
//   Use "<command path> [command] --help" for more information about a command.
#include <algorithm>

#include "pkg/runtime/cli/command.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::cli {
namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

std::string DefaultSuffix(const Flag& f) {
  if (f.DefaultIsZero()) return "";
  if (f.type() == FlagType::kString) return " (default " + utils::gofmt::Quote(f.DefaultText()) + ")";
  return " (default " + f.DefaultText() + ")";
}

}  // namespace

std::string Command::FlagUsages(const std::vector<Flag*>& flags) const {
  std::vector<std::pair<std::string, std::string>> rows;
  std::size_t width = 0;
  for (const Flag* f : flags) {
    std::string left = f->shorthand.empty() ? "      --" + f->name : "  -" + f->shorthand + ", --" + f->name;
    if (!f->IsBool()) left += " " + f->TypeName();
    width = std::max(width, left.size());
    rows.emplace_back(left, f->usage + DefaultSuffix(*f));
  }
  std::string out;
  for (auto& [left, usage] : rows) {
    std::string line = left + std::string(width - left.size() + 3, ' ');
    // Continuation lines of a multi-line help text line up with its first line.
    std::string indent(line.size(), ' ');
    std::size_t start = 0;
    for (;;) {
      auto nl = usage.find('\n', start);
      line += usage.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (nl == std::string::npos) break;
      line += "\n" + indent;
      start = nl + 1;
    }
    out += line + "\n";
  }
  return out;
}

std::string Command::HelpText() const {
  std::string out;
  std::string head = TrimRight(Long.empty() ? Short : Long);
  if (!head.empty()) out += head + "\n\n";

  out += "Usage:";
  if (Runnable()) out += "\n  " + UseLine();
  if (HasAvailableSubCommands()) out += "\n  " + CommandPath() + " [command]";
  if (!Runnable() && !HasAvailableSubCommands()) out += "\n  " + CommandPath();

  if (!Aliases.empty()) {
    out += "\n\nAliases:\n  " + Name();
    for (const auto& a : Aliases) out += ", " + a;
  }
  if (!Example.empty()) out += "\n\nExamples:\n" + Example;

  if (HasAvailableSubCommands()) {
    std::vector<const Command*> list;
    std::size_t pad = 11;
    for (const auto& c : children_) {
      if (!c->IsAvailable()) continue;
      list.push_back(c.get());
      pad = std::max(pad, c->Name().size());
    }
    std::stable_sort(list.begin(), list.end(), [](const Command* a, const Command* b) { return a->Name() < b->Name(); });
    out += "\n\nAvailable Commands:";
    for (const Command* c : list) out += "\n  " + c->Name() + std::string(pad - c->Name().size() + 1, ' ') + c->Short;
  }

  auto local = LocalFlagList();
  if (!local.empty()) out += "\n\nFlags:\n" + TrimRight(FlagUsages(local));
  auto inherited = InheritedFlagList();
  if (!inherited.empty()) out += "\n\nGlobal Flags:\n" + TrimRight(FlagUsages(inherited));

  if (HasAvailableSubCommands())
    out += "\n\nUse \"" + CommandPath() + " [command] --help\" for more information about a command.";
  out += "\n";
  return out;
}

}  // namespace tkctl::cli
