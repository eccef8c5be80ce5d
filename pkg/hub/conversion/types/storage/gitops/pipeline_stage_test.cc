// Pipeline stages and variables: the type tables, preconditions, each configuration member both
// ways, the approval timeout texts, overrides with their path rules and the Terraform settings.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/gitops/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/gitops/pipeline_parts.h"

namespace tkctl::hub::storage::gitops {
namespace pipeline_stage_test {

using pipeline::PipelineStageType;
using pipeline::VariableType;

// Pins the link between the numeric VariableType and its position in the table, which the
// converters rely on in both directions.
TEST(PipelineVariable, TypeTable) {
  const std::pair<VariableType, const char*> rows[] = {
      {VariableType::StringType, "String"}, {VariableType::NumberType, "Number"},
      {VariableType::MapType, "Map"},       {VariableType::ListType, "List"},
      {VariableType::TimeType, "Time"},     {VariableType::DurationType, "Duration"},
      {VariableType::BooleanType, "Boolean"},
  };
  for (const auto& [type, text] : rows) {
    pipeline::InlineVariableSpec s;
    s.name = "n";
    s.type = type;
    s.value = "v";
    auto h = ToVariable(s);
    EXPECT_EQ(h.type, text);
    EXPECT_EQ(h.name, "n");
    EXPECT_EQ(h.value, "v");
    // Comparing the whole struct shows that name, value and type all survive the round trip.
    EXPECT_EQ(FromVariable(h), s);
  }
  pipeline::InlineVariableSpec odd;
  // Nine lies past the seven table entries, so the hub type stays empty instead of reading beyond
  // the table.
  odd.type = static_cast<VariableType>(9);
  EXPECT_EQ(ToVariable(odd).type, "");
  // Wrong case, an unknown name and no text at all are treated alike: each is read as String, the
  // default type.
  for (const char* text : {"string", "NUMBER", "Secret", ""}) {
    gitopspb::VariableSpec h;
    h.type = text;
    EXPECT_EQ(FromVariable(h).type, VariableType::StringType) << text;
  }
}

// Takes every row of the stage table through three situations: a hub stage without its member, the
// way back, and a stored stage that holds members of other types. The part after the loop covers
// stages whose member or type does not fit the table.
TEST(PipelineStage, TypeTableAndMembers) {
  // Both function pointers test for the presence of the one member that belongs to the row's type.
  // The lambdas capture nothing, which is what lets them convert to plain function pointers.
  struct Case {
    PipelineStageType type;
    const char* text;
    bool (*stored_member)(const pipeline::StageConfig&);
    bool (*hub_member)(const gitopspb::StageSpec&);
  } cases[] = {
      {PipelineStageType::ApprovalStage, "Approval", [](const auto& c) { return bool(c.approval); },
       [](const auto& h) { return bool(h.approval); }},
      {PipelineStageType::DeployWorkloadStage, "DeployWorkload", [](const auto& c) { return bool(c.deployment); },
       [](const auto& h) { return bool(h.workload); }},
      {PipelineStageType::DeployWorkloadTemplateStage, "DeployWorkloadTemplate",
       [](const auto& c) { return bool(c.workloadTemplate); }, [](const auto& h) { return bool(h.workloadTemplate); }},
      {PipelineStageType::InfraProvisionerStage, "InfraProvisioner",
       [](const auto& c) { return bool(c.infraProvisioner); }, [](const auto& h) { return bool(h.infraProvisioner); }},
      {PipelineStageType::SystemSyncStage, "SystemSync", [](const auto& c) { return bool(c.systemSync); },
       [](const auto& h) { return bool(h.systemSync); }},
  };
  // Counts how many of the five hub members are set, so a check can show that no other member came
  // along.
  auto members = [](const gitopspb::StageSpec& h) {
    return int(bool(h.approval)) + bool(h.workload) + bool(h.workloadTemplate) + bool(h.infraProvisioner) +
           bool(h.systemSync);
  };
  for (const auto& c : cases) {
    // Names the stage type in any failure inside this pass of the loop.
    SCOPED_TRACE(c.text);
    // A hub stage without its member: the stored member is made, empty.
    gitopspb::StageSpec h;
    h.name = "s";
    h.type = c.text;
    auto s = FromStageSpec(h);
    EXPECT_EQ(s.stageType, c.type);
    // Present although the hub sent no member, because the type alone creates it.
    EXPECT_TRUE(c.stored_member(s.stageConfig));
    // Back: the type and its member (the stored one is present).
    auto back = ToStageSpec(s);
    EXPECT_EQ(back.type, c.text);
    EXPECT_TRUE(c.hub_member(back));
    // Exactly one member: the row's own, and none beside it.
    EXPECT_EQ(members(back), 1);
    // A stored stage of the type without its member: the type, no member.
    pipeline::PipelineStageSpec bare;
    // Approval and system sync members are put on every stage here, whatever its type.
    bare.stageType = c.type;
    bare.stageConfig.approval.emplace();  // another type's member is not read
    bare.stageConfig.systemSync.emplace();
    auto hub = ToStageSpec(bare);
    EXPECT_EQ(hub.type, c.text);
    // The comparison yields 1 for the Approval and SystemSync rows, whose own member is among the
    // two set above, and 0 for the other three, whose own member is missing.
    EXPECT_EQ(members(hub), c.type == PipelineStageType::ApprovalStage || c.type == PipelineStageType::SystemSyncStage);
  }
  // A hub stage whose member does not match its type is stored with an empty member of its type.
  gitopspb::StageSpec mismatch;
  mismatch.type = "DeployWorkload";
  // The content sits in the approval member while the type asks for a workload, so it has nowhere
  // to go.
  mismatch.approval.emplace().type = "Jira";
  auto s = FromStageSpec(mismatch);
  // ASSERT and not EXPECT, since the next line dereferences the member.
  ASSERT_TRUE(s.stageConfig.deployment);
  EXPECT_EQ(*s.stageConfig.deployment, pipeline::DeployWorkloadStageConfig());
  EXPECT_FALSE(s.stageConfig.approval);

  // Outside the table: type 0 and no member; to the hub only name, preconditions and variables.
  gitopspb::StageSpec other;
  // Lower case does not match "Approval", so the stage counts as unknown.
  other.type = "approval";
  s = FromStageSpec(other);
  EXPECT_EQ(s.stageType, PipelineStageType::PipelineStageTypeNotSet);
  EXPECT_EQ(s.stageConfig, pipeline::StageConfig());
  pipeline::PipelineStageSpec seven;
  seven.name = "x";
  // Seven has no row in the table. The approval member and onFailure are set to show that neither
  // reaches the hub for such a stage.
  seven.stageType = static_cast<PipelineStageType>(7);
  seven.stageConfig.approval.emplace();
  seven.stageConfig.onFailure = pipeline::StageOnFailure::Continue;
  seven.variables.emplace_back().name = "v";
  gitopspb::StageSpec want;
  want.name = "x";
  want.variables.emplace_back().name = "v";
  // The variable was given no type, and the default one is written as "String".
  want.variables.back().type = "String";
  // Compared as a whole, so any additional field set by the conversion fails the test.
  EXPECT_EQ(ToStageSpec(seven), want);
}

TEST(PipelineStage, PreConditions) {
  pipeline::PipelineStageSpec s;
  pipeline::StagePreCondition parent;
  parent.conditionType = pipeline::StagePreConditionType::ParentExecuted;
  parent.config.parentName = "A";
  // Set on purpose: the condition type decides what is sent, not the presence of an expression.
  parent.config.expression = "ignored";
  pipeline::StagePreCondition expr;
  expr.conditionType = pipeline::StagePreConditionType::EvaluateExpression;
  expr.config.expression = "x > 1";
  s.preConditions = {parent, expr};
  auto h = ToStageSpec(s);
  // Two stored conditions give one on the hub side. The index below is valid only if this holds.
  ASSERT_EQ(h.preConditions.size(), 1u);
  EXPECT_EQ(h.preConditions[0].type, "Expression");
  EXPECT_EQ(h.preConditions[0].expression, "x > 1");

  // The way back has two special cases: a type that is not stored, and an expression condition
  // without its text.
  gitopspb::PreConditionSpec other, empty_expr;
  other.type = "ParentExecuted";
  other.expression = "kept out";
  empty_expr.type = "Expression";
  h.preConditions = {other, empty_expr};
  auto back = FromStageSpec(h);
  ASSERT_EQ(back.preConditions.size(), 2u);
  // The unknown condition keeps its place but loses its content, including the expression "kept
  // out".
  EXPECT_EQ(back.preConditions[0], pipeline::StagePreCondition());
  EXPECT_EQ(back.preConditions[1].conditionType, pipeline::StagePreConditionType::EvaluateExpression);
  // The missing expression became empty text, which equals a default config.
  EXPECT_EQ(back.preConditions[1].config, pipeline::StagePreConditionConfig());
}

// Seconds to nanoseconds. The double keeps fractions, so 2.5 gives 2,500,000,000, and the values
// used here are small enough to be represented exactly.
int64_t Ns(double seconds) { return static_cast<int64_t>(seconds * 1e9); }

TEST(PipelineStage, Approval) {
  // Written to the hub.
  const std::pair<int64_t, const char*> written[] = {
      {0, "0s"},           {Ns(90 * 60), "1h30m0s"}, {Ns(72 * 3600), "72h0m0s"}, {Ns(125), "2m5s"},
      {Ns(2.5), "2.5s"},   {1500000, "1.5ms"},       {250000, "250\u00b5s"},     {7, "7ns"},
      {-Ns(90), "-1m30s"},
  };
  // The texts drop leading zero units but keep the later ones, hence "72h0m0s" and not "72h".
  // Below one second the unit changes to ms, µs or ns, and a negative value carries its sign in
  // front.
  for (const auto& [ns, text] : written) {
    pipeline::PipelineStageSpec s;
    s.stageType = PipelineStageType::ApprovalStage;
    s.stageConfig.approval.emplace().timeout = ns;
    EXPECT_EQ(ToStageSpec(s).approval->timeout, text);
  }
  // Read from the hub; what does not read waits 60 seconds.
  const std::pair<const char*, int64_t> read[] = {
      {"1h30m0s", Ns(5400)}, {"1h30m", Ns(5400)}, {"90s", Ns(90)},     {"1.5h", Ns(5400)}, {"0", 0},
      {"250us", 250000},     {"-2s", -Ns(2)},     {"", Ns(60)},        {"soon", Ns(60)},   {"30", Ns(60)},
      {"3000000h", Ns(60)},
  };
  // "0" needs no unit, whereas "30" without one cannot be read. "3000000h" is about 1.08e19 ns,
  // above the int64 limit of about 9.22e18, so it also falls back to 60 seconds.
  for (const auto& [text, ns] : read) {
    gitopspb::StageSpec h;
    h.type = "Approval";
    h.approval.emplace().timeout = text;
    EXPECT_EQ(FromStageSpec(h).stageConfig.approval->timeout, ns) << text;
  }
  // Types, approvers; emails are not carried.
  pipeline::PipelineStageSpec s;
  s.stageType = PipelineStageType::ApprovalStage;
  // A reference into s, so later changes through it show up in the next ToStageSpec(s).
  auto& a = s.stageConfig.approval.emplace();
  a.approvalType = pipeline::ApprovalType::Jira;
  // Filled so that the loss of both email fields can be seen below.
  a.emails = {"x@y"};
  a.emailHash = "h";
  a.timeout = Ns(60);
  a.approvers.emplace_back().username = "u";
  a.approvers.back().isSSOUser = true;
  auto h = ToStageSpec(s);
  EXPECT_EQ(h.approval->type, "Jira");
  ASSERT_EQ(h.approval->approvers.size(), 1u);
  EXPECT_EQ(h.approval->approvers[0].userName, "u");
  EXPECT_TRUE(h.approval->approvers[0].ssoUser);
  auto back = FromStageSpec(h);
  // The hub has no emails, so they are removed from the expected value before the full comparison.
  // h was made earlier and is not affected.
  a.emails.clear();
  a.emailHash.clear();
  EXPECT_EQ(*back.stageConfig.approval, a);
  // Five is not a known approval type, so the hub text is empty.
  a.approvalType = static_cast<pipeline::ApprovalType>(5);
  EXPECT_EQ(ToStageSpec(s).approval->type, "");
  // Lower case is not accepted on the way back either.
  h.approval.get()->type = "email";
  EXPECT_EQ(FromStageSpec(h).stageConfig.approval->approvalType, pipeline::ApprovalType::ApprovalTypeNotSet);
}

// Fills the repository fields and the inline text alike, whatever the source, so the tests can
// show that only the part chosen by the source is converted.
pipeline::OverrideTemplate StoredOverride(pipeline::OverrideTemplateType type, pipeline::OverrideTemplateSource source) {
  pipeline::OverrideTemplate o;
  o.overrideType = type;
  o.templateSource = source;
  o.overrideWeight = 4;
  o.repositoryRef = "repo";
  o.revision = "v1";
  o.inlineTemplate = "a: 1";
  return o;
}

TEST(PipelineStage, WorkloadTemplateAndOverrides) {
  using T = pipeline::OverrideTemplateType;
  using S = pipeline::OverrideTemplateSource;
  // Covers the fields copied by name, the placement, and four overrides: one of a type that is
  // dropped, one per template source, and one without a source.
  pipeline::PipelineStageSpec s;
  s.stageType = PipelineStageType::DeployWorkloadTemplateStage;
  auto& wt = s.stageConfig.workloadTemplate.emplace();
  wt.workloadTemplateRef = "tmpl";
  // These fields bear the same name on both sides and go through the bulk copy; the reference
  // above and the placement below are converted separately.
  wt.namespace_ = "ns";
  wt.projectName = "proj";
  wt.workloadName = "wl";
  wt.useRevisionFromWebhookTriggerEvent = true;
  wt.placement.clusterSelector = "env=prod";
  auto repo = StoredOverride(T::HelmValuesOverrideTemplate, S::OverrideTemplateSourceRepo);
  pipeline::RepositoryPath p;
  // One path with a folder and a filter, and one with the file name in the folder field. push_back
  // copies p, so it can be reused for the second.
  p.folderPath = "a/b";
  p.fileFilter = "c";
  repo.repoPaths.push_back(p);
  p.folderPath = "values.yaml";
  p.fileFilter = "";
  repo.repoPaths.push_back(p);
  // The Kustomize override stands first, so dropping it moves all the others down by one index.
  wt.overrides = {StoredOverride(T::KustomizeOverrideTemplate, S::OverrideTemplateSourceInline), repo,
                  StoredOverride(T::HelmSetStringOverrideTemplate, S::OverrideTemplateSourceInline),
                  StoredOverride(T::HelmValuesOverrideTemplate, S::OverrideTemplateSourceNotSet)};
  auto h = ToStageSpec(s);
  ASSERT_TRUE(h.workloadTemplate);
  const auto& hw = *h.workloadTemplate;
  EXPECT_EQ(hw.workloadTemplate, "tmpl");
  EXPECT_EQ(hw.namespace_, "ns");
  EXPECT_EQ(hw.projectName, "proj");
  EXPECT_EQ(hw.workloadName, "wl");
  EXPECT_TRUE(hw.useRevisionFromWebhookTriggerEvent);
  ASSERT_TRUE(hw.placement);
  EXPECT_EQ(hw.placement->selector, "env=prod");
  // Kustomize is dropped without a gap.
  ASSERT_EQ(hw.overrides.size(), 3u);
  EXPECT_EQ(hw.overrides[0].type, "HelmValues");
  EXPECT_EQ(hw.overrides[0].weight, 4);
  ASSERT_TRUE(hw.overrides[0].repo);
  EXPECT_EQ(hw.overrides[0].repo->repository, "repo");
  EXPECT_EQ(hw.overrides[0].repo->revision, "v1");
  ASSERT_EQ(hw.overrides[0].repo->paths.size(), 2u);
  // Folder "a/b" and filter "c" are joined. The second path has an empty filter and gets no
  // trailing slash.
  EXPECT_EQ(hw.overrides[0].repo->paths[0].name, "a/b/c");
  EXPECT_EQ(hw.overrides[0].repo->paths[1].name, "values.yaml");
  EXPECT_EQ(hw.overrides[1].type, "HelmSetString");
  ASSERT_TRUE(hw.overrides[1].inline_);
  EXPECT_EQ(hw.overrides[1].inline_->inline_, "a: 1");
  // Source 0: the type, no template and weight 0.
  EXPECT_EQ(hw.overrides[2].type, "HelmValues");
  // The stored weight is 4, but it is only written along with a template source.
  EXPECT_EQ(hw.overrides[2].weight, 0);
  EXPECT_FALSE(hw.overrides[2].inline_ || hw.overrides[2].repo);

  // Back: the paths split into folder and filter again, the others as they were.
  auto back = FromStageSpec(h);
  ASSERT_TRUE(back.stageConfig.workloadTemplate);
  const auto& bw = *back.stageConfig.workloadTemplate;
  ASSERT_EQ(bw.overrides.size(), 3u);
  auto want_repo = repo;
  // The source was the repository, so the inline text did not reach the hub and is not expected
  // back. Everything else in the override has to return unchanged.
  want_repo.inlineTemplate.clear();
  EXPECT_EQ(bw.overrides[0], want_repo);
  EXPECT_EQ(bw.overrides[1].templateSource, S::OverrideTemplateSourceInline);
  EXPECT_EQ(bw.overrides[1].inlineTemplate, "a: 1");
  // The stored override did have a repository, but with an inline source it was not sent.
  EXPECT_EQ(bw.overrides[1].repositoryRef, "");
  EXPECT_EQ(bw.overrides[2].templateSource, S::OverrideTemplateSourceNotSet);
  EXPECT_EQ(bw.placement.clusterSelector, "env=prod");
  EXPECT_EQ(bw.workloadTemplateRef, "tmpl");

  // A hub override of another type is dropped; an absent placement gives an empty stored one.
  gitopspb::StageSpec hs;
  hs.type = "DeployWorkloadTemplate";
  auto& o = hs.workloadTemplate.emplace().overrides.emplace_back();
  // Valid inline content does not help: the type has no stored counterpart, so the whole override
  // goes.
  o.type = "JSONPatch";
  o.inline_.emplace().inline_ = "[]";
  auto stored = FromStageSpec(hs);
  EXPECT_TRUE(stored.stageConfig.workloadTemplate->overrides.empty());
  // The hub message had no placement at all, and the stored one equals a default placement.
  EXPECT_EQ(stored.stageConfig.workloadTemplate->placement, ::tkctl::types::config::PlacementSpec());
}

// Checks the two path helpers alone and then as the override conversion uses them.
TEST(PipelineStage, PathRules) {
  // Path, expected folder, expected base. In "a/b/" the folder part only loses its trailing slash,
  // while the base ignores that slash and gives "b". In "a//b" and "./a/b" the folder is cleaned,
  // to "a" both times.
  const std::tuple<const char*, const char*, const char*> splits[] = {
      {"a/b/c", "a/b", "c"}, {"a/b/", "a/b", "b"}, {"/c", "/", "c"}, {"a//b", "a", "b"}, {"./a/b", "a", "b"},
  };
  for (const auto& [path, dir, base] : splits) {
    EXPECT_EQ(PathDir(path), dir) << path;
    EXPECT_EQ(PathBase(path), base) << path;
  }
  // Empty and all slashes are separate cases: the first gives ".", the second the root.
  EXPECT_EQ(PathBase(""), ".");
  EXPECT_EQ(PathBase("//"), "/");

  // Through the conversion: a bare file name is the folder with an empty filter and comes back
  // unchanged; a/b/c is folder a/b with filter c and joins back.
  gitopspb::StageSpec h;
  h.type = "DeployWorkloadTemplate";
  // A reference into h. FromStageSpec takes h as const, so o still holds the original paths for
  // the comparison at the end.
  auto& o = h.workloadTemplate.emplace().overrides.emplace_back();
  o.type = "HelmValues";
  o.repo.emplace().paths = {NamedFile("values.yaml"), NamedFile("a/b/c")};
  auto s = FromStageSpec(h);
  const auto& paths = s.stageConfig.workloadTemplate->overrides[0].repoPaths;
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].folderPath, "values.yaml");
  EXPECT_EQ(paths[0].fileFilter, "");
  EXPECT_EQ(paths[1].folderPath, "a/b");
  EXPECT_EQ(paths[1].fileFilter, "c");
  // Splitting and joining together leave both names as they were.
  EXPECT_EQ(ToStageSpec(s).workloadTemplate->overrides[0].repo->paths, o.repo->paths);
}

TEST(PipelineStage, InfraProvisioner) {
  // Without action or configuration: the type and an empty Terraform member.
  pipeline::PipelineStageSpec s;
  s.stageType = PipelineStageType::InfraProvisionerStage;
  // A reference into s: the action and settings added to ip further down are part of s when it is
  // converted again.
  auto& ip = s.stageConfig.infraProvisioner.emplace();
  ip.infraProvisionerName = "tf";
  ip.gitRevision = "main";
  ip.useWorkingDirFrom = "stage1";
  ip.persistWorkingDir = true;
  ip.agentNames = {"a1", "a2"};
  auto h = ToStageSpec(s);
  ASSERT_TRUE(h.infraProvisioner);
  const auto& hp = *h.infraProvisioner;
  // Fixed by the conversion; nothing in the stored stage supplies it.
  EXPECT_EQ(hp.type, "Terraform");
  EXPECT_EQ(hp.provisioner, "tf");
  EXPECT_EQ(hp.revision, "main");
  EXPECT_EQ(hp.workingDirectory, "stage1");
  EXPECT_TRUE(hp.persistWorkingDirectory);
  ASSERT_EQ(hp.agents.size(), 2u);
  EXPECT_EQ(hp.agents[1].name, "a2");
  // Stored agents are names only, so the hub entry has no id.
  EXPECT_EQ(hp.agents[1].id, "");
  ASSERT_TRUE(hp.terraform);
  // The member is present but untouched. In particular refresh stays at its default, because it is
  // derived only when there is an action.
  EXPECT_EQ(*hp.terraform, gitopspb::TerraformInfraAction());

  // A hub stage without the member: no action, no Terraform settings.
  auto back = FromStageSpec(h);
  // Removes the whole member, which is different from the empty one checked above: an empty member
  // still creates a stored action.
  h.infraProvisioner.get()->terraform.reset();
  auto none = FromStageSpec(h);
  EXPECT_FALSE(none.stageConfig.infraProvisioner->actionConfig.terraform);
  EXPECT_FALSE(none.stageConfig.infraProvisioner->config.terraform);
  // Fields outside the Terraform member do not depend on it.
  EXPECT_EQ(none.stageConfig.infraProvisioner->agentNames, ip.agentNames);

  // With both: the action table, refresh negated, and the settings by the key-value rule.
  auto& action = ip.actionConfig.terraform.emplace();
  action.type = infraprovisioner::TerraformActionType::TerraformActionDestroy;
  // Set to true so that the negation shows: the hub gets refresh false.
  action.noRefresh = true;
  action.targets = {"module.a"};
  action.destroy = true;
  auto& cfg = ip.config.terraform.emplace();
  cfg.version = "1.5";
  cfg.tfvarsFile = "vars.tfvars";
  cfg.secretGroups = {"sg"};
  // One value of each kind, to show that the type is converted per entry and not for the whole
  // list. plain keeps the default type.
  infraprovisioner::KeyValue secure, plain;
  secure.key = "token";
  secure.value = "t0k";
  secure.type = infraprovisioner::ValueType::SecureText;
  plain.key = "region";
  plain.value = "eu";
  cfg.inputVars = {secure, plain};
  cfg.envVars = {plain};
  auto& backend = cfg.backendConfig.emplace();
  backend.keyValues = {secure};
  backend.file = "backend.hcl";
  // Converts s anew, now with the action and the settings. The earlier references into h are not
  // used after this.
  h = ToStageSpec(s);
  const auto& tf = *h.infraProvisioner->terraform;
  // The action and the settings arrive in one hub object, although they are stored in two separate
  // members.
  EXPECT_EQ(tf.action, "Destroy");
  EXPECT_FALSE(tf.refresh);
  ASSERT_EQ(tf.targets.size(), 1u);
  EXPECT_EQ(tf.targets[0].name, "module.a");
  EXPECT_TRUE(tf.destroy);
  EXPECT_EQ(tf.version, "1.5");
  EXPECT_EQ(tf.tfVarsFilePath->name, "vars.tfvars");
  EXPECT_EQ(tf.secretGroups, cfg.secretGroups);
  ASSERT_EQ(tf.inputVars.size(), 2u);
  EXPECT_EQ(tf.inputVars[0].type, "Secure");
  // The value is carried unchanged for a secure entry too; only the type text tells the two kinds
  // apart.
  EXPECT_EQ(tf.inputVars[0].value, "t0k");
  EXPECT_EQ(tf.inputVars[1].type, "Plain");
  EXPECT_EQ(tf.backendVars[0].key, "token");
  EXPECT_EQ(tf.backendFilePath->name, "backend.hcl");
  back = FromStageSpec(h);
  // Compares the whole provisioner stage, so every field set above has to survive both directions,
  // the negated refresh flag included.
  EXPECT_EQ(*back.stageConfig.infraProvisioner, ip);

  // Action texts; "Plan" and anything else store 0.
  const std::pair<const char*, infraprovisioner::TerraformActionType> actions[] = {
      {"Apply", infraprovisioner::TerraformActionType::TerraformActionApply},
      {"Destroy", infraprovisioner::TerraformActionType::TerraformActionDestroy},
      {"Plan", infraprovisioner::TerraformActionType::TerraformActionPlan},
      {"apply", infraprovisioner::TerraformActionType::TerraformActionPlan},
  };
  // Only the action text changes between passes; the rest of h stays as converted above. "apply"
  // in lower case ends up as a plan.
  for (const auto& [text, type] : actions) {
    h.infraProvisioner.get()->terraform.get()->action = text;
    EXPECT_EQ(FromStageSpec(h).stageConfig.infraProvisioner->actionConfig.terraform->type, type) << text;
  }
  // Six is outside the action table. The hub text is then empty, which would be read back as a
  // plan.
  action.type = static_cast<infraprovisioner::TerraformActionType>(6);
  EXPECT_EQ(ToStageSpec(s).infraProvisioner->terraform->action, "");

  // A hub key-value typed Secret is plain text.
  h.infraProvisioner.get()->terraform.get()->inputVars[0].type = "Secret";
  EXPECT_EQ(FromStageSpec(h).stageConfig.infraProvisioner->config.terraform->inputVars[0].type,
            infraprovisioner::ValueType::PlainText);
}

// System sync first, in two rounds: one that survives completely, and one with fields that have no
// hub counterpart. A workload stage follows.
TEST(PipelineStage, WorkloadAndSystemSync) {
  pipeline::PipelineStageSpec s;
  s.stageType = PipelineStageType::SystemSyncStage;
  auto& ss = s.stageConfig.systemSync.emplace();
  ss.includedResources = {"Addon", "*"};
  ss.excludedResources = {"Secret"};
  ss.useSourceAsDestination = true;
  ss.committerEmail = "ci@x";
  // The path is left empty here to check that no file is made from it.
  auto& src = ss.sourceRepo.emplace();
  src.repositoryRef = "r";
  src.revision = "main";
  auto h = ToStageSpec(s);
  const auto& hs = *h.systemSync;
  EXPECT_TRUE(hs.gitToSystemSync);  // both disable flags false
  EXPECT_TRUE(hs.systemToGitSync);
  ASSERT_EQ(hs.includedResources.size(), 2u);
  EXPECT_EQ(hs.includedResources[1].name, "*");
  EXPECT_EQ(hs.excludedResources[0].name, "Secret");
  ASSERT_TRUE(hs.sourceRepo);
  EXPECT_FALSE(hs.sourceRepo->path);  // an empty repo path gives no file
  EXPECT_FALSE(hs.destinationRepo);
  auto back = FromStageSpec(h);
  // Nothing set so far is lost, so the full comparison holds. It no longer would after the changes
  // below.
  EXPECT_EQ(*back.stageConfig.systemSync, ss);
  // Disables one direction only, to show that the two flags are negated independently of each
  // other.
  ss.disableSystemToGitSync = true;
  ss.destinationRepo.emplace().repoPath = "out";
  // The provider and the unstructured flag below are set to values other than their defaults, so
  // their loss can be observed.
  ss.destinationRepo.get()->repoProvider = pipeline::WebhookTriggerConfigType::Github;
  ss.unstructured = true;
  h = ToStageSpec(s);
  EXPECT_FALSE(h.systemSync->systemToGitSync);
  // With a path set, the file is present and has the path as its name.
  EXPECT_EQ(h.systemSync->destinationRepo->path->name, "out");
  back = FromStageSpec(h);
  // Not carried: the unstructured flag and the repository provider.
  EXPECT_FALSE(back.stageConfig.systemSync->unstructured);
  EXPECT_EQ(back.stageConfig.systemSync->destinationRepo->repoProvider,
            pipeline::WebhookTriggerConfigType::WebhookTriggerConfigTypeNotSet);
  // The rest of the destination repository still comes back.
  EXPECT_EQ(back.stageConfig.systemSync->destinationRepo->repoPath, "out");

  pipeline::PipelineStageSpec w;
  w.stageType = PipelineStageType::DeployWorkloadStage;
  w.stageConfig.deployment.emplace().workloadRef = "web";
  w.stageConfig.onFailure = pipeline::StageOnFailure::Stop;  // not carried
  h = ToStageSpec(w);
  EXPECT_EQ(h.workload->workload, "web");
  back = FromStageSpec(h);
  // Reset in the expected value because onFailure does not reach the hub. With that, the whole
  // stage has to be equal, which also shows that no other member was created.
  w.stageConfig.onFailure = pipeline::StageOnFailure::StageOnFailureNotSet;
  EXPECT_EQ(back, w);
}

}  // namespace pipeline_stage_test
}  // namespace tkctl::hub::storage::gitops
