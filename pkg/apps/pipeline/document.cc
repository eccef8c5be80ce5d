/*
 * Rebuilds an untyped pipeline document as a typed spec and sends it to be created or updated. The
 * entry point gives the shared document sender two callbacks: one builds the spec, the other sends
 * it. The build goes through the stages one by one, and the stage type picks the builder of its
 * configuration. Builders copy named members into fresh values, so a member they do not name is
 * not sent. The first error ends the build and is handed up unchanged, and the finished value is
 * decoded into the record at the end.
 */
#include "pkg/apps/pipeline/document.h"

#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/services/documents/older.h"
#include "utils/duration.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/fields.h"
#include "utils/json/json.h"

namespace tkctl::pipeline {
namespace {

using utils::gofmt::Sprintf;
using Value = utils::json::Value;

using utils::json::At;
using utils::json::Member;

// These short readers return plain values and not a Result, so a rule on a field has to be checked
// on what they give back, as Placement does.
std::string Text(const Value& v) { return utils::json::TextField(v); }
bool Bool(const Value& v) { return utils::json::BoolField(v); }
long long Int(const Value& v) { return utils::json::IntField(v); }
// Returns a reference and not a copy, so the value read from must outlive the loop or check that
// uses it.
const Value& List(const Value& v) { return utils::json::ListField(v); }
// Keeps order and duplicates, and gives an array even when there is nothing to copy.
Value Texts(const Value& v) {
  Value out = Value::array();
  for (const auto& item : List(v)) out.push_back(Text(item));
  return out;
}

// Each entry of a list as an object of the named keys' texts.
Value TextEntries(const Value& v, std::initializer_list<const char*> keys) {
  Value out = Value::array();
  for (const auto& item : List(v)) {
    Value e = Value::object();
    // Each named key is set on every entry, whether or not the document has it, and other members
    // are dropped: with the keys "key" and "value", an entry {"key":"a","value":"b","x":1} becomes
    // {"key":"a","value":"b"}.
    for (const char* k : keys) e[k] = Text(Member(item, k));
    out.push_back(std::move(e));
  }
  return out;
}
Value KeyValues(const Value& v) { return TextEntries(v, {"key", "value", "type"}); }
Value Variables(const Value& v) { return TextEntries(v, {"name", "type", "value"}); }

constexpr const char* kTimeoutMessage =
    "Invalid value for timeout; Valid time units are \"ns\", \"us\" (or \"µs\"), \"ms\", \"s\", \"m\", \"h\". e.g. "
    "10s, 20m, 1h10m";

utils::Result<Value> ApprovalConfig(const Value& cfg) {
  auto timeout = utils::ParseDuration(Text(Member(cfg, "timeout")));
  // The parser's own error is replaced by this fixed text, which lists the units a user can write.
  if (!timeout) return utils::Fail(kTimeoutMessage);
  return Value{{"approvalType", Text(Member(cfg, "approvalType"))},
               {"emails", Texts(Member(cfg, "emails"))},
               // The platform reads a duration in its canonical text (90s is 1m30s).
               {"timeout", utils::FormatDuration(*timeout)}};
}

// Checks run in a fixed order: the placement type with its selector or labels first, the drift
// action last. A document that breaks several rules is told of the first alone.
utils::Result<Value> Placement(const Value& p) {
  const std::string type = Text(Member(p, "placementType"));
  Value out = Value::object();
  // Only the member that belongs to the type is copied. A document with both a selector and labels
  // sends the selector for ClusterSelector and the labels for the other three types.
  if (type == "ClusterSelector") {
    const std::string selector = Text(Member(p, "clusterSelector"));
    if (selector.empty()) return utils::Fail("cluster selector cannot be empty for ClusterSelector placement type");
    out["clusterSelector"] = selector;
  } else if (type == "ClusterLabels" || type == "ClusterSpecific" || type == "ClusterLocations") {
    // The check counts the entries and does not look into them: one entry is enough, whatever its
    // key and value.
    if (List(Member(p, "clusterLabels")).empty())
      return utils::Fail(Sprintf("cluster labels cannot be empty for %s placement type", type));
    out["clusterLabels"] = TextEntries(Member(p, "clusterLabels"), {"key", "value"});
  } else {
    return utils::Fail(Sprintf("invalid placement type %s", type));
  }
  out["placementType"] = type;
  out["nodeGroupingKeys"] = Texts(Member(p, "nodeGroupingKeys"));
  const std::string drift = Text(Member(p, "driftAction"));
  // The drift action has no default here: a text other than these three, compared letter for
  // letter in this spelling, is refused.
  if (drift != "DriftReconcillationActionNotSet" && drift != "DriftReconcillationActionNotify" &&
      drift != "DriftReconcillationActionDeny")
    return utils::Fail(
        "Invalid driftAction: Allowed [DriftReconcillationActionNotSet, DriftReconcillationActionNotify, "
        "DriftReconcillationActionDeny]");
  out["driftAction"] = drift;
  return out;
}

utils::Result<Value> WorkloadTemplateConfig(const Value& cfg) {
  // The placement is the one part of this configuration that can fail, so it is built before the
  // overrides are gathered.
  auto placement = Placement(Member(cfg, "placement"));
  if (!placement) return std::unexpected(placement.error());
  Value overrides = Value::array();
  // Every override carries the members of both kinds of source, the repository ones and the inline
  // template; templateSource is passed on without being checked against them.
  for (const auto& o : List(Member(cfg, "overrides")))
    overrides.push_back({{"overrideType", Text(Member(o, "overrideType"))},
                         {"templateSource", Text(Member(o, "templateSource"))},
                         {"repositoryRef", Text(Member(o, "repositoryRef"))},
                         {"revision", Text(Member(o, "revision"))},
                         {"repoPaths", TextEntries(Member(o, "repoPaths"), {"folderPath", "fileFilter"})},
                         {"inlineTemplate", Text(Member(o, "inlineTemplate"))},
                         {"overrideWeight", Int(Member(o, "overrideWeight"))}});
  return Value{{"workloadTemplateRef", Text(Member(cfg, "workloadTemplateRef"))},
               {"namespace", Text(Member(cfg, "namespace"))},
               {"placement", *placement},
               {"overrides", overrides},
               {"useRevisionFromWebhookTriggerEvent", Bool(Member(cfg, "useRevisionFromWebhookTriggerEvent"))}};
}

// Returns a plain value and no Result: this stage type has no rule that can fail here.
Value InfraProvisionerConfig(const Value& cfg) {
  Value out{{"infraProvisionerName", Text(Member(cfg, "infraProvisionerName"))},
            {"gitRevision", Text(Member(cfg, "gitRevision"))},
            {"useWorkingDirFrom", Text(Member(cfg, "useWorkingDirFrom"))},
            {"persistWorkingDir", Bool(Member(cfg, "persistWorkingDir"))},
            {"agentNames", Texts(Member(cfg, "agentNames"))}};
  // The optional sections are written only when the document has them as objects. An absent one
  // stays absent, while an empty object yields a section with all its named members.
  if (const Value& action = At(cfg, {"actionConfig", "terraform"}); action.is_object())
    out["actionConfig"] = {{"terraform",
                            {{"type", Text(Member(action, "type"))},
                             {"noRefresh", Bool(Member(action, "noRefresh"))},
                             {"targets", Texts(Member(action, "targets"))},
                             {"destroy", Bool(Member(action, "destroy"))}}}};
  if (const Value& tf = At(cfg, {"config", "terraform"}); tf.is_object()) {
    Value terraform{{"version", Text(Member(tf, "version"))},
                    {"tfvarsFile", Text(Member(tf, "tfvarsFile"))},
                    {"inputVars", KeyValues(Member(tf, "inputVars"))},
                    {"envVars", KeyValues(Member(tf, "envVars"))}};
    // Nested inside the Terraform section, so a backend configuration is read only when that
    // section is there.
    if (const Value& backend = Member(tf, "backendConfig"); backend.is_object())
      terraform["backendConfig"] = {{"file", Text(Member(backend, "file"))},
                                    {"keyValues", KeyValues(Member(backend, "keyValues"))}};
    // The double braces make an object with one member. With a single pair the JSON library would
    // build a two-element array of the name and the value.
    out["config"] = {{"terraform", terraform}};
  }
  return out;
}

// The type chooses both the builder and the member of stageConfig it reads, such as "approval" for
// ApprovalStage. Configuration written under another type's member is left out.
utils::Result<Value> Stage(const Value& doc) {
  const std::string type = Text(Member(doc, "stageType"));
  const Value& cfg = Member(doc, "stageConfig");
  Value config = Value::object();
  if (type == "ApprovalStage") {
    auto approval = ApprovalConfig(Member(cfg, "approval"));
    if (!approval) return std::unexpected(approval.error());
    config["approval"] = *approval;
  } else if (type == "DeployWorkloadStage") {
    const Value& d = Member(cfg, "deployment");
    config["deployment"] = {{"workloadRef", Text(Member(d, "workloadRef"))},
                            {"useRevisionFromWebhookTriggerEvent", Bool(Member(d, "useRevisionFromWebhookTriggerEvent"))}};
  } else if (type == "DeployWorkloadTemplateStage") {
    auto tmpl = WorkloadTemplateConfig(Member(cfg, "workloadTemplate"));
    if (!tmpl) return std::unexpected(tmpl.error());
    config["workloadTemplate"] = *tmpl;
  } else if (type == "InfraProvisionerStage") {
    config["infraProvisioner"] = InfraProvisionerConfig(Member(cfg, "infraProvisioner"));
  } else {
    // An unknown type is an error and not a stage without configuration; a new type needs a branch
    // above and its name in this list.
    return utils::Fail(Sprintf("invalid stageType %s, must one of [%s]", type,
                               "ApprovalStage|DeployWorkloadStage|DeployWorkloadTemplateStage|InfraProvisionerStage"));
  }
  // Common to all types, and read from stageConfig rather than from the stage itself. It is set
  // after the branches, beside the member they added.
  config["onFailure"] = Text(Member(cfg, "onFailure"));
  Value pre = Value::array();
  for (const auto& p : List(Member(doc, "preConditions")))
    pre.push_back({{"conditionType", Text(Member(p, "conditionType"))},
                   {"config", {{"expression", Text(At(p, {"config", "expression"}))}}}});
  return Value{{"name", Text(Member(doc, "name"))},
               {"stageType", type},
               {"stageConfig", config},
               {"variables", Variables(Member(doc, "variables"))},
               {"preConditions", pre}};
}

// Steps after the project: the stage count, the stages, the edges.
utils::Result<models::PipelineSpec> SpecOf(const Value& doc, DocumentUse use) {
  const Value& stages = List(At(doc, {"spec", "stages"}));
  // The condition is the same for every use; only the wording depends on it. It comes first, so a
  // document without stages gets this message before any other part is read.
  if (stages.empty())
    return utils::Fail(use == DocumentUse::kCreate ? "Atleast one stage is required for the pipeline"
                                                   : "Atleast one stage and one edge is required for the pipeline");
  Value spec{{"variables", Variables(At(doc, {"spec", "variables"}))}, {"stages", Value::array()}};
  // The stages keep the document's order, and the first one that fails stops the loop, so later
  // ones are not looked at.
  for (const auto& s : stages) {
    auto stage = Stage(s);
    if (!stage) return std::unexpected(stage.error());
    spec["stages"].push_back(std::move(*stage));
  }
  // Source and target are taken as written and are not looked up among the stages. With no edges
  // an empty array is sent.
  Value edges = Value::array();
  for (const auto& e : List(At(doc, {"spec", "edges"})))
    edges.push_back({{"source", Text(Member(e, "source"))},
                     {"target", Text(Member(e, "target"))},
                     {"weight", Int(Member(e, "weight"))}});
  spec["edges"] = edges;
  // Set to this value for every document; an "extra" in the document itself is not read.
  spec["extra"] = {{"maxConcurrency", 0}};
  models::PipelineSpec out;
  // The value goes through text so that the record's own decoder fills the typed spec, and a
  // member it refuses ends the build with its error.
  if (auto read = out.UnmarshalJSON(spec.dump()); !read) return std::unexpected(read.error());
  return out;
}

}  // namespace

utils::Result<void> SendPipelineDocument(const config::Config& cfg, const std::string& project_id,
                                         std::string_view document, DocumentUse use, std::ostream& messages) {
  // Splits the uses in two: creation on one side and every other use on the other, which share the
  // update call and its outcome lines.
  const bool create = use == DocumentUse::kCreate;
  // The sender gets the table of the pipeline record and both callbacks. The first keeps its own
  // copy of the use, as SpecOf needs it to word the error for missing stages.
  return documents::SendOlderDocument(
      cfg, project_id, document, models::Pipeline::kTable, [use](const Value& doc) { return SpecOf(doc, use); },
      [&](const std::string& name, const std::string& project, const models::PipelineSpec& spec) {
        // This callback holds references to the locals and parameters of the function, so it must
        // not be kept after the call returns. For an update the fourth argument is true only for
        // kCreateOrReplace.
        return create ? CreatePipeline(cfg, name, project, spec)
                      : UpdatePipeline(cfg, name, project, use == DocumentUse::kCreateOrReplace, spec);
      },
      create ? documents::OutcomeLines{"Failed to create Pipeline: %s\n", "Successfully created pipeline: %s\n"}
             : documents::OutcomeLines{"Failed to update Pipeline: %s\n", "Successfully created/updated Pipeline: %s\n"},
      messages);
}

}  // namespace tkctl::pipeline
