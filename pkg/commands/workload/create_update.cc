// `workload create` and `workload update` of the older group: a workload meta file (or, in
// the older forms, a bare payload file) sent either as the workload's own spec record
// (wizard workloads) or as a Helm / Kubernetes YAML workload whose payload and values
// files are then uploaded to links the platform returns.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pkg/apps/workload/lookup.h"
#include "pkg/commands/workload/common.h"
#include "pkg/commands/workload/meta.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::workload {
namespace {

using utils::gofmt::Sprintf;

// Reads the whole file unchanged, and an empty file gives an empty text, not an error. Only files
// that may be a meta file are read here; payload and values files are passed on by path to the
// profile's request methods.
utils::Result<std::string> ReadText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return utils::Fail(Sprintf("open %s: no such file or directory", path));
  std::stringstream text;
  text << f.rdbuf();
  return text.str();
}

// The error of a missing file, or none.
std::optional<utils::Error> Missing(const std::string& path) {
  // With an error code, exists() reports a plain absence as false without an error. Another
  // failure, such as a directory that may not be searched, sets ec and counts as "not missing"
  // here, so it is left to the later step that opens the file.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) || ec) return std::nullopt;
  return utils::Error(Sprintf("stat %s: no such file or directory", path));
}

// An empty type counts as wizard, which is what lets a file without a type, or one that is no meta
// file, take the wizard route in both commands.
bool IsWizard(const std::string& type) { return type.empty() || type == "Tovik"; }
bool IsTyped(const std::string& type) { return type == "Helm" || type == "Helm3" || type == "NativeYaml"; }
// The meta file's "Helm3" goes to the platform as "NativeHelm"; "Helm" and "NativeYaml" go
// unchanged.
std::string TypeToSend(const std::string& type) { return type == "Helm3" ? "NativeHelm" : type; }
// Takes the name made by TypeToSend, not the meta file's. "Helm3" itself would give false here, so
// convert first. For "NativeYaml" a values file is checked for existence but not uploaded.
bool SendsValues(const std::string& sent) { return sent == "Helm" || sent == "NativeHelm"; }

// Used for the log line only. The create command has already replaced the project name by its id
// when this runs, so the fourth value is the id.
std::string Describe(const Workload& m) {
  return Sprintf("{%s %s %s %s %s %s %s %s %s %s}", m.Name, m.Description, m.Namespace, m.Project, m.Type, m.Clusters,
                 m.Locations, m.Labels, m.PayloadFile, m.ValuesFile);
}

// An upload link is a path below the REST endpoint; anything that could leave it (another
// scheme or host, a parent segment, a backslash, blanks or control characters) is refused.
utils::Result<std::string> UploadPath(const Json& reply, const char* member) {
  // TextMember gives "" for an absent or non-text member, so a reply without the link is refused
  // below like a malformed one.
  std::string link = TextMember(reply, member);
  // A leading "/" is refused because the return adds its own: "/host/x" would become "//host/x",
  // which can be read as naming a host.
  bool bad = link.empty() || link.front() == '/' || link.find("://") != std::string::npos ||
             link.find('\\') != std::string::npos || link.find('#') != std::string::npos;
  for (unsigned char c : link) bad = bad || c <= ' ' || c == 0x7f;
  // Only the part before "?" is split into segments, so ".." inside a query does not count. The
  // checks above cover the whole link, query included.
  std::string path = link.substr(0, link.find('?'));
  // Walks the segments between slashes. For "v1/x/../y" it takes "v1" and "x", then stops at ".."
  // and the link is refused. A trailing slash, as in "v1/x/", gives one last empty segment, which
  // is allowed; hence the <= in the condition.
  for (std::size_t start = 0; !bad && start <= path.size();) {
    auto end = path.find('/', start);
    std::string_view seg = std::string_view(path).substr(start, end == std::string::npos ? std::string::npos : end - start);
    bad = seg == ".." || seg == "." || seg.find("%2e%2e") != std::string_view::npos ||
          seg.find("%2E%2E") != std::string_view::npos;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (bad) return utils::Fail(Sprintf("the platform's %s %q is not a path below the endpoint", member, link));
  return "/" + link;
}

// Posts one file as the multipart field `field` to the link that the reply holds under `member`.
// The link is checked before the file is sent, and the text of a successful answer is dropped
// because the callers need only success or the error.
utils::Result<void> Upload(const authprofile::Profile& profile, const Json& reply, const char* member,
                           const std::string& file, const char* field) {
  auto path = UploadPath(reply, member);
  if (!path) return utils::Fail(path.error());
  auto sent = profile.AuthAndPostMultipartFile(*path, file, field);
  if (!sent) return utils::Fail(sent.error());
  return {};
}

// A reply that cannot be parsed, or is not an object, becomes an empty object. The callers then
// find no link in it, and Upload returns an error that they can show.
Json ParseObject(const std::string& text) {
  auto v = utils::json::Parse(text);
  return v && v->is_object() ? *v : Json::object();
}

// Execute reads the meta file, settles the project and then branches on the type: Wizard sends one
// request with a file as its body, while CreateV2Workload creates the record first and uploads the
// files afterwards. Fail stores the exit record and returns nothing, so `return Fail(...)` both
// reports and leaves.
class WorkloadCreateOptions : public StaticCommand {
 public:
  using StaticCommand::StaticCommand;

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override {
    const std::string& file = args[0];
    Out(cmd) << "Deprecated, please use 'tkctl create workload <path-to-workload-definition-yaml-file>'\n";
    Log().Info(Sprintf("Start [%s %s]", cmd.CommandPath(), file));
    auto text = ReadText(file);
    if (!text) return Fail(Sprintf("Failed to read workload defintion from %s", file), text.error());
    // Stays empty when decoding fails. The empty type then selects the wizard route, the empty
    // payload makes the file itself the request body, and the project must come from the flag or
    // the configuration.
    Workload meta;
    if (auto decoded = DecodeMeta(*text)) {
      meta = *decoded;
    } else {
      Log().Info("Parsing input file as CLI Workload meta file failed. This is a deprecated method. Assuming that it is "
                 "a Wizard workload payload file and proceeding...");
    }
    auto project = ResolveProject(cmd, factory_, meta);
    // ResolveProject has already stored the exit record with its own message, so nothing is
    // reported again.
    if (!project) return;
    // From here on Project holds the id, no longer the name from the file; the request path and
    // the body both rely on that.
    meta.Project = *project;
    if (IsWizard(meta.Type)) return Wizard(cmd, file, meta);
    if (!IsTyped(meta.Type))
      return Fail(Sprintf("Unsupported workload type %s. Supported types are Helm, NativeYaml, (Wizard workload if empty),",
                          meta.Type));
    if (meta.PayloadFile.empty())
      return Fail("Payload file information doesn't exist. A field by the name 'payload' is required which points to "
                  "the payload location.");
    // Relative paths are taken from the meta file's directory, not the working directory. An
    // absent values entry stays "" and means that there is no values file.
    std::string payload = FullPath(file, meta.PayloadFile), values = FullPath(file, meta.ValuesFile);
    Log().Info(Sprintf("payloadFile, %s, valuesFile %s", payload, values));
    // Both files are checked before the first request, so a mistyped path does not leave a
    // workload on the platform without its payload.
    if (auto err = Missing(payload)) return Fail(Sprintf("Payload file doesn't exist '%s'", payload), *err);
    if (!values.empty())
      if (auto err = Missing(values)) return Fail(Sprintf("Values file doesn't exist '%s'", values), *err);
    Log().Info(Sprintf("Creating helm or native yaml workload %s", Describe(meta)));
    CreateV2Workload(cmd, meta, payload, values);
  }

 private:
  void Wizard(cli::Command& cmd, const std::string& file, const Workload& meta) {
    std::string upload = file;
    if (!meta.PayloadFile.empty()) {
      // With a payload entry, the file it names is sent and the meta file only supplies type and
      // project. Without one, the input file is the payload.
      upload = FullPath(file, meta.PayloadFile);
      if (auto err = Missing(upload)) return Fail(Sprintf("Payload file doesn't exist '%s'", upload), *err);
    } else {
      Log().Info("payloadfile is not part of the input file. This is a deprecated method of using this command. "
                 "Assuming it is a Wizard workload payload and proceeding...");
    }
    auto reply = Profile().RequestFromFile(WorkloadsPath(meta.Project) + "?cli_call=true", "POST", upload);
    if (!reply) return Fail(Sprintf("Failed to create workload from %s, resp %s", upload, ""), reply.error());
    Log().Infof("End [%s %s] resp %s", cmd.CommandPath(), file, *reply);
  }

  void CreateV2Workload(const cli::Command& cmd, const Workload& meta, const std::string& payload, const std::string& values) {
    if (meta.Name.empty() || meta.Namespace.empty() || meta.Type.empty() || payload.empty())
      return Fail("Name, Namespace, File are mandatory input for Helm and NativeYaml workloads",
                  utils::Error("invalid input"));
    // Built before the POST so that a bad placement, such as clusters and locations given
    // together, fails before anything is created. An empty optional is valid and leaves placement
    // out of the body.
    auto placement = BuildPlacementPolicy(meta);
    if (!placement) return Fail("Error in parsing placement", placement.error());
    const std::string sent = TypeToSend(meta.Type);
    auto profile = Profile();
    auto reply = profile.AuthAndRequest(
        WorkloadsPath(meta.Project), "POST",
        V2WorkloadBody(meta.Name, meta.Description, meta.Namespace, meta.Project, sent, *placement));
    if (!reply) return Fail(Sprintf("Failed to create a %s workload from %s, resp %s", meta.Type, payload, ""), reply.error());
    // The reply to the creation carries the upload links, so the uploads can only follow it.
    Json created = ParseObject(*reply);
    if (!values.empty() && SendsValues(sent)) (void)Upload(profile, created, "upload_values_link", values, "values");
    // The workload exists by now, so a failed payload upload is told on the command's output
    // instead of through Fail.
    if (auto up = Upload(profile, created, "upload_link", payload, "payload"); !up)
      Out(cmd) << Sprintf("Workload has been created with the payload (and values if applicable and present), but it has "
                       "an error which may prevent it from getting published. Error: %s\n",
                       up.error().Text());
  }

  // The project of the flag, else of the meta file, else the configured one.
  static utils::Result<std::string> ResolveProject(cli::Command& cmd, commands::Factory& factory, const Workload& meta) {
    // Stays empty until a source gives an id; each later source is tried only while it is empty. A
    // flag or meta file name that cannot be found ends the search at once and does not fall
    // through to the next source, which could pick a project the user did not mean.
    std::string id;
    if (auto flag = cmd.Flags().GetString("project"); flag && !flag->empty()) {
      auto found = config::GetProjectIdByNameInConfig(factory.Config(), *flag);
      if (!found) {
        // Two different functions: this Fail stores the exit record with the message for the user,
        // and utils::Fail below makes the error value that tells the caller to stop.
        Fail("Project provided as flag using -p option is not present (or you don't have access to it yet). Please use "
             "valid project.",
             found.error());
        return utils::Fail(found.error());
      }
      id = *found;
    }
    if (id.empty() && !meta.Project.empty()) {
      auto found = config::GetProjectIdByNameInConfig(factory.Config(), meta.Project);
      if (!found) {
        Fail(Sprintf("Project by name '%s' is not present (or you don't have access to it yet). Please use valid "
                     "project in meta file.",
                     meta.Project),
             found.error());
        return utils::Fail(found.error());
      }
      id = *found;
    }
    // The configuration already holds an id, so unlike the two names above it needs no look-up.
    if (id.empty()) id = factory.Config().ProjectID;
    if (id.empty()) {
      Fail("Project context couldn't be determined. Please use --project argument or init tkctl with the project "
           "context using \"tkctl config set project <project name>\"");
      return utils::Fail("no project");
    }
    return id;
  }

  // Lets the update command call the private ResolveProject, so both commands settle the project
  // in the same order.
  friend class WorkloadUpdateOptions;
};

// Updates a workload found by the name in its meta file, or by the first argument in the older
// form with a bare payload file. Execute settles name, project and id, in that order since each
// look-up needs the one before. It then sends a wizard payload in one PUT, or leaves the typed
// workloads to UpdateV2Workload.
class WorkloadUpdateOptions : public StaticCommand {
 public:
  using StaticCommand::StaticCommand;
  void AddFlags(cli::Command& cmd) override { AddIgnoredWait(cmd, &wait_, "update"); }

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override {
    Workload meta;
    // The file whose directory relative paths start from. It stays empty for a meta file given as
    // the second argument, and FullPath then leaves such paths relative to the working directory.
    std::string base;
    const bool two = args.size() == 2;
    if (two) {
      Log().Info(Sprintf("Start [%s %s %s]", cmd.CommandPath(), args[0], args[1]));
      Log().Info("Two arguments were passed. This is a deprecated method of using the command (workload update name "
                 "file) allowed by legacy TKCTL version");
      auto text = ReadText(args[1]);
      if (!text) return Fail(text.error().Text(), text.error());
      auto decoded = DecodeMeta(*text);
      // Decoding alone is no proof of a meta file, since DecodeMeta ignores unknown keys and a
      // wizard payload may well be a mapping with a name. At least one entry for payload, values
      // or placement must be present: a file with only name and type is treated as the payload
      // itself.
      bool is_meta = decoded && !(decoded->PayloadFile.empty() && decoded->ValuesFile.empty() &&
                                  decoded->Clusters.empty() && decoded->Locations.empty() && decoded->Labels.empty());
      if (is_meta) {
        meta = *decoded;
      } else {
        // The type stays empty, so a bare payload file takes the wizard route below under the name
        // from the command line.
        meta.Name = args[0];
        meta.PayloadFile = args[1];
        base = args[1];
      }
    } else {
      Log().Info(Sprintf("Start [%s %s]", cmd.CommandPath(), args[0]));
      auto text = ReadText(args[0]);
      if (!text) return Fail(Sprintf("Failed to read workload defintion from %s", args[0]), text.error());
      auto decoded = DecodeMeta(*text);
      if (!decoded) return Fail(Sprintf("Parsing input file to CLI  meta file failed. %s", args[0]), decoded.error());
      meta = *decoded;
      base = args[0];
    }
    if (meta.Name.empty())
      return Fail("", utils::Error("invalid input. Workload name can't be determined. Please check the input file"));
    auto project = WorkloadCreateOptions::ResolveProject(cmd, factory_, meta);
    if (!project) return;
    auto list = ListWorkloads(factory_, *project);
    if (!list) return Fail("Failed to list workloads", list.error());
    auto found = ::tkctl::workload::Ref(Log(), *list, meta.Name);
    if (!found) return Fail("Failed to determine the workload id", found.error());
    const std::string& id = *found;

    if (IsWizard(meta.Type)) {
      std::string payload = meta.PayloadFile;
      if (!two) {
        payload = FullPath(base, meta.PayloadFile);
        // A wizard update consists of its payload, so an empty path is an error here. For the
        // typed workloads below, an empty path just means that file is not updated.
        if (auto err = payload.empty() ? std::optional<utils::Error>(utils::Error("stat : no such file or directory"))
                                       : Missing(payload))
          return Fail(Sprintf("Payload file doesn't exist '%s'", payload), *err);
      }
      auto reply = Profile().RequestFromFile(WorkloadPath(*project, id) + "?cli_call=true", "PUT", payload);
      if (!reply) return Fail(Sprintf("Failed to update workload %s from %s", meta.Name, payload), reply.error());
      Log().Info(Sprintf("End [%s %s %s]", cmd.CommandPath(), meta.Name, meta.PayloadFile));
      return;
    }
    if (!IsTyped(meta.Type)) return;
    std::string payload = FullPath(base, meta.PayloadFile), values = FullPath(base, meta.ValuesFile);
    if (!payload.empty())
      if (auto err = Missing(payload)) return Fail(Sprintf("Payload file doesn't exist '%s'", payload), *err);
    if (!values.empty())
      if (auto err = Missing(values)) return Fail(Sprintf("Values file doesn't exist '%s'", values), *err);
    UpdateV2Workload(cmd, id, *project, TypeToSend(meta.Type), payload, values, meta);
  }

 private:
  void UpdateV2Workload(const cli::Command& cmd, const std::string& id, const std::string& project, const std::string& sent,
                        const std::string& payload, const std::string& values, const Workload& meta) {
    auto profile = Profile();
    const std::string path = WorkloadPath(project, id);
    // The current record is needed twice: for the upload links, and for the name, namespace and
    // project id that the placement PUT repeats.
    auto reply = profile.AuthAndRequest(path, "GET", std::nullopt);
    if (!reply) return Fail("Failed to get the workload from server", reply.error());
    Json current = ParseObject(*reply);
    if (!values.empty() && SendsValues(sent)) (void)Upload(profile, current, "upload_values_link", values, "values");
    if (!payload.empty())
      if (auto up = Upload(profile, current, "upload_link", payload, "payload"); !up)
        Out(cmd) << Sprintf("Workload has been updated with the payload (and values if applicable and present), but it "
                         "has an error which may prevent it from getting published. Error: %s\n",
                         up.error().Text());
    // Placement comes after the uploads, so a placement error leaves the new files in place; the
    // message says that only the placement was not updated.
    auto placement = BuildPlacementPolicy(meta);
    if (!placement)
      return Fail("Error in parsing placement. Placement details were not updated in the workload.", placement.error());
    // No placement entry in the meta file: the workload keeps its placement and no PUT is sent.
    if (!*placement) return;
    // Identity comes from the platform's record, not from the meta file, so a meta file with
    // another namespace does not change it here. The empty description is left out of the body by
    // V2WorkloadBody.
    auto put = profile.AuthAndRequest(path, "PUT",
                                      V2WorkloadBody(TextMember(current, "name"), "", TextMember(current, "namespace"),
                                                     TextMember(current, "project_id"), sent, *placement));
    if (!put) return Fail("Failed to update workload placement.", put.error());
  }

  // Only the target that the --wait flag needs; nothing in this class reads it.
  std::int64_t wait_ = 0;
};

TKCTL_REGISTER_OPTIONS(WorkloadCreateOptions);
TKCTL_REGISTER_OPTIONS(WorkloadUpdateOptions);

}  // namespace
}  // namespace tkctl::commands::workload
