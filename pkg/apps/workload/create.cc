/*
 * Creates and updates workloads over REST in two families: those whose artifact is uploaded from
 * local files and those whose artifact lives in a repository. Both turn the definition's placement
 * keys into a policy, copy the definition into a request record and send that as JSON below the
 * project's workloads path. For local files, the reply to the create, or the current record on an
 * update, supplies the upload links, so that request has to come first; values go before the
 * payload, and a failed values upload stops the payload. Causes of failure travel in an exit
 * record inside the returned error, apart from failed uploads on create, which are printed.
 */
#include "pkg/apps/workload/create.h"

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/hub/client/road/local_files.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"
#include "utils/strings.h"

namespace tkctl::workload {
namespace {

using nlohmann::ordered_json;
using utils::gofmt::Sprintf;

constexpr const char* kCreateFailed = "Failed to create workload";
constexpr const char* kPlacementFailed = "Error in parsing placement";

// An empty part is left out and not sent as "": the label "tier" gives {"key":"tier"} and "=x"
// gives {"value":"x"}. Starting from object() makes a selector with neither part {} and not null.
ordered_json Selector(const std::string& key, const std::string& value) {
  ordered_json s = ordered_json::object();
  if (!key.empty()) s["key"] = key;
  if (!value.empty()) s["value"] = value;
  return s;
}

ordered_json Policy(ordered_json selectors, const std::string& drift_action) {
  // The doubled braces make an object with one pair. ordered_json keeps insertion order, so
  // drift_action, when set, follows the selectors in the text sent.
  ordered_json policy = {{"label_selectors", std::move(selectors)}};
  if (!drift_action.empty()) policy["drift_action"] = drift_action;
  return policy;
}

// Each name becomes its own selector under the one fixed key. Pieces are taken as they are: "eu,
// us" keeps the space in " us", and the empty piece after "a," gives a selector with a key and no
// value.
ordered_json BuildTovikPlacement(const std::string& label_key, const std::string& names, const std::string& drift) {
  ordered_json selectors = ordered_json::array();
  for (const auto& name : utils::SplitAt(names, ',')) selectors.push_back(Selector(label_key, name));
  return Policy(std::move(selectors), drift);
}

// A piece is either key=value or a bare key, so "env=prod,tier" gives one selector with a value
// and one without. The first malformed piece fails the whole policy.
utils::Result<ordered_json> BuildLabelSelectorPlacement(const std::string& text, const std::string& drift) {
  ordered_json selectors = ordered_json::array();
  for (const auto& piece : utils::SplitAt(text, ',')) {
    const size_t eq = piece.find('=');
    if (eq == std::string::npos) {
      selectors.push_back(Selector(piece, ""));
      continue;
    }
    // In "a=b=c" the first '=' is at 1 and the search from 2 finds another at 3, so the piece is
    // refused and not split at a guessed place.
    if (piece.find('=', eq + 1) != std::string::npos)
      return utils::Fail(Sprintf("invalid cluster_label_selectors %s", piece));
    // eq + 1 is at most the piece's length, where substr gives an empty string and does not throw;
    // "env=" therefore becomes a selector with a key alone.
    selectors.push_back(Selector(piece.substr(0, eq), piece.substr(eq + 1)));
  }
  return Policy(std::move(selectors), drift);
}

// "/" and the link of the platform's reply; an absent or non-text link is an upload error.
utils::Result<std::string> UploadPath(const utils::json::Value& reply, const char* key) {
  // The tests must stay in this order and ahead of the indexing: on a const JSON value, operator[]
  // with an absent key is undefined.
  if (!reply.is_object() || !reply.contains(key) || !reply[key].is_string())
    return utils::Fail(Sprintf("the platform's reply has no %s", key));
  std::string link = reply[key].get<std::string>();
  while (link.starts_with("/")) link.erase(0, 1);
  // With the leading slashes stripped and one put back, "config/x", "/config/x" and "//config/x"
  // all come out as "/config/x".
  return "/" + link;
}

utils::Result<void> UploadPayload(const config::Config& cfg, const utils::json::Value& reply,
                                  const std::string& payload_path) {
  auto path = UploadPath(reply, "upload_link");
  if (!path) return std::unexpected(path.error());
  // The last argument is the name of the form field the file is sent under.
  auto sent = cfg.GetAppAuthProfile().AuthAndPostMultipartFile(*path, payload_path, "payload");
  if (!sent) return std::unexpected(sent.error());
  return {};
}

utils::Result<void> UploadValues(const config::Config& cfg, const utils::json::Value& reply,
                                 const std::string& values_paths) {
  auto path = UploadPath(reply, "upload_values_link");
  if (!path) return std::unexpected(path.error());
  return HandleMultipleValuesFiles(cfg, *path, values_paths);
}

ordered_json RecordJson(const models::V2Workload& record) {
  auto body = documents::RecordBody(record);
  return body ? std::move(*body) : ordered_json::object();
}

// The type is a separate argument because the one sent can differ from def.Type: Helm3 goes out as
// NativeHelm, and repository workloads send a derived type. Without with_repository the repository
// fields keep their defaults even when the definition sets them.
models::V2Workload RequestRecord(const models::Workload& def, const std::string& type,
                                 const std::optional<ordered_json>& placement, bool with_repository) {
  models::V2Workload r;
  r.Name = def.Name;
  r.Description = def.Description;
  r.Namespace = def.Namespace;
  r.Project = def.Project;
  r.Type = type;
  // The record holds the policy as JSON text; without a policy the field keeps its default.
  if (placement) r.Placement = placement->dump();
  r.Extra = def.Extra;
  if (with_repository) {
    r.RepositoryRef = def.RepositoryRef;
    r.RepoArtifactMeta = def.RepoArtifactMeta;
    r.ValueRepositoryRef = def.ValueRepositoryRef;
    r.AdditionalReference = def.AdditionalReference;
  }
  return r;
}

// The trailing slash is part of the path: WorkloadPath appends the id straight to it, giving
// /config/v1/projects/p1/workloads/w1/ for p1 and w1.
std::string WorkloadsPath(const std::string& project_id) {
  return "/config/v1/projects/" + utils::PathSegment(project_id) + "/workloads/";
}

std::string WorkloadPath(const std::string& project_id, const std::string& workload_id) {
  return WorkloadsPath(project_id) + utils::PathSegment(workload_id) + "/";
}

// Text that does not parse, or parses to something other than an object, becomes {}. Callers can
// then look up keys at once, and a missing link or id is reported at the point that needs it.
utils::json::Value ParseObject(const std::string& text) {
  auto reply = utils::json::Parse(text);
  return reply && reply->is_object() ? *reply : utils::json::Value::object();
}

// The error, carrying the exit record its command leaves pending.
std::unexpected<utils::Error> ExitWith(const utils::Error& err, const std::string& message) {
  return std::unexpected(exit::WithExit(err, 1, message));
}

// "Failed to create workload", carrying the exit record of what went wrong.
std::unexpected<utils::Error> CreateFailed(const utils::Error& err, const std::string& message) {
  // The cause is kept in the payload's record because the error's own text is replaced by the
  // fixed one.
  return std::unexpected(utils::Error(kCreateFailed).WithPayload(exit::NewExitWithError(err, 1, message)));
}

// Steps shared by the repository create and update: the derived type, the mandatory keys
// and the placement; the record to send.
utils::Result<models::V2Workload> RepoRecord(const models::Workload& def) {
  // The type is derived before the mandatory check, which tests it. It can be empty only for a
  // definition with neither a repository nor a type of its own.
  auto type = GetWorkloadType(def);
  if (!type) return ExitWith(type.error(), "Error in converting workload type");
  if (def.Name.empty() || def.Namespace.empty() || type->empty())
    return ExitWith(utils::Error("invalid input"),
                    "Name, Namespace, Type are mandatory input for HelmInGitRepo, YamlInGitRepo and HelmInHelmRepo "
                    "workloads");
  auto placement = BuildPlacementPolicy(def);
  if (!placement) return ExitWith(placement.error(), kPlacementFailed);
  return RequestRecord(def, *type, *placement, true);
}

// Names the definition's own type and not the derived one, so a chart defined as Helm and sent as
// HelmInHelmRepo is reported as a Helm workload.
std::string RepoFailure(const models::Workload& def) {
  return Sprintf("Failed to create a %s workload from {%s}, resp %s", def.Type, def.String(), "");
}

}  // namespace

utils::Result<std::optional<ordered_json>> BuildPlacementPolicy(const models::Workload& def) {
  // Adding the three tests counts the placement keys that are set: clusters "east" with locations
  // "eu" gives 2 and is refused before any selector is built.
  const int set = !def.Clusters.empty() + !def.Locations.empty() + !def.Labels.empty();
  if (set > 1)
    return utils::Fail(
        "provide only one of 'clusters' for name based placement OR 'cluster_locations' for location based placement "
        "OR 'cluster_label_selectors' for label based placement");
  if (!def.Clusters.empty()) return BuildTovikPlacement("corvane/clusterName", def.Clusters, def.DriftAction);
  if (!def.Locations.empty()) return BuildTovikPlacement("corvane/clusterLocation", def.Locations, def.DriftAction);
  if (!def.Labels.empty()) {
    auto policy = BuildLabelSelectorPlacement(def.Labels, def.DriftAction);
    if (!policy) return std::unexpected(policy.error());
    return *policy;
  }
  // A drift action without a placement key ends here too and is ignored.
  return std::nullopt;
}

utils::Result<std::string> GetWorkloadType(const models::Workload& def) {
  if (def.RepositoryRef.empty()) return def.Type;
  // A repository without git options counts as a Helm repository; whether Helm options are present
  // is not looked at.
  if (!def.RepoArtifactMeta.Git) return std::string("HelmInHelmRepo");
  const auto& files = def.RepoArtifactMeta.Git->RepoArtifactFiles;
  if (files.empty()) return utils::Fail("No RepoArtifactFiles found");
  // The first file alone decides, by a piece of its type's text: HelmChart followed by K8sYAML
  // gives HelmInGitRepo, the reverse order YamlInGitRepo.
  if (files.front().FileType.find("Helm") != std::string::npos) return std::string("HelmInGitRepo");
  if (files.front().FileType.find("K8sYAML") != std::string::npos) return std::string("YamlInGitRepo");
  return utils::Fail("Failed to find out workload type");
}

utils::Result<void> HandleMultipleValuesFiles(const config::Config& cfg, const std::string& upload_path,
                                              const std::string& values_paths) {
  const auto files = utils::SplitAt(values_paths, ',');
  std::vector<std::string> fields;
  // fields runs parallel to files, so entry i names file i: a single file gets "values", three
  // files get "0", "1" and "2".
  for (size_t i = 0; i < files.size(); ++i) fields.push_back(files.size() == 1 ? "values" : std::to_string(i));
  auto sent = cfg.GetAppAuthProfile().AuthAndPostMultipartFiles(upload_path, files, fields, values_paths);
  if (!sent) {
    // The returned error names only the paths, so the cause is kept in the debug log. The logger
    // may be null and has to be tested.
    if (cfg.Logger != nullptr) cfg.Logger->Debugf("values upload failed: %s", sent.error().Text());
    return utils::Fail("could not upload file " + values_paths);
  }
  return {};
}

utils::Result<void> CreateV2Workload(const config::Config& cfg, const models::Workload& def,
                                     const std::string& payload_path,
                                     const std::string& values_paths, std::ostream& out) {
  // These checks and the placement come before the POST, so a definition that fails them creates
  // nothing on the platform.
  if (def.Name.empty() || def.Namespace.empty() || def.Type.empty() || payload_path.empty())
    return CreateFailed(utils::Error("invalid input"),
                        "Name, Namespace, File are mandatory input for Helm, Helm3 and NativeYaml workloads");
  auto placement = BuildPlacementPolicy(def);
  if (!placement) return CreateFailed(placement.error(), kPlacementFailed);
  // From here type is the name sent and def.Type the name shown in messages. The values test below
  // relies on the converted name, NativeHelm for Helm3.
  const std::string type = def.Type == "Helm3" ? "NativeHelm" : def.Type;
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(WorkloadsPath(def.Project), "POST",
                                        RecordJson(RequestRecord(def, type, *placement, false)));
  if (!reply)
    return CreateFailed(reply.error(),
                        Sprintf("Failed to create a %s workload from %s, resp %s", def.Type, payload_path, ""));
  const auto created = ParseObject(*reply);
  // The workload exists from here on; a failed upload leaves it on the platform, says so,
  // and fails the command so that a script does not take it for ready to publish.
  utils::Result<void> uploaded;
  if (!values_paths.empty() && (type == "Helm" || type == "NativeHelm")) uploaded = UploadValues(cfg, created,
                                                                                                 values_paths);
  // uploaded starts as a success, so without a values step the payload is still sent. Values given
  // for a NativeYaml workload are passed over without an error.
  if (uploaded) uploaded = UploadPayload(cfg, created, payload_path);
  if (!uploaded) {
    out << Sprintf(
        "Workload has been created with the payload (and values if applicable and present), but it has an error which "
        "may prevent it from getting published. Error: %s\n",
        uploaded.error().Text());
    // Carries no exit record: the cause has just been printed on out.
    return utils::Fail(kCreateFailed);
  }
  return {};
}

utils::Result<void> CreateWorkloadWithRepo(const config::Config& cfg, const models::Workload& def,
                                           const std::string& values_paths) {
  auto record = RepoRecord(def);
  if (!record) return std::unexpected(record.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(WorkloadsPath(def.Project), "POST", RecordJson(*record));
  if (!reply) return ExitWith(reply.error(), RepoFailure(def));
  // The derived type is tested, not the definition's own. Values given for the other types are
  // ignored, not refused.
  if (values_paths.empty() || record->Type != "HelmInHelmRepo") return {};
  const auto created = ParseObject(*reply);
  // The id goes into the upload's path: an absent one, or one that is not a text or is empty,
  // names no workload, and nothing is uploaded.
  const auto id = created.find("id");
  if (id == created.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
    return ExitWith(utils::Error("the platform's reply has no id"), "could not upload file " + values_paths);
  // The path is built from the new id and not taken from a link in the reply: id-web in p1 gives
  // /config/v1/projects/p1/workloads/id-web/upload_values/.
  auto uploaded = HandleMultipleValuesFiles(
      cfg, WorkloadPath(def.Project, id->get_ref<const std::string&>()) + "upload_values/", values_paths);
  if (!uploaded) return ExitWith(uploaded.error(), uploaded.error().Text());
  return {};
}

utils::Result<void> UpdateV2Workload(const config::Config& cfg, const std::string& workload_id,
                                     const std::string& project_id,
                                     const std::string& type, const std::string& payload_path,
                                     const std::string& values_paths, const models::Workload& def,
                                     std::ostream& out) {
  // The current record is read first because it holds the upload links, and the name, namespace
  // and project that the PUT repeats.
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(WorkloadPath(project_id, workload_id), "GET", std::nullopt);
  if (!reply) return ExitWith(reply.error(), "Failed to get the workload from server");
  const auto current = ParseObject(*reply);
  utils::Result<void> uploaded;
  // type must already be the platform's name: no conversion from Helm3 is made here, unlike in
  // CreateV2Workload.
  if (!values_paths.empty() && (type == "Helm" || type == "NativeHelm")) uploaded = UploadValues(cfg, current,
                                                                                                 values_paths);
  if (uploaded && !payload_path.empty()) uploaded = UploadPayload(cfg, current, payload_path);
  if (!uploaded) {
    out << Sprintf(
        "Workload has been updated with the payload (and values if applicable and present), but it has an error which "
        "may prevent it from getting published. Error: %s\n",
        uploaded.error().Text());
    // The placement is still sent; unless that fails too, this is what the command ends on.
    uploaded = ExitWith(uploaded.error(), uploaded.error().Text());
  }
  // Parsed only after the uploads, so files already sent stay on the platform when the placement
  // is bad, and the message says which part was not updated.
  auto placement = BuildPlacementPolicy(def);
  if (!placement)
    return ExitWith(placement.error(), "Error in parsing placement. Placement details were not updated in the workload.");
  if (!*placement) return uploaded;
  auto text = [&](const char* key) {
    // A key that is absent or not a text gives "". contains comes first because current is const.
    return current.contains(key) && current[key].is_string() ? current[key].get<std::string>() : std::string();
  };
  // The copy takes its identity from the current record, so a different name, namespace or project
  // in the definition has no effect. The description is cleared and the definition's is not sent.
  models::Workload sent = def;
  sent.Name = text("name");
  sent.Namespace = text("namespace");
  sent.Project = text("project_id");
  sent.Description.clear();
  auto put = cfg.GetAppAuthProfile().AuthAndRequest(WorkloadPath(project_id, workload_id), "PUT",
                                      RecordJson(RequestRecord(sent, type, *placement, false)));
  if (!put) return ExitWith(put.error(), "Failed to update workload placement.");
  // A PUT that succeeds does not hide an earlier failed upload.
  return uploaded;
}

utils::Result<void> UpdateWorkloadWithRepo(const config::Config& cfg, const models::Workload& def,
                                           const std::string& workload_id) {
  auto record = RepoRecord(def);
  if (!record) return std::unexpected(record.error());
  // The project in the path comes from the definition, so it has to be the one that holds
  // workload_id.
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(WorkloadPath(def.Project, workload_id), "PUT",
                                                      RecordJson(*record));
  if (!reply) return ExitWith(reply.error(), RepoFailure(def));
  return {};
}

utils::Result<std::optional<models::Workload>> GetAsUpdateMeta(const std::string& path) {
  auto text = hub::client::road::ReadLocalFile(path);
  if (!text) return std::unexpected(text.error());
  models::Workload def;
  // A file that cannot be read is an error, while text that is no workload definition gives
  // nullopt, so a caller can tell the two apart.
  if (!def.UnmarshalYAML(*text)) return std::nullopt;
  // A name or a drift action alone is not enough: "name: web" gives nullopt, and adding "payload:
  // chart.tgz" gives the definition.
  if (def.PayloadFile.empty() && def.ValuesFile.empty() && def.Clusters.empty() && def.Labels.empty() &&
      def.Locations.empty())
    return std::nullopt;
  return def;
}

}  // namespace tkctl::workload
