// `get workload`, `download workload`, `publish workload`, `unpublish workload`, `validate
// workload` and `delete workload`. Get and delete take the typed road with the global v3
// flag; the rest, and both without it, go over REST with a workload named by its name or
// its id.
#include "pkg/services/authprofile/profile.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/delivery/common.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/decode.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/view.h"
#include "pkg/apps/workload/download.h"
#include "pkg/apps/workload/inspect.h"
#include "pkg/apps/workload/lookup.h"
#include "pkg/apps/workload/publish.h"
#include "pkg/apps/workload/workload.h"
#include "proto/models/workload.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::commands::delivery {
namespace {

using utils::gofmt::Sprintf;
using Json = utils::json::Value;

// A record that is no object, a missing key and a value that is not a text all give "", so callers
// treat the three alike.
std::string MemberText(const Json& record, const char* key) {
  if (!record.is_object()) return "";
  auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : "";
}

// The last element of a name the platform gave ("dir/chart.tgz" -> "chart.tgz").
std::string LastElement(const std::string& name) {
  // Both kinds of slash end a directory part, whatever system the name came from. A name that ends
  // in a slash gives an empty text, which the download treats as no file.
  const auto slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// An empty path stands for a file the workload doesn't have. The result of unlink is ignored, so a
// failed removal does not hide the error that led here.
void RemoveCreated(const std::string& path) {
  if (!path.empty()) ::unlink(path.c_str());
}

// The project and id of the workload a name or an id names; a failed look-up leaves its exit
// record pending.
utils::Result<workload::ProjectAndWorkload> WorkloadOf(Factory& factory, const context::Call& call,
                                                       const cli::Command& cmd, const std::string& reference) {
  auto found = workload::GetProjectIdAndWorkloadId(call, ReadListQuery(cmd), reference);
  if (!found) {
    // The detailed cause goes into the exit record, while the caller gets the general message.
    factory.RecordExit(found.error());
    return utils::Fail("failed to determine the workload id");
  }
  return found;
}

// Three ways to an answer: the typed road for v3, which gets or lists; a single REST workload by
// its reference; or the REST list of a project, which is decoded, adjusted and printed here.
class GetWorkloadOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;


  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    Log().Debugf("Start [%s]", cmd.CommandPath());
    if (V3Given(cmd)) {
      // Exactly one argument gets that workload; otherwise the command lists.
      if (args.size() == 1) {
        if (auto got = ::tkctl::hub::client::road::Get(factory_.Call(cmd), ::tkctl::delivery::kWorkloadRoad, args[0]);
            !got) {
          Log().Debugf("Error while trying to fetch workload %s", got.error().Text());
          return got;
        }
      } else if (auto listed =
                     ::tkctl::hub::client::road::ListAll(factory_.Call(cmd), ::tkctl::delivery::kWorkloadRoad);
                 !listed) {
        Log().Debugf("Error while trying to fetch workloads %s", listed.error().Text());
        return listed;
      }
      Log().Debugf("End [%s]", cmd.CommandPath());
      return {};
    }
    // One workload is looked up by its reference alone, so the project flag and config are
    // consulted here only for the list.
    if (args.size() == 1) {
      if (auto shown = workload::GetV2Workload(factory_.Call(cmd), ReadListQuery(cmd), args[0]); !shown) return shown;
      Log().Debugf("End [%s %s]", cmd.CommandPath(), args[0]);
      return {};
    }
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return utils::Fail("failed to list workloads");
    const context::Call call = factory_.Call(cmd);
    auto reply = workload::ListWorkloads(call, ReadListQuery(cmd), *project);
    if (!reply) return utils::Fail(Sprintf("Failed to List Workloads: [Err = %s]", reply.error().Text()));
    models::WorkloadBasicInfoList list;
    if (!list.UnmarshalJSON(*reply)) return utils::Fail("failed to json.unmarshal workload basic info list");
    // The types are changed in the records before they are encoded again, so every output form
    // shows the display type, not only the table.
    for (auto& info : list.Result) info.Type = workload::DisplayType(info.Type);
    auto encoded = list.MarshalJSON();
    if (!encoded) return utils::Fail("failed to json.marshal workload basic info list");
    // The table layout is bound to the call's logger by reference; `call` is a local that lives
    // until printing is done.
    if (!printer::PrintReply(printer::ParseForm(call.Globals.Output, printer::Dialect::kWordsOrLetters), *encoded,
                             {.table = std::bind_front(workload::NewWorkloadListSpec, std::ref(call.Logger)),
                              .logger = &call.Logger},
                             call.Out))
      return utils::Fail("problem printing workloads");
    Log().Debugf("End [%s]", cmd.CommandPath());
    return {};
  }
};

// Writes a workload to the current directory. The oldest kind is a single config file; the others
// become a meta file that names a payload and, for Helm types, a values file. Names and meta text
// are prepared before anything is downloaded, so a problem there leaves no files behind.
class DownloadWorkloadOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;


  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call call = factory_.Call(cmd);
    auto ref = WorkloadOf(factory_, call, cmd, args[0]);
    if (!ref) return std::unexpected(ref.error());
    // The record is kept as loose JSON, and its fields are read with MemberText, so a missing
    // field shows up as an empty text.
    auto record = workload::GetWorkloadAsMap(call, ref->ProjectID, ref->WorkloadID);
    if (!record) {
      factory_.RecordExit(record.error());
      return utils::Fail(Sprintf("failed to get a workload with id %s", ref->WorkloadID));
    }
    const auto profile = factory_.Config().GetAppAuthProfile();
    auto& out = factory_.Call(cmd).Out;
    const std::string type = MemberText(*record, "type");
    const std::string name = MemberText(*record, "name");
    // A record without a type is handled like "Tovik": one config file and no meta file.
    if (type.empty() || type == "Tovik") {
      // The file's name is told even when the download failed; the exit record says so.
      if (auto done = workload::DownloadV1Config("", ref->ProjectID, ref->WorkloadID, name, profile); !done)
        factory_.RecordExit(done.error());
      out << "Config file: " << name << ".yaml\n";
      return {};
    }
    // Both Helm types have a values file; it is fetched, cleaned up and reported only for them.
    const bool helm = type == "Helm" || type == "NativeHelm";
    const std::string failed = Sprintf("failed to write workload file locally for workload %s", name);
    // Names from the platform are reduced to one plain file name of the current directory.
    auto local = [&](const char* key) -> utils::Result<std::string> {
      // For example "charts/app.tgz" is cut to "app.tgz" and comes back as "./app.tgz", provided
      // LocalFileName accepts it.
      const std::string given = LastElement(MemberText(*record, key));
      // Having no name is not an error: the empty text is carried through and printed as "N/A" at
      // the end.
      if (given.empty()) return std::string();
      auto plain = workload::LocalFileName(given);
      if (!plain) return std::unexpected(plain.error());
      return "./" + *plain;
    };
    auto payload = local("uploaded_file_name");
    auto values = local("uploaded_values_file_name");
    // A refused name ends the command here, before any request for the files. Both cases share one
    // message, so the reason LocalFileName gave is dropped.
    if (!payload || !values) return utils::Fail(failed);

    // The record holds the project's id, but the meta file carries its name, so the id is
    // translated first.
    auto project_name = config::GetProjectNameById(factory_.Config(), MemberText(*record, "project_id"));
    if (!project_name) return utils::Fail("invalid project referred by workload; download config failed");
    models::Workload meta;
    meta.Name = name;
    meta.Description = MemberText(*record, "description");
    meta.Namespace = MemberText(*record, "namespace");
    meta.Project = *project_name;
    // Only "NativeHelm" is renamed, to "Helm3"; a plain "Helm" and the other types are written as
    // they are.
    meta.Type = type == "NativeHelm" ? "Helm3" : type;
    meta.PayloadFile = *payload;
    meta.ValuesFile = *values;
    // Fills placement fields of `meta` from the record, so it has to run before the YAML is made.
    workload::DecodePlacementPolicyForMetaFile(*record, meta);
    // The workload's name also comes from the platform, so it passes the same file name check as
    // the payload and values names.
    auto meta_file = workload::LocalFileName(name + ".yaml");
    auto meta_text = meta.MarshalYAML();
    if (!meta_file || !meta_text) return utils::Fail("failed to create CLI meta file");

    // The payload may be a secret: owner-only. Only files this command created are removed.
    if (!workload::DownloadResponseAsFile(profile, ref->ProjectID, ref->WorkloadID, "download_v2_payload", "", {},
                                          *payload, 0600))
      return utils::Fail(failed);
    if (helm && !workload::DownloadResponseAsFile(profile, ref->ProjectID, ref->WorkloadID, "download_values", "", {},
                                                  *values, 0600)) {
      // Only the payload has been written by now. The values path is left alone, as this command
      // may not have created what is there.
      RemoveCreated(*payload);
      return utils::Fail(failed);
    }
    // Written last, so that a meta file appears only once the files it names have been fetched. It
    // holds names and placement rather than the payload itself, hence the wider mode.
    if (!workload::WriteNewFile(*meta_file, *meta_text, 0644)) {
      // Undoes the earlier steps, so a failed download does not leave half a set behind.
      RemoveCreated(*payload);
      if (helm) RemoveCreated(*values);
      return utils::Fail(failed);
    }
    out << "Meta file: " << *meta_file << "\n";
    out << "Payload file: " << (payload->empty() ? "N/A" : *payload) << "\n";
    if (helm) out << "Values file: " << (values->empty() ? "N/A" : *values) << "\n";
    Log().Debugf("End [%s %s]", cmd.CommandPath(), args[0]);
    return {};
  }
};

// Publish, unpublish and validate: one request on the workload's id (a POST with an empty
// body, or a GET).
class WorkloadActionOptions : public FactoryOptions {
 public:
  // `action` serves twice, as the last part of the request path and as the verb in the error
  // message, so it must read well in "failed to ... workload".
  WorkloadActionOptions(Factory& factory, const char* action, bool post = true)
      : FactoryOptions(factory), action_(action), post_(post) {}

 protected:
  // The reply text.
  utils::Result<std::string> Request(cli::Command& cmd, const std::string& name, workload::ProjectAndWorkload* ref) {
    Log().Debugf("Start [%s %s]", cmd.CommandPath(), name);
    // Accepts a name or an id; the request below needs the project and workload ids that come out
    // of it.
    auto found = WorkloadOf(factory_, factory_.Call(cmd), cmd, name);
    if (!found) return std::unexpected(found.error());
    *ref = *found;
    // `*ref` is filled by now, before the request is sent, so the caller has the ids even if the
    // request fails. The action is put into the path as it stands, which works because the
    // subclasses pass fixed words.
    auto reply = Profile().AuthAndRequest(Sprintf("/config/v1/projects/%s/workloads/%s/%s/",
                                                  utils::PathSegment(found->ProjectID),
                                                  utils::PathSegment(found->WorkloadID), action_),
                                          post_ ? "POST" : "GET",
                                          post_ ? authprofile::Profile::Body(Json("")) : std::nullopt);
    // The platform's own error text is replaced here, so the user sees just the action and the
    // name.
    if (!reply) return utils::Fail(Sprintf("failed to %s workload %s", action_, name));
    return *reply;
  }
  authprofile::Profile Profile() { return factory_.Config().GetAppAuthProfile(); }

  // Only the pointer is kept, so the text must outlive the object; the string literals the
  // subclasses pass do.
  const char* action_;
  bool post_;
};

class PublishWorkloadOptions : public WorkloadActionOptions {
 public:
  explicit PublishWorkloadOptions(Factory& factory) : WorkloadActionOptions(factory, "publish") {}

  // Without the global wait flag the publish returns at once. With it, the aggregate status
  // is read every 5 seconds until the platform lists ready or failed clusters, refuses a
  // placement that matches nothing, or the wait gives up.
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    workload::ProjectAndWorkload ref;
    // The reply text is not used; what matters is success and the ids left in `ref`.
    if (auto posted = Request(cmd, name, &ref); !posted) return std::unexpected(posted.error());
    Log().Debugf("End [%s %s]", cmd.CommandPath(), name);
    // What counts is that the flag was given; its value is not read here.
    if (!cmd.Flags().Changed("wait")) return {};
    // Waiting goes by project id and workload name, as the aggregate status is kept under the name
    // and not the id.
    return workload::WaitForPublish(Profile(), ref.ProjectID, name, factory_.Clock());
  }
};

// Returns as soon as the request is accepted and does not wait for clusters. The reply goes only
// to the debug log, so a successful run prints nothing itself.
class UnplublishWorkloadOptions : public WorkloadActionOptions {
 public:
  explicit UnplublishWorkloadOptions(Factory& factory) : WorkloadActionOptions(factory, "unpublish") {}

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    workload::ProjectAndWorkload ref;
    auto reply = Request(cmd, args[0], &ref);
    if (!reply) return std::unexpected(reply.error());
    Log().Debugf("End [%s %s] result: %s", cmd.CommandPath(), args[0], *reply);
    return {};
  }
};

class ValidateWorkloadOptions : public WorkloadActionOptions {
 public:
  // The false makes this action a GET without a body, while publish and unpublish are POSTs.
  explicit ValidateWorkloadOptions(Factory& factory) : WorkloadActionOptions(factory, "validate", false) {}

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    workload::ProjectAndWorkload ref;
    if (auto reply = Request(cmd, args[0], &ref); !reply) return std::unexpected(reply.error());
    // The message goes to the error stream, which leaves standard output empty for scripts.
    factory_.Call(cmd).Err << "workload validated\n";
    Log().Debugf("End [%s %s]", cmd.CommandPath(), args[0]);
    return {};
  }
};

// Deletes over the typed road with v3, by names or by a resource file, and over REST without it,
// by one name or id. Validate has to run before Run, which relies on the argument rules it sets.
class DeleteWorkloadOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to delete a workload using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (!cmd.Flags().Changed("config-file")) {
      // Needed because Run on the REST road reads the first argument directly, and on the typed
      // road would otherwise have nothing to delete and still succeed.
      if (args.empty()) return utils::Fail("please provide a resource file (-f) or the name of a workload to delete");
      // Without v3 one workload is deleted: a second name would be silently left alone.
      if (!V3Given(cmd) && args.size() > 1) return cli::ExactArgs(1)(cmd, args);
      return {};
    }
    // A file and names are not combined, so when Run is given a file its loop over the names has
    // nothing to do.
    if (auto none = NoWordBesideFile(cmd, args, {BesideFile::kSentence}); !none) return none;
    // Only the typed road reads a workload resource file.
    if (!V3Given(cmd)) return utils::Fail("a workload resource file (-f) is deleted only with --v3");
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const auto& cfg = factory_.Config();
    if (V3Given(cmd)) {
      // Names are deleted in the order given, and the first failure stops the loop. With a, b and
      // c, a failure on b leaves a deleted and c untouched; nothing is rolled back.
      for (const auto& name : args)
        if (auto gone = workload::WorkloadV3Delete(factory_.Call(cmd), name); !gone) return gone;
      if (!cmd.Flags().Changed("config-file")) return {};
      // The file is decoded as a workload object, but only its metadata name is used; the rest of
      // its content plays no part in the delete.
      auto object = ::tkctl::hub::client::road::DecodeV3File(::tkctl::delivery::kWorkload, YamlConfigPath);
      if (!object) return std::unexpected(object.error());
      const auto* md = (*object)->GetMetadata();
      return workload::WorkloadV3Delete(factory_.Call(cmd), md != nullptr ? md->name : "");
    }
    // Validate guarantees exactly one argument here: without v3 it refuses a file, an empty list
    // and a second name.
    const std::string& name = args[0];
    Log().Debugf("Start [%s %s]", cmd.CommandPath(), name);
    // The same steps as WorkloadOf, differing only in the wording of the message.
    auto ref = workload::GetProjectIdAndWorkloadId(factory_.Call(cmd), ReadListQuery(cmd), name);
    if (!ref) {
      factory_.RecordExit(ref.error());
      return utils::Fail("Failed to determine the workload id");
    }
    // The delete is addressed by the two ids, never by the name the user typed, so it depends on
    // the look-up above having succeeded.
    auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
        Sprintf("/config/v1/projects/%s/workloads/%s/", utils::PathSegment(ref->ProjectID),
                utils::PathSegment(ref->WorkloadID)),
        "DELETE", Json(""));
    if (!reply) return utils::Fail(Sprintf("Failed to delete workload %s", name));
    Log().Debugf("End [%s %s]", cmd.CommandPath(), name);
    return {};
  }

  // Filled by flag parsing, and read by Run only when the config-file flag was given.
  std::string YamlConfigPath;
};

}  // namespace

TKCTL_REGISTER_OPTIONS(GetWorkloadOptions);
TKCTL_REGISTER_OPTIONS(DownloadWorkloadOptions);
TKCTL_REGISTER_OPTIONS(PublishWorkloadOptions);
TKCTL_REGISTER_OPTIONS(UnplublishWorkloadOptions);
TKCTL_REGISTER_OPTIONS(ValidateWorkloadOptions);
TKCTL_REGISTER_OPTIONS(DeleteWorkloadOptions);

}  // namespace tkctl::commands::delivery
