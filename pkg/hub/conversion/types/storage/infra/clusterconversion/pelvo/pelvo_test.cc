// The Pelvo configuration both ways: the round trip, the role table, the dedicated control-plane
// switches, networking and upgrade records made in the target, pass phrases left behind, the
// inputs unchanged, and absent arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/pelvo/pelvo.h"

namespace tkctl::hub::storage::infra::clusterconversion::pelvo {
namespace {

using Strings = std::vector<std::string>;

hubpb::PelvoNode HubNode(Strings roles) {
  hubpb::PelvoNode n;
  n.hostname = "node-1";
  n.operatingSystem = "Ubuntu22.04";
  n.arch = "amd64";
  n.interface = "eth0";
  n.privateIP = "10.0.0.5";
  n.roles = std::move(roles);
  n.labels = {{"zone", "a"}};
  n.kubeletExtraArgs = {{"max-pods", "110"}};
  auto& t = n.taints.emplace_back();
  t.key = "gpu";
  t.value = "true";
  t.effect = "NoSchedule";
  auto& ssh = n.ssh.emplace();
  ssh.privateKeyPath = "/keys/n1";
  ssh.username = "ops";
  ssh.port = "2222";
  ssh.ipAddress = "192.168.1.5";
  // Set so that the tests have a pass phrase to lose; an empty one would let a conversion that
  // copies it go unnoticed.
  ssh.passphrase = "node secret";
  return n;
}

// Holds only values that come back unchanged from a round trip, pass phrases aside. The
// conversions make a CNI and upgrade params when the source has none, so both are present here;
// leaving either out would break the final comparison in HubToStoredToHub.
hubpb::PelvoV3ConfigObject HubConfig() {
  hubpb::PelvoV3ConfigObject c;
  c.location = "sjc";
  c.autoApproveNodes = true;
  // The current switch, not dedicatedMastersEnabled: the way back sets only this one, so the other
  // would not survive the round trip.
  c.dedicatedControlPlane = true;
  c.kubernetesVersion = "v1.29.4";
  c.highAvailability = true;
  auto& up = c.kubernetesUpgrade.emplace();
  up.strategy = "sequential";
  up.params.emplace().workerConcurrency = "50%";
  auto& net = c.network.emplace();
  net.cni.emplace() = {"Calico", "3.26.1"};
  net.podSubnet = "10.244.0.0/16";
  net.serviceSubnet = "10.96.0.0/12";
  net.ipv6.emplace() = {"fd00::/56", "fd01::/108"};
  // Roles are in the hub's own spelling for the same reason: "master" would return as
  // "ControlPlane" and "gpu" would not return at all.
  c.nodes = {HubNode({"ControlPlane", "Worker"}), HubNode({"Storage"})};
  c.nodes[1].hostname = "node-2";
  auto& ssh = c.ssh.emplace();
  ssh.privateKeyPath = "/keys/all";
  ssh.username = "root";
  ssh.port = "22";
  ssh.passphrase = "cluster secret";
  c.installerTtl = 365;
  c.kubeletExtraArgs = {{"v", "2"}};
  c.platformVersion = "v1.0.0";
  return c;
}

// The hub record with what a round trip does not carry taken out: the pass phrases.
hubpb::PelvoV3ConfigObject Carried(hubpb::PelvoV3ConfigObject c) {
  // Dereferences the SSH records without a check, so the cluster and each node must have one, as
  // HubConfig ensures. The argument is taken by value, leaving the caller's record with its pass
  // phrases.
  c.ssh.get()->passphrase.clear();
  for (auto& n : c.nodes) n.ssh.get()->passphrase.clear();
  return c;
}

TEST(Pelvo, HubToStoredToHub) {
  const hubpb::PelvoV3ConfigObject in = HubConfig();
  v1::PelvoConfigObject stored;
  ASSERT_TRUE(ConvertFromHubPelvoConfigObject(&in, &stored));
  // Compared with a newly built record, so no copy has to be taken before the call.
  EXPECT_EQ(in, HubConfig()) << "the hub input is left as it was";
  EXPECT_TRUE(stored.dedicatedMastersEnabled);
  EXPECT_EQ(stored.kubernetesUpgrade->Strategy, "sequential");
  EXPECT_EQ(stored.kubernetesUpgrade->params->workerConcurrency, "50%");
  EXPECT_EQ(stored.network->ipv6->serviceSubnet, "fd01::/108");
  ASSERT_EQ(stored.nodes.size(), 2u);
  EXPECT_EQ(stored.nodes[0].privateip, "10.0.0.5");
  // The control-plane role is renamed for the stored family while the worker keeps its name and
  // position.
  EXPECT_EQ(stored.nodes[0].roles, (Strings{"Master", "Worker"}));
  EXPECT_EQ(stored.nodes[0].ssh->ipAddress, "192.168.1.5");
  EXPECT_EQ(stored.nodes[0].taints, in.nodes[0].taints);
  EXPECT_EQ(stored.ssh->passphrase, "");
  EXPECT_EQ(stored.nodes[0].ssh->passphrase, "");
  EXPECT_FALSE(stored.proxy) << "the proxy is the cluster convertor's";

  // Taken after the checks above and before the way back, to show that the second conversion
  // leaves its source alone.
  const v1::PelvoConfigObject before = stored;
  hubpb::PelvoV3ConfigObject back;
  ASSERT_TRUE(ConvertToHubPelvoConfigObject(&stored, &back));
  EXPECT_EQ(stored, before) << "the stored input is left as it was";
  // Whole-record equality covers the fields not checked by name above, such as labels,
  // installerTtl and the kubelet arguments; a new field that one direction forgets fails here once
  // HubConfig sets it.
  EXPECT_EQ(back, Carried(in));
}

// The round trip cannot show this, because its stored record has already lost the pass phrases by
// the time it is converted back. Here they are put straight into the stored side.
TEST(Pelvo, StoredPassPhrasesStayBehindToo) {
  v1::PelvoConfigObject stored;
  stored.ssh.emplace().passphrase = "s1";
  stored.ssh.get()->username = "root";
  stored.nodes.emplace_back().ssh.emplace().passphrase = "s2";
  hubpb::PelvoV3ConfigObject hub;
  ASSERT_TRUE(ConvertToHubPelvoConfigObject(&stored, &hub));
  // The user name arriving shows that the SSH record itself crosses and only the pass phrase is
  // held back.
  EXPECT_EQ(hub.ssh->username, "root");
  EXPECT_EQ(hub.ssh->passphrase, "");
  ASSERT_EQ(hub.nodes.size(), 1u);
  // The node's SSH record is still made although a pass phrase was all it had; asserted first
  // because the next line dereferences it.
  ASSERT_TRUE(hub.nodes[0].ssh);
  EXPECT_EQ(hub.nodes[0].ssh->passphrase, "");
}

// Each case gives the hub roles, the stored roles expected from them, and the hub roles expected
// from those. The rows cover an unknown role dropped from the middle, three spellings of one role
// kept as three entries since nothing removes duplicates, names matched by exact case only, and
// order preserved.
TEST(Pelvo, RolesByTheTable) {
  struct Case {
    Strings hub;
    Strings stored;
    Strings back;
  } cases[] = {
      {{"controlplane", "worker", "gpu", "Storage"}, {"Master", "Worker", "Storage"}, {"ControlPlane", "Worker", "Storage"}},
      {{"master", "Master", "ControlPlane"}, {"Master", "Master", "Master"}, {"ControlPlane", "ControlPlane", "ControlPlane"}},
      {{"MASTER", "WORKER", "Control-Plane", ""}, {}, {}},
      {{"storage", "Worker", "worker"}, {"Storage", "Worker", "Worker"}, {"Storage", "Worker", "Worker"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.hub));
    hubpb::PelvoNode hub;
    hub.roles = c.hub;
    v1::PELVONode stored;
    ASSERT_TRUE(ConvertFromHubPELVONode(&hub, &stored));
    EXPECT_EQ(stored.roles, c.stored);
    hubpb::PelvoNode back;
    // Converts the stored result, not the original, so a role dropped on the way in cannot
    // reappear: "gpu" in the first case is missing from both expected lists.
    ASSERT_TRUE(ConvertToHubPELVONode(&stored, &back));
    EXPECT_EQ(back.roles, c.back);
  }
  // Stored roles go by the same table: a stored "MASTER" is dropped, "controlplane" accepted.
  v1::PELVONode stored;
  stored.roles = {"MASTER", "controlplane", "Storage"};
  hubpb::PelvoNode hub;
  ASSERT_TRUE(ConvertToHubPELVONode(&stored, &hub));
  EXPECT_EQ(hub.roles, (Strings{"ControlPlane", "Storage"}));
}

// Reads as the two hub switches, then the stored flag before and after. The last row starts with
// the flag on and both switches off, which tells "left alone" apart from "set to false".
TEST(Pelvo, DedicatedControlPlaneSwitches) {
  struct Case {
    bool masters, control_plane, stored_before, stored_after;
  } cases[] = {
      {true, false, false, true}, {false, true, false, true}, {true, true, false, true},
      {false, false, false, false}, {false, false, true, true},  // neither leaves the stored flag as it is
  };
  for (const auto& c : cases) {
    hubpb::PelvoV3ConfigObject hub;
    hub.dedicatedMastersEnabled = c.masters;
    hub.dedicatedControlPlane = c.control_plane;
    v1::PelvoConfigObject stored;
    stored.dedicatedMastersEnabled = c.stored_before;
    ASSERT_TRUE(ConvertFromHubPelvoConfigObject(&hub, &stored));
    EXPECT_EQ(stored.dedicatedMastersEnabled, c.stored_after);
    hubpb::PelvoV3ConfigObject back;
    ASSERT_TRUE(ConvertToHubPelvoConfigObject(&stored, &back));
    // The target is new, so its switch can only have come from the stored flag.
    EXPECT_EQ(back.dedicatedControlPlane, c.stored_after);
    EXPECT_FALSE(back.dedicatedMastersEnabled) << "the deprecated switch is not written";
  }
  // A hub switch already on stays on when the stored flag is off.
  hubpb::PelvoV3ConfigObject hub;
  hub.dedicatedControlPlane = true;
  const v1::PelvoConfigObject off;
  // The conversion assigns true or nothing, so a target that is already on is not turned off; to
  // see the flag itself, convert into a new record.
  ASSERT_TRUE(ConvertToHubPelvoConfigObject(&off, &hub));
  EXPECT_TRUE(hub.dedicatedControlPlane);
}

// Follows sparse input through both directions to pin down which nested records are made
// regardless and which are left alone.
TEST(Pelvo, RecordsMadeInTheTarget) {
  // No network, an upgrade without params, no ssh.
  hubpb::PelvoV3ConfigObject hub;
  hub.kubernetesUpgrade.emplace().strategy = "concurrent";
  v1::PelvoConfigObject stored;
  // Put in beforehand to show that a missing hub SSH record does not wipe an existing stored one,
  // whereas the network is replaced even when the source has none.
  stored.ssh.emplace().username = "kept";
  ASSERT_TRUE(ConvertFromHubPelvoConfigObject(&hub, &stored));
  ASSERT_TRUE(stored.network) << "always made";
  // The outer record is made before the networking step, which then returns at once on its absent
  // source, so not even a CNI is inside.
  EXPECT_EQ(*stored.network, v1::PELVOClusterNetworking()) << "and left empty without a hub network";
  ASSERT_TRUE(stored.kubernetesUpgrade->params);
  EXPECT_EQ(*stored.kubernetesUpgrade->params, v1::KubernetesUpgradeParams());
  EXPECT_TRUE(stored.nodes.empty());
  EXPECT_EQ(stored.ssh->username, "kept") << "no hub ssh leaves the stored one";

  hubpb::PelvoV3ConfigObject back;
  ASSERT_TRUE(ConvertToHubPelvoConfigObject(&stored, &back));
  ASSERT_TRUE(back.network);
  // Here the stored network exists, though empty, so the networking step does run and adds the
  // CNI. Compare the last check of this test, where there is no stored network and so no CNI.
  ASSERT_TRUE(back.network->cni) << "a stored network gives a hub cni, empty";
  EXPECT_EQ(*back.network->cni, hubpb::Cni());
  // Only the CNI is made without a source; the other nested record stays absent.
  EXPECT_FALSE(back.network->ipv6);
  EXPECT_EQ(back.kubernetesUpgrade->strategy, "concurrent");
  ASSERT_TRUE(back.kubernetesUpgrade->params);

  // A stored record without network still gives a hub network, the cni in it made.
  hubpb::PelvoV3ConfigObject none;
  const v1::PelvoConfigObject empty;
  ASSERT_TRUE(ConvertToHubPelvoConfigObject(&empty, &none));
  ASSERT_TRUE(none.network);
  // The counterpart of the CNI check above: the source pointer is null this time, so the step that
  // would add the CNI is skipped.
  EXPECT_FALSE(none.network->cni) << "the networking step does nothing without a stored network";
}

// An absent argument counts as success, so the return value alone proves little; the comparisons
// with default records show that the targets stayed untouched.
TEST(Pelvo, AbsentArgumentsDoNothing) {
  const hubpb::PelvoV3ConfigObject hub = HubConfig();
  v1::PelvoConfigObject stored;
  EXPECT_TRUE(ConvertFromHubPelvoConfigObject(nullptr, &stored));
  EXPECT_TRUE(ConvertFromHubPelvoConfigObject(&hub, nullptr));
  EXPECT_TRUE(ConvertToHubPelvoConfigObject(nullptr, nullptr));
  // Also shows that the check comes before any record is made: past it, the conversion would have
  // created a network even for an empty source.
  EXPECT_EQ(stored, v1::PelvoConfigObject());
  hubpb::PelvoClusterNetworking net;
  EXPECT_TRUE(ConvertToHubPELVOClusterNetworking(nullptr, &net));
  EXPECT_TRUE(ConvertFromHubPELVOClusterNetworking(&net, nullptr));
  // The same record was the target of one call and the source of the other, so one comparison
  // covers both.
  EXPECT_EQ(net, hubpb::PelvoClusterNetworking());
  hubpb::PelvoNode node;
  EXPECT_TRUE(ConvertToHubPELVONode(nullptr, &node));
  EXPECT_TRUE(ConvertFromHubPELVONode(&node, nullptr));
  EXPECT_EQ(node, hubpb::PelvoNode());
}

}  // namespace
}  // namespace tkctl::hub::storage::infra::clusterconversion::pelvo
