// Agent and AgentPool: round trips, inputs unchanged, the status digest of conditions and health,
// the type table, sharing both ways and the metadata keys kept off the hub.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/gitops/fixture_testing.h"

namespace tkctl::hub::storage::gitops {
namespace agent_test {

using Rec = gitopspb::Agent;
using Fixture = ConvertorFixture<StorageAgent, Rec>;
using PoolRec = gitopspb::AgentPool;
using PoolFixture = ConvertorFixture<StorageAgentPool, PoolRec>;
using commonpb::ConditionStatus;
using config::AgentConditionType;
using CondStatus = ::tkctl::types::common::TovikConditionStatus;

const std::string kOwner = ProjectIDText(10);
const std::string kOther = ProjectIDText(11);

Rec GoodHub() {
  Rec h;
  h.metadata = OwnedMeta("agent1");
  auto& spec = h.spec.emplace();
  spec.type = "Docker";
  spec.cluster.emplace().name = "c1";
  spec.active = true;
  spec.version = "v2";
  spec.sharing = SharedWith({kOther});
  auto& cfg = spec.config.emplace();
  cfg.concurrency = 8;
  cfg.environment.emplace().numWorkers = 5;
  cfg.docker.emplace().limits.emplace().cpu = "500m";
  auto& k8s = cfg.kubernetes.emplace();
  k8s.nodeSelector = {{"pool", "ci"}};
  k8s.limits.emplace().memory = "1Gi";
  k8s.tolerations.emplace_back().key = "dedicated";
  k8s.tolerations.back().effect = "NoSchedule";
  k8s.affinity.emplace();
  return h;
}

TEST(Agent, HubToStoredToHub) {
  Fixture fx;
  const Rec in = GoodHub();
  Rec got = RoundTrip(fx, in, [&] {
    const auto& s = fx.object;
    EXPECT_EQ(s.spec.agentType, config::AgentType::DockerAgent);
    EXPECT_EQ(s.spec.clusterName, "c1");
    EXPECT_FALSE(s.spec.inactive);
    EXPECT_EQ(s.spec.shareMode, config::ShareMode::CUSTOM);
    ASSERT_EQ(s.status.projects.size(), 2u);
    EXPECT_EQ(s.status.projects[1].projectID, kOwner);
    ASSERT_TRUE(s.spec.config && s.spec.config->kubernetes);
    EXPECT_EQ(s.spec.config->kubernetes->tolerations.size(), 1u);
    EXPECT_EQ(s.metadata.annotations.at("corvane/description"), "d");

    fx.object.metadata.requestMeta.projectID = 10;
  });
  // Not carried: the status is condensed from the store.
  ASSERT_TRUE(got.status);
  EXPECT_EQ(*got.status, commonpb::Status());
  got.status.reset();
  EXPECT_FALSE(got.metadata->createdAt);  // an agent's creation time stays unset
  EXPECT_EQ(WithoutModifiedAt(got), in);
}

config::AgentCondition Cond(AgentConditionType type, CondStatus status) {
  config::AgentCondition c;
  c.type = type;
  c.status = status;
  c.lastUpdated = record::Time::Unix(5, 0);
  return c;
}

TEST(Agent, StatusDigest) {
  struct Case {
    const char* name;
    std::vector<config::AgentCondition> conditions;
    std::optional<config::HealthStatus> health;
    const char* type;
    ConditionStatus status;
    const char* reason;
    bool time;
  } cases[] = {
      {"update pending", {Cond(AgentConditionType::AgentUpdate, CondStatus::Pending)}, config::HealthStatus::HEALTHY,
       "AgentUpdate", ConditionStatus::StatusSubmitted, "Agent Draining is in progress", false},
      {"later condition wins",
       {Cond(AgentConditionType::AgentUpdate, CondStatus::Retry), Cond(AgentConditionType::AgentUpdateSync, CondStatus::Pending)},
       std::nullopt, "AgentUpdateSync", ConditionStatus::StatusSubmitted, "Agent Upgrade is in progress", false},
      {"update done, healthy", {Cond(AgentConditionType::AgentUpdate, CondStatus::Success)}, config::HealthStatus::HEALTHY,
       "AgentHealthy", ConditionStatus::StatusOK, "ok now", true},
      {"create pending is no match", {Cond(AgentConditionType::AgentCreate, CondStatus::Pending)},
       config::HealthStatus::UNKNOWN, "AgentUnhealthy", ConditionStatus::StatusSubmitted, "ok now", true},
      {"unhealthy", {}, config::HealthStatus::UNHEALTHY, "AgentUnhealthy", ConditionStatus::StatusSubmitted, "ok now", true},
      {"inactive", {}, config::HealthStatus::INACTIVE, "AgentInactive", ConditionStatus::StatusOK, "ok now", true},
      {"health outside the table", {}, static_cast<config::HealthStatus>(9), "", ConditionStatus::StatusNotSet, "ok now", true},
      {"nothing", {Cond(AgentConditionType::AgentUpdate, CondStatus::Success)}, std::nullopt, "",
       ConditionStatus::StatusNotSet, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object.status.conditions = c.conditions;
    if (c.health) {
      auto& h = fx.object.status.health.emplace();
      h.status = *c.health;
      h.lastUpdated = record::Time::Unix(77, 9);
      h.comment = "ok now";
    }
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    const auto& st = *fx.rec().status;
    ExpectDigest(st, c.type, c.status, c.reason);
    ASSERT_EQ(bool(st.lastUpdated), c.time);
    if (c.time) {
      EXPECT_EQ(st.lastUpdated->seconds, 77);
      EXPECT_EQ(st.lastUpdated->nanos, 9);
    }
    EXPECT_FALSE(st.extra);
  }
  // Artifact files reach the status extra.
  Fixture fx;
  auto& f = fx.object.status.artifactFiles.emplace_back();
  f.name = "agent.yaml";
  f.payload = "kind: X";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  ASSERT_TRUE(fx.rec().status->extra);
  ASSERT_EQ(fx.rec().status->extra->files.size(), 1u);
  EXPECT_EQ(fx.rec().status->extra->files[0].name, "agent.yaml");
  EXPECT_EQ(fx.rec().status->extra->files[0].data, "kind: X");
}

TEST(Agent, TypesClusterAndMetadataKeys) {
  const std::pair<config::AgentType, const char*> types[] = {
      {config::AgentType::ClusterAgent, "Cluster"},
      {config::AgentType::DockerAgent, "Docker"},
      {config::AgentType::ClusterGatewayAgent, ""},
      {config::AgentType::HostAgent, ""},
  };
  for (const auto& [type, text] : types) {
    Fixture fx;
    fx.object.spec.agentType = type;
    fx.object.spec.inactive = true;
    fx.object.metadata.annotations = {{"corvane/pipelineMeta", "x"}, {"corvane/description", "d"}, {"a", "b"}};
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().spec->type, text);
    EXPECT_FALSE(fx.rec().spec->active);
    EXPECT_FALSE(fx.rec().spec->cluster);  // no cluster name
    EXPECT_FALSE(fx.rec().spec->config);
    EXPECT_EQ(fx.rec().metadata->annotations, (std::map<std::string, std::string>{{"a", "b"}}));
    EXPECT_EQ(fx.rec().metadata->description, "d");
    EXPECT_EQ(fx.object.metadata.annotations.size(), 3u);
  }
  // "docker" in lower case leaves the stored type as it was; so does an absent cluster.
  Fixture fx;
  fx.object.spec.agentType = config::AgentType::HostAgent;
  fx.object.spec.clusterName = "kept";
  fx.object.spec.config.emplace().concurrency = 3;
  fx.rec().spec.get()->type = "docker";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.agentType, config::AgentType::HostAgent);
  EXPECT_EQ(fx.object.spec.clusterName, "kept");
  EXPECT_FALSE(fx.object.spec.config);  // no hub config: none stored
  EXPECT_TRUE(fx.object.spec.inactive);
}

TEST(Agent, Sharing) {
  // Disabled with p2: CUSTOM with p2 and the owner; back, p2 only.
  Fixture fx;
  auto& h = fx.rec();
  h.metadata.get()->projectID = kOwner;
  auto& sh = h.spec.get()->sharing.emplace();
  sh.projects.emplace_back().id = kOther;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::CUSTOM);
  ASSERT_EQ(fx.object.status.projects.size(), 2u);
  EXPECT_EQ(fx.object.status.projects[0].projectID, kOther);
  EXPECT_EQ(fx.object.status.projects[1].projectID, kOwner);
  EXPECT_EQ(fx.object.status.projects[1].agentID, "");
  fx.object.metadata.requestMeta.projectID = 10;
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  const auto& back = *dynamic_cast<Rec&>(*out).spec->sharing;
  EXPECT_TRUE(back.enabled);
  ASSERT_EQ(back.projects.size(), 1u);
  EXPECT_EQ(back.projects[0].id, kOther);

  // Without hub sharing the owner's row is still added, after the rows the record holds, the
  // share mode left as it was.
  Fixture bare;
  bare.object.spec.shareMode = config::ShareMode::ALL;
  bare.object.status.projects.emplace_back().projectID = "held";
  bare.rec().metadata.get()->projectID = kOwner;
  ASSERT_TRUE(bare.conv->ConvertFrom(*bare.hub));
  EXPECT_EQ(bare.object.spec.shareMode, config::ShareMode::ALL);
  ASSERT_EQ(bare.object.status.projects.size(), 2u);
  EXPECT_EQ(bare.object.status.projects[0].projectID, "held");
  EXPECT_EQ(bare.object.status.projects[1].projectID, kOwner);

  // "*" shares with all: no row at all.
  Fixture all;
  all.rec().spec.get()->sharing.emplace().projects.emplace_back().name = "*";
  all.rec().spec.get()->sharing.get()->enabled = true;
  ASSERT_TRUE(all.conv->ConvertFrom(*all.hub));
  EXPECT_EQ(all.object.spec.shareMode, config::ShareMode::ALL);
  EXPECT_TRUE(all.object.status.projects.empty());
}

TEST(AgentPool, RoundTripAndTimes) {
  PoolFixture fx;
  PoolRec in;
  in.metadata = OwnedMeta("pool");
  auto& spec = in.spec.emplace();
  spec.agents = {"a1", "a2"};
  spec.sharing = SharedWith({kOther});
  auto& st = in.status.emplace();
  st.healthyAgents = {"a1"};
  st.activeAgents = {"a1", "a2"};
  st.commonStatus.emplace().reason = "not carried";
  PoolRec got = RoundTrip(fx, in, [&] {
    EXPECT_EQ(fx.object.spec.agents, spec.agents);
    EXPECT_EQ(fx.object.status.healthyAgents, st.healthyAgents);
    ASSERT_EQ(fx.object.status.projects.size(), 2u);
    EXPECT_EQ(fx.object.status.projects[1].projectID, kOwner);
    EXPECT_EQ(fx.object.status.projects[1].agentPoolID, "");

    fx.object.metadata.requestMeta.projectID = 10;
    fx.object.metadata.createdAt = record::Time::Unix(300, 1);
    fx.object.metadata.annotations["corvane/pipelineMeta"] = "x";
  });
  EXPECT_EQ(got.metadata->createdAt->seconds, 300);
  EXPECT_EQ(got.metadata->modifiedAt->seconds, 300);
  EXPECT_EQ(got.metadata->annotations.count("corvane/pipelineMeta"), 0u);
  got.metadata.get()->createdAt.reset();
  in.status.get()->commonStatus.reset();  // not carried
  EXPECT_EQ(WithoutModifiedAt(got), in);

  // A hub pool without status empties the stored agent lists.
  PoolFixture none;
  none.object.status.healthyAgents = {"old"};
  none.object.status.activeAgents = {"old"};
  ASSERT_TRUE(none.conv->ConvertFrom(*none.hub));
  EXPECT_TRUE(none.object.status.healthyAgents.empty());
  EXPECT_TRUE(none.object.status.activeAgents.empty());
  ASSERT_EQ(none.object.status.projects.size(), 1u);  // the owner's row
}

}  // namespace agent_test
}  // namespace tkctl::hub::storage::gitops
