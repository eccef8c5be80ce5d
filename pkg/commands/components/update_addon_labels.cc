// `update addon`: labels set on, or taken off, the add-ons a text file names, one name a line.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

#include <re2/re2.h>

#include "pkg/apps/addon/labels.h"
#include "pkg/commands/common.h"
#include "pkg/commands/file_checks.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/helpers.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

// A line of 64 KiB or more ends the reading, as a line scanner's buffer would.
constexpr size_t kMaxLine = 64 * 1024;

// The names of the list file in file order; a line that is not an add-on name (an empty one
// included) ends it with that line.
utils::Result<std::vector<std::string>> readAddonList(const std::string& path, std::ostream& out) {
  static const RE2 kName(
      R"(^([a-z0-9]([-a-z0-9]*[a-z0-9])?(\.[a-z0-9]([-a-z0-9]*[a-z0-9])?)*/)?(([a-z0-9][-a-z0-9_.]*)?[a-z0-9])$)");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out << Sprintf("open %s: %s", path, std::strerror(errno)) << "\n";
    return utils::Fail("error closing addon-list text file");
  }
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() >= kMaxLine) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!RE2::FullMatch(line, kName)) return utils::Fail(Sprintf("invalid addon name: %s", line));
    names.push_back(line);
  }
  return names;
}

class UpdateAddonLabels : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    auto& flags = cmd.PersistentFlags();
    flags.StringVar(&textFile, "text-file", "t", "", "Text file containing addon names");
    flags.StringVar(&label, "label", "L", "", "List of labels to be associated with addons");
    flags.BoolVar(&delete_, "delete", "", false, "Use for disassociation of labels from addons");
  }

  utils::Result<void> Validate(cli::Command&, const cli::Args&) override {
    if (textFile.empty()) return utils::Fail(Sprintf("empty addons list found at %s\n", textFile));
    if (auto there = FileMustExist(textFile); !there) return there;
    if (label.empty()) return utils::Fail("not a valid label.. please cross check from exmaples given");
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    auto names = readAddonList(textFile, factory_.Call(cmd).Out);
    if (!names) return std::unexpected(names.error());
    auto labels = documents::ValidateLabel(label);
    if (!labels) return std::unexpected(labels.error());
    auto& cfg = factory_.Config();
    if (delete_) return addon::DeleteAddonLabel(cfg, *names, cfg.ProjectID, *labels, factory_.Call(cmd).Out);
    return addon::UpdateAddonLabel(cfg, *names, cfg.ProjectID, *labels, factory_.Call(cmd).Out);
  }

  std::string textFile, label;

 private:
  bool delete_ = false;
};

}  // namespace

TKCTL_REGISTER_OPTIONS(UpdateAddonLabels);

}  // namespace tkctl::commands
