// The add-on commands other than `get addon` and `create addon version`: create (an ordinary
// add-on of a type, or the managed alert-manager add-on), delete, download and share.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "pkg/apps/addon/addon.h"
#include "pkg/apps/addon/listing.h"
#include "pkg/apps/addon/records.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/commands/components/delivery_common.h"
#include "pkg/commands/components/share_options.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/apply.h"
#include "pkg/services/documents/documents.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/runtime/log/log.h"
#include "pkg/apps/workload/download.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"

namespace tkctl::commands {
namespace {

namespace fs = std::filesystem;
using utils::gofmt::Sprintf;

// The accepted type names, read both by the check and by the list in its error text, so the two
// cannot drift apart. A type added here also needs its pair in ArtifactTypeOf, or it is created as
// "NativeYAML".
constexpr const char* kTypeNames[] = {"helm", "yaml", "helm3", "alertmanager", "helmingit", "helminhelm", "yamlingit"};

// The separator goes before each name except the first, while the text is still empty, which gives
// "helm|yaml|helm3|..." with no bar at either end.
std::string TypeList() {
  std::string out;
  for (const char* t : kTypeNames) out += (out.empty() ? "" : "|") + std::string(t);
  return out;
}

bool KnownType(const std::string& type) {
  for (const char* t : kTypeNames)
    if (type == t) return true;
  return false;
}

// Maps a type word to the artifact type sent on creation, for example "helm3" to "HelmChart". The
// fallback is not an error: callers have already refused unknown types, and "alertmanager"
// branches off to the managed call before reaching this.
std::string ArtifactTypeOf(const std::string& type) {
  static const std::pair<const char*, const char*> types[] = {{"helm", "Helm"},
                                                              {"helm3", "HelmChart"},
                                                              {"helmingit", "GitRepoWithHelm"},
                                                              {"helminhelm", "HelmRepo"},
                                                              {"yamlingit", "GitRepoWithNativeYAML"},
                                                              {"yaml", "NativeYAML"}};
  for (const auto& [name, artifact] : types)
    if (type == name) return artifact;
  return "NativeYAML";
}

// Creation takes its input either from two arguments (type, name) and the namespace flag, or from
// a YAML file. Validate settles the argument road completely; for the file road it checks just
// that the file exists, and Run repeats the type and namespace rules on the document's values. The
// v3 flag hands both inputs over to the delivery code instead.
class CreateAddonOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(
        &Namespace, "namespace", "n", "",
        "The namespace that this addon should be installed to. Errors out if the namespace doesn't exist");
    AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, "Use this flag to create an addon using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // The file carries name, type and namespace itself, so arguments or a namespace flag beside it
    // are refused rather than left to compete with it.
    if (Given(cmd, "config-file")) {
      if (!args.empty() || Given(cmd, "namespace")) return std::unexpected(OnlyTheFile(cmd.Example));
      // With an error code the test does not throw: a path that cannot be examined counts as
      // missing.
      std::error_code ec;
      if (!fs::exists(YamlConfigFilePath, ec))
        return utils::Fail(Sprintf("addon config file %s does not exist", YamlConfigFilePath));
      return {};
    }
    // The count comes first because the lines below index args[0].
    if (auto n = cli::ExactArgs(2)(cmd, args); !n) return n;
    if (!KnownType(args[0])) return utils::Fail(Sprintf("invalid argument %s, must one of [%s]", args[0], TypeList()));
    if (args[0] == "alertmanager") {
      if (Given(cmd, "namespace")) return utils::Fail("cannot specify namespace flag with addon type 'alertmanager'");
      return {};
    }
    // The namespace is made mandatory here and not in AddFlags, since the file road and the
    // alertmanager type must do without it.
    return cmd.MarkFlagRequired("namespace");
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    documents::ShowDeprecatedMessageOutput(
        "Deprecated, please use 'tkctl create addon version -f <path-to-addon-version-yaml>' from now on",
        FlagText(cmd, "output"), cmd.OutOrStdout());
    // This stands ahead of the older road, so with v3 the file is neither read nor checked by the
    // code below.
    if (Given(cmd, "v3")) return delivery::AddonV3Apply(factory_.Call(cmd), args, YamlConfigFilePath);
    // On the file road Validate has made sure there are no arguments, so args[0] may be read just
    // when the list is not empty.
    if (!args.empty()) factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), args[0]);
    auto& cfg = factory_.Config();
    std::string project_id = cfg.ProjectID;
    if (!Given(cmd, "config-file")) {
      if (args[0] == "alertmanager") return Done(addon::CreateManagedAddon(cfg, args[1], project_id));
      return Done(addon::CreateAddon(cfg, Namespace, args[1], project_id, {}, ArtifactTypeOf(args[0])));
    }
    auto content = documents::ReadYAMLFileContents(factory_.Logger(), YamlConfigFilePath);
    if (!content) return std::unexpected(content.error());
    auto doc = utils::yaml::Load(*content);
    if (!doc) return std::unexpected(doc.error());
    // A project named in the file wins over the configured one and is resolved from name to id. A
    // missing or non-text value reads as empty and keeps the configured project.
    if (auto project = Text(*doc, {"metadata", "project"}); !project.empty()) {
      auto id = config::GetProjectIdByNameInConfig(cfg, project);
      if (!id) return std::unexpected(id.error());
      project_id = *id;
    }
    const std::string name = Text(*doc, {"metadata", "name"});
    const std::string type = Text(*doc, {"spec", "type"});
    const std::string ns = Text(*doc, {"spec", "namespace"});
    if (name.empty()) return utils::Fail("addon name cannot be empty");
    if (type.empty()) return utils::Fail("addon type cannot be empty");
    // The managed add-on is split off before the namespace check below, because it must have no
    // namespace while the other types must have one.
    if (type == "alertmanager") {
      if (!ns.empty()) return utils::Fail("when creating alertmanager addons, you cannot specifiy a namespace");
      return Done(addon::CreateManagedAddon(cfg, name, project_id));
    }
    if (ns.empty()) return utils::Fail("addon namespace cannot be empty");
    if (!KnownType(type)) return utils::Fail(Sprintf("invalid argument %s, must one of [%s]", type, TypeList()));
    return Done(addon::CreateAddon(cfg, ns, name, project_id, {}, ArtifactTypeOf(type)));
  }

  std::string Namespace, YamlConfigFilePath;

 private:
  // Drops the reply of a creation call and keeps its error, so that calls with different reply
  // types can all be returned from Run.
  template <class T>
  static utils::Result<void> Done(const utils::Result<T>& r) {
    if (!r) return std::unexpected(r.error());
    return {};
  }
};

// Deletes add-ons by name, or with v3 the one described by a file. A name does not say which kind
// of add-on it is, so the system workload API is tried first and the managed add-on API second.
class DeleteAddonOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to delete a addon using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "v3")) {
      if (Given(cmd, "config-file")) {
        std::error_code ec;
        if (!fs::exists(YamlConfigPath, ec)) return utils::Fail(Sprintf("file %s does not exist", YamlConfigPath));
        // Two or more names get the argument-count error; a single name beside the file gets the
        // more specific refusal below.
        if (args.size() > 1) return cli::ExactArgs(1)(cmd, args);
        // Only the file's add-on is deleted: a name beside it would be ignored.
        if (!args.empty()) return std::unexpected(OnlyTheFile(cmd.Example));
      }
      return {};
    }
    // Without v3 at least one name is required, and Run relies on that when it logs args[0].
    return cli::MinimumNArgs(1)(cmd, args);
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "v3")) {
      if (args.empty())
        documents::ShowDeprecatedMessageOutput(
            "Deprecated, please use 'tkctl delete addon version -f <path-to-addon-version-yaml>' from now on",
            FlagText(cmd, "output"), cmd.OutOrStdout());
      // A v3 deletion by file ends here. With v3 and names but no file, control goes on to the
      // same loop as the older road.
      if (!YamlConfigPath.empty()) return addon::AddonV3Delete(factory_.Logger(), factory_.Config(), YamlConfigPath);
    } else {
      factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), args[0]);
    }
    auto& cfg = factory_.Config();
    auto& log = factory_.Logger();
    // Names are handled in order and the first failure ends the command. With "a b c" and b
    // failing, a is already deleted and c has not been tried.
    for (const auto& name : args) {
      log.Debug("trying to delete using system workload api");
      auto deleted = addon::DeleteAddon(log, cfg, name, cfg.ProjectID);
      if (deleted) {
        log.Infof("Deleted %s", name);
        continue;
      }
      // Just the "does not exist" answer leads on to the managed API. Another error, such as a
      // refused request, says nothing about the add-on's kind, so it is reported with its cause.
      if (!DoesNotExist(deleted.error()))
        return utils::Fail(Sprintf("Could not delete addon %s, due to %s", name, deleted.error().Text()));
      log.Debug("trying to delete using managed addon api");
      if (addon::DeleteManagedAddon(cfg, name, cfg.ProjectID)) continue;
      // The final message does not carry the first API's error, so it is kept in the debug log.
      log.Debugf("failed; systemworkload api error: %s", deleted.error().Text());
      return utils::Fail(Sprintf("addon %s does not exist", name));
    }
    return {};
  }

  std::string YamlConfigPath;
};

// Downloads an add-on's files into the output directory. Run first asks for a managed add-on,
// whose components come inside the record and are written directly; otherwise it fetches either
// the one file named by the file flag or the artifacts of a named version.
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
    // One argument asks for the managed add-on itself, two for that version of it. A failure here
    // is not reported: it means going on as an ordinary add-on.
    auto managed = args.size() == 1 ? addon::GetManagedAddon(cfg, name, project)
                                    : addon::GetManagedAddonVersion(cfg, name, args[1], project);
    if (managed) {
      // Each component becomes its own file, so "web" is written as "web.yml". A failed write
      // stops the loop and leaves the files already written in place.
      for (const auto& c : managed->ManagedAddonSpec.ManagedAddonComponents)
        if (auto written = Write(c.TemplateName + ".yml", c.Content); !written) return std::unexpected(written.error());
      return {};
    }
    auto all = addon::ListAllAddons(cfg, project);
    if (!all) return std::unexpected(all.error());
    // The first entry with this name decides whether the artifact type can be downloaded, hence
    // the break. A name not in the list passes through, and the later requests have to report it.
    for (const auto& a : *all) {
      if (a.AddonName != name) continue;
      if (a.Subtype == "GitRepoWithHelm" || a.Subtype == "GitRepoWithNativeYAML")
        return utils::Fail(
            Sprintf(" addon artifactType %s , is not supported for downloading the artifact files", a.Subtype));
      break;
    }
    auto& out = cmd.OutOrStdout();
    // This comes before the argument count check because a file name is enough by itself: the
    // request goes out with an empty version.
    if (!AddonFile.empty()) {
      auto reply = addon::DownloadAddon(cfg, name, "", AddonFile, project);
      if (!reply) return std::unexpected(reply.error());
      auto path = Write(AddonFile, reply->body);
      if (!path) return std::unexpected(path.error());
      out << "Addon file  " << AddonFile << " is downloaded to path: " << *path << "\n";
      return {};
    }
    // Past this point there are two arguments, which makes the later reads of args[1] valid.
    if (args.size() == 1)
      return utils::Fail(Sprintf("addon %s not a managed Addon. Please use\naddon <addon-name> <version-name> or\naddon "
                                 "<addon-name> --file <artifact-file-name>",
                                 name));
    auto versions = addon::GetAddonVersionList(cfg, name, project);
    if (!versions) return std::unexpected(versions.error());
    // The user types the display name, but the download request takes the revision number. If "v2"
    // is the display name of revision 5, the request below carries "5", and the file is named
    // after the version's own metadata name.
    auto v = std::ranges::find_if(*versions, [&](const auto& s) { return s.TovikMeta.DisplayName == args[1]; });
    if (v == versions->end()) return utils::Fail(Sprintf(" invalid addon version :%s", args[1]));
    // The test is for presence, not length: a HelmRepo version whose file list is present but
    // empty passes, and one without the list is refused before any download.
    if (v->WorkloadSnapshotSpec.ArtifactType == "HelmRepo" &&
        !record::IsPresent(v->WorkloadSnapshotSpec, SnapshotFilesField()))
      return utils::Fail(Sprintf(" artifactfiles not found for this version %s", args[1]));
    auto reply = addon::DownloadAddon(cfg, name, std::to_string(v->WorkloadSnapshotStatus.Revision), "", project);
    if (!reply) return std::unexpected(reply.error());
    auto path = Write(v->TovikMeta.Name, reply->body);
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
    // The checks run from existence to kind to writability, so the user gets the most specific
    // message. Writability is tested by really creating a file, which also catches a read-only
    // file system.
    std::error_code ec;
    auto status = fs::status(dir, ec);
    if (ec) {
      if (ec == std::errc::permission_denied) return utils::Fail(Sprintf("cannot write to %s, incorrect permissions", dir));
      if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return utils::Fail(Sprintf("directory %s does not exist", dir));
      return {};
    }
    if (!fs::is_directory(status)) return utils::Fail(Sprintf("path %s is not a dir", dir));
    // mkstemp replaces the six X characters in place and creates the file exclusively. It
    // therefore needs the string's writable buffer, and afterwards probe holds the real name that
    // the removal below uses.
    std::string probe = (fs::path(dir) / "test_temp_dir.XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) {
      if (errno == EACCES || errno == EPERM || errno == EROFS)
        return utils::Fail(Sprintf("%s is not writeable by the current user", dir));
      return utils::Fail(Sprintf("unexpected error while checking writeablility of directory: %s", std::strerror(errno)));
    }
    close(fd);
    // A probe that cannot be removed fails the check, so it is not left behind unnoticed.
    if (!fs::remove(probe, ec) || ec) return utils::Fail(Sprintf("remove %s: %s", probe, ec.message()));
    return {};
  }

  // A name from the platform (or the file flag) is used only as a plain name inside the
  // output directory; the file is written whole, readable by its owner alone.
  utils::Result<std::string> Write(const std::string& name, const std::string& content) const {
    // A name that yields no plain local name is an error and is not replaced by another. The check
    // must come before the join, since joining an absolute path would discard the output
    // directory. The path is returned for the caller to print.
    auto plain = workload::LocalFileName(name);
    if (!plain) return utils::Fail(Sprintf("refusing to write %q outside the output directory", name));
    const std::string path = (fs::path(OutputDir) / *plain).string();
    if (auto written = utils::WriteFileAtomic(path, content); !written) return std::unexpected(written.error());
    return path;
  }
};

// The number of WorkloadSnapshotSpec.SnapshotFiles: its list tells absent from empty.
uint32_t DownloadAddonOptions::SnapshotFilesField() { return 7; }

// Shares a managed or an ordinary add-on through the common sharing code of the base class, which
// receives a callback that sends one assign or unassign request.
class ShareAddonOptions : public ShareOptionsBase {
 public:
  explicit ShareAddonOptions(Factory& f) : ShareOptionsBase(f, "addon") {}

  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    const std::string project = cfg.ProjectID;
    const std::string& name = args[0];
    // Builds that callback for one kind and target. The inner function copies project, managed and
    // target because it outlives this call's parameters; the configuration is held by reference
    // and belongs to the factory.
    auto sender = [&](bool managed, const std::string& target) {
      return [&cfg, project, managed, target](bool assign, const std::string& mode,
                                              const std::vector<std::string>& ids) -> utils::Result<void> {
        auto reply = addon::ShareAddon(cfg, managed, assign ? "assignproject" : "unassignproject", target, project, mode,
                                       ids);
        if (!reply) return std::unexpected(reply.error());
        return {};
      };
    };
    // A managed add-on is tried first and shared under the name as typed, with no current share
    // mode and no refusal text to pass on.
    if (addon::GetManagedAddon(cfg, name, project)) return Share(sender(true, name), "", "");
    auto a = addon::GetAddon(cfg, name, project);
    if (!a) return std::unexpected(a.error());
    // For an ordinary add-on the name in the fetched record is used, in the requests as well as in
    // the message, instead of the typed one.
    const std::string target = a->Metadata.Name;
    return Share(sender(false, target), a->Spec.ShareMode,
                 Sprintf("addon %s is shared across all projects. If you want to unassign, use \"share addon %s --none\" "
                         "command and then assign to the required projects.",
                         target, target));
  }
};

}  // namespace

// The four classes live in the unnamed namespace above and cannot be named from another source
// file, so their registration has to stay in this one.
TKCTL_REGISTER_OPTIONS(CreateAddonOptions);
TKCTL_REGISTER_OPTIONS(DeleteAddonOptions);
TKCTL_REGISTER_OPTIONS(DownloadAddonOptions);
TKCTL_REGISTER_OPTIONS(ShareAddonOptions);

}  // namespace tkctl::commands
