// Driver, workflow handler and config context convertors: round trips through the scheme, the
// stored status and its zero time, one stored record behind two wrapper types, absent parts.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/eaas/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"

namespace tkctl::hub::storage::eaas {
namespace driver_test {

using testing::Fixture;

constexpr std::string_view kHub = R"({"metadata":{"name":"d","labels":{"corvane/owner":"x","k":"v"}},
  "spec":{"config":{"type":"http","http":{"endpoint":"https://e","caCert":"c"},"timeoutSeconds":5},
    "sharing":{"enabled":true,"projects":[{"name":"p","id":"i"}]},"secret":{"name":"s"},
    "inputs":[{"name":"ctx","data":{"envs":[{"key":"K"}]}}],"outputs":{"o":1},"iconURL":"i","readme":"r"},
  "status":{"reason":"ignored"}})";

template <class W, class Rec>
void RoundTrip() {
  Fixture<W, Rec> fx;
  auto read = fx.hub->ReadJson(kHub, {});
  ASSERT_TRUE(read) << read.error().Text();
  const Rec in = fx.rec();
  fx.object.status.emplace().reason = "engine";
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& s = fx.object;
  EXPECT_EQ(s.spec->config->type, cv1::DriverType::DRIVER_TYPE_HTTP);
  EXPECT_EQ(s.spec->config->http->ca_cert, "c");
  EXPECT_EQ(s.spec->inputs.at(0).data->envs.at(0).key, "K");
  EXPECT_EQ(s.status->reason, "engine");  // the hub status is not read
  EXPECT_FALSE(s.metadata->labels.contains("corvane/owner"));

  Rec got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  Rec want = in;
  want.metadata.get()->labels.erase("corvane/owner");
  want.spec.get()->secret.reset();
  want.spec.get()->sharing.get()->projects[0].id.clear();
  want.status.get()->reason = "engine";
  want.status.get()->lastUpdateTime.emplace();  // an absent stored time reads as the epoch
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

TEST(EaasDriverConvertors, RoundTripBothKinds) {
  RoundTrip<StorageDriver, eaaspb::Driver>();
  RoundTrip<StorageWorkflowHandler, eaaspb::WorkflowHandler>();
}

TEST(EaasDriverConvertors, StatusTimesAbsentSpecAndWrapperTypes) {
  Fixture<StorageDriver, eaaspb::Driver> fx;
  fx.object.metadata.emplace().name = "d";
  auto& st = fx.object.status.emplace();
  st.lastEventID = "e";
  st.version = 3;
  st.lastUpdateTime.emplace().seconds = -62135596800;  // the zero instant: no hub time
  fx.rec().spec.emplace().secret.emplace().name = "old";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().status->lastUpdateTime);
  EXPECT_EQ(fx.rec().status->version, 3u);
  // An absent stored spec gives an empty hub spec.
  ASSERT_TRUE(fx.rec().spec);
  EXPECT_EQ(*fx.rec().spec, eaaspb::DriverSpec());
  st.lastUpdateTime.get()->seconds = 10;
  st.lastUpdateTime.get()->nanos = 1'000'000'001;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().status->lastUpdateTime->seconds, 11);
  EXPECT_EQ(fx.rec().status->lastUpdateTime->nanos, 1);
  fx.object.status.reset();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().status);

  // Both wrappers hold the same stored record, but each convertor takes only its own.
  auto wh = types::ProjectScheme().NewConvertorForSpoke(StorageWorkflowHandler::StaticType());
  ASSERT_TRUE(wh);
  StorageDriver driver{&fx.object};
  auto r = (*wh)->Init(StorageDriver::StaticType(), &driver);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: expected *eaas.StorageWorkflowHandler got *eaas.StorageDriver");
}

TEST(EaasConfigContextConvertor, RoundTripAndStatus) {
  Fixture<StorageConfigContext, eaaspb::ConfigContext> fx;
  auto read = fx.hub->ReadJson(R"({"metadata":{"name":"c"},"spec":{"envs":[{"key":"K","value":"V"}],
    "files":[{"name":"a","mountPath":"/x"}],"variables":[{"name":"v","valueType":"json"}],"secret":{"name":"s"}},
    "status":{"conditionStatus":4,"extra":{"files":[{"name":"a","mountPath":"/x","options":{"required":true}}]}}})",
                               {});
  ASSERT_TRUE(read) << read.error().Text();
  const eaaspb::ConfigContext in = fx.rec();
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  EXPECT_EQ(fx.object.spec->files.at(0).path, "/x");
  EXPECT_EQ(fx.object.spec->files.at(0).name, "a");
  EXPECT_FALSE(fx.object.spec->sharing);
  EXPECT_EQ(static_cast<int32_t>(fx.object.status->conditionStatus), 4);
  const ev1::ConfigContext stored = fx.object;
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.object, stored);
  auto got = dynamic_cast<eaaspb::ConfigContext&>(*out);
  eaaspb::ConfigContext want = in;
  want.spec.get()->secret.reset();
  want.status.get()->extra.get()->files[0].options.reset();  // status files lose their options
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();

  // Without a stored status the hub one is cleared; without a stored spec: an error, nothing
  // written.
  fx.object.status.reset();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_FALSE(dynamic_cast<eaaspb::ConfigContext&>(*out).status);
  fx.object.spec.reset();
  fx.object.metadata.get()->name = "changed";
  auto r = fx.conv->ConvertTo(*out);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec is not set");
  EXPECT_EQ(dynamic_cast<eaaspb::ConfigContext&>(*out).metadata->name, "c");
}

}  // namespace driver_test
}  // namespace tkctl::hub::storage::eaas
