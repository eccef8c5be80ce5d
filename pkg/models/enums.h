// Values of the text enumerations of the older REST records. The records carry these
// as plain text (a value outside the list passes through unchanged); callers compare
// against and build with the names below. kValues lists each enumeration in order.
#pragma once

#include <array>
#include <string_view>

namespace tkctl::models {

// Supplies compile-time text constants, grouped one struct to an enumeration, and does no parsing
// or checking itself. Each struct serves only as a scope: its members are static, so code writes
// ArtifactType::HelmChart and needs no object. A record's text is compared whole and
// case-sensitively with a constant, or looked up in that struct's kValues when membership matters.
// All constants share the type string_view, so the compiler does not notice a value taken from the
// wrong struct. The views point at string literals, which live for the whole program, so they can
// be kept or copied without any ownership concern.
struct ArtifactType {
  // The unset state is a real, non-empty text. An empty string does not compare equal to it, so
  // code that treats both as "nothing chosen" has to test for both.
  static constexpr std::string_view ArtifactTypeNotSet = "ArtifactTypeNotSet";
  static constexpr std::string_view TovikWizardWorkload = "TovikWizardWorkload";
  static constexpr std::string_view HelmChart = "HelmChart";
  static constexpr std::string_view NativeYAML = "NativeYAML";
  static constexpr std::string_view GitRepoWithHelm = "GitRepoWithHelm";
  // The text ends in "NativeYAML", which is a value of its own above. A substring or suffix test
  // would therefore take one for the other; only whole-text equality tells them apart.
  static constexpr std::string_view GitRepoWithNativeYAML = "GitRepoWithNativeYAML";
  static constexpr std::string_view HelmRepo = "HelmRepo";
  static constexpr std::string_view TovikVMWizardWorkload = "TovikVMWizardWorkload";
  static constexpr std::string_view HelmCatalogApp = "HelmCatalogApp";
  static constexpr std::string_view TovikWizardSecretProviderClass = "TovikWizardSecretProviderClass";
  static constexpr std::string_view TovikServiceMesh = "TovikServiceMesh";
  // The list has to follow the constants, because the initializer of a static member can name only
  // members declared before it. The size is written by hand, so a twelfth name needs both a new
  // entry and the size 12. Twelve entries with size 11 do not compile, but size 12 with eleven
  // entries does, and leaves an empty string_view at index 11. A constant left out of the list is
  // not reported either. The same holds for every kValues below.
  static constexpr std::array<std::string_view, 11> kValues = {ArtifactTypeNotSet, TovikWizardWorkload, HelmChart, NativeYAML, GitRepoWithHelm, GitRepoWithNativeYAML, HelmRepo, TovikVMWizardWorkload, HelmCatalogApp, TovikWizardSecretProviderClass, TovikServiceMesh};
};

// The unset value is spelled "DeploymentPlanNotSet", without the "Type" of the struct's name, so
// the unset text cannot be built by appending "NotSet" to a struct name.
struct DeploymentPlanType {
  static constexpr std::string_view DeploymentPlanNotSet = "DeploymentPlanNotSet";
  static constexpr std::string_view ParallelDeploymentPlan = "ParallelDeploymentPlan";
  static constexpr std::string_view CanaryDeploymentPlan = "CanaryDeploymentPlan";
  static constexpr std::string_view BlueGreenDeploymentPlan = "BlueGreenDeploymentPlan";
  static constexpr std::string_view DependencyDeploymentPlan = "DependencyDeploymentPlan";
  static constexpr std::string_view ProjectDeploymentPlan = "ProjectDeploymentPlan";
  // Positions follow the declarations: index 0 is the unset value and index 2 is
  // CanaryDeploymentPlan. Inserting a name in the middle shifts the later indexes, which matters
  // to any code that keeps a position instead of the text.
  static constexpr std::array<std::string_view, 6> kValues = {DeploymentPlanNotSet, ParallelDeploymentPlan, CanaryDeploymentPlan, BlueGreenDeploymentPlan, DependencyDeploymentPlan, ProjectDeploymentPlan};
};

// The spelling "Reconcillation" is part of the texts themselves, not just of the C++ names. A
// literal typed with a different spelling would not compare equal, so use the constants instead of
// retyping the text.
struct DriftReconcillationAction {
  // Here the full struct name is the prefix of each value, so the text alone shows which
  // enumeration it came from. That is not so for short values such as "Pending" or "Stop" further
  // down.
  static constexpr std::string_view DriftReconcillationActionNotSet = "DriftReconcillationActionNotSet";
  static constexpr std::string_view DriftReconcillationActionNotify = "DriftReconcillationActionNotify";
  static constexpr std::string_view DriftReconcillationActionDeny = "DriftReconcillationActionDeny";
  static constexpr std::array<std::string_view, 3> kValues = {DriftReconcillationActionNotSet, DriftReconcillationActionNotify, DriftReconcillationActionDeny};
};

// These values share words with ArtifactType but not whole texts: "HelmChartFile" here and
// "HelmChart" there are different values, and neither equals the other in a comparison.
struct FileType {
  static constexpr std::string_view FileTypeNotSet = "FileTypeNotSet";
  // The digit and the capitals count: "K8sYAMLFile" matches, while "k8sYamlFile" does not, since
  // string_view equality compares character by character.
  static constexpr std::string_view K8sYAMLFile = "K8sYAMLFile";
  static constexpr std::string_view HelmChartFile = "HelmChartFile";
  static constexpr std::string_view HelmValuesFile = "HelmValuesFile";
  static constexpr std::string_view JSONFile = "JSONFile";
  static constexpr std::array<std::string_view, 5> kValues = {FileTypeNotSet, K8sYAMLFile, HelmChartFile, HelmValuesFile, JSONFile};
};

// There is no unset member here, so index 0 of kValues is a real choice, ClusterSelector. Code
// that takes the first entry as "not set" would be wrong for this struct.
struct PlacementType {
  static constexpr std::string_view ClusterSelector = "ClusterSelector";
  static constexpr std::string_view ClusterLocations = "ClusterLocations";
  static constexpr std::string_view ClusterLabels = "ClusterLabels";
  static constexpr std::string_view ClusterSpecific = "ClusterSpecific";
  static constexpr std::string_view ClusterFleet = "ClusterFleet";
  // The one value without the "Cluster" prefix, so a prefix test on "Cluster" does not cover the
  // whole enumeration.
  static constexpr std::string_view EnvironmentSpecific = "EnvironmentSpecific";
  static constexpr std::array<std::string_view, 6> kValues = {ClusterSelector, ClusterLocations, ClusterLabels, ClusterSpecific, ClusterFleet, EnvironmentSpecific};
};

// The widest status list of the header apart from the upgrade ones. It mixes texts for work under
// way, such as InProgress and Stopping, with texts for outcomes, such as Success and Failed, and
// nothing here marks which are final. Code that waits for an end state has to name the values it
// accepts.
struct TovikConditionStatus {
  // The bare text "NotSet", without a type prefix. It differs from the unset values of the other
  // structs, such as "ArtifactTypeNotSet", so one shared unset constant would not match
  // everywhere.
  static constexpr std::string_view NotSet = "NotSet";
  // ApprovalStatusType has the same text "Pending". The two constants compare equal, so the text
  // alone does not tell a condition status from an approval status; the field it was read from has
  // to.
  static constexpr std::string_view Pending = "Pending";
  static constexpr std::string_view InProgress = "InProgress";
  static constexpr std::string_view Success = "Success";
  static constexpr std::string_view Failed = "Failed";
  static constexpr std::string_view Retry = "Retry";
  static constexpr std::string_view Skipped = "Skipped";
  // Stopped and Stopping are separate values, as are Resume and ResumeSubmitted, and Terminated
  // and TerminationInProgress. A test for one does not cover its partner.
  static constexpr std::string_view Stopped = "Stopped";
  static constexpr std::string_view Expired = "Expired";
  static constexpr std::string_view Stopping = "Stopping";
  static constexpr std::string_view Submitted = "Submitted";
  static constexpr std::string_view Paused = "Paused";
  static constexpr std::string_view Resume = "Resume";
  // Only the first letter is a capital: "Rollingback". "RollingBack" would not match, although
  // StageOnFailure below writes "RollBack" with a capital B.
  static constexpr std::string_view Rollingback = "Rollingback";
  static constexpr std::string_view ResumeSubmitted = "ResumeSubmitted";
  static constexpr std::string_view Terminated = "Terminated";
  static constexpr std::string_view TerminationInProgress = "TerminationInProgress";
  // Contains the text "Success", so searching for that word would also accept a partial result.
  // Equality with Success rejects it.
  static constexpr std::string_view PartialSuccess = "PartialSuccess";
  static constexpr std::string_view NoChange = "NoChange";
  // The order is that of declaration, not of progress: Stopped is at index 7 and Stopping at 9,
  // Terminated at 15 and TerminationInProgress at 16. Comparing positions therefore does not tell
  // which status comes later in a run.
  static constexpr std::array<std::string_view, 19> kValues = {NotSet, Pending, InProgress, Success, Failed, Retry, Skipped, Stopped, Expired, Stopping, Submitted, Paused, Resume, Rollingback, ResumeSubmitted, Terminated, TerminationInProgress, PartialSuccess, NoChange};
};

// Two values and no unset one, so a text equal to neither, an empty one included, is not in
// kValues. Testing only for SecureText puts such a text on the plain side, so code for which the
// difference matters should compare with both.
struct ValueType {
  static constexpr std::string_view PlainText = "PlainText";
  static constexpr std::string_view SecureText = "SecureText";
  static constexpr std::array<std::string_view, 2> kValues = {PlainText, SecureText};
};

// Names the steps and overall states of an upgrade in one flat list; UpgradeStateStatus below
// holds the texts that join a step with its progress. The two sets have no text in common: the
// overall pending value is "KUBE_UPGRADE_STATE_PENDING" here and "KUBE_UPGRADE_STATUS_PENDING"
// there, one word apart, so a constant from the wrong struct compiles and simply does not match.
struct UpgradeState {
  static constexpr std::string_view KUBE_UPGRADE_STATE_PENDING = "KUBE_UPGRADE_STATE_PENDING";
  static constexpr std::string_view KUBE_UPGRADE_STATE_FAILED = "KUBE_UPGRADE_STATE_FAILED";
  // Has neither "STATE" nor "STATUS" in it, unlike the general failure above. The counterpart in
  // UpgradeStateStatus is KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_FAILED. A check against
  // KUBE_UPGRADE_STATE_FAILED alone does not catch a failed preflight check.
  static constexpr std::string_view KUBE_UPGRADE_PREFLIGHT_CHECK_FAILED = "KUBE_UPGRADE_PREFLIGHT_CHECK_FAILED";
  static constexpr std::string_view KUBE_UPGRADE_STATE_SUCCESS = "KUBE_UPGRADE_STATE_SUCCESS";
  // This text is the tail of "KUBE_UPGRADE_PLAN" on the next line. They are two distinct values,
  // so search for neither inside the other.
  static constexpr std::string_view UPGRADE_PLAN = "UPGRADE_PLAN";
  static constexpr std::string_view KUBE_UPGRADE_PLAN = "KUBE_UPGRADE_PLAN";
  static constexpr std::string_view SEED_MASTER_KUBE_UPGRADE = "SEED_MASTER_KUBE_UPGRADE";
  static constexpr std::string_view SECONDARY_MASTERS_KUBE_UPGRADE = "SECONDARY_MASTERS_KUBE_UPGRADE";
  static constexpr std::string_view WORKERS_KUBE_UPGRADE = "WORKERS_KUBE_UPGRADE";
  static constexpr std::string_view KUBE_UPGRADE_VALIDATION = "KUBE_UPGRADE_VALIDATION";
  static constexpr std::string_view KUBE_UPGRADE_PREFLIGHT_CHECK = "KUBE_UPGRADE_PREFLIGHT_CHECK";
  static constexpr std::string_view KUBE_UPGRADE_STATE_TIMED_OUT = "KUBE_UPGRADE_STATE_TIMED_OUT";
  static constexpr std::string_view KUBE_UPGRADE_STATE_SKIPPED = "KUBE_UPGRADE_STATE_SKIPPED";
  static constexpr std::string_view KUBE_UPGRADE_CONTROL_PLANE = "KUBE_UPGRADE_CONTROL_PLANE";
  // Singular and plural are both values: KUBE_UPGRADE_NODEGROUP here and KUBE_UPGRADE_NODEGROUPS
  // at the end of the list. The shorter is a prefix of the longer, so a starts-with test on it
  // accepts both.
  static constexpr std::string_view KUBE_UPGRADE_NODEGROUP = "KUBE_UPGRADE_NODEGROUP";
  static constexpr std::string_view KUBE_UPGRADE_CONTROL_PLANE_ADDONS = "KUBE_UPGRADE_CONTROL_PLANE_ADDONS";
  static constexpr std::string_view KUBE_UPGRADE_NODEGROUPS = "KUBE_UPGRADE_NODEGROUPS";
  // Declaration order, not the order of an upgrade: the preflight check is at index 10, after the
  // workers step at 8 and validation at 9. Do not derive what runs next from the index.
  static constexpr std::array<std::string_view, 17> kValues = {KUBE_UPGRADE_STATE_PENDING, KUBE_UPGRADE_STATE_FAILED, KUBE_UPGRADE_PREFLIGHT_CHECK_FAILED, KUBE_UPGRADE_STATE_SUCCESS, UPGRADE_PLAN, KUBE_UPGRADE_PLAN, SEED_MASTER_KUBE_UPGRADE, SECONDARY_MASTERS_KUBE_UPGRADE, WORKERS_KUBE_UPGRADE, KUBE_UPGRADE_VALIDATION, KUBE_UPGRADE_PREFLIGHT_CHECK, KUBE_UPGRADE_STATE_TIMED_OUT, KUBE_UPGRADE_STATE_SKIPPED, KUBE_UPGRADE_CONTROL_PLANE, KUBE_UPGRADE_NODEGROUP, KUBE_UPGRADE_CONTROL_PLANE_ADDONS, KUBE_UPGRADE_NODEGROUPS};
};

// Most steps come as four texts, the step name followed by _PENDING, _INPROGRESS, _FAILED and
// _COMPLETE. For instance SEED_MASTER_KUBE_UPGRADE gives SEED_MASTER_KUBE_UPGRADE_PENDING. The
// pattern is not uniform: validation and the preflight check use other stems than UpgradeState
// does, so appending a suffix to a state name does not work for every step.
struct UpgradeStateStatus {
  static constexpr std::string_view KUBE_UPGRADE_STATUS_PENDING = "KUBE_UPGRADE_STATUS_PENDING";
  // The overall result ends in _SUCCESS, while a finished step ends in _COMPLETE. Code that looks
  // for the end of the whole upgrade must compare with this value and not with a step's _COMPLETE.
  static constexpr std::string_view KUBE_UPGRADE_STATUS_SUCCESS = "KUBE_UPGRADE_STATUS_SUCCESS";
  static constexpr std::string_view KUBE_UPGRADE_STATUS_FAILED = "KUBE_UPGRADE_STATUS_FAILED";
  static constexpr std::string_view UPGRADE_PLAN_PENDING = "UPGRADE_PLAN_PENDING";
  // Written as one word, "INPROGRESS", with no underscore, in each of the step groups.
  // "IN_PROGRESS" would match nothing here.
  static constexpr std::string_view UPGRADE_PLAN_INPROGRESS = "UPGRADE_PLAN_INPROGRESS";
  static constexpr std::string_view UPGRADE_PLAN_FAILED = "UPGRADE_PLAN_FAILED";
  static constexpr std::string_view UPGRADE_PLAN_COMPLETE = "UPGRADE_PLAN_COMPLETE";
  static constexpr std::string_view KUBE_UPGRADE_PLAN_PENDING = "KUBE_UPGRADE_PLAN_PENDING";
  static constexpr std::string_view KUBE_UPGRADE_PLAN_INPROGRESS = "KUBE_UPGRADE_PLAN_INPROGRESS";
  static constexpr std::string_view KUBE_UPGRADE_PLAN_FAILED = "KUBE_UPGRADE_PLAN_FAILED";
  static constexpr std::string_view KUBE_UPGRADE_PLAN_COMPLETE = "KUBE_UPGRADE_PLAN_COMPLETE";
  static constexpr std::string_view SEED_MASTER_KUBE_UPGRADE_PENDING = "SEED_MASTER_KUBE_UPGRADE_PENDING";
  static constexpr std::string_view SEED_MASTER_KUBE_UPGRADE_INPROGRESS = "SEED_MASTER_KUBE_UPGRADE_INPROGRESS";
  static constexpr std::string_view SEED_MASTER_KUBE_UPGRADE_FAILED = "SEED_MASTER_KUBE_UPGRADE_FAILED";
  static constexpr std::string_view SEED_MASTER_KUBE_UPGRADE_COMPLETE = "SEED_MASTER_KUBE_UPGRADE_COMPLETE";
  static constexpr std::string_view SECONDARY_MASTERS_KUBE_UPGRADE_PENDING = "SECONDARY_MASTERS_KUBE_UPGRADE_PENDING";
  static constexpr std::string_view SECONDARY_MASTERS_KUBE_UPGRADE_INPROGRESS = "SECONDARY_MASTERS_KUBE_UPGRADE_INPROGRESS";
  static constexpr std::string_view SECONDARY_MASTERS_KUBE_UPGRADE_FAILED = "SECONDARY_MASTERS_KUBE_UPGRADE_FAILED";
  static constexpr std::string_view SECONDARY_MASTERS_KUBE_UPGRADE_COMPLETE = "SECONDARY_MASTERS_KUBE_UPGRADE_COMPLETE";
  static constexpr std::string_view WORKERS_KUBE_UPGRADE_PENDING = "WORKERS_KUBE_UPGRADE_PENDING";
  static constexpr std::string_view WORKERS_KUBE_UPGRADE_INPROGRESS = "WORKERS_KUBE_UPGRADE_INPROGRESS";
  static constexpr std::string_view WORKERS_KUBE_UPGRADE_FAILED = "WORKERS_KUBE_UPGRADE_FAILED";
  static constexpr std::string_view WORKERS_KUBE_UPGRADE_COMPLETE = "WORKERS_KUBE_UPGRADE_COMPLETE";
  // Stands apart from the other three preflight texts, which follow the validation group. In
  // kValues it is at index 23 and they are at 28 to 30, so the preflight group is not a contiguous
  // range.
  static constexpr std::string_view KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_FAILED = "KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_FAILED";
  // The stem is KUBE_UPGRADE_SUCCEEDED_VALIDATION, while the step in UpgradeState is
  // KUBE_UPGRADE_VALIDATION. The word SUCCEEDED belongs even to the _FAILED text of this group, so
  // searching for it does not detect success.
  static constexpr std::string_view KUBE_UPGRADE_SUCCEEDED_VALIDATION_PENDING = "KUBE_UPGRADE_SUCCEEDED_VALIDATION_PENDING";
  static constexpr std::string_view KUBE_UPGRADE_SUCCEEDED_VALIDATION_INPROGRESS = "KUBE_UPGRADE_SUCCEEDED_VALIDATION_INPROGRESS";
  static constexpr std::string_view KUBE_UPGRADE_SUCCEEDED_VALIDATION_FAILED = "KUBE_UPGRADE_SUCCEEDED_VALIDATION_FAILED";
  static constexpr std::string_view KUBE_UPGRADE_SUCCEEDED_VALIDATION_COMPLETE = "KUBE_UPGRADE_SUCCEEDED_VALIDATION_COMPLETE";
  static constexpr std::string_view KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_PENDING = "KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_PENDING";
  static constexpr std::string_view KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_INPROGRESS = "KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_INPROGRESS";
  static constexpr std::string_view KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_COMPLETE = "KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_COMPLETE";
  // Timed out and skipped are single overall values without the four-way split, and neither
  // contains FAILED. A failure check that should include a timeout has to name this one too.
  static constexpr std::string_view KUBE_UPGRADE_STATUS_TIMED_OUT = "KUBE_UPGRADE_STATUS_TIMED_OUT";
  static constexpr std::string_view KUBE_UPGRADE_STATUS_SKIPPED = "KUBE_UPGRADE_STATUS_SKIPPED";
  static constexpr std::string_view KUBE_UPGRADE_CONTROL_PLANE_PENDING = "KUBE_UPGRADE_CONTROL_PLANE_PENDING";
  static constexpr std::string_view KUBE_UPGRADE_CONTROL_PLANE_INPROGRESS = "KUBE_UPGRADE_CONTROL_PLANE_INPROGRESS";
  static constexpr std::string_view KUBE_UPGRADE_CONTROL_PLANE_FAILED = "KUBE_UPGRADE_CONTROL_PLANE_FAILED";
  static constexpr std::string_view KUBE_UPGRADE_CONTROL_PLANE_COMPLETE = "KUBE_UPGRADE_CONTROL_PLANE_COMPLETE";
  static constexpr std::string_view KUBE_UPGRADE_NODEGROUP_PENDING = "KUBE_UPGRADE_NODEGROUP_PENDING";
  static constexpr std::string_view KUBE_UPGRADE_NODEGROUP_INPROGRESS = "KUBE_UPGRADE_NODEGROUP_INPROGRESS";
  static constexpr std::string_view KUBE_UPGRADE_NODEGROUP_FAILED = "KUBE_UPGRADE_NODEGROUP_FAILED";
  static constexpr std::string_view KUBE_UPGRADE_NODEGROUP_COMPLETE = "KUBE_UPGRADE_NODEGROUP_COMPLETE";
  // The stem begins with KUBE_UPGRADE_CONTROL_PLANE, the stem of an earlier group. To find the
  // step from a text, try the longer stem first, or "KUBE_UPGRADE_CONTROL_PLANE_ADDONS_PENDING" is
  // taken for the control plane step.
  static constexpr std::string_view KUBE_UPGRADE_CONTROL_PLANE_ADDONS_PENDING = "KUBE_UPGRADE_CONTROL_PLANE_ADDONS_PENDING";
  static constexpr std::string_view KUBE_UPGRADE_CONTROL_PLANE_ADDONS_INPROGRESS = "KUBE_UPGRADE_CONTROL_PLANE_ADDONS_INPROGRESS";
  static constexpr std::string_view KUBE_UPGRADE_CONTROL_PLANE_ADDONS_FAILED = "KUBE_UPGRADE_CONTROL_PLANE_ADDONS_FAILED";
  static constexpr std::string_view KUBE_UPGRADE_CONTROL_PLANE_ADDONS_COMPLETE = "KUBE_UPGRADE_CONTROL_PLANE_ADDONS_COMPLETE";
  static constexpr std::string_view KUBE_UPGRADE_NODEGROUPS_PENDING = "KUBE_UPGRADE_NODEGROUPS_PENDING";
  static constexpr std::string_view KUBE_UPGRADE_NODEGROUPS_INPROGRESS = "KUBE_UPGRADE_NODEGROUPS_INPROGRESS";
  static constexpr std::string_view KUBE_UPGRADE_NODEGROUPS_FAILED = "KUBE_UPGRADE_NODEGROUPS_FAILED";
  static constexpr std::string_view KUBE_UPGRADE_NODEGROUPS_COMPLETE = "KUBE_UPGRADE_NODEGROUPS_COMPLETE";
  // Forty-nine entries: ten groups of four make 40, and the other nine are the overall values and
  // the plain ones around them, counted as pending, success, failed, timed out and skipped, plus
  // the four preflight texts. A new step with the usual four texts raises the size to 53.
  static constexpr std::array<std::string_view, 49> kValues = {KUBE_UPGRADE_STATUS_PENDING, KUBE_UPGRADE_STATUS_SUCCESS, KUBE_UPGRADE_STATUS_FAILED, UPGRADE_PLAN_PENDING, UPGRADE_PLAN_INPROGRESS, UPGRADE_PLAN_FAILED, UPGRADE_PLAN_COMPLETE, KUBE_UPGRADE_PLAN_PENDING, KUBE_UPGRADE_PLAN_INPROGRESS, KUBE_UPGRADE_PLAN_FAILED, KUBE_UPGRADE_PLAN_COMPLETE, SEED_MASTER_KUBE_UPGRADE_PENDING, SEED_MASTER_KUBE_UPGRADE_INPROGRESS, SEED_MASTER_KUBE_UPGRADE_FAILED, SEED_MASTER_KUBE_UPGRADE_COMPLETE, SECONDARY_MASTERS_KUBE_UPGRADE_PENDING, SECONDARY_MASTERS_KUBE_UPGRADE_INPROGRESS, SECONDARY_MASTERS_KUBE_UPGRADE_FAILED, SECONDARY_MASTERS_KUBE_UPGRADE_COMPLETE, WORKERS_KUBE_UPGRADE_PENDING, WORKERS_KUBE_UPGRADE_INPROGRESS, WORKERS_KUBE_UPGRADE_FAILED, WORKERS_KUBE_UPGRADE_COMPLETE, KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_FAILED, KUBE_UPGRADE_SUCCEEDED_VALIDATION_PENDING, KUBE_UPGRADE_SUCCEEDED_VALIDATION_INPROGRESS, KUBE_UPGRADE_SUCCEEDED_VALIDATION_FAILED, KUBE_UPGRADE_SUCCEEDED_VALIDATION_COMPLETE, KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_PENDING, KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_INPROGRESS, KUBE_UPGRADE_STATUS_PREFLIGHT_CHECK_COMPLETE, KUBE_UPGRADE_STATUS_TIMED_OUT, KUBE_UPGRADE_STATUS_SKIPPED, KUBE_UPGRADE_CONTROL_PLANE_PENDING, KUBE_UPGRADE_CONTROL_PLANE_INPROGRESS, KUBE_UPGRADE_CONTROL_PLANE_FAILED, KUBE_UPGRADE_CONTROL_PLANE_COMPLETE, KUBE_UPGRADE_NODEGROUP_PENDING, KUBE_UPGRADE_NODEGROUP_INPROGRESS, KUBE_UPGRADE_NODEGROUP_FAILED, KUBE_UPGRADE_NODEGROUP_COMPLETE, KUBE_UPGRADE_CONTROL_PLANE_ADDONS_PENDING, KUBE_UPGRADE_CONTROL_PLANE_ADDONS_INPROGRESS, KUBE_UPGRADE_CONTROL_PLANE_ADDONS_FAILED, KUBE_UPGRADE_CONTROL_PLANE_ADDONS_COMPLETE, KUBE_UPGRADE_NODEGROUPS_PENDING, KUBE_UPGRADE_NODEGROUPS_INPROGRESS, KUBE_UPGRADE_NODEGROUPS_FAILED, KUBE_UPGRADE_NODEGROUPS_COMPLETE};
};

// Says where an override comes from, while OverrideTemplateType below says what form it has. They
// are separate enumerations with separate unset texts, so one being set tells nothing about the
// other.
struct OverrideTemplateSource {
  static constexpr std::string_view OverrideTemplateSourceNotSet = "OverrideTemplateSourceNotSet";
  static constexpr std::string_view OverrideTemplateSourceRepo = "OverrideTemplateSourceRepo";
  static constexpr std::string_view OverrideTemplateSourceInline = "OverrideTemplateSourceInline";
  static constexpr std::array<std::string_view, 3> kValues = {OverrideTemplateSourceNotSet, OverrideTemplateSourceRepo, OverrideTemplateSourceInline};
};

// Apart from the unset value the texts end in "OverrideTemplate", whereas OverrideTemplateSource
// has that word at the front.
struct OverrideTemplateType {
  static constexpr std::string_view OverrideTemplateTypeNotSet = "OverrideTemplateTypeNotSet";
  static constexpr std::string_view HelmValuesOverrideTemplate = "HelmValuesOverrideTemplate";
  static constexpr std::string_view JSONPatchOverrideTemplate = "JSONPatchOverrideTemplate";
  static constexpr std::string_view KustomizeOverrideTemplate = "KustomizeOverrideTemplate";
  // Separate from HelmValuesOverrideTemplate although both begin with "Helm", so a branch for Helm
  // overrides has to list both.
  static constexpr std::string_view HelmSetStringOverrideTemplate = "HelmSetStringOverrideTemplate";
  static constexpr std::array<std::string_view, 5> kValues = {OverrideTemplateTypeNotSet, HelmValuesOverrideTemplate, JSONPatchOverrideTemplate, KustomizeOverrideTemplate, HelmSetStringOverrideTemplate};
};

// Names kinds of condition, not their results, and has no unset member: index 0 is
// WorkloadSnapshotValidate.
struct WorkloadSnapshotConditionType {
  static constexpr std::string_view WorkloadSnapshotValidate = "WorkloadSnapshotValidate";
  static constexpr std::string_view WorkloadSnapshotSchedule = "WorkloadSnapshotSchedule";
  // Schedule and Unschedule are two kinds of their own, not one kind with a flag. The capital S in
  // "Schedule" keeps it from being found inside "Unschedule", but a case-insensitive search would
  // find it.
  static constexpr std::string_view WorkloadSnapshotUnschedule = "WorkloadSnapshotUnschedule";
  static constexpr std::string_view WorkloadSnapshotClusterDeployed = "WorkloadSnapshotClusterDeployed";
  static constexpr std::string_view WorkloadSnapshotClusterReady = "WorkloadSnapshotClusterReady";
  static constexpr std::string_view WorkloadSnapshotClusterDrifted = "WorkloadSnapshotClusterDrifted";
  static constexpr std::string_view WorkloadSnapshotUpdateRepoArtifact = "WorkloadSnapshotUpdateRepoArtifact";
  static constexpr std::string_view WorkloadSnapshotEnvironmentPublish = "WorkloadSnapshotEnvironmentPublish";
  static constexpr std::array<std::string_view, 8> kValues = {WorkloadSnapshotValidate, WorkloadSnapshotSchedule, WorkloadSnapshotUnschedule, WorkloadSnapshotClusterDeployed, WorkloadSnapshotClusterReady, WorkloadSnapshotClusterDrifted, WorkloadSnapshotUpdateRepoArtifact, WorkloadSnapshotEnvironmentPublish};
};

// "TovikWizardWorkloadJSON" begins with the ArtifactType value "TovikWizardWorkload", yet the two
// are different texts from different enumerations; neither can stand in for the other.
struct WorkloadSnapshotType {
  static constexpr std::string_view WorkloadSnapshotTypeNotSet = "WorkloadSnapshotTypeNotSet";
  static constexpr std::string_view TovikWizardWorkloadJSON = "TovikWizardWorkloadJSON";
  static constexpr std::string_view ZipArchive = "ZipArchive";
  static constexpr std::array<std::string_view, 3> kValues = {WorkloadSnapshotTypeNotSet, TovikWizardWorkloadJSON, ZipArchive};
};

// Undecided has two forms here, the unset text and Pending. Code that must act only on consent
// should compare with Approved, since "not Denied" also lets through both of these and a text
// outside the list.
struct ApprovalStatusType {
  static constexpr std::string_view ApprovalStatusTypeNotSet = "ApprovalStatusTypeNotSet";
  static constexpr std::string_view Pending = "Pending";
  static constexpr std::string_view Approved = "Approved";
  static constexpr std::string_view Denied = "Denied";
  static constexpr std::array<std::string_view, 4> kValues = {ApprovalStatusTypeNotSet, Pending, Approved, Denied};
};

// The unset text "ApprovalTypeNotSet" differs from "ApprovalStatusTypeNotSet" above by one word;
// each matches only within its own enumeration.
struct ApprovalType {
  static constexpr std::string_view ApprovalTypeNotSet = "ApprovalTypeNotSet";
  static constexpr std::string_view Email = "Email";
  static constexpr std::string_view Jira = "Jira";
  static constexpr std::array<std::string_view, 3> kValues = {ApprovalTypeNotSet, Email, Jira};
};

// The stage values end in "Stage", the unset one does not.
struct PipelineStageType {
  static constexpr std::string_view PipelineStageTypeNotSet = "PipelineStageTypeNotSet";
  static constexpr std::string_view ApprovalStage = "ApprovalStage";
  static constexpr std::string_view DeployWorkloadStage = "DeployWorkloadStage";
  // Not an extension of DeployWorkloadStage: the two texts share the start "DeployWorkload" and
  // then part, so equality is needed to choose between them.
  static constexpr std::string_view DeployWorkloadTemplateStage = "DeployWorkloadTemplateStage";
  static constexpr std::string_view InfraProvisionerStage = "InfraProvisionerStage";
  static constexpr std::string_view SystemSyncStage = "SystemSyncStage";
  static constexpr std::array<std::string_view, 6> kValues = {PipelineStageTypeNotSet, ApprovalStage, DeployWorkloadStage, DeployWorkloadTemplateStage, InfraProvisionerStage, SystemSyncStage};
};

// No unset value, and the inactive state comes first, at index 0. "Activated" is not a substring
// of "Deactivated" because of the capital A, but it would be found there if case were ignored.
struct PipelineStatusType {
  static constexpr std::string_view Deactivated = "Deactivated";
  static constexpr std::string_view Activated = "Activated";
  static constexpr std::array<std::string_view, 2> kValues = {Deactivated, Activated};
};

// Index 0 is the unset value, which is distinct from Stop. Whatever default applies to an unset
// choice is not encoded here and has to be decided where the value is used.
struct StageOnFailure {
  static constexpr std::string_view StageOnFailureNotSet = "StageOnFailureNotSet";
  static constexpr std::string_view Stop = "Stop";
  static constexpr std::string_view Continue = "Continue";
  // Ends in "Continue", itself a value, so a suffix test would lose the rollback part.
  static constexpr std::string_view RollBackAndContinue = "RollBackAndContinue";
  static constexpr std::array<std::string_view, 4> kValues = {StageOnFailureNotSet, Stop, Continue, RollBackAndContinue};
};

// The struct is called StagePreConditionType, but its unset text is "PreConditionTypeNotSet",
// without "Stage".
struct StagePreConditionType {
  static constexpr std::string_view PreConditionTypeNotSet = "PreConditionTypeNotSet";
  static constexpr std::string_view ParentExecuted = "ParentExecuted";
  static constexpr std::string_view Lock = "Lock";
  static constexpr std::string_view EvaluateExpression = "EvaluateExpression";
  static constexpr std::array<std::string_view, 4> kValues = {PreConditionTypeNotSet, ParentExecuted, Lock, EvaluateExpression};
};

// Each text carries the suffix "Type", so the value for numbers is "NumberType" and not "Number".
// Without an unset member, index 0 is StringType.
struct VariableType {
  static constexpr std::string_view StringType = "StringType";
  static constexpr std::string_view NumberType = "NumberType";
  static constexpr std::string_view MapType = "MapType";
  static constexpr std::string_view ListType = "ListType";
  static constexpr std::string_view TimeType = "TimeType";
  static constexpr std::string_view DurationType = "DurationType";
  static constexpr std::string_view BooleanType = "BooleanType";
  static constexpr std::array<std::string_view, 7> kValues = {StringType, NumberType, MapType, ListType, TimeType, DurationType, BooleanType};
};

// Each value names an operation on an agent, while AgentType below names the sort of agent.
struct AgentConditionType {
  static constexpr std::string_view AgentCreate = "AgentCreate";
  static constexpr std::string_view AgentDelete = "AgentDelete";
  static constexpr std::string_view AgentUpdate = "AgentUpdate";
  // A longer text that starts with "AgentUpdate", the value before it; the two are separate
  // entries.
  static constexpr std::string_view AgentUpdateSync = "AgentUpdateSync";
  static constexpr std::array<std::string_view, 4> kValues = {AgentCreate, AgentDelete, AgentUpdate, AgentUpdateSync};
};

// ClusterAgent and ClusterGatewayAgent share their first and last words, so neither a prefix test
// on "Cluster" nor a suffix test on "Agent" separates them.
struct AgentType {
  static constexpr std::string_view ClusterAgent = "ClusterAgent";
  static constexpr std::string_view DockerAgent = "DockerAgent";
  static constexpr std::string_view ClusterGatewayAgent = "ClusterGatewayAgent";
  static constexpr std::string_view HostAgent = "HostAgent";
  static constexpr std::array<std::string_view, 4> kValues = {ClusterAgent, DockerAgent, ClusterGatewayAgent, HostAgent};
};

// The values are all capitals, unlike those of most structs here. "Healthy" does not match
// HEALTHY.
struct HealthStatus {
  static constexpr std::string_view UNKNOWN = "UNKNOWN";
  static constexpr std::string_view HEALTHY = "HEALTHY";
  // Contains "HEALTHY" from its third character on. A search for that word would report an
  // unhealthy agent or resource as healthy, so compare the whole text.
  static constexpr std::string_view UNHEALTHY = "UNHEALTHY";
  static constexpr std::string_view INACTIVE = "INACTIVE";
  static constexpr std::array<std::string_view, 4> kValues = {UNKNOWN, HEALTHY, UNHEALTHY, INACTIVE};
};

// A list of one. Code that checks for Terraform explicitly keeps working if a second type is
// added, while code that assumes it does not.
struct InfraProvisionerType {
  static constexpr std::string_view Terraform = "Terraform";
  static constexpr std::array<std::string_view, 1> kValues = {Terraform};
};

// The full prefix is part of the text: "TerraformActionPlan" matches, a bare "Plan" does not.
// There is no unset entry, so index 0 is the plan action.
struct TerraformActionType {
  static constexpr std::string_view TerraformActionPlan = "TerraformActionPlan";
  static constexpr std::string_view TerraformActionApply = "TerraformActionApply";
  static constexpr std::string_view TerraformActionDestroy = "TerraformActionDestroy";
  static constexpr std::array<std::string_view, 3> kValues = {TerraformActionPlan, TerraformActionApply, TerraformActionDestroy};
};

// Only the first letter of "Github" and "Gitlab" is a capital, so the usual brand spellings
// "GitHub" and "GitLab" do not compare equal.
struct WebhookTriggerConfigType {
  static constexpr std::string_view WebhookTriggerConfigTypeNotSet = "WebhookTriggerConfigTypeNotSet";
  static constexpr std::string_view Github = "Github";
  static constexpr std::string_view Gitlab = "Gitlab";
  static constexpr std::string_view Bitbucket = "Bitbucket";
  static constexpr std::string_view AzureRepos = "AzureRepos";
  static constexpr std::array<std::string_view, 5> kValues = {WebhookTriggerConfigTypeNotSet, Github, Gitlab, Bitbucket, AzureRepos};
};

// The unset text is "CredentialTypeNotSet", without the "Repository" of the struct's name, and it
// differs from "RepositoryTypeNotSet" in the struct below.
struct RepositoryCredentialType {
  static constexpr std::string_view CredentialTypeNotSet = "CredentialTypeNotSet";
  static constexpr std::string_view UserPassCredential = "UserPassCredential";
  static constexpr std::string_view SSHCredential = "SSHCredential";
  static constexpr std::array<std::string_view, 3> kValues = {CredentialTypeNotSet, UserPassCredential, SSHCredential};
};

// "HelmRepository" is not the ArtifactType value "HelmRepo". The repository kind and the artifact
// kind are compared against different constants even when both concern Helm.
struct RepositoryType {
  static constexpr std::string_view RepositoryTypeNotSet = "RepositoryTypeNotSet";
  static constexpr std::string_view GitRepository = "GitRepository";
  static constexpr std::string_view HelmRepository = "HelmRepository";
  static constexpr std::array<std::string_view, 3> kValues = {RepositoryTypeNotSet, GitRepository, HelmRepository};
};
}  // namespace tkctl::models
