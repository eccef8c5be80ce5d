// The kit and the contract every registered storage convertor keeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/eaas/eaas.h"
#include "pkg/hub/conversion/types/storage/infra/infra.h"
#include "proto/common/types/v1/common.rec.h"
#include "proto/common/types/v1/options.rec.h"
#include "proto/types/common/common.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage {
namespace {

namespace config = ::tkctl::types::config;

// One registered convertor: its wrapper type, a wrapper holding its records and one holding
// none, the hub display type and the Init text of an empty wrapper.
struct Row {
  const TypeInfo* wrapper;
  std::function<std::shared_ptr<void>()> full;
  std::function<std::shared_ptr<void>()> empty;
  std::string hub_display;
  std::string nil_text;
};

template <class W>
std::shared_ptr<void> Filled() {
  struct Holder {
    W w;
    std::remove_pointer_t<decltype(W::Object)> object;
  };
  auto h = std::make_shared<Holder>();
  h->w.Object = &h->object;
  return std::shared_ptr<void>(h, &h->w);
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {&infra::StorageNamespace::StaticType(), [] { return Filled<infra::StorageNamespace>(); },
       [] { return std::make_shared<infra::StorageNamespace>(); }, "*infrapb.Namespace",
       "storage namespace object is nil"},
      {&infra::StorageAddonOverride::StaticType(), [] { return Filled<infra::StorageAddonOverride>(); },
       [] { return std::make_shared<infra::StorageAddonOverride>(); }, "*infrapb.AddonOverride", "storage object is nil"},
      {&infra::StorageClusterQuotaOverride::StaticType(), [] { return Filled<infra::StorageClusterQuotaOverride>(); },
       [] { return std::make_shared<infra::StorageClusterQuotaOverride>(); }, "*infrapb.ClusterQuotaOverride",
       "storage object is nil"},
      {&eaas::StorageDriver::StaticType(), [] { return Filled<eaas::StorageDriver>(); },
       [] { return std::make_shared<eaas::StorageDriver>(); }, "*eaaspb.Driver", "storage driver object is nil"},
      {&eaas::StorageWorkflowHandler::StaticType(), [] { return Filled<eaas::StorageWorkflowHandler>(); },
       [] { return std::make_shared<eaas::StorageWorkflowHandler>(); }, "*eaaspb.WorkflowHandler",
       "storage workflowHandler object is nil"},
      {&eaas::StorageConfigContext::StaticType(), [] { return Filled<eaas::StorageConfigContext>(); },
       [] { return std::make_shared<eaas::StorageConfigContext>(); }, "*eaaspb.ConfigContext",
       "storage config context object is nil"},
      {&eaas::StorageResource::StaticType(), [] { return Filled<eaas::StorageResource>(); },
       [] { return std::make_shared<eaas::StorageResource>(); }, "*eaaspb.Resource", "storage resource object is nil"},
      {&eaas::StorageResourceTemplate::StaticType(), [] { return Filled<eaas::StorageResourceTemplate>(); },
       [] { return std::make_shared<eaas::StorageResourceTemplate>(); }, "*eaaspb.ResourceTemplate",
       "storage resource template object is nil"},
      {&eaas::StorageEnvironmentTemplate::StaticType(), [] { return Filled<eaas::StorageEnvironmentTemplate>(); },
       [] { return std::make_shared<eaas::StorageEnvironmentTemplate>(); }, "*eaaspb.EnvironmentTemplate",
       "storage environment template object is nil"},
      {&eaas::StorageEnvironment::StaticType(), [] { return Filled<eaas::StorageEnvironment>(); },
       [] { return std::make_shared<eaas::StorageEnvironment>(); }, "*eaaspb.Environment",
       "storage environment object is nil"},
  };
  return rows;
}

TEST(StorageContract, EveryRegisteredConvertorChecksItsTypes) {
  for (const Scheme* scheme : {&types::AllScheme(), &types::ProjectScheme()}) {
    for (const Row& row : Rows()) {
      SCOPED_TRACE(row.wrapper->DisplayName());
      auto conv = scheme->NewConvertorForSpoke(*row.wrapper);
      ASSERT_TRUE(conv) << conv.error().Text();
      auto hub = scheme->NewForSpoke(*row.wrapper);
      ASSERT_TRUE(hub);
      EXPECT_EQ((*hub)->Type().DisplayName(), row.hub_display);
      ASSERT_NE((*hub)->GetMetadata(), nullptr);

      // Unbound: an error, not a crash.
      EXPECT_FALSE((*conv)->ConvertTo(**hub));
      EXPECT_FALSE((*conv)->ConvertFrom(**hub));

      // No value at all, and a wrapper of another type.
      auto r = (*conv)->Init(NilType(), nullptr);
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), "invalid Type: expected " + row.wrapper->DisplayName() + " got <nil>");
      EXPECT_TRUE(r.error().Is(ErrInvalidType()));
      static const TypeInfo kGateway{"StorageGateway", "infra", nullptr};
      r = (*conv)->Init(kGateway, row.full().get());
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), "invalid Type: expected " + row.wrapper->DisplayName() + " got *infra.StorageGateway");
      EXPECT_TRUE(r.error().Is(ErrInvalidType()));

      // The right type without its records, or as a null pointer.
      auto empty = row.empty();
      r = (*conv)->Init(*row.wrapper, empty.get());
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), "invalid Type: " + row.nil_text);
      EXPECT_TRUE(r.error().Is(ErrInvalidType()));
      r = (*conv)->Init(*row.wrapper, nullptr);
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), "invalid Type: " + row.nil_text);

      // Bound: a hub of another kind is refused with both display types.
      auto full = row.full();
      ASSERT_TRUE((*conv)->Init(*row.wrapper, full.get()));
      hub::infra::Gateway other;
      auto wrong = (*conv)->ConvertTo(other);
      ASSERT_FALSE(wrong);
      EXPECT_EQ(wrong.error().Text(), "invalid Hub Type expected " + row.hub_display + ", got *infrapb.Gateway");
      wrong = (*conv)->ConvertFrom(other);
      ASSERT_FALSE(wrong);
      EXPECT_EQ(wrong.error().Text(), "invalid Hub Type expected " + row.hub_display + ", got *infrapb.Gateway");
    }
  }
}

TEST(StorageContract, FailedInitKeepsTheEarlierBinding) {
  const Row& row = Rows()[0];
  auto conv = types::ProjectScheme().NewConvertorForSpoke(*row.wrapper);
  ASSERT_TRUE(conv);
  auto full = row.full();
  ASSERT_TRUE((*conv)->Init(*row.wrapper, full.get()));
  ASSERT_FALSE((*conv)->Init(NilType(), nullptr));
  auto hub = types::ProjectScheme().NewForSpoke(*row.wrapper);
  ASSERT_TRUE(hub);
  (*hub)->GetMetadata()->name = "kept";
  // Still bound: ConvertFrom reaches the caller's records (and stops at the kind's own check).
  (void)(*conv)->ConvertFrom(**hub);
  auto* w = static_cast<infra::StorageClusterQuotaOverride*>(full.get());
  EXPECT_EQ(w->Object->metadata.name, "kept");
}

TEST(StorageContract, InfraRowsRegisterOnAFreshSchemeAfterTheHubKinds) {
  Scheme s;
  ASSERT_TRUE(hub::infra::AddToScheme(s));
  ASSERT_TRUE(infra::AddToScheme(s));
  for (const Row& row : Rows()) {
    if (row.wrapper->package == "infra") {
      EXPECT_TRUE(s.IsSpokeRegistered(*row.wrapper)) << row.wrapper->DisplayName();
    }
  }
  EXPECT_FALSE(types::SystemScheme().IsSpokeRegistered(*Rows()[0].wrapper));
  EXPECT_FALSE(types::FakeScheme().IsSpokeRegistered(*Rows()[0].wrapper));
}

TEST(StorageKit, TimesIdsAndKeys) {
  EXPECT_EQ(HubTime(record::Time{}).seconds, -62135596800);
  EXPECT_EQ(HubTime(record::Time{}).nanos, 0);
  record::Time created = record::Time::Unix(100, 5);
  EXPECT_EQ(ModifiedTime(std::nullopt, created).seconds, 100);
  EXPECT_EQ(ModifiedTime(record::Time::Unix(200, 7), created).nanos, 7);
  std::string id = ProjectIDText(42);
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(ProjectIDNumber(id), 42);
  EXPECT_EQ(ProjectIDNumber("!!not an id"), 0);
  EXPECT_EQ(ProjectIDText(-1), "");

  const std::map<std::string, std::string> in = {{"corvane/description", "d"}, {"a", "b"}};
  auto out = Without(in, {kDescriptionKey});
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(in.size(), 2u);  // the input is left as it was
  EXPECT_EQ(ValueOf(in, kDescriptionKey), "d");
  EXPECT_EQ(ValueOf(in, "missing"), "");

  EXPECT_EQ(EnumByName(config::ShareMode_table, "custom"), 2);
  EXPECT_EQ(EnumByName(config::ShareMode_table, "nope"), 0);
  EXPECT_EQ(EnumText(config::ShareMode_table, 1), "ALL");
  EXPECT_EQ(EnumText(config::ShareMode_table, 99), "");

  ::tkctl::types::hub::commonpb::Metadata m;
  auto missing = Need(m.createdBy, "metadata.createdBy");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "metadata.createdBy is not set");
}

TEST(StorageKit, CopySameNamedMakesNewNestedRecordsAndLeavesOthers) {
  ::tkctl::types::common::TovikMeta src;
  src.name = "n";
  src.ID = "id1";
  src.labels = {{"k", "v"}};
  src.requestMeta.projectID = 7;
  src.requestMeta.groups = {"g1", "g2"};
  ::tkctl::types::hub::commonpb::TovikMeta dst;
  dst.displayName = "kept";
  dst.labels = {{"old", "x"}};
  CopySameNamed(src, dst);
  EXPECT_EQ(dst.name, "n");
  EXPECT_EQ(dst.ID, "id1");
  EXPECT_EQ(dst.displayName, "");  // same-named: the source's empty text is copied too
  EXPECT_EQ(dst.labels, src.labels);
  ASSERT_TRUE(dst.requestMeta);
  EXPECT_EQ(dst.requestMeta->projectID, 7);
  EXPECT_EQ(dst.requestMeta->groups, src.requestMeta.groups);
  EXPECT_FALSE(dst.createdAt);  // a time and a record are not the same kind: left alone

  // And back: the optional record into the inline one.
  ::tkctl::types::common::TovikMeta back;
  CopySameNamed(dst, back);
  EXPECT_EQ(back.requestMeta.projectID, 7);
  EXPECT_EQ(back.labels, src.labels);
}

TEST(StorageKit, CopySameNamedCarriesDocumentsWhole) {
  ::tkctl::common::types::v1::Extra src;
  auto& doc = src.data.emplace();
  doc.fields["k"] = record::Value::Number(1);
  doc.fields["nested"] = record::Value();
  doc.fields["nested"].get()->struct_value.emplace().fields["x"] = record::Value::Number(2);
  ::tkctl::types::hub::commonpb::Extra dst;
  CopySameNamed(src, dst);
  ASSERT_TRUE(dst.data);
  EXPECT_EQ(*dst.data, *src.data);
}

// The field-table rules of the environment and workspace conversions.
TEST(StorageKit, FieldTableRules) {
  // Reserved-key filter: on a copy.
  const std::map<std::string, std::string> keys = {{"corvane/lineage", "1"}, {"corvane/name", "2"}, {"corvanes", "3"},
                                                   {"a/corvane", "4"}, {"CORVANE/x", "5"}, {"corvane", "6"}};
  EXPECT_EQ(WithoutReservedKeys(keys),
            (std::map<std::string, std::string>{{"corvane/lineage", "1"}, {"a/corvane", "4"}, {"CORVANE/x", "5"}}));
  EXPECT_EQ(keys.size(), 6u);

  // Enumeration by name: the table's own prefix, any letter case, a miss gives 0.
  namespace cv1 = ::tkctl::common::types::v1;
  EXPECT_EQ(EnumFromText(cv1::VersionState_table, "Active"), 2);
  EXPECT_EQ(EnumFromText(cv1::VersionState_table, "disabled"), 3);
  EXPECT_EQ(EnumFromText(cv1::VersionState_table, "VERSION_STATE_ACTIVE"), 0);
  EXPECT_EQ(EnumFromText(cv1::VersionState_table, ""), 0);
  cv1::VersionState state{};
  ByName(cv1::VersionState_table, "DRAFT", state);
  EXPECT_EQ(state, cv1::VersionState::VERSION_STATE_DRAFT);
  std::string text;
  ByName(cv1::VersionState_table, static_cast<cv1::VersionState>(0), text);
  EXPECT_EQ(text, "unspecified");
  ByName(cv1::VersionState_table, static_cast<cv1::VersionState>(7), text);
  EXPECT_EQ(text, "7");

  // New record when present; list by routine.
  record::Ptr<::tkctl::types::hub::commonpb::ProjectMeta> to = ::tkctl::types::hub::commonpb::ProjectMeta{"old", ""};
  const record::Ptr<::tkctl::types::common::TovikNameVersionMeta> none;
  auto fill = [](const auto& i, auto& o) { o.name = i.name; };
  WhenPresent(none, to, fill);
  EXPECT_FALSE(to);
  record::Ptr<::tkctl::types::common::TovikNameVersionMeta> some = ::tkctl::types::common::TovikNameVersionMeta{"n", "v", {}};
  WhenPresent(some, to, fill);
  ASSERT_TRUE(to);
  EXPECT_EQ(to->name, "n");
  std::vector<::tkctl::types::hub::commonpb::ProjectMeta> list = {{"stale", ""}};
  ListInto(std::vector<::tkctl::types::common::TovikNameVersionMeta>{}, list, fill);
  EXPECT_TRUE(list.empty());
  ListInto(std::vector<::tkctl::types::common::TovikNameVersionMeta>{{"a", "", {}}, {"b", "", {}}}, list, fill);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, "b");

  // Time normalised.
  struct Case {
    int64_t s;
    int32_t n;
    int64_t want_s;
    int32_t want_n;
  } cases[] = {{10, 5, 10, 5},          {10, 1'500'000'000, 11, 500'000'000}, {10, -1, 9, 999'999'999},
               {0, -2'000'000'000, -2, 0}, {-5, 999'999'999, -5, 999'999'999}, {7, 2'147'483'647, 9, 147'483'647}};
  for (const auto& c : cases) {
    record::Timestamp in;
    in.seconds = c.s;
    in.nanos = c.n;
    auto out = NormalisedTime<record::Timestamp>(in);
    EXPECT_EQ(out.seconds, c.want_s) << c.s << " " << c.n;
    EXPECT_EQ(out.nanos, c.want_n) << c.s << " " << c.n;
  }
  auto epoch = NormalisedTime<record::Timestamp>(record::Ptr<record::Timestamp>());
  EXPECT_EQ(epoch.seconds, 0);
  EXPECT_EQ(epoch.nanos, 0);
}

}  // namespace
}  // namespace tkctl::hub::storage
