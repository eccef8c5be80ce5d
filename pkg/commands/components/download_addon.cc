// `download addon`: the files of an add-on version, into a directory the user can write.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <unistd.h>

#include "pkg/apps/addon/listing.h"
#include "pkg/apps/addon/records.h"
#include "pkg/apps/workload/download.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"

namespace tkctl::commands {
namespace {

namespace fs = std::filesystem;
using utils::gofmt::Sprintf;

class DownloadAddonOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&OutputDir, "output-dir", "", ".",
                                    "Directory to download files to. By default, it will download to current directory");
    cmd.PersistentFlags().StringVar(&AddonFile, "file", "", "", "Mention the artifact file name to be downloaded");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // The directory is checked before the count.
    if (auto ok = CheckDirectory(OutputDir); !ok) return ok;
    return cli::MatchAll({cli::MinimumNArgs(1), cli::MaximumNArgs(2)})(cmd, args);
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    const std::string project = cfg.ProjectID;
    const std::string& name = args[0];
    auto managed = args.size() == 1 ? addon::GetManagedAddon(cfg, name, project)
                                    : addon::GetManagedAddonVersion(cfg, name, args[1], project);
    if (managed) {
      for (const auto& c : managed->ManagedAddonSpec.ManagedAddonComponents)
        if (auto written = Write(c.TemplateName + ".yml", c.Content); !written) return std::unexpected(written.error());
      return {};
    }
    auto all = addon::ListAllAddons(cfg, project);
    if (!all) return std::unexpected(all.error());
    for (const auto& a : *all) {
      if (a.AddonName != name) continue;
      if (a.Subtype == "GitRepoWithHelm" || a.Subtype == "GitRepoWithNativeYAML")
        return utils::Fail(
            Sprintf(" addon artifactType %s , is not supported for downloading the artifact files", a.Subtype));
      break;
    }
    auto& out = factory_.Call(cmd).Out;
    if (!AddonFile.empty()) {
      auto path = Save(cfg, name, "", AddonFile, project, AddonFile);
      if (!path) return std::unexpected(path.error());
      out << "Addon file  " << AddonFile << " is downloaded to path: " << *path << "\n";
      return {};
    }
    if (args.size() == 1)
      return utils::Fail(Sprintf("addon %s not a managed Addon. Please use\naddon <addon-name> <version-name> or\naddon "
                                 "<addon-name> --file <artifact-file-name>",
                                 name));
    auto versions = addon::GetAddonVersionList(cfg, name, project);
    if (!versions) return std::unexpected(versions.error());
    auto v = std::ranges::find_if(*versions, [&](const auto& s) { return s.TovikMeta.DisplayName == args[1]; });
    if (v == versions->end()) return utils::Fail(Sprintf(" invalid addon version :%s", args[1]));
    if (v->WorkloadSnapshotSpec.ArtifactType == "HelmRepo" &&
        !record::IsPresent(v->WorkloadSnapshotSpec, SnapshotFilesField()))
      return utils::Fail(Sprintf(" artifactfiles not found for this version %s", args[1]));
    auto path = Save(cfg, name, std::to_string(v->WorkloadSnapshotStatus.Revision), "", project, v->TovikMeta.Name);
    if (!path) return std::unexpected(path.error());
    out << "Addon artifacts downloaded as zip in path: " << *path << "\n";
    return {};
  }

  std::string AddonFile, OutputDir;

 private:
  static uint32_t SnapshotFilesField();

  // The probe is a file of a fresh name, so a file the user keeps in the directory is never
  // touched.
  static utils::Result<void> CheckDirectory(const std::string& dir) {
    std::error_code ec;
    auto status = fs::status(dir, ec);
    if (ec) {
      if (ec == std::errc::permission_denied) return utils::Fail(Sprintf("cannot write to %s, incorrect permissions", dir));
      if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return utils::Fail(Sprintf("directory %s does not exist", dir));
      return {};
    }
    if (!fs::is_directory(status)) return utils::Fail(Sprintf("path %s is not a dir", dir));
    std::string probe = (fs::path(dir) / "test_temp_dir.XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) {
      if (errno == EACCES || errno == EPERM || errno == EROFS)
        return utils::Fail(Sprintf("%s is not writeable by the current user", dir));
      return utils::Fail(Sprintf("unexpected error while checking writeablility of directory: %s", std::strerror(errno)));
    }
    close(fd);
    if (!fs::remove(probe, ec) || ec) return utils::Fail(Sprintf("remove %s: %s", probe, ec.message()));
    return {};
  }

  // A name from the platform (or the file flag) is used only as a plain name inside the
  // output directory; the file is written whole, readable by its owner alone.
  utils::Result<std::string> Write(const std::string& name, const std::string& content) const {
    auto plain = workload::LocalFileName(name);
    if (!plain) return utils::Fail(Sprintf("refusing to write %q outside the output directory", name));
    const std::string path = (fs::path(OutputDir) / *plain).string();
    if (auto written = utils::WriteFileAtomic(path, content); !written) return std::unexpected(written.error());
    return path;
  }

  // The download of an add-on's file or version, streamed into the file of that name in the
  // output directory (an archive may be large), which appears only once complete.
  utils::Result<std::string> Save(const config::Config& cfg, const std::string& name, const std::string& revision,
                                  const std::string& file, const std::string& project,
                                  const std::string& save_as) const {
    auto plain = workload::LocalFileName(save_as);
    if (!plain) return utils::Fail(Sprintf("refusing to write %q outside the output directory", save_as));
    const std::string path = (fs::path(OutputDir) / *plain).string();
    auto saved = utils::AtomicFileWriter::Create(path);
    if (!saved) return std::unexpected(saved.error());
    auto reply = addon::DownloadAddon(cfg, name, revision, file, project, saved->Appender());
    if (saved->WriteError()) return std::unexpected(*saved->WriteError());
    if (!reply) return std::unexpected(reply.error());
    if (auto committed = saved->Commit(); !committed) return std::unexpected(committed.error());
    return path;
  }
};

// The number of WorkloadSnapshotSpec.SnapshotFiles: its list tells absent from empty.
uint32_t DownloadAddonOptions::SnapshotFilesField() { return 7; }

}  // namespace

TKCTL_REGISTER_OPTIONS(DownloadAddonOptions);

}  // namespace tkctl::commands
