// Gateway: only the name, the gateway type, the project id and the modification time travel;
// the stored record keeps the rest, the input stays unchanged.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"
#include "proto/types/infra/v2/gateway.rec.h"

namespace tkctl::hub::storage::infra {
namespace gateway_test {

using GatewayFixture = ConvertorFixture<StorageGateway, infrapb::Gateway>;

TEST(Gateway, OnlyNameTypeProjectAndTimeTravel) {
  GatewayFixture fx;
  // From does not carry the agent name, share mode or label, so finding them intact below shows
  // that it merges into the existing record, whereas the fleet plan's From puts a new one in its
  // place.
  fx.object.spec.agentName = "agent-1";
  fx.object.spec.shareMode = infrav2::GatewayShareMode::GatewayShareAll;
  fx.object.metadata.labels = {{"l", "1"}};
  infrapb::Gateway in;
  in.metadata.emplace().name = "gw1";
  in.metadata.get()->description = "not carried";
  in.spec.emplace().gatewayType = "vsphere";
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, in));
  EXPECT_EQ(fx.object.metadata.name, "gw1");
  EXPECT_EQ(fx.object.spec.gatewayType, "vsphere");
  EXPECT_EQ(fx.object.spec.agentName, "agent-1");
  EXPECT_EQ(static_cast<int>(fx.object.spec.shareMode), 1);
  EXPECT_EQ(fx.object.metadata.labels.at("l"), "1");
  // A carried description would show up here as an annotation, as it does in the stored fleet
  // plan.
  EXPECT_TRUE(fx.object.metadata.annotations.empty());

  fx.object.metadata.requestMeta.projectID = 3;
  fx.object.metadata.createdAt = record::Time::Unix(40, 0);
  const infrav2::Gateway stored = fx.object;
  auto out = fx.FreshHub();
  auto& h = dynamic_cast<infrapb::Gateway&>(*out);
  h.metadata.get()->modifiedAt.emplace().seconds = 99;  // replaced, whatever it held
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.object, stored);
  EXPECT_EQ(h.metadata->name, "gw1");
  EXPECT_EQ(h.spec->gatewayType, "vsphere");
  EXPECT_EQ(h.metadata->projectID, ProjectIDText(3));
  // The stored modifiedAt was left unset, so ModifiedTime falls back to the creation time, 40. To
  // assigns the result outright; keeping the later time, as the v2 cluster conversion does, would
  // leave 99 here.
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 40);
  EXPECT_TRUE(h.metadata->description.empty());
  // The stored record does hold a label, so an empty map shows that To leaves it behind.
  EXPECT_TRUE(h.metadata->labels.empty());
}

}  // namespace gateway_test
}  // namespace tkctl::hub::storage::infra
