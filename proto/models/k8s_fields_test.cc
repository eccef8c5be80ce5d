// The Kubernetes records that older records hold (node taints, conditions and system
// information, object metadata, job templates, pod-security-policy options): each holder's
// empty value and a filled one read from JSON, written back byte for byte, and held in the
// typed members.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "proto/models/cluster.rec.h"
#include "proto/models/namespace.rec.h"
#include "proto/models/profile.rec.h"
#include "proto/models/workload.rec.h"

namespace tkctl::models {
namespace {

// Drives a table of JSON documents through the record types: each row is parsed into a fresh
// record, its members are checked, and the record is written again and compared as text. Cases()
// builds the table with Row<T>, which hides the record type behind one function, and the single
// test at the end runs the rows in turn. The comparison is of whole strings, so key order and the
// choice between null, an empty value and no key at all are part of what is tested. Rows share no
// record, so their order does not matter.
constexpr int64_t kMay1At8 = 1714550400;  // 2024-05-01T08:00:00Z

// One row, with the record type erased so that rows of different types fit in one vector. Row
// fills the members by position, so their order here must match its return statement. `name` is
// not copied: it must point to text that outlives the row, as a string literal does.
struct K8sCase {
  const char* name;
  std::string in;
  std::string out;  // the JSON written back; empty: the input itself
  // Reads `in`, checks the typed members and returns what the record writes.
  std::function<std::string(const std::string&)> read_check_write;
};

// T cannot be deduced from a lambda, so each call names it. The check is a plain function pointer:
// a lambda passed here converts to one only if it captures nothing.
template <class T>
K8sCase Row(const char* name, std::string in, std::string out, void (*check)(const T&)) {
  // Only `check` is captured. The inner `in` is the function's own argument and hides the outer
  // one, whose text has already been moved into the row.
  return {name, std::move(in), std::move(out), [check](const std::string& in) -> std::string {
            T rec;
            auto read = rec.UnmarshalJSON(in);
            // EXPECT, not ASSERT: a fatal assertion does a bare return, which does not compile in
            // a function that returns a string. After a failed read the check and the write
            // therefore still run, on whatever the record holds by then, and may report further
            // failures.
            EXPECT_TRUE(read.has_value()) << read.error().Text();
            // A fatal assertion inside the check leaves only the check. The record is still
            // written and compared, so one row can report both a wrong member and wrong output.
            check(rec);
            auto out = rec.MarshalJSON();
            EXPECT_TRUE(out.has_value()) << out.error().Text();
            // A failed write gives the empty text. No row expects that, because an empty `out`
            // stands for the input and the inputs are not empty, so the comparison fails as well.
            return out ? *out : "";
          }};
}

// The metadata of a holder read from "{}": empty, with the creation time unset.
void ExpectEmptyMeta(const k8s::meta::v1::ObjectMeta& m) {
  EXPECT_EQ(m.name, "");
  EXPECT_TRUE(m.labels.empty());
  // The time is held by value, so "unset" is the zero time and not a missing member. That is why
  // the expected texts carry "creationTimestamp":null where other empty metadata members have no
  // key.
  EXPECT_TRUE(m.creationTimestamp.IsZero());
}

// A fragment, not a document: it starts at the "spec" key and has no outer braces, so the rows put
// the metadata and a comma before it and close the object themselves. It serves as expected output
// for the empty template and as part of the input for the filled one, which also shows that these
// nulls read back as nulls.
const std::string kEmptyNamespaceSpec =
    R"("spec":{"Type":"","psp":"","ResourceQuota":null,"LimitRange":null,"Placement":null,)"
    R"("NetworkPolicyParams":{"networkPolicyEnabled":false,"policies":null},)"
    R"("NamespaceMeshPolicyParams":{"meshEnabled":false,"policies":null},"NamespaceFromFile":"","RepoArtifactMeta":{}})";

// A complete object with its braces, unlike the namespace fragment above. The four strategies
// differ when empty: seLinux and runAsUser still write their rule, while supplementalGroups and
// fsGroup drop it and leave {}.
const std::string kEmptyPolicySpec =
    R"({"seLinux":{"rule":""},"runAsUser":{"rule":""},"supplementalGroups":{},"fsGroup":{}})";

// Most rows come as an empty and a filled form of one type. A filled row that passes "" for `out`
// demands an exact round trip, so its input has to be compact and in the writer's key order,
// without members that the writer would leave out or add.
std::vector<K8sCase> Cases() {
  return {
      Row<ClusterNodeSpec>("node spec, empty", "{}", "{}", [](const ClusterNodeSpec& s) {
        // Everything in this record is left out when empty or false, so {} comes back as {}; the
        // node status below does not behave this way.
        EXPECT_FALSE(s.Unschedulable);
        EXPECT_TRUE(s.Taints.empty());
      }),
      Row<ClusterNodeSpec>(
          "node spec, taints",
          R"({"unschedulable":true,"taints":[{"key":"dedicated","value":"gpu","effect":"NoSchedule"},)"
          R"({"key":"node.kubernetes.io/unreachable","effect":"NoExecute","timeAdded":"2024-05-01T08:00:00Z"}]})",
          "", [](const ClusterNodeSpec& s) {
            // Fatal, because the lines below index both elements. The two taints leave out
            // different members: the first has no timeAdded, the second no value, and neither may
            // gain a key when written.
            ASSERT_EQ(s.Taints.size(), 2u);
            EXPECT_EQ(s.Taints[0].key, "dedicated");
            EXPECT_EQ(s.Taints[0].value, "gpu");
            EXPECT_EQ(s.Taints[0].effect, "NoSchedule");
            // This time is optional, so absence is its own state and writes no key, in contrast to
            // the creation time of object metadata, which is written as null.
            EXPECT_FALSE(s.Taints[0].timeAdded.has_value());
            EXPECT_EQ(s.Taints[1].key, "node.kubernetes.io/unreachable");
            ASSERT_TRUE(s.Taints[1].timeAdded.has_value());
            EXPECT_EQ(s.Taints[1].timeAdded->seconds, kMay1At8);
          }),

      // Conditions are always written: null when absent, [] when present and empty.
      Row<ClusterNodeStatus>("node status, empty", "{}", R"({"conditions":null,"ips":null})",
                             [](const ClusterNodeStatus& s) {
                               EXPECT_TRUE(s.Conditions.empty());
                               // The list is empty in this row and in the next one, so its size
                               // cannot tell them apart. Presence is recorded separately, and it
                               // decides between null here and [] there.
                               EXPECT_FALSE(record::IsPresent(s, 2));
                               EXPECT_FALSE(s.NodeInfo);
                             }),
      Row<ClusterNodeStatus>("node status, empty lists and null node info",
                             R"({"conditions":[],"nodeInfo":null,"ips":[]})", R"({"conditions":[],"ips":[]})",
                             [](const ClusterNodeStatus& s) {
                               EXPECT_TRUE(s.Conditions.empty());
                               EXPECT_TRUE(record::IsPresent(s, 2));
                               // An explicit null reads as absent, and the key is then dropped
                               // from the output. The input cannot come back unchanged, so this
                               // row spells out its own expected text.
                               EXPECT_FALSE(s.NodeInfo);
                             }),
      Row<ClusterNodeStatus>(
          "node status, conditions and node info",
          R"({"state":"READY","conditions":[{"type":"Ready","status":"True","lastHeartbeatTime":"2024-05-01T08:00:00Z",)"
          R"("lastTransitionTime":null,"reason":"KubeletReady","message":"kubelet is posting ready status"}],)"
          R"("nodeInfo":{"machineID":"ec2a3f","systemUUID":"ec2a3f-uuid","bootID":"b007","kernelVersion":"6.1.0",)"
          R"("osImage":"Debian GNU/Linux 12","containerRuntimeVersion":"containerd://1.7.13",)"
          R"("kubeletVersion":"v1.29.1","kubeProxyVersion":"v1.29.1","operatingSystem":"linux","architecture":"amd64",)"
          R"("swap":{"capacity":0}},"ips":[{"privateIP":"10.0.1.23"}]})",
          "", [](const ClusterNodeStatus& s) {
            ASSERT_EQ(s.Conditions.size(), 1u);
            const auto& c = s.Conditions[0];
            EXPECT_EQ(c.type, "Ready");
            EXPECT_EQ(c.status, "True");
            EXPECT_EQ(c.lastHeartbeatTime.seconds, kMay1At8);
            // A condition's times are held by value like the creation time: null reads as the zero
            // time and is written as null again, so the row still round-trips.
            EXPECT_TRUE(c.lastTransitionTime.IsZero());
            EXPECT_EQ(c.reason, "KubeletReady");
            EXPECT_EQ(c.message, "kubelet is posting ready status");
            ASSERT_TRUE(s.NodeInfo);
            EXPECT_EQ(s.NodeInfo->machineID, "ec2a3f");
            EXPECT_EQ(s.NodeInfo->GetOSImage(), "Debian GNU/Linux 12");
            EXPECT_EQ(s.NodeInfo->kubeletVersion, "v1.29.1");
            EXPECT_EQ(s.NodeInfo->architecture, "amd64");
            ASSERT_TRUE(s.NodeInfo->swap);
            // Capacity is optional, and its value here is 0 on purpose: a zero that was given must
            // stay distinct from no value. Were it treated as empty, the output would lose
            // "capacity":0.
            ASSERT_TRUE(s.NodeInfo->swap->capacity.has_value());
            EXPECT_EQ(*s.NodeInfo->swap->capacity, 0);
          }),
      // Node information that is present is written whole, as Kubernetes writes it.
      Row<ClusterNodeStatus>(
          "node status, empty node info", R"({"nodeInfo":{}})",
          R"({"conditions":null,"nodeInfo":{"machineID":"","systemUUID":"","bootID":"","kernelVersion":"","osImage":"",)"
          R"("containerRuntimeVersion":"","kubeletVersion":"","kubeProxyVersion":"","operatingSystem":"","architecture":""},)"
          R"("ips":null})",
          [](const ClusterNodeStatus& s) {
            // An empty object is enough to make the pointer non-null, and presence alone brings
            // out the ten text members as "". Swap is a pointer of its own, stays null and gets no
            // key.
            ASSERT_TRUE(s.NodeInfo);
            EXPECT_EQ(s.NodeInfo->kubeletVersion, "");
            EXPECT_FALSE(s.NodeInfo->swap);
          }),

      // Object metadata is held by value: always written, its unset creation time as null.
      Row<NamespaceTemplate>("namespace template, empty", "{}",
                             R"({"metadata":{"creationTimestamp":null},)" + kEmptyNamespaceSpec + "}",
                             [](const NamespaceTemplate& t) { ExpectEmptyMeta(t.ObjectMeta); }),
      Row<NamespaceTemplate>(
          "namespace template, metadata",
          R"({"metadata":{"name":"cert-manager","namespace":"cert-manager","uid":"9f1c","resourceVersion":"42",)"
          R"("generation":3,"creationTimestamp":"2024-05-01T08:00:00Z","labels":{"a":"1","corvane/system":"true"},)"
          R"("annotations":{"note":"kept"},"finalizers":["corvane/cleanup"]},)" +
              kEmptyNamespaceSpec + R"(,"psp_selector":[{"name":"restricted","publishedGeneration":"1"}]})",
          "", [](const NamespaceTemplate& t) {
            const auto& m = t.ObjectMeta;
            EXPECT_EQ(m.name, "cert-manager");
            // The trailing underscore is needed because `namespace` is a C++ keyword; the JSON key
            // has none.
            EXPECT_EQ(m.namespace_, "cert-manager");
            EXPECT_EQ(m.uid, "9f1c");
            // The resource version is text and is quoted in the JSON, while the generation next to
            // it is a number. Swapping the kinds would change the quotes in the output.
            EXPECT_EQ(m.resourceVersion, "42");
            EXPECT_EQ(m.generation, 3);
            EXPECT_EQ(m.creationTimestamp.seconds, kMay1At8);
            EXPECT_EQ(m.labels.at("corvane/system"), "true");
            EXPECT_EQ(m.annotations.at("note"), "kept");
            EXPECT_EQ(m.finalizers, std::vector<std::string>{"corvane/cleanup"});
            // Only the count is checked here. The selector's name and its quoted generation are
            // covered by the comparison of the written text.
            ASSERT_EQ(t.PspSelector.size(), 1u);
          }),
      Row<TaskTemplate>("task template, empty", "{}",
                        R"({"metadata":{"creationTimestamp":null},"spec":{"tasklet":{"metadata":{"creationTimestamp":null},"spec":{}}}})",
                        [](const TaskTemplate& t) {
                          ExpectEmptyMeta(t.ObjectMeta);
                          // The tasklet nested in the task spec has metadata of its own, which is
                          // written even when the input names neither the spec nor the tasklet,
                          // since each level is held by value.
                          ExpectEmptyMeta(t.TaskSpec.Tasklet.ObjectMeta);
                        }),
      Row<TaskTemplate>(
          "task template, metadata",
          R"({"metadata":{"name":"cert-manager","creationTimestamp":null,"labels":{"corvane/system":"true"}},)"
          R"("spec":{"tasklet":{"metadata":{"name":"install","creationTimestamp":null},"spec":{}}}})",
          "", [](const TaskTemplate& t) {
            EXPECT_EQ(t.ObjectMeta.name, "cert-manager");
            EXPECT_TRUE(t.ObjectMeta.creationTimestamp.IsZero());
            EXPECT_EQ(t.ObjectMeta.labels.at("corvane/system"), "true");
            // The outer and the nested metadata have different names, so a reader that mixed up
            // the two levels would be caught.
            EXPECT_EQ(t.TaskSpec.Tasklet.ObjectMeta.name, "install");
          }),
      Row<TaskletTemplate>("tasklet template, empty", "{}", R"({"metadata":{"creationTimestamp":null},"spec":{}})",
                           [](const TaskletTemplate& t) { ExpectEmptyMeta(t.ObjectMeta); }),
      Row<TaskletTemplate>("tasklet template, metadata",
                           R"({"metadata":{"name":"install","generateName":"install-","creationTimestamp":null},"spec":{}})",
                           "", [](const TaskletTemplate& t) {
                             EXPECT_EQ(t.ObjectMeta.name, "install");
                             EXPECT_EQ(t.ObjectMeta.generateName, "install-");
                           }),

      // A job template may be absent; its job spec (a whole pod spec) is kept as it came.
      Row<StepTemplate>("step, empty", "{}", "{}", [](const StepTemplate& s) { EXPECT_FALSE(s.JobTemplate); }),
      Row<StepTemplate>("step, empty job template", R"({"jobTemplate":{}})",
                        R"({"jobTemplate":{"metadata":{"creationTimestamp":null}}})", [](const StepTemplate& s) {
                          ASSERT_TRUE(s.JobTemplate);
                          ExpectEmptyMeta(s.JobTemplate->metadata);
                          // The job spec is held as JSON text, and the empty text means there is
                          // none: its key is left out, whereas the metadata beside it is still
                          // written.
                          EXPECT_EQ(s.JobTemplate->spec, "");
                        }),
      Row<StepTemplate>(
          "step, job template",
          R"({"name":"wait-webhook","jobTemplate":{"metadata":{"name":"wait","creationTimestamp":null,"labels":{"job":"wait"}},)"
          R"("spec":{"backoffLimit":3,"template":{"metadata":{"creationTimestamp":null},"spec":{"containers":[{"name":"wait",)"
          R"("image":"busybox:1.36","resources":{}}],"restartPolicy":"Never"}}}}})",
          "", [](const StepTemplate& s) {
            ASSERT_TRUE(s.JobTemplate);
            EXPECT_EQ(s.JobTemplate->metadata.name, "wait");
            EXPECT_EQ(s.JobTemplate->metadata.labels.at("job"), "wait");
            // The text is compared whole, since nothing in it is split into members. Details such
            // as the nested null creation time and the empty "resources" object survive because
            // they are carried along as text. The literal is broken at other places than the input
            // above, but the joined text is the same.
            EXPECT_EQ(s.JobTemplate->spec,
                      R"({"backoffLimit":3,"template":{"metadata":{"creationTimestamp":null},"spec":{"containers":)"
                      R"([{"name":"wait","image":"busybox:1.36","resources":{}}],"restartPolicy":"Never"}}})");
          }),

      // The strategy options that Kubernetes holds by value are always written, with the
      // rules that it always writes.
      Row<PSPTemplate>("pod security policy template, empty", "{}",
                       R"({"metadata":{"creationTimestamp":null},"spec":{"metadata":{"creationTimestamp":null},"spec":)" +
                           kEmptyPolicySpec + "}}",
                       [](const PSPTemplate& t) {
                         ExpectEmptyMeta(t.ObjectMeta);
                         // Two layers of metadata again: one for the template, one for the policy
                         // inside it. The policy's kind and apiVersion are left out while empty.
                         ExpectEmptyMeta(t.Spec.ObjectMeta);
                       }),
      Row<PSPTemplate>(
          "pod security policy template, metadata",
          R"({"metadata":{"name":"restricted","creationTimestamp":null,"annotations":{"seccomp.security.alpha.kubernetes.io/allowedProfileNames":"runtime/default"}},)"
          R"("spec":{"kind":"PodSecurityPolicy","apiVersion":"policy/v1beta1","metadata":{"name":"restricted","creationTimestamp":null},)"
          R"("spec":{"seLinux":{"rule":"RunAsAny"},"runAsUser":{"rule":"MustRunAsNonRoot"},"supplementalGroups":{"rule":"RunAsAny"},)"
          R"("fsGroup":{"rule":"RunAsAny"}}}})",
          "", [](const PSPTemplate& t) {
            EXPECT_EQ(t.ObjectMeta.name, "restricted");
            // The key is looked up whole: its dots and slash are part of the name and do not form
            // a path.
            EXPECT_EQ(t.ObjectMeta.annotations.at("seccomp.security.alpha.kubernetes.io/allowedProfileNames"),
                      "runtime/default");
            EXPECT_EQ(t.Spec.ObjectMeta.name, "restricted");
            // The first Spec is the policy held by the template, the second is that policy's own
            // options.
            EXPECT_EQ(t.Spec.Spec.RunAsUser.rule, "MustRunAsNonRoot");
          }),
      Row<PodSecurityPolicy>("pod security policy, empty", "{}",
                             R"({"metadata":{"creationTimestamp":null},"spec":)" + kEmptyPolicySpec + "}",
                             [](const PodSecurityPolicy& p) { ExpectEmptyMeta(p.ObjectMeta); }),
      Row<PodSecurityPolicySpec>("pod security policy spec, empty", "{}", kEmptyPolicySpec,
                                 [](const PodSecurityPolicySpec& s) {
                                   EXPECT_TRUE(s.HostPorts.empty());
                                   EXPECT_EQ(s.SELinux.rule, "");
                                   EXPECT_FALSE(s.SELinux.seLinuxOptions);
                                   // A pointer, unlike RunAsUser: when absent it writes no key,
                                   // which is why runAsGroup does not appear in kEmptyPolicySpec
                                   // although runAsUser does.
                                   EXPECT_FALSE(s.RunAsGroup);
                                   EXPECT_FALSE(s.RuntimeClass);
                                   EXPECT_TRUE(s.AllowedCSIDrivers.empty());
                                 }),
      Row<PodSecurityPolicySpec>(
          "pod security policy spec, every option",
          R"({"privileged":true,"hostPorts":[{"min":8000,"max":8080},{"min":0,"max":0}],)"
          R"("seLinux":{"rule":"MustRunAs","seLinuxOptions":{"user":"system_u","role":"system_r","type":"container_t","level":"s0:c123,c456"}},)"
          R"("runAsUser":{"rule":"MustRunAs","ranges":[{"min":1000,"max":2000}]},)"
          R"("runAsGroup":{"rule":"MayRunAs","ranges":[{"min":3000,"max":3000}]},"supplementalGroups":{"rule":"RunAsAny"},)"
          R"("fsGroup":{"rule":"MustRunAs","ranges":[{"min":1,"max":65535}]},"readOnlyRootFilesystem":true,)"
          R"("allowedHostPaths":[{"pathPrefix":"/var/log","readOnly":true},{"pathPrefix":"/tmp"}],)"
          R"("allowedFlexVolumes":[{"driver":"example/lvm"}],"allowedCSIDrivers":[{"name":"secrets-store.csi.k8s.io"}],)"
          R"("runtimeClass":{"allowedRuntimeClassNames":["gvisor","runc"],"defaultRuntimeClassName":"runc"}})",
          "", [](const PodSecurityPolicySpec& s) {
            // The second range is 0 to 0. Its members are not checked below, but the text
            // comparison requires both zeros to be written and not dropped as empty.
            ASSERT_EQ(s.HostPorts.size(), 2u);
            EXPECT_EQ(s.HostPorts[0].min, 8000);
            EXPECT_EQ(s.HostPorts[0].max, 8080);
            EXPECT_EQ(s.SELinux.rule, "MustRunAs");
            ASSERT_TRUE(s.SELinux.seLinuxOptions);
            EXPECT_EQ(s.SELinux.seLinuxOptions->type, "container_t");
            EXPECT_EQ(s.SELinux.seLinuxOptions->level, "s0:c123,c456");
            ASSERT_EQ(s.RunAsUser.ranges.size(), 1u);
            EXPECT_EQ(s.RunAsUser.ranges[0].min, 1000);
            EXPECT_EQ(s.RunAsUser.ranges[0].max, 2000);
            ASSERT_TRUE(s.RunAsGroup);
            EXPECT_EQ(s.RunAsGroup->rule, "MayRunAs");
            EXPECT_EQ(s.SupplementalGroups.rule, "RunAsAny");
            // A strategy given by its rule alone has no ranges, and its output carries no "ranges"
            // key, neither as null nor as [].
            EXPECT_TRUE(s.SupplementalGroups.ranges.empty());
            ASSERT_EQ(s.FSGroup.ranges.size(), 1u);
            EXPECT_EQ(s.FSGroup.ranges[0].max, 65535);
            ASSERT_EQ(s.AllowedHostPaths.size(), 2u);
            EXPECT_EQ(s.AllowedHostPaths[0].pathPrefix, "/var/log");
            EXPECT_TRUE(s.AllowedHostPaths[0].readOnly);
            // The second path names no readOnly. It reads as false, and false is left out on
            // writing, so the entry comes back as {"pathPrefix":"/tmp"}.
            EXPECT_FALSE(s.AllowedHostPaths[1].readOnly);
            ASSERT_EQ(s.AllowedFlexVolumes.size(), 1u);
            EXPECT_EQ(s.AllowedFlexVolumes[0].driver, "example/lvm");
            ASSERT_EQ(s.AllowedCSIDrivers.size(), 1u);
            EXPECT_EQ(s.AllowedCSIDrivers[0].name, "secrets-store.csi.k8s.io");
            ASSERT_TRUE(s.RuntimeClass);
            // The extra parentheses are needed: the preprocessor does not treat braces as
            // grouping, so the comma in the list would otherwise split the macro's arguments.
            EXPECT_EQ(s.RuntimeClass->allowedRuntimeClassNames, (std::vector<std::string>{"gvisor", "runc"}));
            EXPECT_EQ(s.RuntimeClass->defaultRuntimeClassName, "runc");
          }),
      Row<PodSecurityPolicySpec>(
          "pod security policy spec, empty options",
          R"({"seLinux":{},"runAsUser":{},"runAsGroup":{},"supplementalGroups":{},"fsGroup":{},"runtimeClass":{}})",
          R"({"seLinux":{"rule":""},"runAsUser":{"rule":""},"runAsGroup":{"rule":""},"supplementalGroups":{},"fsGroup":{},)"
          R"("runtimeClass":{"allowedRuntimeClassNames":null}})",
          [](const PodSecurityPolicySpec& s) {
            // An empty object counts as present, so runAsGroup is written here with an empty rule,
            // while the row for {} leaves the key out.
            ASSERT_TRUE(s.RunAsGroup);
            ASSERT_TRUE(s.RuntimeClass);
            // Inside a present runtime class the two members differ when empty: the list of
            // allowed names is written as null, and the optional default name gets no key.
            EXPECT_TRUE(s.RuntimeClass->allowedRuntimeClassNames.empty());
            EXPECT_FALSE(s.RuntimeClass->defaultRuntimeClassName.has_value());
          }),
  };
}

// All rows run in one test. The trace adds the row's name to each failure, which is needed because
// the assertion lines in Row and ExpectEmptyMeta are shared by many rows.
TEST(KubernetesFields, ReadTypedAndWrittenBack) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    // An empty `out` selects the input as the expected text. For example, "node spec, taints" must
    // return its own input, while "node status, empty" reads {} and must return
    // {"conditions":null,"ips":null}.
    EXPECT_EQ(c.read_check_write(c.in), c.out.empty() ? c.in : c.out);
  }
}

}  // namespace
}  // namespace tkctl::models
