// The byte forms that the config records fix, checked against the protocol-buffers compiler
// reading proto/types/config/config.proto: a wrong field number, wire kind or zigzag choice
// in the schema shows up here, independently of our own codec.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace config_protoc_test {

using record::testutil::Unhex;
using record::testutil::RunProtocDecode;
using record::testutil::RunProtocEncode;
using record::testutil::Hex;

// The schema path as protoc receives it. It is also passed to both the encode and the decode runs,
// so the two tables are judged by the same schema.
constexpr const char* kConfigProto = "types/config/config.proto";
// The tables hold bare record names. This prefix, with its closing dot, makes them the fully
// qualified names that protoc's --encode and --decode expect.
constexpr const char* kPackage = "corvane.config.types.v2.";

// One row says that protoc, given this text for this record, must produce exactly these bytes. For
// File, name: "a" is field 1 with a length-prefixed value, so its tag is 1 * 8 + 2 = 0A, followed
// by the length 01 and the byte 61. fileType is field 3 as a varint, tag 3 * 8 + 0 = 18, and
// ordinal is field 4, tag 20. A changed field number or wire kind therefore changes the first byte
// of its entry.
struct EncodeCase {
  // The name inside the package, without the prefix. It also opens the trace line, so a failure
  // shows which record it belongs to.
  const char* record;
  // Protocol-buffers text format. Enumerations may be given by name or, for a value without one,
  // by number, as in fileType: -1. A list is given by repeating its field, and "\000" is an octal
  // escape for one zero byte. An empty text stands for a record with nothing set, which encodes to
  // no bytes at all.
  const char* text;  // text form given to protoc --encode
  // Signed fields come in two kinds, and negative values tell them apart. A plain int32 of -1 is
  // widened to 64 bits and takes ten bytes, FF nine times and then 01, as for ordinal. A zigzag
  // field maps -1 to 1 and 1 to 2, so fileSize: -1 is 18 01 and fileSize: 1 is 18 02. From field
  // 16 on the tag needs two bytes: waitForJobs is 16 * 8 + 0 = 128, written 80 01, and then its
  // value 01.
  const char* hex;   // the bytes the record must have
};

// Present inline members are spelled out ("placement {}") because protoc writes a
// sub-record only when it is set, while our records always write their inline members.
const EncodeCase kEncodeCases[] = {
    // Files.
    {"File", R"(name: "a" fileType: K8sYAMLFile ordinal: 2)", "0A 01 61 18 01 20 02"},
    {"File", R"(payload: "xyz")", "12 03 78 79 7A"},
    {"File", R"(original_path: "p")", "2A 01 70"},
    {"File", R"(fileType: -1)", "18 FF FF FF FF FF FF FF FF FF 01"},
    {"File", R"(ordinal: -1)", "20 FF FF FF FF FF FF FF FF FF 01"},
    {"RepoFile", R"(name: "n" relPath: "r" fileType: HelmChartFile)", "0A 01 6E 12 01 72 18 02"},
    {"RepoFile", "", ""},
    {"FileMeta", R"(fileSize: -1)", "18 01"},
    {"FileMeta", R"(fileSize: 1)", "18 02"},
    {"FileMeta", R"(name: "n" fileType: JSONFile fileSize: 3 originalPath: "o")",
     "0A 01 6E 10 04 18 06 22 01 6F"},
    // Artifact options.
    {"HelmExtra", R"(waitForJobs: true)", "80 01 01"},
    {"HelmExtra", R"(waitForUninstall: true)", "88 01 01"},
    {"HelmExtra", R"(maxHistory: -1)", "28 01"},
    {"HelmExtra", R"(timeout: 1000000000)", "58 80 A8 D6 B9 07"},
    {"HelmExtra", R"(set: "a=1" set: "")", "4A 03 61 3D 31 4A 00"},
    {"HelmExtra",
     R"(atomic: true wait: true force: true noHooks: true renderSubChartNotes: true
        resetValues: true reuseValues: true skipCRDs: true cleanUpOnFail: true
        description: "d" disableOpenAPIValidation: true keepHistory: true)",
     "08 01 10 01 18 01 20 01 30 01 38 01 40 01 50 01 60 01 6A 01 64 70 01 78 01"},
    {"HelmExtra", "", ""},
    {"YamlExtra", R"(force: true disableOpenAPIValidation: true)", "08 01 10 01"},
    {"ArtifactExtra", "", ""},
    {"ArtifactExtra", R"(yaml {})", "32 00"},
    {"ArtifactExtra", R"(helm {} maxHistory: 1 repo {} pipeline {} usePlacementName: true)",
     "0A 00 10 02 1A 00 22 00 28 01"},
    {"PipelineMeta", R"(pipelineID: "p" instanceID: -2 stageName: "s")", "0A 01 70 10 03 1A 01 73"},
    {"RepoArtifactMeta", R"(timeout: -1)", "18 FF FF FF FF FF FF FF FF FF 01"},
    {"RepoArtifactMeta", R"(git {} helm {})", "0A 00 12 00"},
    {"GitOptions", R"(repoArtifactFiles {})", "12 00"},
    {"GitOptions", R"(revision: "main")", "0A 04 6D 61 69 6E"},
    {"HelmOptions", R"(chartName: "c" tag: "t")", "0A 01 63 12 01 74"},
    // Deployment plans.
    {"DeploymentPlanSpec", "", ""},
    {"DeploymentPlanSpec", R"(planType: ParallelDeploymentPlan parallelSpec { maxParallel: 3 })",
     "08 01 12 02 08 06"},
    {"DeploymentPlanSpec", R"(canarySpec {})", "1A 00"},
    {"DeploymentPlanSpec", R"(blueGreenSpec {})", "22 00"},
    {"DeploymentPlanSpec", R"(parallelSpec {})", "12 00"},
    {"DeploymentPlanSpec", R"(planType: -1)", "08 FF FF FF FF FF FF FF FF FF 01"},
    {"DeploymentPlanSpec",
     R"(planType: DependencyDeploymentPlan parallelSpec { maxParallel: 1 } dependencySpec {})",
     "08 04 12 02 08 02 2A 00"},
    {"DependencyPlanSpec", R"(maxParallel: 2 dependencies { dependent: "b" dependencies: "a" })",
     "08 04 22 06 0A 01 62 12 01 61"},
    {"DependencyPlanSpec", R"(dependencies {} deleted {})", "22 00 2A 00"},
    {"DependencyPlanSpec", "", ""},
    {"ParallelPlanSpec", R"(maxParallel: -1)", "08 01"},
    {"ParallelPlanSpec", R"(maxParallel: 1)", "08 02"},
    {"ParallelPlanSpec", R"(maxParallel: -2147483648)", "08 FF FF FF FF 0F"},
    {"Dependency", R"(dependent: "x" dependencies: "" dependencies: "y")", "0A 01 78 12 00 12 01 79"},
    {"CanaryPlanSpec", "", ""},
    {"BlueGreenPlanSpec", "", ""},
    // Workloads.
    {"WorkloadSpec", R"(placement {} deploymentPlan {} extra {})", "12 00 1A 00 32 00"},
    {"WorkloadSpec", R"(namespace: "ns" placement {} deploymentPlan {} extra {})",
     "0A 02 6E 73 12 00 1A 00 32 00"},
    {"WorkloadSpec",
     R"(placement {} deploymentPlan {} artifactType: HelmChart artifactFiles {} extra {}
        repositoryRef: "r" templateID: "t" shareMode: ALL valueRepositoryRef: "v"
        additionalReference {} catalogRef: "c")",
     "12 00 1A 00 20 02 2A 00 32 00 3A 01 72 42 01 74 48 01 52 01 76 5A 00 62 01 63"},
    {"WorkloadStatus", R"(publishPending: true lastPublishedRevision: 5)", "10 01 18 0A"},
    {"WorkloadStatus", R"(lastPublishedRevision: -1)", "18 01"},
    {"WorkloadStatus", R"(projects {} clusterContainersInfoList {} snapshot {})", "22 00 2A 00 32 00"},
    {"WorkloadStatus", "", ""},
    {"ProjectWorkload", R"(workloadID: "w" projectID: "p")", "0A 01 77 12 01 70"},
    {"Workload",
     R"(typeMeta {} metadata {} spec { placement {} deploymentPlan {} extra {} } status {})",
     "0A 00 12 00 1A 06 12 00 1A 00 32 00 22 00"},
    {"WorkloadList", R"(typeMeta {} metadata {})", "0A 00 12 00"},
    {"WorkloadList", R"(typeMeta {} metadata {} items {} items {})", "0A 00 12 00 1A 00 1A 00"},
    {"V2Workload", "", ""},
    {"V2Workload", R"(workloadType: Helm isSystemWorkload: true workloadName: "w" payload: "\000")",
     "08 01 10 01 1A 01 77 22 01 00"},
    {"V2Workload", R"(workloadType: HelmInGitRepo)", "08 04"},
    {"ContainerInfo", R"(controllerKind: "a" controllerName: "b" containerName: "c" containerImage: "d")",
     "0A 01 61 12 01 62 1A 01 63 22 01 64"},
    {"ClusterContainersInfo", R"(clusterName: "c" containerInfoList {})", "0A 01 63 12 00"},
    // Workload snapshot status.
    {"WorkloadSnapshotCondition", R"(lastUpdated { seconds: -62135596800 })",
     "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01"},
    {"WorkloadSnapshotCondition", R"(lastUpdated {})", "1A 00"},
    {"WorkloadSnapshotCondition", R"(lastUpdated { seconds: 1 nanos: 500000000 })",
     "1A 08 08 01 10 80 CA B5 EE 01"},
    {"WorkloadSnapshotCondition", R"(lastUpdated {} retryCount: -1)", "1A 00 28 01"},
    {"WorkloadSnapshotCondition", R"(lastUpdated {} retryCount: 2147483647)", "1A 00 28 FE FF FF FF 0F"},
    {"WorkloadSnapshotCondition",
     R"(type: WorkloadSnapshotClusterReady status: Failed lastUpdated {} reason: "r")",
     "08 04 10 04 1A 00 22 01 72"},
    {"ClusterMeta", "", ""},
    {"ClusterMeta", R"(ingressIPs: "")", "2A 00"},
    {"ClusterMeta", R"(clusterID: "i" clusterName: "n" reason: "r" deleted: true)",
     "0A 01 69 12 01 6E 1A 01 72 20 01"},
    {"FleetClusterMetas", R"(fleet: "f" clusters {})", "0A 01 66 12 00"},
    {"WorkloadClusterSummary", R"(cluster {} overridesApplied {})", "0A 00 1A 00"},
    {"WorkloadSnapshotStatus", "", ""},
    {"WorkloadSnapshotStatus", R"(revision: -1)", "08 01"},
    {"WorkloadSnapshotStatus", R"(assignedClusters {})", "22 00"},
    {"WorkloadSnapshotStatus", R"(conditions { lastUpdated { seconds: -62135596800 } })",
     "1A 0D 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01"},
    {"WorkloadSnapshotStatus", R"(clusters { cluster {} overridesApplied {} })", "52 04 0A 00 1A 00"},
    {"WorkloadSnapshotStatus", R"(environmentTriggers {})", "5A 00"},
    {"WorkloadSnapshotStatus",
     R"(workloadID: "w" deployedClusters {} failedClusters {} readyClusters {}
        driftedClusters {} repoSourceVersion: "v")",
     "12 01 77 2A 00 32 00 3A 00 42 00 4A 01 76"},
    {"EnvironmentTrigger", R"(name: "n" eventId: "e" type: Unpublish)", "0A 01 6E 12 01 65 18 01"},
    // Workload snapshot.
    {"WorkloadSnapshotSpec", R"(placement {} deploymentPlan {} extra {} authMeta {} lastModifiedBy {})",
     "12 00 1A 00 42 00 4A 00 7A 00"},
    {"WorkloadSnapshotSpec", R"(versionState: "abc")", "82 01 03 61 62 63"},
    {"WorkloadSnapshotSpec",
     R"(namespace: "n" artifactType: HelmRepo snapshotType: ZipArchive snapshot: "z"
        snapshotFiles {} workloadName: "w" repositoryRef: "r" valueRepositoryRef: "v"
        additionalReference {} catalogRef: "c")",
     "0A 01 6E 20 06 28 02 32 01 7A 3A 00 52 01 77 5A 01 72 62 01 76 6A 00 72 01 63"},
    {"WorkloadSnapshotAuthMeta", R"(accountID: -1)", "08 01"},
    {"WorkloadSnapshotAuthMeta", R"(accountID: 1)", "08 02"},
    {"WorkloadSnapshotAuthMeta", R"(isSSOUser: true userName: "u")", "10 01 1A 01 75"},
    {"WorkloadSnapshot", R"(typeMeta {} metadata {} spec {} status {})", "0A 00 12 00 1A 00 22 00"},
    {"WorkloadSnapshotList", R"(typeMeta {} metadata {})", "0A 00 12 00"},
    // Managed add-ons.
    {"ProjectManagedAddon", R"(projectID: "abc" managedAddonID: "xyz")",
     "0A 03 61 62 63 12 03 78 79 7A"},
    {"ProjectManagedAddon", "", ""},
    {"ManagedAddon", R"(typeMeta {} metadata {} spec {} status {})", "0A 00 12 00 22 00 2A 00"},
    {"ManagedAddonSummaryView", R"(typeMeta {} metadata {} spec {} status {})", "0A 00 12 00 1A 00 22 00"},
    {"ManagedAddonSpec", R"(shareMode: CUSTOM)", "20 02"},
    {"ManagedAddonSpec", R"(type: "t" managedAddonComponents {} snapshotRefs {})", "0A 01 74 12 00 1A 00"},
    {"ManagedAddonStatus", R"(publishedGeneration: "g" publishPending: true projects {})",
     "0A 01 67 10 01 1A 00"},
    {"ManagedAddonList", R"(typeMeta {} metadata {} Items {} Items {} Items {})",
     "0A 00 12 00 1A 00 1A 00 1A 00"},
    {"ManagedAddonSummaryViewList", R"(typeMeta {} metadata {} items {})", "0A 00 12 00 1A 00"},
    {"ManagedAddonComponent", R"(metadata {} templateId: -1)", "0A 00 20 FF FF FF FF FF FF FF FF FF 01"},
    {"ManagedAddonComponent",
     R"(metadata {} content: "c" ContentType: "t" templateType: "y" templateName: "n"
        managedAddonName: "m" version: "v" versionState: "s")",
     "0A 00 12 01 63 1A 01 74 2A 01 79 32 01 6E 3A 01 6D 42 01 76 4A 01 73"},
    {"ManagedAddonComponentTemplate", R"(metadata {} template_content_type: "x")", "0A 00 22 01 78"},
    {"ManagedAddonComponentTemplate",
     R"(type: "t" content: "c" tasksetRef: "r" k8sApiVersion: "a" k8sKind: "k"
        k8sObjectName: "o" k8sJsonPath: "j" k8sContentType: "y")",
     "12 01 74 1A 01 63 2A 01 72 32 01 61 3A 01 6B 42 01 6F 4A 01 6A 52 01 79"},
    // Pod security policies.
    {"PSP", R"(typeMeta {} metadata {} spec { template { pspMeta {} } } status {})",
     "0A 00 12 00 1A 04 12 02 0A 00 22 00"},
    {"PSPStatus", "", ""},
    {"PSPTemplate", R"(pspMeta { name: "p" namespace: "ns" })", "0A 07 0A 01 70 1A 02 6E 73"},
    {"PSPList", R"(typeMeta {} metadata {})", "0A 00 12 00"},
    {"PSPSetting", R"(metadata {} spec { pspSpec {} })", "0A 00 1A 02 0A 00"},
    {"PSPSettingSpec", R"(pspSpec {})", "0A 00"},
    {"PSPSettingSpec", R"(pspSpec {} customizationAllowed: true pspPolicyType: "c")",
     "0A 00 10 01 1A 01 63"},
    // Applied overrides.
    {"OverridesApplied", "", ""},
    {"OverridesApplied", R"(lastUpdated {})", "0A 00"},
    {"OverridesApplied", R"(lastUpdated { seconds: 1 nanos: 500000000 })", "0A 08 08 01 10 80 CA B5 EE 01"},
    {"OverridesApplied", R"(overridesMetadata {} overridesMetadata { name: "o" })", "12 00 12 03 0A 01 6F"},
    {"OverridesMeta", R"(revision: -1)", "18 FF FF FF FF FF FF FF FF FF 01"},
    {"OverridesMeta", R"(name: "n" type: "t" revision: 1)", "0A 01 6E 12 01 74 18 01"},
    // Condition records that the condition helpers build.
    {"TaskSetSnapshotCondition", R"(type: SnapshotDrifted status: Retry lastUpdated {} reason: "r")",
     "08 06 10 05 1A 00 22 01 72"},
    {"SecretStoreCondition", R"(type: SecretStoreDeleted lastUpdated {} retryCount: -1)", "08 01 1A 00 28 01"},
    {"AgentCondition", R"(type: AgentUpdateSync lastUpdated {} retryCount: -1 payload {})",
     "08 03 1A 00 28 FF FF FF FF FF FF FF FF FF 01 32 00"},
    {"AgentConditionPayload", R"(skipVersionUpgrade: true)", "08 01"},
    {"VeleroCondition", R"(type: VeleroDelete status: Success lastUpdated {})", "08 01 10 03 1A 00"},
    {"CatalogCondition", R"(lastUpdated { seconds: -62135596800 } retryCount: 1)",
     "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 28 02"},
    {"CatalogAppCondition", R"(status: Pending lastUpdated {} reason: "x" retryCount: 2)",
     "10 01 1A 00 22 01 78 28 04"},
    // Placement, as the workload records hold it.
    {"PlacementSpec", "", ""},
    {"PlacementSpec",
     R"(placementType: ClusterSpecific clusterSelector: "s" driftAction: DriftReconcillationActionDeny
        clusterLabels {} nodeGroupingKeys: "k" fleets: "f" autoPublish: true environment {}
        isCritical: true)",
     "08 03 12 01 73 18 02 22 00 2A 01 6B 32 01 66 38 01 42 00 48 01"},
};

// Each row starts protoc and compares its output with the row's bytes. The codec of the records
// takes no part, so an error shared by our writer and our reader cannot hide a wrong schema or a
// wrong row.
TEST(ConfigProtoc, ByteExamples) {
  for (const auto& c : kEncodeCases) {
    // The scope lasts for one pass of the loop, so a failure names the row that caused it by its
    // record and text.
    SCOPED_TRACE(std::string(c.record) + " { " + c.text + " }");
    // The text goes to protoc as its input, and r.out holds raw bytes that may contain zeros,
    // which is why they are turned into hex before they are compared or shown.
    auto r = RunProtocEncode(kConfigProto, std::string(kPackage) + c.record, c.text);
    // A text that protoc rejects, for example because a field was renamed in the schema, ends the
    // test at that row with protoc's own message. A difference in the bytes below is not fatal,
    // and the later rows still run.
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Unhex followed by Hex brings the handwritten bytes into the same notation as the output, so
    // the spacing used in the table does not matter.
    EXPECT_EQ(Hex(r.out), Hex(Unhex(c.hex)));
  }
}

// One row gives bytes that a reader must accept and the single form they reduce to. For
// ArtifactExtra, field 1 (tag 0A) comes twice with two bytes each, 08 01 and 10 01. Decoding
// merges them into one sub-record of four bytes, so encoding it again gives 0A 04 08 01 10 01,
// with the length grown from 02 to 04.
struct DecodeCase {
  const char* record;
  // Valid wire bytes, but not necessarily as a writer would produce them: fields may be repeated
  // or out of order.
  const char* input;      // bytes given to protoc --decode
  // Fields stand in ascending number here, whatever their order in the input. For File, 20 02 18
  // 01 0A 01 61 holds fields 4, 3 and 1, and comes back as 0A 01 61 18 01 20 02.
  const char* canonical;  // the same content encoded once more
};

// Decoding by the schema alone: repeated occurrences of a sub-record merge, texts are
// replaced, list fields append. (A repeated point in time is replaced whole by our records
// but merged by the standard rules, so it is tested with our codec, not here.)
const DecodeCase kDecodeCases[] = {
    // Two helm options, the first with atomic and the second with wait, give one with both.
    {"ArtifactExtra", "0A 02 08 01 0A 02 10 01", "0A 04 08 01 10 01"},
    // Two cluster entries, one with a name and one with a reason, give one with both.
    {"WorkloadClusterSummary", "0A 03 12 01 63 0A 03 1A 01 72 1A 00", "0A 06 12 01 63 1A 01 72 1A 00"},
    // The second text wins; list occurrences append.
    {"ManagedAddonComponent", "1A 01 61 1A 01 62", "1A 01 62"},
    {"WorkloadSnapshotStatus", "1A 02 08 01 1A 02 08 01", "1A 02 08 01 1A 02 08 01"},
    // An optional spec present with length zero stays present.
    {"DeploymentPlanSpec", "1A 00", "1A 00"},
    // Fields written out of number order decode all the same.
    {"File", "20 02 18 01 0A 01 61", "0A 01 61 18 01 20 02"},
};

// Protoc is run twice per row, first from bytes to text and then from that text back to bytes.
// Comparing bytes at the end avoids depending on how protoc lays out its text form.
TEST(ConfigProtoc, DecodeExamples) {
  for (const auto& c : kDecodeCases) {
    SCOPED_TRACE(std::string(c.record) + " " + c.input);
    // Kept in one variable because both runs must use the same record type: the text of the first
    // run is only meaningful to the second under the schema that produced it.
    std::string name = std::string(kPackage) + c.record;
    auto decoded = RunProtocDecode(kConfigProto, name, Unhex(c.input));
    // Checked before the second run, since the output of a failed decode could be empty, and an
    // empty text encodes successfully to no bytes. The mistake would then show up as a puzzling
    // difference in bytes instead of as protoc's message.
    ASSERT_EQ(decoded.exit_code, 0) << decoded.err;
    // The text is passed on untouched. A sub-record that is present but empty appears in it with
    // braces, which is how canarySpec, read from 1A 00, is still present when it is encoded again.
    auto encoded = RunProtocEncode(kConfigProto, name, decoded.out);
    ASSERT_EQ(encoded.exit_code, 0) << encoded.err;
    // The decoded text is added to the message because it shows what protoc understood, for
    // instance whether two occurrences were merged into one sub-record or kept as two list
    // elements.
    EXPECT_EQ(Hex(encoded.out), Hex(Unhex(c.canonical))) << decoded.out;
  }
}

}  // namespace config_protoc_test
}  // namespace tkctl::types::config
