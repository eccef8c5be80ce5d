// The kit and the contract every registered storage convertor keeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/hub/cost/cost.h"
#include "pkg/hub/conversion/types/hub/fake/fake.h"
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/apps/apps.h"
#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/billing/billing.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/cost/cost.h"
#include "pkg/hub/conversion/types/storage/dashboard/dashboard.h"
#include "pkg/hub/conversion/types/storage/fake/fake.h"
#include "pkg/hub/conversion/types/storage/infra/infra.h"
#include "pkg/hub/conversion/types/storage/paas/paas.h"
#include "pkg/hub/conversion/types/storage/system/paasinventory.h"
#include "proto/types/common/common.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage {
namespace {

namespace config = ::tkctl::types::config;

// How a convertor answers a hub object of another kind: "invalid Hub Type expected %T, got %T",
// "invalid Type: expected %T got %T", or not at all (it converts nothing).
enum class KindError { kHubType, kExpectedType, kNoop };
// The schemes a row is registered in (unless `only` names the one).
enum SchemeBits { kInAll = 1, kInProject = 2, kInSystem = 4 };

// One registered convertor: its wrapper type, a wrapper holding its records and one holding
// none, the hub display type and the Init text of an empty wrapper; the scheme that registers
// it when that is the only one; its kind error and the schemes that register it otherwise.
struct Row {
  const TypeInfo* wrapper;
  std::function<std::shared_ptr<void>()> full;
  std::function<std::shared_ptr<void>()> empty;
  std::string hub_display;
  std::string nil_text;
  const Scheme& (*only)() = nullptr;
  KindError kind_error = KindError::kHubType;
  int schemes = kInAll | kInProject;
};

template <class W>
std::shared_ptr<void> Empty() {
  return std::make_shared<W>();
}

// A row of a convertor with the expected-type kind error.
template <class W>
Row Typed(std::string hub_display, std::string nil_text, int schemes = kInAll | kInProject);
// A row of a convertor that converts nothing.
template <class W>
Row Noop(std::string hub_display, int schemes = kInAll | kInProject | kInSystem) {
  return {&W::StaticType(), Empty<W>, Empty<W>, std::move(hub_display), "", nullptr, KindError::kNoop, schemes};
}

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

template <class W>
Row Typed(std::string hub_display, std::string nil_text, int schemes) {
  return {&W::StaticType(), Filled<W>, Empty<W>, std::move(hub_display), std::move(nil_text),
          nullptr,          KindError::kExpectedType, schemes};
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
      Typed<paas::StorageWorkspace>("*paaspb.Workspace", "storage workspace object is nil"),
      Typed<paas::StorageWorkspaceComputeInstance>("*paaspb.WorkspaceComputeInstance",
                                                   "storage workspace compute instance object is nil"),
      Typed<paas::StorageComputeInstance>("*paaspb.ComputeInstance", "storage compute instance object is nil"),
      Typed<paas::StorageService>("*paaspb.Service", "storage service object is nil"),
      Typed<paas::StorageWorkspaceService>("*paaspb.WorkspaceService", "storage workspace service object is nil"),
      Typed<paas::StorageWarmpool>("*paaspb.Warmpool", "storage warm pool object is nil"),
      Typed<paas::StorageComputeProfile>("*paaspb.ComputeProfile", "storage compute profile object is nil"),
      Typed<paas::StorageServiceProfile>("*paaspb.ServiceProfile", "storage Service profile object is nil"),
      Typed<paas::StorageWorkspaceCollaborator>("*paaspb.WorkspaceCollaborator",
                                                "storage workspace collaborator object is nil"),
      Typed<paas::StorageWorkspaceAddCollaborators>("*paaspb.WorkspaceAddCollaborators",
                                                    "storage workspace add collaborators object is nil"),
      Typed<paas::StorageWorkspaceDeleteCollaborators>("*paaspb.WorkspaceDeleteCollaborators",
                                                       "storage workspace delete collaborators object is nil"),
      Noop<paas::StoragePaasUtility>("*paaspb.PaasUtility", kInAll | kInProject),
      Noop<dashboard::StorageStat>("*dashboardpb.Stat"),
      Noop<dashboard::StorageAggregate>("*dashboardpb.Aggregate"),
      Noop<dashboard::StorageEnvironmentSummary>("*dashboardpb.EnvironmentSummary"),
      Noop<dashboard::StorageEnvironmentResourceSummary>("*dashboardpb.EnvironmentResourceSummary"),
      Noop<dashboard::StorageSummary>("*dashboardpb.Summary"),
      Noop<dashboard::StorageActiveuserSummary>("*dashboardpb.ActiveuserSummary"),
      Noop<dashboard::StorageEnvTemplate>("*dashboardpb.EnvTemplate"),
      Noop<billing::StorageMetric>("*billingpb.Metric"),
      Typed<system::StoragePaasInventory>("*systempb.PaasInventory", "storage inventory object is nil",
                                          kInAll | kInSystem),
  };
  return rows;
}

// A convertor that converts nothing accepts any value and leaves any hub object as it was.
void CheckNoop(Convertor& conv, Hub& hub) {
  static const TypeInfo kGateway{"StorageGateway", "infra", nullptr};
  EXPECT_TRUE(conv.Init(NilType(), nullptr));
  int other = 0;
  EXPECT_TRUE(conv.Init(kGateway, &other));
  hub.GetMetadata()->name = "kept";
  const std::string before = *hub.WriteJson();
  EXPECT_TRUE(conv.ConvertTo(hub));
  EXPECT_TRUE(conv.ConvertFrom(hub));
  hub::infra::Gateway gateway;
  EXPECT_TRUE(conv.ConvertTo(gateway));
  EXPECT_EQ(*hub.WriteJson(), before);
}

TEST(StorageContract, EveryRegisteredConvertorChecksItsTypes) {
  const std::pair<const Scheme*, int> schemes[] = {{&types::AllScheme(), kInAll},
                                                   {&types::ProjectScheme(), kInProject},
                                                   {&types::SystemScheme(), kInSystem},
                                                   {&types::FakeScheme(), 0}};
  for (const auto& [scheme, bit] : schemes) {
    for (const Row& row : Rows()) {
      // Each row on the schemes that register it, and those only.
      bool registers = row.only ? scheme == &row.only() : (row.schemes & bit) != 0;
      EXPECT_EQ(scheme->IsSpokeRegistered(*row.wrapper), registers) << row.wrapper->DisplayName();
      if (!registers) continue;
      SCOPED_TRACE(row.wrapper->DisplayName());
      auto conv = scheme->NewConvertorForSpoke(*row.wrapper);
      ASSERT_TRUE(conv) << conv.error().Text();
      auto hub = scheme->NewForSpoke(*row.wrapper);
      ASSERT_TRUE(hub);
      EXPECT_EQ((*hub)->Type().DisplayName(), row.hub_display);
      ASSERT_NE((*hub)->GetMetadata(), nullptr);
      if (row.kind_error == KindError::kNoop) {
        CheckNoop(**conv, **hub);
        continue;
      }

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
      const std::string want = row.kind_error == KindError::kHubType
                                   ? "invalid Hub Type expected " + row.hub_display + ", got *infrapb.Gateway"
                                   : "invalid Type: expected " + row.hub_display + " got *infrapb.Gateway";
      auto wrong = (*conv)->ConvertTo(other);
      ASSERT_FALSE(wrong);
      EXPECT_EQ(wrong.error().Text(), want);
      wrong = (*conv)->ConvertFrom(other);
      ASSERT_FALSE(wrong);
      EXPECT_EQ(wrong.error().Text(), want);
      if (row.kind_error == KindError::kExpectedType) {
        EXPECT_TRUE(wrong.error().Is(ErrInvalidType()));
      }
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
  };
  for (const auto& p : packages) {
    SCOPED_TRACE(p.name);
    Scheme s;
    ASSERT_TRUE(p.hub(s));
    ASSERT_TRUE(p.storage(s));
    for (const Row& row : Rows()) {
      // The workload template registers its stored record ("config") with the apps kinds.
      bool apps_record = row.wrapper->package == "config" && std::string_view(p.name) == "apps";
      EXPECT_EQ(s.IsSpokeRegistered(*row.wrapper), row.wrapper->package == p.name || apps_record)
          << row.wrapper->DisplayName();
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

TEST(StorageKit, FieldRulesNormalisedTimesReservedKeysAndWords) {
  struct TimeCase {
    int64_t seconds;
    int32_t nanos;
    int64_t want_seconds;
    int32_t want_nanos;
  } times[] = {
      {10, 1'500'000'000, 11, 500'000'000}, {10, -1, 9, 999'999'999}, {10, 999'999'999, 10, 999'999'999},
      {0, -2'000'000'000, -2, 0},          {5, 0, 5, 0},
  };
  for (const auto& c : times) {
    record::Timestamp t;
    t.seconds = c.seconds;
    t.nanos = c.nanos;
    auto n = Normalised(t);
    EXPECT_EQ(n.seconds, c.want_seconds) << c.seconds << " " << c.nanos;
    EXPECT_EQ(n.nanos, c.want_nanos) << c.seconds << " " << c.nanos;
  }

  const std::map<std::string, std::string> in = {
      {"corvane/lineage", "l"}, {"corvane/owner", "o"}, {"corvaneX", "x"}, {"team", "a"}, {"my.corvane/k", "k"}};
  EXPECT_EQ(WithoutReservedKeys(in), (std::map<std::string, std::string>{
                                         {"corvane/lineage", "l"}, {"team", "a"}, {"my.corvane/k", "k"}}));
  EXPECT_EQ(in.size(), 5u);

  static constexpr Word kWords[] = {{1, "HostClusters"}, {3, "Baremetal"}};
  EXPECT_EQ(WordOf(kWords, 3, "None"), "Baremetal");
  EXPECT_EQ(WordOf(kWords, 2, "None"), "None");
  EXPECT_EQ(NumberOf(kWords, "hostclusters", 0), 1);
  EXPECT_EQ(NumberOf(kWords, "hostclusters", 0, /*fold_case=*/false), 0);
  EXPECT_EQ(NumberOf(kWords, "HostClusters", 0, false), 1);
  EXPECT_EQ(NumberOf(kWords, "", 7), 7);

  record::Ptr<record::Timestamp> absent, present = record::Timestamp{1, 2'000'000'001};
  EXPECT_FALSE(WhenPresent(absent, Normalised));
  auto got = WhenPresent(present, Normalised);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->seconds, 3);
  EXPECT_EQ(got->nanos, 1);
}

}  // namespace
}  // namespace tkctl::hub::storage
