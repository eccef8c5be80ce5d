// Pipeline stages and variables between the hub StageSpec and the stored PipelineStageSpec: the
// stage type with its one configuration member (approval, workload, workload template with its
// overrides, provisioner run, system sync), preconditions and variables.
#include <array>
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/gitops/pipeline_parts.h"
#include "pkg/hub/conversion/types/storage/placementutil/placement.h"
#include "utils/duration.h"

namespace tkctl::hub::storage::gitops {
namespace {

using pipeline::PipelineStageType;

// Positions matter: ToVariable indexes this table with the numeric VariableType and FromVariable
// casts the index back, so Number has to sit at 1 and Boolean at 6. A new type goes at the
// position of its enum value, otherwise both directions shift together and stored values change
// meaning.
constexpr std::array<std::string_view, 7> kVariableTypes = {"String", "Number",   "Map",    "List",
                                                            "Time",   "Duration", "Boolean"};

// An approval without a readable timeout waits this long.
constexpr int64_t kDefaultApprovalTimeout = int64_t{60} * 1000 * 1000 * 1000;

// ----- approval ------------------------------------------------------------------------------

gitopspb::ApprovalConfig ToApproval(const pipeline::ApprovalStageConfig& s) {
  gitopspb::ApprovalConfig h;
  // An approval type outside these two leaves the hub text empty instead of failing the
  // conversion.
  if (s.approvalType == pipeline::ApprovalType::Email) h.type = "Email";
  else if (s.approvalType == pipeline::ApprovalType::Jira) h.type = "Jira";
  // Just the user name and the SSO flag cross over. The stored emails and email hash have no place
  // in the hub message, so they are lost on a round trip.
  h.approvers = MapList<gitopspb::Approver>(s.approvers, [](const pipeline::Approver& a) {
    gitopspb::Approver out;
    out.userName = a.username;
    out.ssoUser = a.isSSOUser;
    return out;
  });
  // The stored timeout counts nanoseconds and the hub wants duration text: 5,400,000,000,000
  // becomes "1h30m0s".
  h.timeout = utils::FormatDuration(s.timeout);
  return h;
}

void FromApproval(const gitopspb::ApprovalConfig& h, pipeline::ApprovalStageConfig& s) {
  // The match is exact and case-sensitive. Any other text, "email" included, leaves approvalType
  // as it was, which is the unset value because FromStageSpec passes a freshly made member.
  if (h.type == "Jira") s.approvalType = pipeline::ApprovalType::Jira;
  else if (h.type == "Email") s.approvalType = pipeline::ApprovalType::Email;
  s.approvers = MapList<pipeline::Approver>(h.approvers, [](const gitopspb::Approver& a) {
    pipeline::Approver out;
    out.username = a.userName;
    out.isSSOUser = a.ssoUser;
    return out;
  });
  // The test is on whether the text could be read, not on its value: "0" is a valid timeout of
  // zero and is kept, while "", "soon" or the unitless "30" take the 60 second default.
  auto timeout = utils::ParseDuration(h.timeout);
  s.timeout = timeout ? *timeout : kDefaultApprovalTimeout;
}

// ----- workload and workload template --------------------------------------------------------

gitopspb::DeployWorkloadConfig ToWorkload(const pipeline::DeployWorkloadStageConfig& s) {
  gitopspb::DeployWorkloadConfig h;
  h.workload = s.workloadRef;
  h.useRevisionFromWebhookTriggerEvent = s.useRevisionFromWebhookTriggerEvent;
  return h;
}

void FromWorkload(const gitopspb::DeployWorkloadConfig& h, pipeline::DeployWorkloadStageConfig& s) {
  // The reference has another name on each side, so it is assigned by hand.
  s.workloadRef = h.workload;
  s.useRevisionFromWebhookTriggerEvent = h.useRevisionFromWebhookTriggerEvent;
}

std::optional<gitopspb::OverrideTemplate> ToOverride(const pipeline::OverrideTemplate& s) {
  gitopspb::OverrideTemplate h;
  // The weight is written together with a template source. An override with no source still
  // reaches the hub if its type is known, but with weight 0 and neither a repo nor an inline part.
  if (s.templateSource == pipeline::OverrideTemplateSource::OverrideTemplateSourceRepo) {
    h.weight = s.overrideWeight;
    auto& repo = h.repo.emplace();
    repo.repository = s.repositoryRef;
    repo.revision = s.revision;
    // The folder and the file filter become one path: "a/b" and "c" give "a/b/c", and
    // "values.yaml" with an empty filter stays "values.yaml". FromOverride splits them again.
    for (const auto& p : s.repoPaths) repo.paths.push_back(NamedFile(artifactutil::JoinPath({p.folderPath, p.fileFilter})));
  } else if (s.templateSource == pipeline::OverrideTemplateSource::OverrideTemplateSourceInline) {
    h.weight = s.overrideWeight;
    h.inline_.emplace().inline_ = s.inlineTemplate;
  }
  // The two Helm types are the ones with a hub text. Any other type, such as Kustomize, discards
  // the whole override, including what was filled in above, and the caller skips it.
  switch (s.overrideType) {
    case pipeline::OverrideTemplateType::HelmValuesOverrideTemplate: h.type = "HelmValues"; break;
    case pipeline::OverrideTemplateType::HelmSetStringOverrideTemplate: h.type = "HelmSetString"; break;
    default: return std::nullopt;
  }
  return h;
}

std::optional<pipeline::OverrideTemplate> FromOverride(const gitopspb::OverrideTemplate& h) {
  pipeline::OverrideTemplate s;
  // Read without regard to the source, unlike in ToOverride, where the weight depends on one.
  s.overrideWeight = h.weight;
  if (h.type == "HelmValues") s.overrideType = pipeline::OverrideTemplateType::HelmValuesOverrideTemplate;
  else if (h.type == "HelmSetString") s.overrideType = pipeline::OverrideTemplateType::HelmSetStringOverrideTemplate;
  else return std::nullopt;
  // Inline wins if the hub override carries both parts. With neither, the source stays unset and
  // the override is still returned.
  if (h.inline_) {
    s.templateSource = pipeline::OverrideTemplateSource::OverrideTemplateSourceInline;
    s.inlineTemplate = h.inline_->inline_;
  } else if (h.repo) {
    s.templateSource = pipeline::OverrideTemplateSource::OverrideTemplateSourceRepo;
    s.repositoryRef = h.repo->repository;
    s.revision = h.repo->revision;
    for (const auto& f : h.repo->paths) {
      pipeline::RepositoryPath p;
      // A name without a slash is stored as the folder with an empty filter, not as a filter in an
      // empty folder. Joining then gives back the same name, so "values.yaml" survives a round
      // trip.
      if (f.name.find('/') == std::string::npos) {
        p.folderPath = f.name;
      } else {
        // "a/b/c" is stored as folder "a/b" and filter "c".
        p.folderPath = PathDir(f.name);
        p.fileFilter = PathBase(f.name);
      }
      s.repoPaths.push_back(std::move(p));
    }
  }
  return s;
}

gitopspb::DeployWorkloadTemplateConfig ToWorkloadTemplate(const pipeline::DeployWorkloadTemplateStageConfig& s) {
  gitopspb::DeployWorkloadTemplateConfig h;
  h.workloadTemplate = s.workloadTemplateRef;
  // Fields with equal names on both sides are copied in bulk, for example the project and workload
  // names. The two names listed are left out because their types differ and they are converted
  // below. A field renamed on one side is no longer covered here and needs its own assignment.
  CopySameNamed(s, h, {"placement", "overrides"});
  // The hub placement is set only if the conversion yields one.
  if (auto p = placementutil::ToPlacementSpec(s.placement)) h.placement = std::move(*p);
  // Overrides that ToOverride rejects are skipped without a placeholder, so the hub list can be
  // shorter and its indexes need not match the stored ones.
  for (const auto& o : s.overrides)
    if (auto out = ToOverride(o)) h.overrides.push_back(std::move(*out));
  return h;
}

void FromWorkloadTemplate(const gitopspb::DeployWorkloadTemplateConfig& h, pipeline::DeployWorkloadTemplateStageConfig& s) {
  s.workloadTemplateRef = h.workloadTemplate;
  CopySameNamed(h, s, {"placement", "overrides"});
  // An absent hub placement arrives as a null pointer and becomes an empty stored placement.
  s.placement = placementutil::FromPlacementSpec(h.placement.get());
  for (const auto& o : h.overrides)
    if (auto out = FromOverride(o)) s.overrides.push_back(std::move(*out));
}

// ----- provisioner run -----------------------------------------------------------------------

gitopspb::InfraProvisionerConfig ToProvisioner(const pipeline::InfraProvisionerStageConfig& s) {
  gitopspb::InfraProvisionerConfig h;
  // The stored stage has no provisioner type to read here, so the text is fixed. FromProvisioner
  // ignores it.
  h.type = "Terraform";
  h.provisioner = s.infraProvisionerName;
  h.revision = s.gitRevision;
  h.workingDirectory = s.useWorkingDirFrom;
  h.persistWorkingDirectory = s.persistWorkingDir;
  h.agents = Named<gitopspb::AgentMeta>(s.agentNames);
  // Made even if the stage has neither action nor settings, so the hub gets an empty Terraform
  // member instead of none. The action below and the settings from ToTerraform both write into
  // this one object, while the stored side keeps them in two members.
  auto& tf = h.terraform.emplace();
  if (const auto* a = s.actionConfig.terraform.get()) {
    // An action value outside the table leaves the text empty; the remaining action fields are
    // still copied.
    switch (a->type) {
      case infraprovisioner::TerraformActionType::TerraformActionPlan: tf.action = "Plan"; break;
      case infraprovisioner::TerraformActionType::TerraformActionApply: tf.action = "Apply"; break;
      case infraprovisioner::TerraformActionType::TerraformActionDestroy: tf.action = "Destroy"; break;
      default: break;
    }
    // The flag is stored in the negative, so an action with noRefresh false gives refresh true.
    // Without an action this line is not reached and refresh keeps its default.
    tf.refresh = !a->noRefresh;
    tf.targets = Named<gitopspb::TerraformTarget>(a->targets);
    tf.destroy = a->destroy;
  }
  if (const auto* c = s.config.terraform.get()) ToTerraform(*c, tf);
  return h;
}

void FromProvisioner(const gitopspb::InfraProvisionerConfig& h, pipeline::InfraProvisionerStageConfig& s) {
  s.infraProvisionerName = h.provisioner;
  s.gitRevision = h.revision;
  s.useWorkingDirFrom = h.workingDirectory;
  s.persistWorkingDir = h.persistWorkingDirectory;
  s.agentNames = NamesOf(h.agents);
  const auto* tf = h.terraform.get();
  // Without the hub's Terraform member neither the action nor the settings are created. The fields
  // copied above stay.
  if (tf == nullptr) return;
  auto& a = s.actionConfig.terraform.emplace();
  // "Plan" shares the fallback with empty and unknown texts, and the match is case-sensitive, so
  // "apply" is stored as a plan.
  if (tf->action == "Apply") a.type = infraprovisioner::TerraformActionType::TerraformActionApply;
  else if (tf->action == "Destroy") a.type = infraprovisioner::TerraformActionType::TerraformActionDestroy;
  else a.type = infraprovisioner::TerraformActionType::TerraformActionPlan;
  a.noRefresh = !tf->refresh;
  a.targets = NamesOf(tf->targets);
  a.destroy = tf->destroy;
  // The settings come from the same hub object as the action.
  s.config.terraform = FromTerraform(*tf);
}

// ----- system sync ---------------------------------------------------------------------------

gitopspb::SystemSyncRepo ToSyncRepo(const pipeline::SystemSyncRepoConfig& s) {
  gitopspb::SystemSyncRepo h;
  h.repository = s.repositoryRef;
  h.revision = s.revision;
  // An empty path is sent as no file at all, not as a file with an empty name. FromSyncRepo turns
  // the absent file back into an empty path.
  if (!s.repoPath.empty()) h.path = NamedFile(s.repoPath);
  return h;
}

pipeline::SystemSyncRepoConfig FromSyncRepo(const gitopspb::SystemSyncRepo& h) {
  pipeline::SystemSyncRepoConfig s;
  s.repositoryRef = h.repository;
  s.revision = h.revision;
  if (h.path) s.repoPath = h.path->name;
  return s;
}

gitopspb::SystemSyncConfig ToSystemSync(const pipeline::SystemSyncConfig& s) {
  gitopspb::SystemSyncConfig h;
  // Stored flags say what is disabled, hub flags what is enabled. A stored config with both flags
  // false therefore means that both directions are on.
  h.gitToSystemSync = !s.disableGitToSystemSync;
  h.systemToGitSync = !s.disableSystemToGitSync;
  h.includedResources = Named<gitopspb::SystemSyncResource>(s.includedResources);
  h.excludedResources = Named<gitopspb::SystemSyncResource>(s.excludedResources);
  h.sourceAsDestination = s.useSourceAsDestination;
  h.committerEmail = s.committerEmail;
  // A repository missing on one side stays missing on the other; no empty one is made.
  if (s.sourceRepo) h.sourceRepo = ToSyncRepo(*s.sourceRepo);
  if (s.destinationRepo) h.destinationRepo = ToSyncRepo(*s.destinationRepo);
  return h;
}

void FromSystemSync(const gitopspb::SystemSyncConfig& h, pipeline::SystemSyncConfig& s) {
  // The same negation the other way: a hub message with both flags false is stored with both
  // directions disabled.
  s.disableGitToSystemSync = !h.gitToSystemSync;
  s.disableSystemToGitSync = !h.systemToGitSync;
  s.includedResources = NamesOf(h.includedResources);
  s.excludedResources = NamesOf(h.excludedResources);
  s.useSourceAsDestination = h.sourceAsDestination;
  s.committerEmail = h.committerEmail;
  if (h.sourceRepo) s.sourceRepo = FromSyncRepo(*h.sourceRepo);
  if (h.destinationRepo) s.destinationRepo = FromSyncRepo(*h.destinationRepo);
}

// ----- the stage-type table ------------------------------------------------------------------

// One row: the stored type, the hub type text, the stored and the hub member, and the two
// member conversions.
template <class S, class H>
struct Row {
  PipelineStageType type;
  std::string_view text;
  ::tkctl::record::Ptr<S> pipeline::StageConfig::*stored;
  ::tkctl::record::Ptr<H> gitopspb::StageSpec::*hub;
  // Returns a new hub member, which ToStageSpec assigns whole.
  H (*to)(const S&);
  // Fills a member that already exists, because FromStageSpec creates the stored one before it
  // knows whether the hub sent any content.
  void (*from)(const H&, S&);
};

// Calls fn with each row of the table until fn returns true.
template <class F>
bool EachRow(F&& fn) {
  // Each row has its own S and H, so the rows cannot share an array; fn has to be generic and is
  // instantiated once per row. The || chain stops at the first row for which fn returns true, and
  // the result is false if no row matched. A new stage type needs one more row here and nothing in
  // the two stage functions.
  return fn(Row<pipeline::ApprovalStageConfig, gitopspb::ApprovalConfig>{
             PipelineStageType::ApprovalStage, "Approval", &pipeline::StageConfig::approval,
             &gitopspb::StageSpec::approval, &ToApproval, &FromApproval}) ||
         fn(Row<pipeline::DeployWorkloadStageConfig, gitopspb::DeployWorkloadConfig>{
             PipelineStageType::DeployWorkloadStage, "DeployWorkload", &pipeline::StageConfig::deployment,
             &gitopspb::StageSpec::workload, &ToWorkload, &FromWorkload}) ||
         fn(Row<pipeline::DeployWorkloadTemplateStageConfig, gitopspb::DeployWorkloadTemplateConfig>{
             PipelineStageType::DeployWorkloadTemplateStage, "DeployWorkloadTemplate",
             &pipeline::StageConfig::workloadTemplate, &gitopspb::StageSpec::workloadTemplate, &ToWorkloadTemplate,
             &FromWorkloadTemplate}) ||
         fn(Row<pipeline::InfraProvisionerStageConfig, gitopspb::InfraProvisionerConfig>{
             PipelineStageType::InfraProvisionerStage, "InfraProvisioner", &pipeline::StageConfig::infraProvisioner,
             &gitopspb::StageSpec::infraProvisioner, &ToProvisioner, &FromProvisioner}) ||
         fn(Row<pipeline::SystemSyncConfig, gitopspb::SystemSyncConfig>{
             PipelineStageType::SystemSyncStage, "SystemSync", &pipeline::StageConfig::systemSync,
             &gitopspb::StageSpec::systemSync, &ToSystemSync, &FromSystemSync});
}

}  // namespace

// ----- variables and stages ------------------------------------------------------------------

gitopspb::VariableSpec ToVariable(const pipeline::InlineVariableSpec& s) {
  gitopspb::VariableSpec h;
  h.name = s.name;
  h.value = s.value;
  // Checked against the table size before indexing. A value such as 9 leaves the hub type empty.
  auto t = static_cast<size_t>(s.type);
  if (t < kVariableTypes.size()) h.type = std::string(kVariableTypes[t]);
  return h;
}

pipeline::InlineVariableSpec FromVariable(const gitopspb::VariableSpec& h) {
  pipeline::InlineVariableSpec s;
  s.name = h.name;
  s.value = h.value;
  // The texts are distinct, so at most one index matches. An unknown or differently cased text
  // leaves the type at its default.
  for (size_t i = 0; i < kVariableTypes.size(); ++i)
    if (h.type == kVariableTypes[i]) s.type = static_cast<pipeline::VariableType>(i);
  return s;
}

gitopspb::StageSpec ToStageSpec(const pipeline::PipelineStageSpec& s) {
  gitopspb::StageSpec h;
  h.name = s.name;
  EachRow([&](auto row) {
    // Returning false moves on to the next row. If no row matches, type and member stay unset, but
    // the preconditions and variables below are still converted.
    if (s.stageType != row.type) return false;
    h.type = std::string(row.text);
    // Reads the member that belongs to the stage type and ignores the others, even if they are
    // set. If it is missing, the hub stage has its type text and no member.
    if (const auto* m = (s.stageConfig.*row.stored).get()) h.*row.hub = row.to(*m);
    return true;
  });
  for (const auto& c : s.preConditions) {
    // Only expressions are sent to the hub; a precondition of another kind, such as
    // ParentExecuted, is dropped.
    if (c.conditionType != pipeline::StagePreConditionType::EvaluateExpression) continue;
    gitopspb::PreConditionSpec p;
    p.type = "Expression";
    p.expression = c.config.expression;
    h.preConditions.push_back(std::move(p));
  }
  h.variables = MapList<gitopspb::VariableSpec>(s.variables, &ToVariable);
  return h;
}

pipeline::PipelineStageSpec FromStageSpec(const gitopspb::StageSpec& h) {
  pipeline::PipelineStageSpec s;
  s.name = h.name;
  s.variables = MapList<pipeline::InlineVariableSpec>(h.variables, &FromVariable);
  // Unlike in ToStageSpec, nothing is dropped here: a precondition that is not an expression is
  // stored as an empty one, so the list keeps its length and order.
  for (const auto& p : h.preConditions) {
    pipeline::StagePreCondition c;
    if (p.type == "Expression") {
      c.conditionType = pipeline::StagePreConditionType::EvaluateExpression;
      // An expression the hub left out is stored as empty text.
      c.config.expression = p.expression.value_or("");
    }
    s.preConditions.push_back(std::move(c));
  }
  EachRow([&](auto row) {
    if (h.type != row.text) return false;
    s.stageType = row.type;
    // The member is created as soon as the type matches, so a known stage type has its stored
    // member even if the hub sent none or sent one of another type. In that case it stays empty.
    auto& member = (s.stageConfig.*row.stored).emplace();
    if (const auto* m = (h.*row.hub).get()) row.from(*m, member);
    return true;
  });
  return s;
}

// ----- paths ---------------------------------------------------------------------------------

std::string PathDir(std::string_view path) {
  // The slash stays in the part that is cleaned, so "/c" gives "/" instead of losing the root. For
  // "a/b/c" the part is "a/b/", which cleans to "a/b".
  size_t i = path.rfind('/');
  return artifactutil::CleanPath(i == std::string_view::npos ? std::string_view() : path.substr(0, i + 1));
}

std::string PathBase(std::string_view path) {
  // Has to come before the slashes are trimmed: an empty path gives ".", while a path of nothing
  // but slashes becomes empty through trimming and gives "/".
  if (path.empty()) return ".";
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return "/";
  // The trimmed path does not end in a slash, so the part after the last one is not empty: "a/b/"
  // gives "b".
  size_t i = path.rfind('/');
  return std::string(i == std::string_view::npos ? path : path.substr(i + 1));
}

}  // namespace tkctl::hub::storage::gitops
