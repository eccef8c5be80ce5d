// `download credential pelvo <cluster>`: writes a bare-metal cluster's node credentials and
// their passphrase into two owner-only files of the output directory, named like the files
// the provisioning flows place on every node for the installer.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "pkg/runtime/cli/command.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;
namespace fs = std::filesystem;

// Whether the directory takes new files: a private temporary file under a fresh name is made
// and removed again, so no file of the user's is ever opened, truncated or removed.
utils::Result<void> ProbeWritable(const std::string& dir) {
  std::string tmpl = (fs::path(dir) / ".tkctl-probe-XXXXXX").string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    int e = errno;
    if (e == EACCES || e == EPERM || e == EROFS) return utils::Fail(Sprintf("%s is not writeable by the current user", dir));
    return utils::Fail(Sprintf("unexpected error while checking writeablility of directory: %s",
                               std::error_code(e, std::generic_category()).message()));
  }
  ::close(fd);
  std::error_code ec;
  if (!fs::remove(name.data(), ec) || ec) return utils::Fail(ec.message());
  return {};
}

class DownloadPELVOClusterOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  std::string OutputDir;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&OutputDir, "output-dir", "", ".",
                                    "Directory to download files to. By default, it will download to current directory");
  }

  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    // The directory is checked before the count.
    std::error_code ec;
    auto status = fs::status(OutputDir, ec);
    if (!ec && fs::exists(status)) {
      if (!fs::is_directory(status)) return utils::Fail(Sprintf("path %s is not a dir", OutputDir));
      if (auto probe = ProbeWritable(OutputDir); !probe) return probe;
    } else if (ec == std::errc::no_such_file_or_directory || (!ec && !fs::exists(status))) {
      return utils::Fail(Sprintf("directory %s does not exist", OutputDir));
    } else if (ec == std::errc::permission_denied) {
      return utils::Fail(Sprintf("cannot write to %s, incorrect permissions", ec.message()));
    }
    return cli::MatchAll({cli::MinimumNArgs(1), cli::MaximumNArgs(2)})(cmd, args);
  }

  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto cluster = cluster::GetCluster(factory_.Config(), args[0], *project, "");
    if (!cluster) return utils::Fail(Sprintf("Failed to GetCluster : %s", cluster.error().Text()));
    if (cluster->ClusterType != "manual") {
      return utils::Fail(Sprintf("This %s cluster is not a PELVO cluster", args[0]));
    }
    // The name comes from the platform: only its last path element names the files, so the
    // files stay inside the output directory whatever the name holds.
    std::string base = fs::path(cluster->Name).filename().string();
    if (base.empty() || base == "." || base == "..") {
      return utils::Fail(Sprintf("Error: while writing to file: %s ", "the cluster's name is not a file name"));
    }
    for (const auto& [suffix, content] : {std::pair{std::string("-credentials.pem"), cluster->Cert},
                                          std::pair{std::string("-passphrase.txt"), cluster->Passphrase}}) {
      auto path = (fs::path(OutputDir) / (base + suffix)).string();
      if (auto w = utils::WriteFileAtomic(path, content); !w) {
        return utils::Fail(Sprintf("Error: while writing to file: %s ", w.error().Text()));
      }
    }
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(DownloadPELVOClusterOptions);

}  // namespace
}  // namespace tkctl::commands
