// The kit and the contract every registered storage convertor keeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/hub/cost/cost.h"
#include "pkg/hub/conversion/types/hub/fake/fake.h"
#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/apps/apps.h"
#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/cost/cost.h"
#include "pkg/hub/conversion/types/storage/fake/fake.h"
#include "pkg/hub/conversion/types/storage/gitops/gitops.h"
#include "pkg/hub/conversion/types/storage/infra/infra.h"
#include "pkg/hub/conversion/types/storage/settings/alert_config.h"
#include "proto/types/common/common.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage {
namespace {

namespace config = ::tkctl::types::config;

// One registered convertor: its wrapper type, a wrapper holding its records and one holding
// none, the hub display type and the Init text of an empty wrapper; the scheme that registers
// it when that is neither the all-kinds nor the project one.
struct Row {
  const TypeInfo* wrapper;
  std::function<std::shared_ptr<void>()> full;
  std::function<std::shared_ptr<void>()> empty;
  std::string hub_display;
  std::string nil_text;
  const Scheme& (*only)() = nullptr;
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

// A spoke that Init refuses only as a null pointer.
std::shared_ptr<void> Null() { return nullptr; }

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
      {&infra::StorageBlueprint::StaticType(), [] { return Filled<infra::StorageBlueprint>(); },
       [] { return std::make_shared<infra::StorageBlueprint>(); }, "*infrapb.Blueprint", "storage blueprint object is nil"},
      {&StorageSpoke<config::WorkloadTemplate>::Type(),
       [] { return std::shared_ptr<void>(std::make_shared<config::WorkloadTemplate>()); }, &Null, "*appspb.WorkloadTemplate",
       "storage workload template is nil"},
      {&apps::StorageOverride::StaticType(), [] { return Filled<apps::StorageOverride>(); },
       [] { return std::make_shared<apps::StorageOverride>(); }, "*appspb.Override", "storage object is nil"},
      {&apps::StorageCatalog::StaticType(), [] { return Filled<apps::StorageCatalog>(); },
       [] { return std::make_shared<apps::StorageCatalog>(); }, "*appspb.Catalog", "storage object is nil"},
      {&fake::FakeSpoke::StaticType(), [] { return std::shared_ptr<void>(std::make_shared<fake::FakeSpoke>()); }, &Null,
       "*fake.FakeHub", "storage fake spoke is nil", &types::FakeScheme},
      {&cost::StorageProfile::StaticType(), [] { return Filled<cost::StorageProfile>(); }, &Null, "*costpb.CostProfile",
       "storage cost profile is nil"},
      {&settings::StorageAlertConfig::StaticType(), [] { return Filled<settings::StorageAlertConfig>(); },
       [] { return std::make_shared<settings::StorageAlertConfig>(); }, "*settingspb.AlertConfiguration",
       "storage object is nil"},
      {&gitops::StoragePipeline::StaticType(), [] { return Filled<gitops::StoragePipeline>(); },
       [] { return std::make_shared<gitops::StoragePipeline>(); }, "*gitopspb.Pipeline", "storage pipeline is nil"},
      {&StorageSpoke<gitops::infraprovisioner::InfraProvisioner>::Type(),
       [] { return std::shared_ptr<void>(std::make_shared<gitops::infraprovisioner::InfraProvisioner>()); }, &Null,
       "*gitopspb.InfraProvisioner", "storage infra provisioner is nil"},
      {&gitops::StorageAgent::StaticType(), [] { return Filled<gitops::StorageAgent>(); },
       [] { return std::make_shared<gitops::StorageAgent>(); }, "*gitopspb.Agent", "storage agent object is nil"},
      {&gitops::StorageAgentPool::StaticType(), [] { return Filled<gitops::StorageAgentPool>(); },
       [] { return std::make_shared<gitops::StorageAgentPool>(); }, "*gitopspb.AgentPool", "storage agent object is nil"},
      {&gitops::StorageSecretGroup::StaticType(), [] { return Filled<gitops::StorageSecretGroup>(); },
       [] { return std::make_shared<gitops::StorageSecretGroup>(); }, "*gitopspb.SecretGroup",
       "storage secret group object is nil"},
  };
  return rows;
}

TEST(StorageContract, EveryRegisteredConvertorChecksItsTypes) {
  for (const Scheme* scheme : {&types::AllScheme(), &types::ProjectScheme(), &types::FakeScheme()}) {
    for (const Row& row : Rows()) {
      // Each row on the schemes that register it, and those only.
      bool registers = row.only ? scheme == &row.only() : scheme != &types::FakeScheme();
      EXPECT_EQ(scheme->IsSpokeRegistered(*row.wrapper), registers) << row.wrapper->DisplayName();
      if (!registers) continue;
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
    EXPECT_EQ(s.IsSpokeRegistered(*row.wrapper), row.wrapper->package == "infra") << row.wrapper->DisplayName();
  }
  EXPECT_FALSE(types::SystemScheme().IsSpokeRegistered(*Rows()[0].wrapper));
  EXPECT_FALSE(types::FakeScheme().IsSpokeRegistered(*Rows()[0].wrapper));
}

TEST(StorageContract, EachPackageRegistersOnAFreshSchemeAfterItsHubKinds) {
  struct Package {
    const char* name;
    utils::Result<void> (*hub)(Scheme&);
    utils::Result<void> (*storage)(Scheme&);
  } packages[] = {
      {"apps", &hub::apps::AddToScheme, &apps::AddToScheme},
      {"cost", &hub::cost::AddToScheme, &cost::AddToScheme},
      {"fake", &hub::fake::AddToScheme, &fake::AddToScheme},
      {"gitops", &hub::gitops::AddToScheme, &gitops::AddToScheme},
  };
  for (const auto& p : packages) {
    SCOPED_TRACE(p.name);
    Scheme s;
    ASSERT_TRUE(p.hub(s));
    ASSERT_TRUE(p.storage(s));
    for (const Row& row : Rows()) {
      // A stored record registered itself carries its own package: the workload template
      // ("config") registers with the apps kinds, the provisioner ("infraprovisioner") with GitOps.
      std::string_view owner = row.wrapper->package;
      if (owner == "config") owner = "apps";
      if (owner == "infraprovisioner") owner = "gitops";
      EXPECT_EQ(s.IsSpokeRegistered(*row.wrapper), owner == p.name) << row.wrapper->DisplayName();
    }
  }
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

}  // namespace
}  // namespace tkctl::hub::storage
