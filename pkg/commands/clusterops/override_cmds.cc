// Cluster overrides (`create|update|delete|get cluster-override`): on the older REST road
// from an override file of the config API, with --v3 as the current override kinds.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pkg/apps/clusteroverride/calls.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/clusterops/views.h"
#include "pkg/commands/options.h"
#include "pkg/commands/paging_flags.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/file_checks.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/delivery/decode.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/apps/delivery/overrides.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/printer.h"
#include "pkg/runtime/record/record.h"
#include "pkg/services/share/share.h"
#include "proto/models/namespace.rec.h"
#include "proto/models/tovik_id.h"
#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;
using Json = utils::json::Value;

// Help text for the REST road; no code here parses it. The field names in it therefore have to be
// kept in step by hand with the keys that ReadOverrideFile looks up. The documents show the ways
// to supply values (inline text, a values file, a repository reference) and to choose clusters.
// Being a raw string, it reaches the user with its indentation and line breaks as they stand.
constexpr const char* kRestSample = R"(apiVersion: config.corvane/v2
kind: ClusterOverride
metadata:
  name: nginx-values
spec:
  type: ClusterOverrideTypeWorkload
  clusterSelector: corvane/clusterName in (c1)
  resourceSelector: corvane/name=nginx
  overrideValues: |
    replicaCount: 2
---
apiVersion: config.corvane/v2
kind: ClusterOverride
metadata:
  name: nginx-values-file
spec:
  type: ClusterOverrideTypeWorkload
  resourceSelector: corvane/name=nginx
  valuesFile: values.yaml
  clusterPlacement:
    placementType: ClusterLabels
    clusterLabels:
    - key: env
      value: prod
---
apiVersion: config.corvane/v2
kind: ClusterOverride
metadata:
  name: nginx-values-git
spec:
  type: ClusterOverrideTypeWorkload
  resourceSelector: corvane/name=nginx
  valuesRepoRef: charts
  valuesRepoArtifactMeta:
    git:
      revision: main
      repoArtifactFiles:
      - name: values
        relPath: nginx/values.yaml
        fileType: HelmValuesFile
---
apiVersion: config.corvane/v2
kind: ClusterOverride
metadata:
  name: nginx-patch
spec:
  type: ClusterOverrideTypeWorkload
  artifactType: NativeYAML
  resourceSelector: corvane/name=nginx
  overrideValues: |
    - op: replace
      path: /spec/replicas
      value: 3
---
apiVersion: config.corvane/v2
kind: ClusterOverride
metadata:
  name: team-quota
spec:
  type: ClusterOverrideTypeClusterQuota
  clusterSelector: corvane/clusterName in (c1)
  resourceSelector: corvane/name=team-a
  overrideValues: |
    limits:
      cpu: "4"
)";

constexpr const char* kV3Sample = R"(apiVersion: infra.plexora/v3
kind: AddonOverride
metadata:
  name: cni-values
  project: defaultproject
spec:
  type: Helm
  placement:
    selector: corvane/clusterName in (c1)
  resourceSelector: corvane/name=cni
  overrideValues: |
    mtu: 1400
---
apiVersion: apps.plexora/v3
kind: Override
metadata:
  name: nginx-values
  project: defaultproject
spec:
  type: Helm
  placement:
    selector: corvane/clusterName in (c1)
  resourceSelector: corvane/name=nginx
  overrideValues: |
    replicaCount: 2
---
apiVersion: infra.plexora/v3
kind: ClusterQuotaOverride
metadata:
  name: team-quota
  project: defaultproject
spec:
  placement:
    selector: corvane/clusterName in (c1)
  resourceSelector: corvane/name=team-a
  valuesFile:
    name: file://quota.yaml
)";

// Returns the bytes of the file unchanged, since binary mode leaves line endings alone. An empty
// file gives an empty string and no error: inserting nothing sets the fail bit of the output
// stream, which is not tested. ReadOverrideFile decides later whether empty text is acceptable.
utils::Result<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return utils::Fail(Sprintf("open %s: %s", path, std::strerror(errno)));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return utils::Fail(Sprintf("read %s: %s", path, std::strerror(errno)));
  return text.str();
}

// Lenient look-up: a missing key, a value that is not a string and a parent that is not an object
// all give "". A number 5 under the key thus reads the same as no key at all, so callers treat ""
// as "not provided" and make their own checks.
std::string Str(const Json& obj, const char* key) {
  if (!obj.is_object()) return "";
  auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : "";
}

// Fills a nested record by turning the value back into JSON text and handing that to the record's
// own decoder, whose error is passed on. An absent or null key counts as success and leaves the
// record as it was, which keeps the optional parts of the spec optional.
template <class R>
utils::Result<void> ReadInto(const Json& obj, const char* key, R& rec) {
  if (!obj.is_object() || !obj.contains(key) || obj[key].is_null()) return {};
  return rec.UnmarshalJSON(obj[key].dump());
}

// What ReadOverrideFile hands to RunOverrideFile. The project list comes from the document's
// status, not its spec, and goes into the update request; create leaves it unused.
struct OverrideFile {
  std::string name;
  models::ClusterOverrideSpec spec;
  std::vector<models::ProjectOverrides> projects;
};

// The override file of the REST road and the override record built from it. Only the path
// is logged: the values may hold secrets.
utils::Result<OverrideFile> ReadOverrideFile(const std::string& path, log::Logger& logger) {
  if (auto there = FileMustExist(path); !there) return std::unexpected(there.error());
  // The suffix counts only when the last dot comes after the last separator of either kind. For
  // "conf.d/override" the dot is at 4 and the slash at 6, so the suffix is empty and the file is
  // refused; for "a/b.yaml" they are at 3 and 1, giving ".yaml". The comparison is case-sensitive,
  // so ".YAML" is refused too.
  const size_t base = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  const std::string ext = dot != std::string::npos && (base == std::string::npos || dot > base) ? path.substr(dot) : "";
  if (ext != ".yml" && ext != ".yaml") return utils::Fail(Sprintf("file must a yaml file, file type is %s", ext));
  auto text = ReadText(path);
  if (!text) return std::unexpected(text.error());
  logger.Debug(Sprintf("file is: %s", path));
  auto doc = utils::yaml::Load(*text);
  if (!doc) return std::unexpected(doc.error());
  // A document without a spec is not refused at this point. The empty object makes the look-ups
  // below return "", and the run ends at the check that neither values nor a repository reference
  // were provided.
  const Json spec = doc->is_object() && doc->contains("spec") ? (*doc)["spec"] : Json::object();
  OverrideFile f;
  f.name = doc->is_object() && (*doc).contains("metadata") ? Str((*doc)["metadata"], "name") : "";
  auto& s = f.spec;
  s.ClusterSelector = Str(spec, "clusterSelector");
  s.ResourceSelector = Str(spec, "resourceSelector");
  s.Type = Str(spec, "type");
  s.ShareMode = Str(spec, "shareMode");
  s.RepositoryRef = Str(spec, "valuesRepoRef");
  const std::string artifact = Str(spec, "artifactType");
  // These two artifact types are the ones copied. Any other text leaves the record's field at its
  // default and raises no error.
  if (artifact == "NativeYAML" || artifact == "GitRepoWithNativeYAML") s.ArtifactType = artifact;
  if (auto read = ReadInto(spec, "valuesRepoArtifactMeta", s.RepoArtifactMeta); !read) return std::unexpected(read.error());
  if (auto read = ReadInto(spec, "clusterPlacement", s.ClusterPlacement); !read) return std::unexpected(read.error());
  const std::string values = Str(spec, "overrideValues"), values_file = Str(spec, "valuesFile");
  // The test is on the text, so a key that is present but empty counts as not given. Values
  // written as a YAML mapping instead of a block of text also read as "", because Str accepts
  // strings alone.
  if (!values.empty() && !values_file.empty())
    return utils::Fail("invalid config: both overrideValues and overrideValuesFile were provided");
  if (!values_file.empty()) {
    const std::string full = documents::FullPath(path, values_file);
    // Starts out as the "doesn't exist" failure and is replaced once the file is found. The
    // error_code form of exists does not throw: a path that cannot be examined gives false and is
    // reported as missing.
    utils::Result<std::string> content = utils::Fail(Sprintf("values file doesn't exist '%s'", full));
    std::error_code ec;
    if (std::filesystem::exists(full, ec)) {
      content = ReadText(full);
      if (!content) content = utils::Fail(Sprintf("error in reading the value file %s: %s", full, content.error().Text()));
    }
    // The outer message quotes the location as written in the override file, while the inner one
    // carries the full path that was tried.
    if (!content)
      return utils::Fail(Sprintf("invalid config: error fetching the content of the value file from the location "
                                 "provided %s: Error: %s",
                                 values_file, content.error().Text()));
    s.OverrideValues = *content;
  } else {
    s.OverrideValues = values;
  }
  // Together with the next check this leaves exactly one source of values: inline or file text, or
  // a repository reference. It runs after the values file has been read, so an empty values file
  // with no repository reference is refused here as well.
  if (s.OverrideValues.empty() && s.RepositoryRef.empty())
    return utils::Fail("invalid config: neither overrideValues nor valueRepoRef were provided");
  if (!s.OverrideValues.empty() && !s.RepositoryRef.empty())
    return utils::Fail("invalid config: both overrideValues and valueRepoRef were provided");
  // A repository reference needs a Git part with its artifact files. The Git part is tested before
  // it is dereferenced, and the order of the two conditions must stay that way.
  if (!s.RepositoryRef.empty() && (!s.RepoArtifactMeta.Git || s.RepoArtifactMeta.Git->RepoArtifactFiles.empty()))
    return utils::Fail("invalid config: exactly one repo artifact file should be provided.\"");
  // Status is optional. Without it, or when its projects entry is not an array, the project list
  // stays empty. An entry that lacks an id, or is not an object, still adds an element, with empty
  // text for what is missing.
  if (doc->is_object() && doc->contains("status") && (*doc)["status"].is_object()) {
    const Json& projects = (*doc)["status"]["projects"];
    if (projects.is_array())
      for (const auto& p : projects) {
        models::ProjectOverrides po;
        po.OverrideID = Str(p, "overrideID");
        po.ProjectID = Str(p, "projectID");
        f.projects.push_back(std::move(po));
      }
  }
  return f;
}

// The argument check of create and update: with the file no positional argument, without
// it a pointer to the samples.
utils::Result<void> ValidateFileCommand(cli::Command& cmd, const std::vector<std::string>& args,
                                        const std::string& missing, const std::string& sample) {
  // With a file the outcome rests on the check for stray words; without one this function has no
  // successful result, so create and update cannot pass validation on names alone.
  if (FileGiven(cmd)) return NoWordBesideFile(cmd, args, SeeExamples(kRestSample));
  return utils::Fail(Sprintf("%s. See examples: \n%s", missing, V3Given(cmd) ? kV3Sample : sample));
}

// Create or update from the file: with --v3 the file's current override kinds are applied;
// otherwise the REST override is created, or updated with the file's project list. The
// outcome line goes to the framework's print stream before an error is returned.
utils::Result<void> RunOverrideFile(cli::Command& cmd, Factory& factory, const std::string& file, bool create) {
  // Taken before anything is read, so the suffix rule and the value checks of ReadOverrideFile
  // apply to the REST road alone.
  if (V3Given(cmd)) return delivery::ClusterOverrideV3Apply(factory.Call(cmd), file);
  if (!cmd.Flags().Changed("config-file")) return {};
  auto f = ReadOverrideFile(file, factory.Logger());
  if (!f) return std::unexpected(f.error());
  auto& cfg = factory.Config();
  // The project is the configured one, whereas delete and get on the REST road resolve theirs
  // through GetProjectIdFromFlagAndConfig. The override is addressed by the metadata name from the
  // file, which is "" if the document has none.
  auto done = create ? clusteroverride::CreateClusterOverride(cfg, f->name, cfg.ProjectID, f->spec)
                     : clusteroverride::UpdateClusterOverride(cfg, f->name, cfg.ProjectID, f->projects, false, f->spec);
  if (!done) {
    factory.Call(cmd).Err << (create ? Sprintf("Failed to create cluster override: %s\n", f->name)
                     : Sprintf("Failed to update cluster override: %s\n", f->name));
    return done;
  }
  factory.Call(cmd).Err << (create ? Sprintf("Successfully created cluster override: %s\n", f->name)
                   : Sprintf("Successfully created/updated cluster override: %s\n", f->name));
  return {};
}

// Create and update differ in their texts and in the request.
template <bool kCreate>
class FileOverrideOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  // Binds the flag to file_, which Run later passes on. The options object therefore has to
  // outlive the parsing of the command line.
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&file_, cmd,
                         kCreate ? "Use this flag to create a cluster override using a YAML file"
                                 : "Use this flag to update a cluster override using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    return ValidateFileCommand(cmd, args,
                               kCreate ? "please provide config file for creating a cluster override"
                                       : "please provide config file for updating the cluster override",
                               kRestSample);
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>&) override {
    return RunOverrideFile(cmd, factory_, file_, kCreate);
  }

 private:
  std::string file_;
};

// Gives the template instance a plain class name for the registration at the end of the file; the
// behaviour is all in FileOverrideOptions, and kCreate selects the texts and the request.
class CreateClusterOverrideOptions : public FileOverrideOptions<true> {
  using FileOverrideOptions::FileOverrideOptions;
};
class UpdateClusterOverrideOptions : public FileOverrideOptions<false> {
  using FileOverrideOptions::FileOverrideOptions;
};

// Deletes by name on both roads, and from a file with --v3. The REST road needs a type along with
// the name and the project; the --v3 road takes no type, so --type has no effect there.
class DeleteClusterOverrideOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&type_, "type", "", "",
                          "Set the type of the cluster override; valid options are `ClusterOverrideTypeWorkload`, "
                          "`ClusterOverrideTypeWorkloadSetting`, `ClusterOverrideTypeAddon`, "
                          "`ClusterOverrideTypeAddonSetting` and `ClusterOverrideTypeClusterQuota`");
    // config-file is the delete verb's own persistent flag, read from there.
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    // A file can stand in for the names only together with --v3, because the REST branch of Run
    // loops over the arguments and does not look at the file. Otherwise at least one name is
    // required.
    return FileOrWords(FileGiven(cmd) && V3Given(cmd), cmd, args, cli::MinimumNArgs(1), SeeExamples(kV3Sample));
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (V3Given(cmd)) {
      // Names are deleted before the file is looked at, and with an empty project, while the
      // object from the file brings the project of its own metadata. A failure here returns at
      // once, so the file's object is then left alone.
      for (const auto& name : args)
        if (auto gone = delivery::ClusterOverrideV3Delete(factory_.Call(cmd), name, ""); !gone) return gone;
      if (!cmd.Flags().Changed("config-file")) return {};
      auto object = hub::client::road::DecodeV3File(delivery::kClusterOverride,
                                                    cmd.Flags().GetString("config-file").value_or(""));
      if (!object) return std::unexpected(object.error());
      // Decoding can succeed without yielding an object; that ends the command as a success with
      // nothing deleted from the file.
      if (!*object) return {};
      auto* md = (*object)->GetMetadata();
      if (!md) return utils::Fail("Invalid file doesn't contains override spec");
      return delivery::ClusterOverrideV3Delete(factory_.Call(cmd), md->name, md->project);
    }
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    // The default is applied silently here, while get prints a notice when it falls back to the
    // same type.
    const std::string type = type_.empty() ? "ClusterOverrideTypeWorkload" : type_;
    // There is no rollback. With names a, b and c and a failure on b, a is already gone, c is not
    // tried and the error of b is returned.
    for (const auto& name : args) {
      if (auto gone = clusteroverride::DeleteClusterOverride(factory_.Config(), name, *project, type,
                                                             factory_.Call(cmd).Out);
          !gone)
        return gone;
      factory_.Logger().Info(Sprintf("Deleted %s", name));
    }
    return {};
  }

 private:
  std::string type_;
};

// The ownership column is worked out from the viewing project and the override's own project. The
// row layout depends on the number of items and not on the command form, so a listing whose page
// holds a single override also gets the detailed row; an empty one gets the list layout.
void PrintSummaries(const std::vector<models::OverrideSummary>& items, const std::string& project, std::ostream& out) {
  printer::RecordRows rows;
  for (const auto& o : items)
    rows.Add(o, {{"ownership", share::GetOwnershipType(project, models::IDText(o.ProjectID))}});
  // The values are shown for an override alone.
  rows.Print(items.size() == 1 ? kOverrideDetailRow : kOverrideListRow, out);
}

// Shows one override when a name is given and a page of them otherwise. The REST road resolves the
// project and type first, then prints either the records as JSON or YAML or a table through
// PrintSummaries.
class GetClusterOverrideOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddPagingFlags(cmd, &limit_, 100, &offset_);
    cmd.Flags().StringVar(&type_, "type", "", "",
                          "Set the type of the cluster override; valid options are `ClusterOverrideTypeWorkload`,"
                          "`ClusterOverrideTypeAddon` and `ClusterOverrideTypeClusterQuota` for v2 and `Workload`, "
                          "`Addon` and `ClusterQuota` for V3 respectively");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (V3Given(cmd)) {
      // With a name, the type and paging flags are not used. Without one, the type is passed on as
      // given, even when empty: the default below belongs to the REST road.
      if (!args.empty()) return hub::client::road::Get(factory_.Call(cmd), delivery::kClusterOverrideRoad, args[0]);
      return delivery::ClusterOverrideV3List(factory_.Call(cmd), type_);
    }
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    std::string type = type_;
    if (type.empty()) {
      factory_.Call(cmd).Out << "--type is not provided; defaulting to 'ClusterOverrideTypeWorkload'\n";
      type = "ClusterOverrideTypeWorkload";
    }
    auto& cfg = factory_.Config();
    auto& out = factory_.Call(cmd).Out;
    if (!args.empty()) {
      auto o = clusteroverride::GetClusterOverride(cfg, args[0], *project, type);
      if (!o) return std::unexpected(o.error());
      if (OutputGiven(cmd)) {
        auto json = o->MarshalJSON();
        if (!json) return std::unexpected(json.error());
        return PrintRecordJsonOrYaml(OutputFlag(cmd), {{*json, record::PrintYAML(*o)}}, false, out);
      }
      // Copies the single override into the listing's record type so that both forms share
      // PrintSummaries. Just the name, spec and status are carried over; a table column fed by
      // another field needs that field copied here too.
      models::OverrideSummary summary;
      summary.Name = o->TovikMeta.Name;
      summary.ClusterOverrideSpec = o->ClusterOverrideSpec;
      summary.ClusterOverrideStatus = o->ClusterOverrideStatus;
      PrintSummaries({summary}, *project, out);
      return {};
    }
    auto list = clusteroverride::ListClusterOverrides(cfg, *project, type, limit_, offset_);
    if (!list) return std::unexpected(list.error());
    // as_const makes the span one of const elements, so the printer gets a read-only view of the
    // list, which lives until this function returns.
    if (OutputGiven(cmd)) return PrintRecordsJsonOrYaml(OutputFlag(cmd), std::span(std::as_const(*list)), true, out);
    PrintSummaries(*list, *project, out);
    return {};
  }

 private:
  // The limit of 100 is also stated in the AddPagingFlags call; change both together.
  int limit_ = 100, offset_ = 0;
  std::string type_;
};

// The classes sit in an unnamed namespace, so no other source file can name them. Their
// registration has to stay in this one.
TKCTL_REGISTER_OPTIONS(CreateClusterOverrideOptions);
TKCTL_REGISTER_OPTIONS(UpdateClusterOverrideOptions);
TKCTL_REGISTER_OPTIONS(DeleteClusterOverrideOptions);
TKCTL_REGISTER_OPTIONS(GetClusterOverrideOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
