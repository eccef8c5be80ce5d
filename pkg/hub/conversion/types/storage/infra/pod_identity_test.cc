// EKSPodIdentity: the round trip minus what is not carried (labels, annotations, description,
// id, the hub project id), inputs unchanged, and the modification time rule.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"
#include "proto/types/infra/v1/types.rec.h"

namespace tkctl::hub::storage::infra {
namespace pod_identity_test {

using PodFixture = ConvertorFixture<StoragePodIdentity, infrapb::EKSPodIdentity>;

TEST(PodIdentity, RoundTripAndModificationTime) {
  PodFixture fx;
  infrapb::EKSPodIdentity in;
  auto& md = in.metadata.emplace();
  md.name = "s3-reader";
  md.project = "p1";
  md.projectID = ProjectIDText(7);
  auto& spec = in.spec.emplace();
  spec.namespace_ = "apps";
  spec.serviceAccountName = "reader";
  spec.roleARN = "arn:aws:iam::1:role/r";
  spec.roleName = "r";
  spec.permissionPolicyARNs = {"arn:a", "arn:b"};
  spec.permissionBoundaryARN = "arn:boundary";
  spec.permissionPolicy = R"({"Version":"2012-10-17"})";
  spec.createServiceAccount = true;
  spec.tags = {{"team", "a"}};
  spec.wellKnownPolicies = {{"autoScaler", true}};
  spec.clusterName = "eks-1";
  fx.object.metadata.labels = {{"kept", "yes"}};
  auto got = RoundTrip(fx, in, [&] {
    EXPECT_EQ(fx.object.metadata.name, "s3-reader");
    EXPECT_EQ(fx.object.projectName, "p1");
    EXPECT_EQ(fx.object.namespace_, "apps");
    EXPECT_EQ(fx.object.metadata.labels.at("kept"), "yes");  // labels are not carried
    EXPECT_EQ(fx.object.metadata.requestMeta.projectID, 0);   // nor the hub project id
    fx.object.metadata.requestMeta.projectID = 7;
    fx.object.metadata.modifiedAt = record::Time::Unix(500, 0);
  });
  EXPECT_EQ(got.metadata->modifiedAt->seconds, 500);
  got.metadata.get()->modifiedAt.reset();
  EXPECT_EQ(got, in) << got.String() << "\n" << in.String();

  // A later hub time is kept, an earlier one raised.
  auto& hmd = *fx.rec().metadata.get();
  hmd.modifiedAt.emplace().seconds = 900;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, 900);
  hmd.modifiedAt.emplace().seconds = 100;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, 500);
}

}  // namespace pod_identity_test
}  // namespace tkctl::hub::storage::infra
