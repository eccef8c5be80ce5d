// Top-level commands whose sub-commands are not wired yet: each is a group with its own
// use word, aliases and help texts, and no run function, so naming it prints its help
// and ends with code 0. A verb moves to a file of its own (cmd/<verb>.cc) when its
// sub-commands are built.
#include "cmd/cmd.h"

namespace tkctl::cmd {

// Neither parameter is named because the body reads neither the logger nor the configuration:
// building the group works the same whatever pointers are passed in. This holds for the other
// builders here too.
CommandPtr newCreateCmd(log::Logger*, config::Config*) {
  // The arguments are the use word, two help texts and, where a group has any, a braced list of
  // aliases. This call leaves the list out, so create is reached by its use word alone.
  return NewGroup("create", "Create various resources in Console",
                  "Create clusters, namespaces, blueprints, and addons in your current project");
}
CommandPtr newConvert2ManagedCmd(log::Logger*, config::Config*) {
  // NewGroup takes its two help texts separately, so a group with one thing to say passes the same
  // sentence twice. Change both together, or the two places that show them will disagree.
  return NewGroup("convert2managed", "Convert various resources to managed.", "Convert various resources to managed.");
}
CommandPtr newDeleteCmd(log::Logger*, config::Config*) {
  // This group and destroy are separate commands, neither an alias of the other, so a sub-command
  // added to one does not appear under the other.
  return NewGroup("delete", "Delete various resources in Console",
                  "Delete clusters, namespaces, workloads, and other resources in your current project");
}
CommandPtr newDrainCmd(log::Logger*, config::Config*) {
  // Drain, cordon and uncordon are three groups of their own at the top level rather than
  // sub-commands of one node group, so a change to one leaves the other two as they are.
  return NewGroup("drain", "Drain node or nodegroup in your cluster", "Drain node or nodegroup in your cluster");
}
CommandPtr newCordonCmd(log::Logger*, config::Config*) {
  return NewGroup("cordon", "Cordon node in your cluster", "Cordon node in your cluster");
}
CommandPtr newUnCordonCmd(log::Logger*, config::Config*) {
  return NewGroup("uncordon", "Uncordon node or nodegroup in your cluster", "Uncordon node or nodegroup in your cluster");
}
CommandPtr newScaleCmd(log::Logger*, config::Config*) {
  return NewGroup("scale", "Scale various resources in Console", "Scale various resources in Console");
}
CommandPtr newGetCmd(log::Logger*, config::Config*) {
  return NewGroup("get", "get various resources in Console",
                  "get clusters, namespaces, workloads, and other resources in your current project");
}
CommandPtr newUpdateCmd(log::Logger*, config::Config*) {
  return NewGroup("update", "update the details of various resource",
                  "update the details of various resource such as clusters, addons, node-groups etc.");
}
CommandPtr newUpgradeCmd(log::Logger*, config::Config*) {
  return NewGroup("upgrade", "Upgrade various resources in Console", "Upgrade various resources in Console");
}
CommandPtr newPublishCmd(log::Logger*, config::Config*) {
  // Taking a publish back is a command of its own, unpublish, and not a flag or sub-command here.
  return NewGroup("publish", "Publish workloads", "Publish workloads");
}
CommandPtr newStatusCmd(log::Logger*, config::Config*) {
  return NewGroup("status", "Find out the status of resources like workloads, fleetplans",
                  "Find out the status of resources like workloads, fleetplans");
}
CommandPtr newUnpublishCmd(log::Logger*, config::Config*) {
  return NewGroup("unpublish", "Unpublish resources like workloads", "Unpublish resources like workloads");
}
CommandPtr newValidateCmd(log::Logger*, config::Config*) {
  // Besides validate, the group answers to vl. An alias must not equal the use word or alias of
  // another top-level command, or one typed word would name two groups.
  return NewGroup("validate", "Validate resources like workloads", "Validate resources like workloads", {"vl"});
}
CommandPtr newDownloadCmd(log::Logger*, config::Config*) {
  return NewGroup("download", "Download various resources in Console", "Download various resources in Console");
}
CommandPtr newActivateCmd(log::Logger*, config::Config*) {
  // The texts speak of pipelines only, while start and stop name clusters as well. Keep the two
  // pairs apart when wiring sub-commands.
  return NewGroup("activate", "activate pipelines", "activate pipelines in your current project");
}
CommandPtr newDeactivateCmd(log::Logger*, config::Config*) {
  return NewGroup("deactivate", "deactivate pipelines", "deactivate pipelines in your current project");
}
CommandPtr newShareCmd(log::Logger*, config::Config*) {
  // The long text gives the current organization as the scope, where create, delete and get speak
  // of the current project.
  return NewGroup("share", "Share various resources in Console",
                  "Share clusters, cloud credentials, blueprints, and addons in your current organization");
}
CommandPtr newStartCmd(log::Logger*, config::Config*) {
  return NewGroup("start", "start pipelines and clusters in console", "start pipelines and clusters in your current project");
}
CommandPtr newStopCmd(log::Logger*, config::Config*) {
  return NewGroup("stop", "stop pipelines and clusters in console", "stop pipelines and clusters in your current project");
}
CommandPtr newApplyFileCmd(log::Logger*, config::Config*) {
  // The use text holds more than the command word: an example of the flag and its file follows it.
  // It is the only use text here with spaces in it, so code that needs the bare word must take the
  // part before the first space, apply. The alias ppl is a bare word already.
  return NewGroup("apply -f resources-file.yaml", "apply for creating or updating resources in Tovik Console",
                  "apply for creating or updating resources in Tovik Console", {"ppl"});
}
CommandPtr newGenerateCmd(log::Logger*, config::Config*) {
  return NewGroup("generate", "Generate various resources in Console", "Generate External ID for Role ARN");
}
CommandPtr newScheduleCmd(log::Logger*, config::Config*) {
  return NewGroup("schedule", "Schedule various resources in Console",
                  "Schedule resources such as access reports in console");
}
CommandPtr newSetCmd(log::Logger*, config::Config*) {
  return NewGroup("set", "Set various resources in Console", "Set External ID for Role ARN");
}
CommandPtr newDeployCmd(log::Logger*, config::Config*) {
  return NewGroup("deploy", "deploy various resources in Console", "deploy various resources in Console");
}
CommandPtr newUndeployCmd(log::Logger*, config::Config*) { return NewGroup("undeploy", "Undeploy ", "Undeploy "); }
CommandPtr newDestroyCmd(log::Logger*, config::Config*) {
  return NewGroup("destroy", "destroy various resources in Console", "destroy various resources in Console");
}
CommandPtr newExecuteCmd(log::Logger*, config::Config*) { return NewGroup("execute", "execute", "execute fleetplans"); }
CommandPtr newGetTargetsCmd(log::Logger*, config::Config*) {
  // The use word is written as one word, so this is a top-level group beside get, not a targets
  // sub-command below it. The same goes for getjobs.
  return NewGroup("gettargets", "gettargets", "gettargets fleetplan");
}
CommandPtr newCancelCmd(log::Logger*, config::Config*) { return NewGroup("cancel", "cancel", "cancel fleetplans"); }
CommandPtr newGetJobsCmd(log::Logger*, config::Config*) { return NewGroup("getjobs", "getjobs", "getjobs fleetplan"); }
CommandPtr newDeprecatedCmd(log::Logger*, config::Config*) {
  // The whole tree works when typed but stays out of help lists.
  auto cmd = NewGroup("deprecated", "Deprecated commands", "Deprecated commands");
  // Hiding is a field of the built command and not an argument of NewGroup, so it has to be set
  // here, before the command is handed to the caller.
  cmd->Hidden = true;
  return cmd;
}
CommandPtr newWorkloadCmd(log::Logger*, config::Config*) {
  // Two aliases are given, so workload, w and work all name this group. The single letter is then
  // taken at the top level.
  return NewGroup("workload", "Manage workloads", "Allows the user to manage various aspects of workloads",
                  {"w", "work"});
}
CommandPtr newKubeconfigCmd(log::Logger*, config::Config*) {
  return NewGroup("kubeconfig", "Generate kubeconfig", "Allows the user to generate a kubeconfig", {"kc"});
}
// Takes the logger alone, as newTerminateCmd does, while the other builders here also take the
// configuration. Code that treats the builders alike, such as a table of function pointers, needs
// an adapter for these two.
CommandPtr newDebugCmd(log::Logger*) {
  return NewGroup("debug", "debug cluster conditions",
                  "debug and view status of cluster conditions in your current project");
}
CommandPtr newTerminateCmd(log::Logger*) {
  return NewGroup("terminate", "terminate ongoing operations", "terminate ongoing operations and rollback changes");
}
CommandPtr newGetCloudEventsCmd(log::Logger*, config::Config*) {
  // What the user types is cloudevents. The Get in the function's name is no part of the use word,
  // and the group does not hang below get.
  return NewGroup("cloudevents", "get cloudevents for EKS cluster, nodegroup and addons",
                  "get cloudevents for EKS cluster, nodegroup and addons");
}
CommandPtr newMigrateCmd(log::Logger*, config::Config*) {
  // The alias migrate-pia is the short form of a long use word. The access entry migration has its
  // own, migrate-ae, so the shared beginning migrate alone is the full name of neither.
  return NewGroup("migrate-to-pod-identity", "Migrates all IRSA to pod identity associations",
                  "Migrates all IRSA to pod identity associations", {"migrate-pia"});
}
CommandPtr newMigrateAccessEntryCmd(log::Logger*, config::Config*) {
  return NewGroup("migrate-to-access-entry",
                  "Migrates existing IAM identities from aws-auth configmap to access entries",
                  "Migrates existing IAM identities from aws-auth configmap to access entries", {"migrate-ae"});
}

}  // namespace tkctl::cmd
