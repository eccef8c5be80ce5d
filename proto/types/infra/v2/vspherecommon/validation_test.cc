// The vSphere cluster document: its JSON form and the checks of each of its levels, on a valid
// document and on tables of changed ones (first failure, exact messages).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pkg/runtime/record/testing/json_forms.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/infra/v2/vspherecommon/validation.h"
#include "proto/types/infra/v2/vspherecommon/vsphere_testing.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::types::infra::v2::vspherecommon {
namespace {

using testing::kValidJson;
using record::testutil::ErrText;
using record::testutil::FromJson;
using record::testutil::JsonOf;

// Parses the text anew on every call, so a test may change its document freely without affecting
// the next one.
VSphereClusterConfig ValidDoc() { return FromJson<VSphereClusterConfig>(kValidJson); }
// The helpers from here to Net return references into the given document, so a change made through
// them is seen by the next Validate. They assume the nested records are present, and a reference
// must not be used after its record is reset or its list replaced.
VSphereConfig& Cfg(VSphereClusterConfig& d) { return *d.spec.mutable_get()->config.mutable_get(); }
VSphereControlPlane& Cp(VSphereClusterConfig& d) { return *Cfg(d).controlPlane.mutable_get(); }
// Refers to the first element of the list. Rows that assign a new list copy the pool first,
// because the assignment may destroy the element the reference points to.
VsphereNodePool& Pool(VSphereClusterConfig& d) { return Cfg(d).nodePools[0]; }
VSphereMachineHealthCheck& Mhc(VSphereClusterConfig& d) { return Cfg(d).machineHealthChecks[0]; }
VSphereNetwork& Net(VSphereClusterConfig& d) { return *Cfg(d).network.mutable_get(); }

// One row of a table: a label shown when the row fails, a change to a valid document, and the
// exact message expected after it.
struct Case {
  const char* what;
  void (*change)(VSphereClusterConfig&);  // plain: a std::function instantiated a wrapper per row
  const char* want;                        // "" : passes
};

// Each row starts from a fresh valid document, so rows are independent and their order does not
// matter. The expectation does not abort, so one run shows all the failing rows.
void ExpectCases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    VSphereClusterConfig doc = ValidDoc();
    c.change(doc);
    EXPECT_EQ(ErrText(Validate(&doc)), c.want) << c.what;
  }
}

TEST(VsphereDocument, JsonWrittenBackAsReadAndYamlReadTheSame) {
  VSphereClusterConfig doc = ValidDoc();
  // Compares the text itself, so member order and number forms have to survive reading and
  // writing, not just the values.
  EXPECT_EQ(JsonOf(doc), kValidJson);
  EXPECT_EQ(ErrText(Validate(&doc)), "");
  // The YAML goes through a generic value and JSON text before it becomes a record, so both
  // formats share one reader. This document is never validated: its machine count of 0 and disk of
  // 24.5 would fail the checks and serve here to show how numbers are carried.
  auto value = utils::yaml::Load(
      "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata: {name: vs-1, project: p}\n"
      "spec:\n  blueprint: {name: default}\n  type: Vmware_vsphere\n  config:\n    controlPlane: {machineCount: 0, diskGiB: 24.5}\n");
  // Has to stop the test on failure, since the value is dereferenced next.
  ASSERT_TRUE(value) << value.error().Text();
  auto json = utils::json::Marshal(*value);
  ASSERT_TRUE(json) << json.error().Text();
  auto from_yaml = FromJson<VSphereClusterConfig>(*json);
  // A present zero is kept apart from an absent count; absent always-written members are null.
  ASSERT_TRUE(from_yaml.spec->config->controlPlane->machineCount.has_value());
  EXPECT_EQ(*from_yaml.spec->config->controlPlane->machineCount, 0);
  EXPECT_FALSE(from_yaml.spec->config->controlPlane->numCPUs.has_value());
  // machineCount is written although it is 0, while numCPUs, which the input lacks, is left out.
  // The checks depend on this difference between zero and absent.
  EXPECT_EQ(JsonOf(from_yaml),
            R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"vs-1","project":"p"},)"
            R"("spec":{"blueprint":{"name":"default"},"type":"Vmware_vsphere","config":{"controlPlane":{"machineCount":0,"diskGiB":24.5}}}})");
  // An empty document still writes kind, as an empty string, and its two nested records as null,
  // but leaves apiVersion out.
  EXPECT_EQ(JsonOf(VSphereClusterConfig{}), R"({"kind":"","metadata":null,"spec":null})");
  // Keys match without regard to letter case; unknown keys are ignored.
  auto folded = FromJson<VSphereClusterConfig>(R"({"KIND":"Cluster","Spec":{"TYPE":"x","extra":1}})");
  EXPECT_EQ(folded.kind, "Cluster");
  EXPECT_EQ(folded.spec->type, "x");
}

// Rows with two faults at once fix the order of the checks: with a bad kind and an empty version,
// the message has to be the one about the kind.
TEST(VsphereDocument, HeaderMetadataAndSpec) {
  // The cast chooses the overload. A bare nullptr would fit every Validate that takes a pointer
  // and would not compile.
  EXPECT_EQ(ErrText(Validate(static_cast<const VSphereClusterConfig*>(nullptr))), "Configuration file is required");
  ExpectCases({
      {"kind checked first", [](auto& d) { d.kind = "cluster"; d.apiVersion = ""; },
       "Unsupported kind in vSphere configuration file"},
      {"this document wants v3", [](auto& d) { d.apiVersion = "infra.plexora/v2"; },
       "Unsupported API Version in vSphere configuration file"},
      {"no metadata", [](auto& d) { d.metadata.reset(); }, "Cluster meta data is required"},
      {"no name", [](auto& d) { d.metadata.mutable_get()->name.clear(); }, "Cluster name is required"},
      {"no project", [](auto& d) { d.metadata.mutable_get()->project.clear(); }, "Cluster project is required"},
      {"no spec", [](auto& d) { d.spec.reset(); }, "Cluster spec data is required"},
      {"config missing before blueprint",
       [](auto& d) { d.spec.mutable_get()->config.reset(); d.spec.mutable_get()->blueprint.reset(); },
       "Cluster Config data is required"},
      {"no blueprint", [](auto& d) { d.spec.mutable_get()->blueprint.reset(); }, "Cluster blueprint is required"},
      {"blueprint without name", [](auto& d) { d.spec.mutable_get()->blueprint.mutable_get()->name.clear(); },
       "Cluster blueprint name is required"},
      {"blueprint without version passes", [](auto& d) { d.spec.mutable_get()->blueprint.mutable_get()->version.clear(); },
       ""},
      {"no type", [](auto& d) { d.spec.mutable_get()->type.clear(); }, "Cluster Type is required"},
  });
}

// Covers the cluster's own settings and then the order of the nested checks. Two rows expect
// success after a change, to fix what is not looked at here: the form of the endpoint address and
// the contents of the worker nodes.
TEST(VsphereDocument, ClusterSettings) {
  ExpectCases({
      {"datacenter", [](auto& d) { Cfg(d).datacenter.clear(); }, "vsphereSpec Datacenter data is required"},
      {"datastore", [](auto& d) { Cfg(d).datastore.clear(); }, "vsphereSpec Datastore data is required"},
      {"resource pool", [](auto& d) { Cfg(d).resourcePool.clear(); }, "vsphereSpec ResourcePool data is required"},
      {"template", [](auto& d) { Cfg(d).vmTemplate.clear(); }, "vsphereSpec VMTemplate data is required"},
      {"endpoint", [](auto& d) { Cfg(d).controlPlaneEndpointIP.clear(); },
       "vsphereSpec ControlPlaneEndpointIP data is required"},
      {"endpoint is not parsed", [](auto& d) { Cfg(d).controlPlaneEndpointIP = "not-an-ip"; }, ""},
      {"network", [](auto& d) { Cfg(d).network.reset(); }, "vsphereSpec Network data is required"},
      {"control plane", [](auto& d) { Cfg(d).controlPlane.reset(); }, "vsphereSpec ControlPlane data is required"},
      {"no node pools", [](auto& d) { Cfg(d).nodePools.clear(); }, "vsphereSpec NodePools data is required."},
      {"worker nodes are not checked here", [](auto& d) { Cfg(d).workerNodes.mutable_get()->version.clear(); }, ""},
      {"repeated pool names, each repeat listed",
       [](auto& d) {
         // A copy, not a reference, since the list it comes from is replaced on the next line.
         auto p = Pool(d);
         Cfg(d).nodePools = {p, p, p};
         // The three entries already in the list are copies and keep the name np-1. With the two
         // added below, the repeats are the second and third np-1 and the second np-2, which gives
         // the three names in the message.
         p.name = "np-2";
         Cfg(d).nodePools.push_back(p);
         Cfg(d).nodePools.push_back(p);
       },
       "vsphereSpec found duplicate nodepools names (np-1,np-1,np-2)"},
      {"pools are checked before names are compared",
       [](auto& d) { auto p = Pool(d); Cfg(d).nodePools = {p, p}; Cfg(d).nodePools[1].version.clear(); },
       "Vsphere Nodepool Version data is required"},
      {"repeated health check named before any is checked",
       [](auto& d) {
         // Both copies lack a selector and would fail their own check. Getting the duplicate
         // message instead shows that all names are compared before any health check is examined.
         auto m = Mhc(d);
         m.name = "m";
         m.selector.reset();
         Cfg(d).machineHealthChecks = {m, m};
       },
       "Duplicate MHC m"},
      {"health checks run before the network", [](auto& d) { Mhc(d).selector.reset(); Net(d).cni.reset(); },
       "MachineHealthCheck Selector is required"},
      {"network before the control plane", [](auto& d) { Net(d).cni.reset(); Cp(d).version.clear(); },
       "network CNI data is required"},
  });
}

TEST(VsphereDocument, Network) {
  // These null cases are called directly. From the whole document a missing network is caught one
  // level up, with the message "vsphereSpec Network data is required", so the text here would not
  // be seen.
  EXPECT_EQ(ErrText(Validate(static_cast<const VSphereNetwork*>(nullptr))), "network data is required");
  EXPECT_EQ(ErrText(Validate(static_cast<const VSphereNetworkDevice*>(nullptr))), "vsphereNetworkDevice data is required");
  // The device row appends an empty entry after valid ones, which shows that the loop goes beyond
  // the first device. The two CIDR rows cover a prefix over 32 bits and no prefix at all.
  ExpectCases({
      {"no CNI", [](auto& d) { Net(d).cni.reset(); }, "network CNI data is required"},
      {"CNI name", [](auto& d) { Net(d).cni.mutable_get()->name.clear(); }, "network CNI name is required"},
      {"CNI version", [](auto& d) { Net(d).cni.mutable_get()->version.clear(); }, "network CNI Version is required"},
      {"no device", [](auto& d) { Net(d).devices.clear(); }, "Atleast one network device is required"},
      {"device name", [](auto& d) { Net(d).devices.emplace_back(); },
       "vsphereNetworkDevice NetworkName data is required"},
      {"prefix too long", [](auto& d) { Net(d).podCidrBlocks.push_back("10.0.0.0/33"); },
       "invalid CIDR address: 10.0.0.0/33"},
      {"no prefix", [](auto& d) { Net(d).podCidrBlocks = {"10.0.0.0"}; }, "invalid CIDR address: 10.0.0.0"},
  });
}

TEST(VsphereDocument, ControlPlane) {
  EXPECT_EQ(ErrText(Validate(static_cast<const VSphereControlPlane*>(nullptr))), "vsphereControlPlane data is required");
  // The memory rows reach the same message by different ways: 258 is not a multiple of 4, and 252
  // is one but too small. The disk rows also fix how floats are printed, plain for 24.5 and with
  // an exponent for 0.00001 and minus two million.
  std::vector<Case> cases = {
      {"version", [](auto& d) { Cp(d).version.clear(); }, "vsphereControlPlane Version data is required"},
      {"count", [](auto& d) { Cp(d).machineCount.reset(); }, "vsphereControlPlane MachineCount data is required"},
      {"count 2", [](auto& d) { Cp(d).machineCount = 2; },
       "Invalid vsphereControlPlane MachineCount '2' should be 1, 3 or 5"},
      {"count 0 is present", [](auto& d) { Cp(d).machineCount = 0; },
       "Invalid vsphereControlPlane MachineCount '0' should be 1, 3 or 5"},
      {"cpus 0", [](auto& d) { Cp(d).numCPUs = 0; }, "invalid vsphereControlPlane NumCPUs '0' should be atleast 1"},
      {"cpus -3", [](auto& d) { Cp(d).numCPUs = -3; }, "invalid vsphereControlPlane NumCPUs '-3' should be atleast 1"},
      {"cpus absent", [](auto& d) { Cp(d).numCPUs.reset(); }, ""},
      {"memory 258 not a multiple of 4", [](auto& d) { Cp(d).memoryMiB = 258; },
       "invalid vsphereControlPlane MemoryMiB '258' should be atleast 256 MiB"},
      {"memory 252", [](auto& d) { Cp(d).memoryMiB = 252; },
       "invalid vsphereControlPlane MemoryMiB '252' should be atleast 256 MiB"},
      {"memory 256", [](auto& d) { Cp(d).memoryMiB = 256; }, ""},
      {"disk 24.5", [](auto& d) { Cp(d).diskGiB = 24.5f; },
       "invalid vsphereControlPlane DiskGiB '24.5' should be atleast 25 GiB"},
      {"disk in exponent form", [](auto& d) { Cp(d).diskGiB = 1e-05f; },
       "invalid vsphereControlPlane DiskGiB '1e-05' should be atleast 25 GiB"},
      {"disk -2e6", [](auto& d) { Cp(d).diskGiB = -2e6f; },
       "invalid vsphereControlPlane DiskGiB '-2e+06' should be atleast 25 GiB"},
      {"kubeadm file without path", [](auto& d) { Cp(d).kubeadmConfigSpec.mutable_get()->files[0].path = " \t"; },
       "kubeadmConfig file path is required"},
  };
  // The three accepted counts, against the refused 0 and 2 in the table above.
  cases.push_back({"count passes", [](auto& d) { Cp(d).machineCount = 1; }, ""});
  cases.push_back({"count passes", [](auto& d) { Cp(d).machineCount = 3; }, ""});
  cases.push_back({"count passes", [](auto& d) { Cp(d).machineCount = 5; }, ""});
  ExpectCases(cases);
  // An absent kubeadm record is the one null that passes, so it can be handed over without a test
  // for presence.
  EXPECT_EQ(ErrText(Validate(static_cast<const VsphereKubeadmConfigSpec*>(nullptr))), "");
}

TEST(VsphereDocument, WorkerNodes) {
  // Worker nodes are not reached from the cluster check, so this helper validates the record
  // directly. Going through ExpectCases would give success for every change.
  auto check = [](std::function<void(VSphereWorkerNodes&)> change) {
    VSphereClusterConfig doc = ValidDoc();
    // Taken by copy, so the change applies to this record alone and the document stays as parsed.
    VSphereWorkerNodes wn = *Cfg(doc).workerNodes;
    change(wn);
    return ErrText(Validate(&wn));
  };
  EXPECT_EQ(ErrText(Validate(static_cast<const VSphereWorkerNodes*>(nullptr))), "vsphereWorkerNodes data is required");
  // The unchanged record has to pass, or the failures below could not be put down to their
  // changes.
  EXPECT_EQ(check([](auto&) {}), "");
  EXPECT_EQ(check([](auto& w) { w.version.clear(); }), "vsphereWorkerNodes Version data is required");
  EXPECT_EQ(check([](auto& w) { w.machineCount.reset(); }), "vsphereWorkerNodes MachineCount data is required");
  EXPECT_EQ(check([](auto& w) { w.machineCount = 100; }), "");  // not bounded
  EXPECT_EQ(check([](auto& w) { w.numCPUs = 0; }), "invalid vsphereWorkerNodes NumCPUs '0' should be atleast 1");
  // 4098 is 4 * 1024 + 2, far above the minimum of 256, so it can fail only on the multiple of 4.
  EXPECT_EQ(check([](auto& w) { w.memoryMiB = 4098; }),
            "invalid vsphereWorkerNodes MemoryMiB '4098' should be atleast 256 MiB and multiples of 4 MiB");
  // A whole float is printed without a decimal point, so the message has '0' and not '0.0'.
  EXPECT_EQ(check([](auto& w) { w.diskGiB = 0; }), "invalid vsphereWorkerNodes DiskGiB '0' should be atleast 25 GiB");
}

TEST(VsphereDocument, NodePool) {
  EXPECT_EQ(ErrText(Validate(static_cast<const VsphereNodePool*>(nullptr))), "Vsphere Nodepool data is required");
  // The name rows try characters just outside the allowed set, underscore and dot, and upper case
  // inside it. The last rows go into the pool's network and kubeadm files, where an emptied device
  // list passes but a newly added file without a path fails.
  ExpectCases({
      {"name", [](auto& d) { Pool(d).name.clear(); }, "Vsphere Nodepool Name is required"},
      {"underscore", [](auto& d) { Pool(d).name = "np_1"; },
       "invalid vsphere nodepool name: valid regex is [a-z0-9A-Z-]*"},
      {"dot", [](auto& d) { Pool(d).name = "np.1"; }, "invalid vsphere nodepool name: valid regex is [a-z0-9A-Z-]*"},
      {"upper case passes", [](auto& d) { Pool(d).name = "NP-1"; }, ""},
      {"template", [](auto& d) { Pool(d).vmTemplate.clear(); }, "vsphere Nodepool VMTemplate data is required"},
      {"version", [](auto& d) { Pool(d).version.clear(); }, "Vsphere Nodepool Version data is required"},
      {"count", [](auto& d) { Pool(d).machineCount.reset(); }, "Vsphere Nodepool MachineCount data is required"},
      {"count not bounded", [](auto& d) { Pool(d).machineCount = 0; }, ""},
      {"cpus", [](auto& d) { Pool(d).numCPUs = 0; }, "invalid Vsphere Nodepool NumCPUs '0' should be atleast 1"},
      {"memory", [](auto& d) { Pool(d).memoryMiB = 100; },
       "invalid Vsphere Nodepool MemoryMiB '100' should be atleast 256 MiB and multiples of 4 MiB"},
      {"disk", [](auto& d) { Pool(d).diskGiB = 24.5f; }, "invalid Vsphere Nodepool DiskGiB '24.5' should be atleast 25 GiB"},
      {"device of the pool's network", [](auto& d) { Pool(d).network.mutable_get()->devices[0].networkName.clear(); },
       "vsphereNetworkDevice NetworkName data is required"},
      {"pool network without devices or CNI passes", [](auto& d) { Pool(d).network.mutable_get()->devices.clear(); }, ""},
      {"kubeadm", [](auto& d) { Pool(d).kubeadmConfigSpec.mutable_get()->files.emplace_back(); },
       "kubeadmConfig file path is required"},
  });
  // The name helper accepts an empty name; the first row above shows that the pool check still
  // refuses it, with a message of its own.
  EXPECT_TRUE(isValidNodepoolName(""));
}

// Adds a selector expression on the key "pool" to the first health check.
void AddExpr(VSphereClusterConfig& d, const char* op, std::vector<std::string> values) {
  // The valid document's health check selects by labels alone, and these stay in place. The
  // selector is therefore never empty here, and the added expression by itself decides the result.
  auto& e = Mhc(d).selector.mutable_get()->matchExpressions.emplace_back();
  e.key = "pool";
  e.operator_ = op;
  e.values = std::move(values);
}

TEST(VsphereDocument, MachineHealthCheck) {
  // Messages expected by more than one row are named once, so that those rows cannot drift apart.
  constexpr const char* kTimeout = "invalid MachineHealthCheck NodeStartupTimeout value. Valid string eg: 10s or 10m or 10h";
  // The blank before the closing quote belongs to the message; dropping it would make the row
  // fail.
  constexpr const char* kMax = "invalid MachineHealthCheck MaxUnhealthy value. Valid string eg: '100%' or '5' ";
  constexpr const char* kExpr = "invalid MachineHealthCheck Selector.MatchExpressions";
  // Two rows mark the difference in how blanks are handled: "10m " fails as a startup timeout,
  // which is matched as given, while "30s  " passes as a retry period, which is trimmed first. A
  // startup timeout of blanks alone counts as not set and passes.
  ExpectCases({
      {"blank name", [](auto& d) { Mhc(d).name = " "; }, "MachineHealthCheck Name is required"},
      {"1h30m", [](auto& d) { Mhc(d).nodeStartupTimeout = "1h30m"; }, ""},
      {"10 min", [](auto& d) { Mhc(d).nodeStartupTimeout = "10 min"; }, kTimeout},
      {"trailing blank", [](auto& d) { Mhc(d).nodeStartupTimeout = "10m "; }, kTimeout},
      {"blank timeout skipped", [](auto& d) { Mhc(d).nodeStartupTimeout = "  "; }, ""},
      {"max 3", [](auto& d) { Mhc(d).maxUnhealthy = "3"; }, ""},
      {"max 40 %", [](auto& d) { Mhc(d).maxUnhealthy = "40 %"; }, kMax},
      {"no selector", [](auto& d) { Mhc(d).selector.reset(); }, "MachineHealthCheck Selector is required"},
      {"empty selector", [](auto& d) { Mhc(d).selector.mutable_get()->matchLabels.clear(); },
       "MachineHealthCheck Selector.MatchExpressions or Selector.MatchLabels is required"},
      {"operator in lower case", [](auto& d) { AddExpr(d, "in", {"a"}); }, ""},
      {"In without values", [](auto& d) { AddExpr(d, "In", {}); }, kExpr},
      {"Exists with values", [](auto& d) { AddExpr(d, "Exists", {"a"}); }, ""},
      {"doesnotexist", [](auto& d) { AddExpr(d, "doesnotexist", {}); }, ""},
      {"unknown operator", [](auto& d) { AddExpr(d, "Gt", {"1"}); }, kExpr},
      {"blank key", [](auto& d) { Mhc(d).selector.mutable_get()->matchExpressions.emplace_back().operator_ = "Exists"; },
       kExpr},
      {"no conditions", [](auto& d) { Mhc(d).unhealthyConditions.clear(); },
       "MachineHealthCheck UnhealthyConditions is required"},
      {"blank status", [](auto& d) { Mhc(d).unhealthyConditions[0].status = " "; },
       "invalid MachineHealthCheck UnhealthyConditions"},
      {"condition timeout", [](auto& d) { Mhc(d).unhealthyConditions[0].timeout = "5 m"; },
       "invalid MachineHealthCheck UnhealthyConditions Timeout value. Valid string eg: 10s or 10m or 10h"},
      {"range 3-7", [](auto& d) { Mhc(d).unhealthyRange = "3-7"; },
       "invalid MachineHealthCheck UnhealthyRange. Valid string eg: [3-7]"},
      {"range [3-7]", [](auto& d) { Mhc(d).unhealthyRange = "[3-7]"; }, ""},
      {"retry period trimmed", [](auto& d) { Mhc(d).remediationStrategy.mutable_get()->retryPeriod = "30s  "; }, ""},
      {"min healthy period", [](auto& d) { Mhc(d).remediationStrategy.mutable_get()->minHealthyPeriod = "1d"; },
       "invalid MachineHealthCheck RemediationStrategy MinHealthyPeriod value. Valid string eg: 10s or 10m or 10h"},
      {"retry period", [](auto& d) { Mhc(d).remediationStrategy.mutable_get()->retryPeriod = "soon"; },
       "invalid MachineHealthCheck RemediationStrategy RetryPeriod value. Valid string eg: 10s or 10m or 10h"},
  });
}

// Proxy credentials travel in the JSON form but not in the text form.
TEST(VsphereDocument, ProxyCredentialsStayOutOfText) {
  VSphereClusterConfig doc = ValidDoc();
  auto& proxy = *Cfg(doc).proxy.mutable_get();
  proxy.httpsProxy = "https://proxy.example:3128";
  proxy.proxyAuth = "user:s3cr3t-proxy";
  // The JSON form has to keep the credentials, or a document would lose them when written and read
  // again.
  EXPECT_NE(JsonOf(doc).find("s3cr3t-proxy"), std::string::npos);
  EXPECT_EQ(doc.String().find("s3cr3t-proxy"), std::string::npos);
  // Guards the check before it: text that was empty or left out the whole proxy would also lack
  // the credentials. The proxy's address must still be shown.
  EXPECT_NE(doc.String().find("proxy.example"), std::string::npos);
}

// A null entry of the node-pool or device lists is a missing record, reported by that entry's
// own first check, and written back as null; a null entry of another list reads as an empty
// entry, which its check then fails.
TEST(VsphereDocument, NullListEntries) {
  // Each case replaces the first occurrence of one piece of the valid JSON with another and names
  // the message expected.
  struct NullCase {
    std::string_view from, to, want;
  };
  // The two device rows aim at different lists through their exact text, one whose first device
  // has a dhcp member and one whose only device has just a name. They also put the null in
  // different places, after an entry and before one.
  const NullCase cases[] = {
      {R"("nodePools":[)", R"("nodePools":[null,)", "Vsphere Nodepool data is required"},
      {R"("devices":[{"networkName":"VM Network","dhcp":true})", R"("devices":[{"networkName":"VM Network","dhcp":true},null)",
       "vsphereNetworkDevice data is required"},
      {R"("devices":[{"networkName":"VM Network"}])", R"("devices":[null,{"networkName":"VM Network"}])",
       "vsphereNetworkDevice data is required"},
      {R"("unhealthyConditions":[)", R"("unhealthyConditions":[null,)", "invalid MachineHealthCheck UnhealthyConditions"},
  };
  for (const auto& c : cases) {
    std::string json(kValidJson);
    auto at = json.find(c.from);
    // If the valid JSON is reworded and the piece no longer occurs, the test stops here with that
    // piece in its message; replace at npos would throw instead.
    ASSERT_NE(at, std::string::npos) << c.from;
    json.replace(at, c.from.size(), c.to);
    auto doc = FromJson<VSphereClusterConfig>(json);
    EXPECT_EQ(ErrText(Validate(&doc)), c.want) << c.to;
    // Picks the node pool and device rows by their message. The unhealthyConditions row is left
    // out because its null is read as an empty entry and so would not be written back as null.
    if (c.want.find("data is required") != std::string_view::npos) {
      EXPECT_EQ(JsonOf(doc), json) << c.to;
      VSphereClusterConfig copy;
      // Merging into an empty document has to carry over which entries are null, not just their
      // contents; otherwise the copy would write an empty record in that place.
      copy.Merge(doc);
      EXPECT_EQ(JsonOf(copy), json) << c.to;
    }
  }
  // An empty entry is not a null one.
  auto doc = FromJson<VSphereClusterConfig>(std::string(kValidJson).replace(
      std::string(kValidJson).find(R"("nodePools":[)"), 13, R"("nodePools":[{},)"));
  // The 13 in the replacement is the length of the text "nodePools":[ with its quotes, so exactly
  // that piece is exchanged. The empty pool gets past the null test and fails at the first field
  // check, the name.
  EXPECT_EQ(ErrText(Validate(&doc)), "Vsphere Nodepool Name is required");
}

// The binary form of every record is protoc's for the schema file.
TEST(VsphereDocument, EveryRecordAgreesWithProtoc) {
  // The records are taken from the file that the cluster record's table belongs to, so they need
  // not be listed by hand here.
  record::testutil::ExpectEveryRecordAgreesWithProtoc(
      record::testutil::FileRecords(*VSphereClusterConfig::kTable.file()), "types/infra/v2/vspherecommon/vspherecommon.proto");
}

}  // namespace
}  // namespace tkctl::types::infra::v2::vspherecommon
