// The edge records' binary form: the byte sequences the family fixes, its decoding error texts
// and the error values of each schema file, decoding on top of what a record holds (texts and
// numbers replace, lists grow, nested records and map entries merge), and the skipping of
// undeclared fields, hostile group nesting included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "proto/qorm/models/edge/edge.rec.h"
#include "proto/qorm/models/edge/edge_testing.h"
#include "proto/qorm/models/edge/system_components.rec.h"
#include "proto/qorm/models/edge/util.rec.h"

namespace tkctl::edge {
namespace edge_binary_test {

namespace tu = record::testutil;
using testing::Bytes;
using testing::Failure;
using tu::DecodedHex;
using tu::Hex;
using tu::HexOf;
using tu::MarshalHex;
using tu::Unhex;
using tu::UnmarshalError;

// The ten-byte varint of -1. A negative 32-bit number is sign-extended to 64 bits before it is
// written, seven bits to a byte: nine ff bytes carry 63 one bits and the closing 01 carries the
// last. Fields in zigzag form don't use it, which is why num_gpus -1 below takes the single byte
// 01.
constexpr const char* kMinusOne = "ff ff ff ff ff ff ff ff ff 01";

// Each row sets as little as possible in a fresh record, encodes it and compares the whole output,
// so a changed field number, wire type or zero-value rule shows up as a differing byte. These
// bytes are the wire contract: a row that fails after a schema edit means data already written
// would be read differently, so the expected column is not something to adjust to the new output.
TEST(EdgeBinary, BytesTheRecordsFix) {
  using P = ProxyConfig;
  // A key is the field number shifted left by three, or-ed with the wire type, as a varint: 30 is
  // field 6 as a varint, 4a is field 9 with a length, d8 01 is 216, field 27 as a varint. Plain
  // numbers at zero, false flags, empty texts and -0.0 write nothing, while a present nested
  // record writes its key and length 0. List elements and both halves of a map entry are written
  // even when empty. Zigzag maps -1 to 1, 1 to 2 and -3 to 5; plain 300 is ac 02, 44 + 2 * 128.
  testing::ExpectBytes({
      {"proxy: enabled only", HexOf<P>([](P& p) { p.enabled = true; }), "30 01"},
      {"proxy: nothing set", HexOf<P>([](P&) {}), ""},
      {"meta: present empty proxy", HexOf<EdgeMeta>([](EdgeMeta& m) { m.proxyConfig.emplace(); }), "4a 00"},
      {"meta: label a", HexOf<EdgeMeta>([](EdgeMeta& m) { m.labels["a"] = ""; }), "52 05 0a 01 61 12 00"},
      {"node: num_cores -1", HexOf<NodeData>([](NodeData& n) { n.num_cores = -1; }), std::string("68 ") + kMinusOne},
      {"node: num_gpus -1", HexOf<NodeData>([](NodeData& n) { n.num_gpus = -1; }), "d8 01 01"},
      {"node: num_gpus 1", HexOf<NodeData>([](NodeData& n) { n.num_gpus = 1; }), "d8 01 02"},
      {"node: total_storage -3", HexOf<NodeData>([](NodeData& n) { n.total_storage = -3; }), "e0 01 05"},
      {"node: bogo_mips 300", HexOf<NodeData>([](NodeData& n) { n.bogo_mips_per_core = 300; }), "80 01 ac 02"},
      {"node: approved", HexOf<NodeData>([](NodeData& n) { n.approved = true; }), "b8 01 01"},
      {"node: trash", HexOf<NodeData>([](NodeData& n) { n.trash = true; }), "28 01"},
      {"node: roles '' and x", HexOf<NodeData>([](NodeData& n) { n.roles = {"", "x"}; }), "aa 01 00 aa 01 01 78"},
      {"node: label a", HexOf<NodeData>([](NodeData& n) { n.labels["a"] = ""; }), "ca 01 05 0a 01 61 12 00"},
      {"node: present empty edge_id", HexOf<NodeData>([](NodeData& n) { n.edge_id.emplace(); }), "a2 01 00"},
      {"node: taint", HexOf<NodeData>([](NodeData& n) { n.taints.emplace_back().key = "k"; }),
       "e2 02 07 0a 01 6b 12 00 1a 00"},
      {"edge: base_ratio 0.5", HexOf<EdgeData>([](EdgeData& e) { e.base_ratio = 0.5; }),
       "e1 01 00 00 00 00 00 00 e0 3f"},
      {"edge: base_ratio -0.0", HexOf<EdgeData>([](EdgeData& e) { e.base_ratio = -0.0; }), ""},
      {"edge: health disconnected", HexOf<EdgeData>([](EdgeData& e) { e.health = Health::EDGE_DISCONNECTED; }),
       "e0 02 03"},
      {"edge: health -1", HexOf<EdgeData>([](EdgeData& e) { e.health = static_cast<Health>(-1); }),
       std::string("e0 02 ") + kMinusOne},
      {"edge: enable_oidc_issuer", HexOf<EdgeData>([](EdgeData& e) { e.enable_oidc_issuer = true; }), "80 05 01"},
      {"edge: trash", HexOf<EdgeData>([](EdgeData& e) { e.trash = true; }), "28 01"},
      {"edge: longitude x", HexOf<EdgeData>([](EdgeData& e) { e.longitude = "x"; }), "82 01 01 78"},
      {"edge: tags '' and x", HexOf<EdgeData>([](EdgeData& e) { e.tags = {"", "x"}; }), "da 01 00 da 01 01 78"},
      {"edge: setting a", HexOf<EdgeData>([](EdgeData& e) { e.settings["a"] = ""; }), "92 05 05 0a 01 61 12 00"},
      {"edge: present empty metro_id", HexOf<EdgeData>([](EdgeData& e) { e.metro_id.emplace(); }), "9a 02 00"},
      {"edge: present empty proxy", HexOf<EdgeData>([](EdgeData& e) { e.proxy_config.emplace(); }), "ba 04 00"},
      {"edge: empty node", HexOf<EdgeData>([](EdgeData& e) { e.capacity_norm.emplace_back(); }), "ba 01 00"},
      {"credentials: kubelet client cert", HexOf<EdgeCredentialsData>([](auto& c) {
         // The key 8a 01 is 10 + 128 = 138, field 17 with wire type 2; then come the length 3 and
         // the three letters. Field numbers from 16 up no longer fit a one-byte key.
         c.kube_apisrv_kubelet_client_cert = "abc";
       }), "8a 01 03 61 62 63"},
      {"credentials: trash", HexOf<EdgeCredentialsData>([](auto& c) { c.trash = true; }), "30 01"},
      {"node credentials: trash", HexOf<NodeCredentialsData>([](auto& c) { c.trash = true; }), "40 01"},
      {"credentials: present empty id", HexOf<EdgeCredentialsData>([](auto& c) { c.id.emplace(); }), "9a 02 00"},
      {"node credentials: present empty id", HexOf<NodeCredentialsData>([](auto& c) { c.id.emplace(); }), "6a 00"},
      {"infra: core_registry_fqdn", HexOf<InfraCredentialsData>([](auto& c) { c.core_registry_fqdn = "abc"; }),
       "a2 01 03 61 62 63"},
      {"images: ipvs controller", HexOf<ServiceImagesData>([](auto& c) { c.ipvs_controller_image = "abc"; }),
       "82 01 03 61 62 63"},
      {"images: present empty created_at", HexOf<ServiceImagesData>([](auto& c) { c.created_at.emplace(); }), "5a 00"},
      {"images: trash", HexOf<ServiceImagesData>([](auto& c) { c.trash = true; }), "68 01"},
      {"bootstrap: trash", HexOf<OperatorBootstrapData>([](auto& c) { c.trash = true; }), "28 01"},
      {"salt log: attempt 300", HexOf<EdgeSaltProvisionLogData>([](auto& c) { c.attempt = 300; }), "68 ac 02"},
      {"salt log: attempt -1", HexOf<EdgeSaltProvisionLogData>([](auto& c) { c.attempt = -1; }),
       std::string("68 ") + kMinusOne},
      {"node add log: attempt 1", HexOf<NodeAddLogData>([](auto& c) { c.attempt = 1; }), "48 01"},
      {"infra status: ok", HexOf<EdgeInfraStatusData>([](auto& c) { c.status = "ok"; }), "4a 02 6f 6b"},
      {"infra status: present empty id", HexOf<EdgeInfraStatusData>([](auto& c) { c.id.emplace(); }), "52 00"},
      {"cloud errors: none", HexOf<CloudErrors>([](auto&) {}), ""},
      {"cloud errors: present empty group", HexOf<CloudErrors>([](auto& c) { c.AwsCloudFormationErrors.emplace(); }),
       "0a 00"},
      {"asg: two empty details", HexOf<AwsAsgError>([](auto& a) { a.errors.resize(2); }), "12 00 12 00"},
      {"certs: one empty CA", HexOf<Clustercerts>([](auto& c) { c.CACerts.emplace_back(); }), "0a 00"},
      {"certs: leaf without host name", HexOf<Nodeleafcerts>([](auto& n) {
         // The empty host name is left out, so the output starts directly with field 2: 12 03
         // opens a three-byte leaf certificate, whose content 0a 01 63 is its own field 1 holding
         // "c". The leaf's empty dates are left out in the same way.
         n.LeafCerts.emplace_back().Certificate = "c";
       }), "12 03 0a 01 63"},
      {"aks: identity off", HexOf<UpdateAksWorkloadIdentity>([](auto&) {}), ""},
      {"aks: identity on", HexOf<UpdateAksWorkloadIdentity>([](auto& w) { w.enabled = true; }), "08 01"},
      {"aks: security, identity off", HexOf<UpdateAksSecurityProfile>([](auto& s) {
         // Presence and value are separate facts here: the identity record exists, so 0a 00 is
         // written, although its switch is off and contributes no byte. Dropping the empty record
         // would turn "set to off" into "not mentioned".
         s.update_workload_identity.emplace();
       }), "0a 00"},
      {"aks: security, identity on", HexOf<UpdateAksSecurityProfile>([](auto& s) {
         // The same record with the switch on: the length grows from 0 to 2 for the nested 08 01.
         s.update_workload_identity.emplace().enabled = true;
       }), "0a 02 08 01"},
      {"aks: three empty parts", HexOf<EditAksControlPlane>([](auto& e) {
         // Three present but empty parts each cost a key and a zero length, in field order 1, 2,
         // 3. A reader can thus tell which parts an edit names even when they carry no settings.
         e.update_security_profile.emplace();
         e.update_oidc_issuer_profile.emplace();
         e.update_upgrade_profile.emplace();
       }), "0a 00 12 00 1a 00"},
      {"aks: identity enabled", HexOf<EditAksControlPlane>([](auto& e) {
         // Lengths are counted from the inside out: the switch takes 2 bytes (08 01), the identity
         // record around it 4 (0a 02 08 01), so the security profile announces 04. A size computed
         // without the inner key and length would shift everything that follows.
         e.update_security_profile.emplace().update_workload_identity.emplace().enabled = true;
       }), "0a 04 0a 02 08 01"},
      {"aks: oidc issuer", HexOf<UpdateOIDCIssuerProfile>([](auto& o) {
         // The flag goes out as field 1 (08 01) and the text as field 2: key 12, length 3, then
         // the letters of "abc".
         o.enabled = true;
         o.issuerUrl = "abc";
       }), "08 01 12 03 61 62 63"},
      {"identity: create only", HexOf<WorkloadIdentityConfig>([](auto& w) { w.createIdentity = true; }), "08 01"},
      {"identity: present empty metadata", HexOf<WorkloadIdentityConfig>([](auto& w) { w.metadata.emplace(); }),
       "12 00"},
      {"identity: one role assignment", HexOf<WorkloadIdentityConfig>([](auto& w) {
         // The flag is field 1 and the assignment list field 4 (key 22). The assignment's only set
         // field is its name, so its body is the three bytes 0a 01 61.
         w.createIdentity = true;
         w.roleAssignments.emplace_back().name = "a";
       }), "08 01 22 03 0a 01 61"},
      {"identity: empty tag", HexOf<AzureIdentityMetadata>([](auto& m) { m.tags[""] = ""; }), "32 04 0a 00 12 00"},
      {"account: label a=b", HexOf<AzureServiceAccountMetadata>([](auto& m) { m.labels["a"] = "b"; }),
       "22 06 0a 01 61 12 01 62"},
      {"account: annotation before label", HexOf<AzureServiceAccountMetadata>([](auto& m) {
         // Labels are filled before annotations on purpose: the output still starts with the
         // annotations, because fields are written by number (1a is field 3, 22 is field 4) and
         // not in the order they were assigned.
         m.labels["a"] = "b";
         m.annotations["c"] = "d";
       }), "1a 06 0a 01 63 12 01 64 22 06 0a 01 61 12 01 62"},
      {"traffic: latitude 1.5", HexOf<EdgeTrafficInfo>([](auto& t) { t.latitude = 1.5; }),
       "09 00 00 00 00 00 00 f8 3f"},
      {"traffic: latitude -0.0", HexOf<EdgeTrafficInfo>([](auto& t) { t.latitude = -0.0; }), ""},
      {"traffic: public ips", HexOf<EdgeTrafficInfo>([](auto& t) { t.public_ips = {"", "x"}; }), "1a 00 1a 01 78"},
      {"wrapper: 300", HexOf<OnDemandBaseCapacityWrapper>([](auto& w) { w.on_demand_base_capacity = 300; }),
       "08 ac 02"},
      {"wrapper: -1", HexOf<SpotInstancePoolsWrapper>([](auto& w) { w.spot_instance_pools = -1; }),
       std::string("08 ") + kMinusOne},
      {"wrapper: 0", HexOf<OnDemandPercentageAboveBaseCapacityWrapper>([](auto&) {}), ""},
      {"bool: true", HexOf<BoolValue>([](auto& b) { b.value = true; }), "08 01"},
      {"bool: false", HexOf<BoolValue>([](auto&) {}), ""},
      {"override: switch on", HexOf<DaemonSetOverride>([](auto& d) { d.nodeSelectionEnabled = true; }), "08 01"},
      {"override: empty toleration", HexOf<DaemonSetOverride>([](auto& d) { d.tolerations.emplace_back(); }),
       "12 08 0a 00 12 00 1a 00 22 00"},
      {"placement: empty toleration", HexOf<SystemComponentsPlacement>([](auto& p) { p.tolerations.emplace_back(); }),
       "0a 08 0a 00 12 00 1a 00 22 00"},
      {"placement: selector a=b", HexOf<SystemComponentsPlacement>([](auto& p) { p.nodeSelector["a"] = "b"; }),
       "12 06 0a 01 61 12 01 62"},
      {"placement: selector a=''", HexOf<SystemComponentsPlacement>([](auto& p) { p.nodeSelector["a"] = ""; }),
       "12 05 0a 01 61 12 00"},
      {"placement: present empty override", HexOf<SystemComponentsPlacement>([](auto& p) {
         // An override that is present but says nothing still goes out, as field 3 with length 0.
         p.daemonSetOverride.emplace();
       }), "1a 00"},
      {"placement: override switch on", HexOf<SystemComponentsPlacement>([](auto& p) {
         // With its switch on, the override has a two-byte body, 08 01, behind the same key 1a.
         p.daemonSetOverride.emplace().nodeSelectionEnabled = true;
       }), "1a 02 08 01"},
  });
  // Two-byte keys and lengths: a 200-byte certificate takes 204 bytes.
  EdgeCredentialsData big;
  // 200 is past 127, the largest length one byte can hold, so the length needs two bytes as well:
  // c8 01 is 72 + 128 = 200. The key a2 02 is 34 + 256 = 290, field 36 with wire type 2.
  big.edge_service_cert.assign(200, 'c');
  // Two key bytes, two length bytes and 200 letters. Size is checked apart from the output because
  // it is computed without writing anything and has to agree with what Marshal produces.
  EXPECT_EQ(big.Size(), 204u);
  // Four bytes print as eight hex digits and three blanks, so eleven characters cover exactly the
  // key and the length.
  EXPECT_EQ(MarshalHex(big).substr(0, 11), "a2 02 c8 01");
  // A NaN is written, as its own bits, and read back with them.
  EdgeTrafficInfo nan;
  // -0.0 is left out above because it equals zero; a NaN equals nothing, zero included, so it must
  // not be taken for an unset number.
  nan.longitude = std::numeric_limits<double>::quiet_NaN();
  auto nan_bytes = nan.Marshal();
  ASSERT_TRUE(nan_bytes);
  // One key byte and the eight bytes of a double. An output of 0 bytes would mean the NaN had been
  // dropped as a zero.
  EXPECT_EQ(nan_bytes->size(), 9u);
  auto nan_back = DecodedHex<EdgeTrafficInfo>(Hex(*nan_bytes));
  // isnan is needed here, since a NaN compares unequal even to itself and EXPECT_EQ would fail on
  // a correct result.
  EXPECT_TRUE(std::isnan(nan_back.longitude));
}

// Every row gives a decoder, an input and the complete error text, compared word for word.
// Wrong-type texts spell the field in its capitalised form (HttpProxy for httpProxy, ProvisionK8S
// for provision_k8s), not as the member is written, and group and tag errors name the innermost
// record being decoded, for instance ErrorDetail inside AwsCFStackError.
TEST(EdgeBinary, DecodingErrorTexts) {
  // All of the first ten bytes have the continuation bit set, so the number wants an eleventh. A
  // 64-bit value never needs more than ten, and the decoder must stop there rather than shift
  // further.
  const std::string eleven = "ff ff ff ff ff ff ff ff ff ff 01";
  // The order of checks is visible in the rows: 04 has field number 0 and wire type 4, and the
  // end-group error wins over the illegal tag. The length 2^63 is nine 80 bytes and 01, which sets
  // bit 63 and so is negative as a signed number; it is told apart from a length that merely runs
  // past the input. In "key past its entry" the entry has 3 bytes, 0a 05 61, and its key claims 5:
  // the bytes exist in the input, but the entry's end is the limit that counts.
  testing::ExpectFailures({
      {"end group first", UnmarshalError<ProxyConfig>, "04", "proto: ProxyConfig: wiretype end group for non-group"},
      {"field 1, wire type 4", UnmarshalError<ProxyConfig>, "0c",
       "proto: ProxyConfig: wiretype end group for non-group"},
      {"field 0", UnmarshalError<ProxyConfig>, "02", "proto: ProxyConfig: illegal tag 0 (wire type 2)"},
      {"text as varint", UnmarshalError<ProxyConfig>, "08 00", "proto: wrong wireType = 0 for field HttpProxy"},
      {"flag as bytes", UnmarshalError<ProxyConfig>, "2a 00",
       "proto: wrong wireType = 2 for field AllowInsecureBootstrap"},
      {"eleven-byte key", UnmarshalError<ProxyConfig>, eleven, "proto: integer overflow"},
      {"undeclared wire type 6", UnmarshalError<ProxyConfig>, "46", "proto: illegal wireType 6"},
      {"length 2^63", UnmarshalError<ProxyConfig>, "0a 80 80 80 80 80 80 80 80 80 01",
       "proto: negative length found during unmarshaling"},
      {"length past the input", UnmarshalError<ProxyConfig>, "0a 02 61", "unexpected EOF"},
      {"key cut", UnmarshalError<ProxyConfig>, "80", "unexpected EOF"},
      {"placement as varint", UnmarshalError<EdgeMeta>, "60 00",
       "proto: wrong wireType = 0 for field SystemComponentsPlacement"},
      {"meta end group", UnmarshalError<EdgeMeta>, "04", "proto: EdgeMeta: wiretype end group for non-group"},
      {"template ref field 0", UnmarshalError<ClusterTemplateRef>, "00",
       "proto: ClusterTemplateRef: illegal tag 0 (wire type 0)"},
      {"taints as varint", UnmarshalError<NodeData>, "e0 02 00", "proto: wrong wireType = 0 for field Taints"},
      {"node id cut inside", UnmarshalError<NodeData>, "a2 01 02 08 80", "unexpected EOF"},
      {"node id past input", UnmarshalError<NodeData>, "a2 01 03 08 01", "unexpected EOF"},
      {"base ratio as bytes", UnmarshalError<EdgeData>, "e2 01 00", "proto: wrong wireType = 2 for field BaseRatio"},
      {"base ratio 7 bytes", UnmarshalError<EdgeData>, "e1 01 00 00 00 00 00 00 00", "unexpected EOF"},
      {"nodes as varint", UnmarshalError<EdgeData>, "b8 01 00", "proto: wrong wireType = 0 for field CapacityNorm"},
      {"health as bytes", UnmarshalError<EdgeData>, "e2 02 00", "proto: wrong wireType = 2 for field Health"},
      {"provision k8s as varint", UnmarshalError<EdgeData>, "f0 03 00",
       "proto: wrong wireType = 0 for field ProvisionK8S"},
      {"edge field 0", UnmarshalError<EdgeData>, "02", "proto: EdgeData: illegal tag 0 (wire type 2)"},
      {"edge end group", UnmarshalError<EdgeData>, "0c", "proto: EdgeData: wiretype end group for non-group"},
      {"trash as bytes", UnmarshalError<EdgeCredentialsData>, "32 00", "proto: wrong wireType = 2 for field Trash"},
      {"id as varint", UnmarshalError<EdgeCredentialsData>, "98 02 01", "proto: wrong wireType = 0 for field Id"},
      {"token as varint", UnmarshalError<EdgeCredentialsData>, "90 02 00",
       "proto: wrong wireType = 0 for field KubeadmToken"},
      {"minion cert time as varint", UnmarshalError<EdgeCredentialsData>, "d8 02 00",
       "proto: wrong wireType = 0 for field SaltMinionCertCreatedAt"},
      {"node credentials field 0", UnmarshalError<NodeCredentialsData>, "02",
       "proto: NodeCredentialsData: illegal tag 0 (wire type 2)"},
      {"yaml as varint", UnmarshalError<OperatorBootstrapData>, "30 00",
       "proto: wrong wireType = 0 for field YamlContent"},
      {"bootstrap trash as bytes", UnmarshalError<OperatorBootstrapData>, "2a 00",
       "proto: wrong wireType = 2 for field Trash"},
      {"attempt as bytes", UnmarshalError<EdgeSaltProvisionLogData>, "6a 00",
       "proto: wrong wireType = 2 for field Attempt"},
      {"request id as varint", UnmarshalError<NodeAddLogData>, "58 00",
       "proto: wrong wireType = 0 for field SaltProvisionReqId"},
      {"errors as varint", UnmarshalError<AwsCFStackError>, "10 00", "proto: wrong wireType = 0 for field Errors"},
      {"detail end group", UnmarshalError<AwsCFStackError>, "12 01 04",
       "proto: ErrorDetail: wiretype end group for non-group"},
      {"health detail field 0", UnmarshalError<CloudErrors>, "1a 03 12 01 00",
       "proto: ErrorDetail: illegal tag 0 (wire type 0)"},
      {"group as varint", UnmarshalError<CloudErrors>, "08 00",
       "proto: wrong wireType = 0 for field AwsCloudFormationErrors"},
      {"CA certs as varint", UnmarshalError<Clustercerts>, "08 00", "proto: wrong wireType = 0 for field CACerts"},
      {"certs end group", UnmarshalError<Nodeleafcerts>, "12 01 04",
       "proto: Certs: wiretype end group for non-group"},
      {"security level left out", UnmarshalError<EditAksControlPlane>, "0a 02 08 01",
       "proto: wrong wireType = 0 for field UpdateWorkloadIdentity"},
      {"upgrade profile end group", UnmarshalError<UpdateAKSUpgradeProfile>, "04",
       "proto: UpdateAKSUpgradeProfile: wiretype end group for non-group"},
      {"create identity as bytes", UnmarshalError<WorkloadIdentityConfig>, "0a 00",
       "proto: wrong wireType = 2 for field CreateIdentity"},
      {"tags as varint", UnmarshalError<AzureIdentityMetadata>, "30 00", "proto: wrong wireType = 0 for field Tags"},
      {"fault inside the metadata", UnmarshalError<WorkloadIdentityConfig>, "12 01 02",
       "proto: AzureIdentityMetadata: illegal tag 0 (wire type 2)"},
      {"credential as varint", UnmarshalError<WorkloadIdentityConfig>, "30 00",
       "proto: wrong wireType = 0 for field FederatedIdentityCredential"},
      {"guid as varint", UnmarshalError<AzureIdentityRoleAssignmentProperties>, "10 00",
       "proto: wrong wireType = 0 for field RoleAssignmentGuid"},
      {"latitude as varint", UnmarshalError<EdgeTrafficInfo>, "08 00", "proto: wrong wireType = 0 for field Latitude"},
      {"percentage as bytes", UnmarshalError<OnDemandPercentageAboveBaseCapacityWrapper>, "0a 00",
       "proto: wrong wireType = 2 for field OnDemandPercentageAboveBaseCapacity"},
      {"pools field 0", UnmarshalError<SpotInstancePoolsWrapper>, "00",
       "proto: SpotInstancePoolsWrapper: illegal tag 0 (wire type 0)"},
      {"selector as varint", UnmarshalError<SystemComponentsPlacement>, "10 01",
       "proto: wrong wireType = 0 for field NodeSelector"},
      {"toleration cut", UnmarshalError<SystemComponentsPlacement>, "0a 01", "unexpected EOF"},
      {"override end group", UnmarshalError<DaemonSetOverride>, "04",
       "proto: DaemonSetOverride: wiretype end group for non-group"},
      {"switch as bytes", UnmarshalError<DaemonSetOverride>, "0a 00",
       "proto: wrong wireType = 2 for field NodeSelectionEnabled"},
      {"bool field 0", UnmarshalError<BoolValue>, "00", "proto: BoolValue: illegal tag 0 (wire type 0)"},
      {"bool as bytes", UnmarshalError<BoolValue>, "0a 00", "proto: wrong wireType = 2 for field Value"},
      // A map entry's key that runs past its entry, although the input goes on.
      {"key past its entry", UnmarshalError<EdgeData>, "92 05 03 0a 05 61 61 61 61 61", "unexpected EOF"},
      {"entry field past its entry", UnmarshalError<EdgeData>, "92 05 02 1a 05 61 61 61 61 61", "unexpected EOF"},
      {"entry varint of eleven bytes", UnmarshalError<EdgeData>, "92 05 0c 18 " + eleven,
       "proto: integer overflow"},
  });
}

// Each schema file's decoders fail with its own overflow and negative-length values; a nested
// record of another file returns that file's values unchanged.
TEST(EdgeBinary, EachFileHasItsOwnErrorValues) {
  // The identity of a schema file is the address of its table, which every record of that file
  // shares. One record per file is enough to get at it.
  const auto* edge = EdgeData::kTable.file();
  const auto* placement = SystemComponentsPlacement::kTable.file();
  const auto* util = BoolValue::kTable.file();
  // If the two tables were the same object, the cross-checks in the loop below would prove
  // nothing, so the test stops here.
  ASSERT_NE(edge, placement);
  // One failing decoding and where its error has to come from. The decoding runs while the table
  // is built, and the row keeps only its result; the temporary record is gone by the time the loop
  // looks at it.
  struct Row {
    const char* what;
    utils::Result<void> got;
    const record::FileTable* file;  // whose values; null: the shared ones
    // Picks between the two values a file has: true for a varint that is too long, false for a
    // negative length.
    bool overflow;
  };
  const std::string eleven = "ff ff ff ff ff ff ff ff ff ff 01";
  // The varint 2^63: nine bytes without payload move the final 1 to bit 63, the sign bit. Used as
  // a length it is negative, while as a varint it is well formed, so it can't trigger the overflow
  // value by accident.
  const std::string negative = "80 80 80 80 80 80 80 80 80 01";
  // The lengths in front of nested input have to be exact, or the row would fail with "unexpected
  // EOF" instead. For the group detail: the long varint is 11 bytes (0b), its key and length add
  // 2, so the group is 13 (0d). The map entry and the node's id have one key byte before the
  // varint, 12 (0c). The taint is one key byte and the ten-byte length, 11 (0b).
  Row rows[] = {
      {"edge key", EdgeData{}.Unmarshal(Unhex(eleven)), edge, true},
      {"edge length", EdgeData{}.Unmarshal(Unhex("0a " + negative)), edge, false},
      {"edge undeclared field", EdgeData{}.Unmarshal(Unhex("98 0a " + eleven)), edge, true},
      {"edge map entry", EdgeData{}.Unmarshal(Unhex("92 05 0c 18 " + eleven)), edge, true},
      {"detail of a group", CloudErrors{}.Unmarshal(Unhex("0a 0d 12 0b " + eleven)), edge, true},
      {"placement inside edge", EdgeData{}.Unmarshal(Unhex("e2 04 0b " + eleven)), placement, true},
      {"placement alone", SystemComponentsPlacement{}.Unmarshal(Unhex("0a " + negative)), placement, false},
      {"bool value", BoolValue{}.Unmarshal(Unhex("08 " + eleven)), util, true},
      // The common records and the Kubernetes ones keep the engine's shared values.
      {"id inside a node", NodeData{}.Unmarshal(Unhex("a2 01 0c 08 " + eleven)), nullptr, true},
      {"taint inside a node", NodeData{}.Unmarshal(Unhex("e2 02 0b 0a " + negative)), nullptr, false},
  };
  // The trace names the row in each failure message, as the checks below read the same for all
  // rows.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The error may only be read from a failed result, hence ASSERT: a decoding that succeeded
    // ends the test here.
    ASSERT_FALSE(r.got.has_value());
    // A null file selects the engine's shared values, so rows for the common and Kubernetes
    // records need no branch of their own.
    const auto& want = r.overflow ? record::FileIntOverflow(r.file) : record::FileNegativeLength(r.file);
    // Is asks for this very error value; the comparison of texts after it shows in addition that
    // no enclosing record put words of its own around the message on the way out.
    EXPECT_TRUE(r.got.error().Is(want)) << r.got.error().Text();
    EXPECT_EQ(r.got.error().Text(), want.Text());
    // The error must not count as another file's value either. For rows with a null file nothing
    // is skipped, so all three files are ruled out.
    for (const auto* other : {edge, placement, util}) {
      if (other == r.file) continue;
      EXPECT_FALSE(r.got.error().Is(record::FileIntOverflow(other)));
      EXPECT_FALSE(r.got.error().Is(record::FileNegativeLength(other)));
    }
    // The shared values match exactly when the row expects them: a file's own error does not pass
    // as the shared one, and a caller testing only for the shared values would miss it.
    EXPECT_EQ(r.got.error().Is(record::ErrIntOverflow()) || r.got.error().Is(record::ErrNegativeLength()),
              r.file == nullptr);
  }
  // The values are made once: asking again gives the same ones.
  EXPECT_EQ(&record::FileIntOverflow(edge), &record::FileIntOverflow(edge));
  // Compares addresses, not texts: for a null file the function hands out the shared object
  // itself.
  EXPECT_EQ(&record::FileIntOverflow(nullptr), &record::ErrIntOverflow());
}

// Decoding never clears the record first: texts and numbers replace, flags follow the last
// occurrence, lists grow, nested records merge, map entries replace by key.
TEST(EdgeBinary, DecodingMergesIntoWhatTheRecordHolds) {
  // One record goes through two decodings; the second setting is there to show that input which
  // doesn't mention a field leaves it alone.
  ProxyConfig proxy;
  proxy.allowInsecureBootstrap = true;
  proxy.httpProxy = "kept";
  // 28 is field 5 as a varint. A writer leaves a false flag out, but a zero that does stand in the
  // input counts and switches the flag off.
  ASSERT_TRUE(proxy.Unmarshal(Unhex("28 00")));
  EXPECT_FALSE(proxy.allowInsecureBootstrap);
  // A flag is true for any varint other than zero, not just for 1.
  ASSERT_TRUE(proxy.Unmarshal(Unhex("28 02")));
  EXPECT_TRUE(proxy.allowInsecureBootstrap);
  EXPECT_EQ(proxy.httpProxy, "kept");

  // Field 9 twice: one proxy configuration with all three settings.
  auto meta = DecodedHex<EdgeMeta>("4a 05 0a 01 68 30 01 4a 03 1a 01 6e");
  // The first occurrence has 5 bytes, httpProxy "h" and enabled; the second has 3, only noProxy
  // "n". If the second made a new proxy configuration, the first two settings would be lost.
  ASSERT_TRUE(meta.proxyConfig);
  EXPECT_EQ(meta.proxyConfig->httpProxy, "h");
  EXPECT_TRUE(meta.proxyConfig->enabled);
  EXPECT_EQ(meta.proxyConfig->noProxy, "n");
  // Length 0 still creates the nested record. The check on the rewritten bytes below makes sure
  // that reading and writing agree on presence.
  auto empty_proxy = DecodedHex<EdgeMeta>("4a 00");
  EXPECT_TRUE(empty_proxy.proxyConfig);
  EXPECT_EQ(MarshalHex(empty_proxy), "4a 00");

  // Nested times and ids: the later occurrence sets what it carries, the rest stays.
  auto node = DecodedHex<NodeData>("1a 02 08 01 1a 02 10 02 32 02 08 07 32 03 12 01 68");
  // Field 3 comes first with seconds 1, then with nanos 2; field 6 first with id 7, then with
  // hash_id "h". The assertion also guards the dereferences that follow.
  ASSERT_TRUE(node.created_at && node.organization_id);
  EXPECT_EQ(node.created_at->seconds, 1);
  EXPECT_EQ(node.created_at->nanos, 2);
  EXPECT_EQ(node.organization_id->id, 7);
  EXPECT_EQ(node.organization_id->hash_id, "h");
  // num_cores keeps the low 32 bits; health too, named or not.
  EXPECT_EQ(DecodedHex<NodeData>("68 85 80 80 80 10").num_cores, 5);
  // The ten-byte form has 64 one bits; the low 32 of them are -1 again, so dropping the upper half
  // loses nothing for numbers a writer sign-extended.
  EXPECT_EQ(DecodedHex<NodeData>(std::string("68 ") + kMinusOne).num_cores, -1);
  // The varint is 2 + 2^32: the last byte, 10, is 16 shifted left by 28. The low 32 bits leave 2,
  // EDGE_UNHEALTHY.
  EXPECT_EQ(DecodedHex<EdgeData>("e0 02 82 80 80 80 10").health, Health::EDGE_UNHEALTHY);
  // 7 has no name in the enumeration. It is kept as a number rather than refused or reset, so
  // values from a newer schema survive a read and a write.
  EXPECT_EQ(static_cast<int>(DecodedHex<EdgeData>("e0 02 07").health), 7);
  // Ten bytes with a last byte of 0x7f are read, the bits past the 64th dropped.
  EXPECT_EQ(DecodedHex<NodeData>("78 ff ff ff ff ff ff ff ff ff 7f").total_memory, -1);
  // A wrapper's later occurrence replaces the number.
  EXPECT_EQ(DecodedHex<OnDemandBaseCapacityWrapper>("08 05 08 07").on_demand_base_capacity, 7);

  // Lists: each occurrence appends; the same bytes twice double the list.
  EdgeData edge;
  // Two nodes, the first empty and the second with an empty name written out (0a 00), then the tag
  // "x".
  ASSERT_TRUE(edge.Unmarshal(Unhex("ba 01 00 ba 01 02 0a 00 da 01 01 78")));
  // Only a tag this time: the nodes stay at two while the tags grow. A caller that wants a fresh
  // result has to start from an empty record.
  ASSERT_TRUE(edge.Unmarshal(Unhex("da 01 01 78")));
  EXPECT_EQ(edge.capacity_norm.size(), 2u);
  EXPECT_EQ(edge.tags, (std::vector<std::string>{"x", "x"}));

  // Map entries: a missing key or value is empty, a later equal key replaces, an entry of
  // length 0 is the empty key with the empty value, a key tagged as a varint is read as text.
  auto maps = DecodedHex<EdgeData>(
      "92 05 03 12 01 62 "  // value only
      "92 05 03 0a 01 61 "  // key only
      "92 05 06 0a 01 6b 12 01 31 92 05 06 0a 01 6b 12 01 32 "  // k twice
      "da 03 05 08 01 7a 12 00 "  // storage_class_map: key field tagged wire type 0
      "b2 04 00");                 // cluster_cidr_map: empty entry
  // The entry with only a value lands under the empty key, the one with only a key gets an empty
  // value, and the second k wins with "2".
  EXPECT_EQ(maps.settings, (std::map<std::string, std::string>{{"", "b"}, {"a", ""}, {"k", "2"}}));
  // In 08 01 7a the key's tag says varint, yet 01 is taken as a length and 7a as the letter z.
  // Inside an entry the key goes by its field number alone, unlike a record's fields, where such a
  // tag is an error.
  EXPECT_EQ(maps.storage_class_map, (std::map<std::string, std::string>{{"z", ""}}));
  // An entry without any bytes still adds an element to the map.
  EXPECT_EQ(maps.cluster_cidr_map, (std::map<std::string, std::string>{{"", ""}}));

  // Groups merge: a component replaces, details append.
  auto cloud = DecodedHex<CloudErrors>("0a 07 0a 01 63 12 02 0a 00 0a 04 12 02 12 00");
  // The first group has 7 bytes, component "c" and one detail; the second has 4, just another
  // detail.
  ASSERT_TRUE(cloud.AwsCloudFormationErrors);
  // The second group doesn't mention the component, so the first one's text stays.
  EXPECT_EQ(cloud.AwsCloudFormationErrors->component, "c");
  EXPECT_EQ(cloud.AwsCloudFormationErrors->errors.size(), 2u);

  // An edit's second security profile carries an empty identity record and changes nothing.
  auto edit = DecodedHex<EditAksControlPlane>("0a 04 0a 02 08 01 0a 02 0a 00");
  // The second profile is 0a 00 inside 0a 02: a present identity record with no switch in it.
  // Absent means "no change" when merging, so an edit can't be turned off by sending an empty
  // record after it.
  EXPECT_TRUE(edit.update_security_profile->update_workload_identity->enabled);
  // Any varint but zero reads as true and is written back as 1, so rewritten bytes can differ from
  // the input without a change in meaning.
  EXPECT_EQ(MarshalHex(DecodedHex<UpdateAksWorkloadIdentity>("08 05")), "08 01");

  // Certificates: a node entry before a CA certificate; writing puts the CA first.
  EXPECT_EQ(MarshalHex(DecodedHex<Clustercerts>("12 00 0a 00")), "0a 00 12 00");
  // Identities: two role assignments in input order, an empty service account.
  auto identity = DecodedHex<WorkloadIdentityConfig>("22 03 0a 01 61 22 03 0a 01 62 2a 00 12 02 1a 00 12 02 22 00");
  // Asserted before the index into the second assignment. Both metadata occurrences carry only an
  // empty nested record, fields 3 and 4.
  ASSERT_EQ(identity.roleAssignments.size(), 2u);
  EXPECT_EQ(identity.roleAssignments[1].name, "b");
  EXPECT_EQ(identity.serviceAccounts.size(), 1u);
  ASSERT_TRUE(identity.metadata);
  // Placement: the override's tolerations append after those already there.
  auto placement = DecodedHex<SystemComponentsPlacement>("1a 02 12 00 1a 04 08 01 12 00 12 03 0a 01 61");
  // The first override brings one empty toleration, the second the switch and another one: the
  // list adds up while the switch is simply set.
  EXPECT_EQ(placement.daemonSetOverride->tolerations.size(), 2u);
  EXPECT_TRUE(placement.daemonSetOverride->nodeSelectionEnabled);
  // The selector entry 0a 01 61 has no value field and is held with an empty text.
  EXPECT_EQ(placement.nodeSelector, (std::map<std::string, std::string>{{"a", ""}}));
  // The wrapper's flag follows the same rule as every flag above: 2 is true.
  EXPECT_TRUE(DecodedHex<BoolValue>("08 02").value);
}

// What a failing decoding leaves: every field before the failure, and the element or nested
// record made for the failing field, decoded as far as it got.
TEST(EdgeBinary, WhatAFailureLeaves) {
  // The third detail is 0a 01 61 04: its status "a" is read, then the end-group key fails. The
  // element was appended before its content was decoded, hence three errors and not two.
  AwsCFStackError group;
  EXPECT_FALSE(group.Unmarshal(Unhex("0a 01 63 12 02 0a 00 12 02 12 00 12 04 0a 01 61 04")));
  EXPECT_EQ(group.component, "c");
  // A hard stop, because the next line indexes the third element.
  ASSERT_EQ(group.errors.size(), 3u);
  EXPECT_EQ(group.errors[2].status, "a");

  // The failure sits two levels down: the second leaf has 3 bytes, 0a 05 61-style content whose
  // certificate claims 5. Both the node entry and the unfinished leaf remain in their lists.
  Clustercerts certs;
  EXPECT_FALSE(certs.Unmarshal(Unhex("12 0a 12 03 0a 01 61 12 03 0a 05 62")));
  ASSERT_EQ(certs.Nodecerts.size(), 1u);
  ASSERT_EQ(certs.Nodecerts[0].LeafCerts.size(), 2u);
  EXPECT_EQ(certs.Nodecerts[0].LeafCerts[0].Certificate, "a");

  // The second assignment reads its role definition "b" and then meets a text of length 9 with
  // nothing behind it. What was read before that point is kept.
  WorkloadIdentityConfig identity;
  EXPECT_FALSE(identity.Unmarshal(Unhex("22 03 0a 01 61 22 05 12 01 62 1a 09")));
  ASSERT_EQ(identity.roleAssignments.size(), 2u);
  EXPECT_EQ(identity.roleAssignments[1].roleDefinitionId, "b");

  // The taint's key claims 5 bytes in an entry of 2, so the list holds a taint with nothing in it.
  // After a failure the size of a list is no sign that its last element is complete.
  NodeData node;
  EXPECT_FALSE(node.Unmarshal(Unhex("0a 01 6e e2 02 02 0a 05")));
  EXPECT_EQ(node.name, "n");
  EXPECT_EQ(node.taints.size(), 1u);

  // Maps differ from lists here: an entry is put in only once it has been read to its end. The
  // second entry breaks inside its key, so no half-read key shows up next to k.
  EdgeData edge;
  EXPECT_FALSE(edge.Unmarshal(Unhex("92 05 06 0a 01 6b 12 01 31 92 05 03 0a 05 61")));
  EXPECT_EQ(edge.settings, (std::map<std::string, std::string>{{"k", "1"}}));
}

// Fields a record does not declare are skipped and gone when it is written again: every wire
// type, groups of any nesting (walked without recursion), an end-group key inside a group of
// any field number.
TEST(EdgeBinary, UndeclaredFieldsAreSkipped) {
  // One input per row. The want column holds either the rewritten bytes or the error text, so
  // skipping and failing are checked by the same comparison.
  struct Row {
    const char* what;
    // The records have different types; std::function hides the type, so one table can hold them
    // all.
    std::function<std::string(std::string_view)> round;
    std::string hex;
    std::string want;
  };
  // Takes an empty record and returns a function that decodes into its own copy, then reports the
  // bytes written from it.
  auto round = [](auto rec) {
    // The lambda must be mutable because decoding changes the captured record. That copy also
    // lives on between calls, so each row makes its own and calls it once.
    return [rec](std::string_view hex) mutable {
      auto got = rec.Unmarshal(Unhex(hex));
      return got ? MarshalHex(rec) : got.error().Text();
    };
  };
  // Most rows put a known field after the undeclared one: it can only be read correctly if the
  // skip ended at the right byte. In "nested groups" 43, 4b and 53 open groups 8, 9 and 10, and
  // 54, 4c and 44 close them; in "group ended by another number" 0c, the end key of field 1,
  // closes group 8, so only the depth is counted. The two rows with 32 01 78 show that the same
  // bytes are dropped by one detail record and kept by the other.
  const Row rows[] = {
      {"template ref field 4", round(ClusterTemplateRef{}), "22 01 41 0a 01 61", "0a 01 61"},
      {"meta field 13", round(EdgeMeta{}), "6a 00 0a 01 61", "0a 01 61"},
      {"node field 19", round(NodeData{}), "98 01 07 0a 01 61", "0a 01 61"},
      {"edge field 83", round(EdgeData{}), "9a 05 00 0a 01 61", "0a 01 61"},
      {"credentials field 44", round(EdgeCredentialsData{}), "e0 02 05 0a 01 61", "0a 01 61"},
      {"node credentials field 14", round(NodeCredentialsData{}), "70 05 0a 01 61", "0a 01 61"},
      {"bootstrap field 2, varint", round(OperatorBootstrapData{}), "10 05 0a 01 61", "0a 01 61"},
      {"bootstrap field 2, bytes", round(OperatorBootstrapData{}), "12 01 78 0a 01 61", "0a 01 61"},
      {"salt log field 15", round(EdgeSaltProvisionLogData{}), "78 01 68 01", "68 01"},
      {"node add log field 12", round(NodeAddLogData{}), "60 01 48 01", "48 01"},
      {"health detail field 6", round(AwsHealthIssueError_ErrorDetail{}), "32 01 78", ""},
      {"asg detail field 6 is endTime", round(AwsAsgError_ErrorDetail{}), "32 01 78", "32 01 78"},
      {"certs field 4", round(Certs{}), "22 00 0a 01 61", "0a 01 61"},
      {"edit field 4", round(EditAksControlPlane{}), "22 00", ""},
      {"identity switch field 2", round(UpdateAksWorkloadIdentity{}), "10 01 08 01", "08 01"},
      {"identity config field 3", round(WorkloadIdentityConfig{}), "1a 01 41 08 01", "08 01"},
      {"wrapper field 2", round(SpotInstancePoolsWrapper{}), "10 01 08 01", "08 01"},
      {"placement field 4", round(SystemComponentsPlacement{}), "20 01", ""},
      {"fixed 32 and 64", round(ProxyConfig{}), "45 00 00 00 00 41 00 00 00 00 00 00 00 00 30 01", "30 01"},
      {"group", round(ProxyConfig{}), "43 08 01 12 01 78 44 0a 01 61", "0a 01 61"},
      {"group ended by another number", round(ProxyConfig{}), "43 08 01 0c 0a 01 61", "0a 01 61"},
      {"nested groups", round(ProxyConfig{}), "43 4b 53 08 01 54 4c 44 0a 01 61", "0a 01 61"},
      {"group without its end", round(ProxyConfig{}), "43 08 01", "unexpected EOF"},
      {"group with a field past the input", round(ProxyConfig{}), "43 12 05 61", "unexpected EOF"},
      {"fixed 64 past the input", round(ProxyConfig{}), "41 00 00", "unexpected EOF"},
      {"wire type 7", round(ProxyConfig{}), "47", "proto: illegal wireType 7"},
      {"top-level end group is no skip", round(ProxyConfig{}), "44", "proto: ProxyConfig: wiretype end group for non-group"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.round(r.hex), r.want) << r.what;

  // Hostile nesting: a group started in every byte, then closed; no recursion, no stack.
  constexpr size_t kDepth = 200000;
  // 43 is the start-group key of field 8, which ProxyConfig does not declare, so each byte goes
  // one level deeper.
  std::string deep(kDepth, '\x43');
  // The counts must match exactly: one 44 too few leaves a group open to the end of the input, one
  // too many is an end group at the top level, which is an error.
  deep.append(kDepth, '\x44');
  // A declared field behind the last end key shows that decoding resumes right after the 400000
  // group bytes.
  deep += Unhex("0a 01 61");
  ProxyConfig p;
  ASSERT_TRUE(p.Unmarshal(deep));
  EXPECT_EQ(p.httpProxy, "a");
  // The same depth without any end key: the walk has to reach the end of the input and report it,
  // not succeed with groups still open.
  std::string open(kDepth, '\x43');
  EXPECT_EQ(ProxyConfig{}.Unmarshal(open).error().Text(), "unexpected EOF");
}

}  // namespace edge_binary_test
}  // namespace tkctl::edge
