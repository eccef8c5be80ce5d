// The chargeback kinds: metadata rules shared by the four, the enumerations by exact name, the
// group's filters, status and log lines, the policy's appended lists, the report's dates and the
// share.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/system/fixture_testing.h"

namespace tkctl::hub::storage::system {
namespace chargeback_test {

using GroupFixture = WrapperFixture<StorageChargebackGroup, systempb::ChargebackGroup>;
using PolicyFixture = WrapperFixture<StorageChargebackCommonServicesPolicy, systempb::ChargebackCommonServicesPolicy>;
using ReportFixture = WrapperFixture<StorageChargebackGroupReport, systempb::ChargebackGroupReport>;
using ShareFixture = WrapperFixture<StorageChargebackShare, systempb::ChargebackShare>;

// Returning the fixture as a temporary builds it directly in the caller's variable, so the fixture
// type needs neither a copy nor a move here.
GroupFixture Group() { return GroupFixture(StoredType<config::ChargebackGroup>()); }

// The lines a convertor writes to its logger while this lives.
struct LogCapture {
  std::vector<std::string> lines;
  // The sink captures this, so a capture must stay at one address and outlive each conversion that
  // logs through it. The clock is fixed at the Unix epoch, which keeps the lines the same from run
  // to run.
  common::liblog::Logger logger{common::liblog::Config{common::liblog::Level::kInfo},
                                [this](std::string_view l) { lines.emplace_back(l); },
                                [] { return record::Time::Unix(0); }};
  // EXPECT_TRUE and not ASSERT_TRUE: the fatal form returns from the function, which a constructor
  // does not allow.
  explicit LogCapture(Convertor& conv) { EXPECT_TRUE(UseLogger(conv, logger)); }
};

systempb::ChargebackFilter HubFilter(const char* project, const char* cluster) {
  systempb::ChargebackFilter f;
  f.project = project;
  f.cluster = cluster;
  f.namespace_ = "ns";
  f.label = {"team=a"};
  // The stored name comes from project, so this text must turn up nowhere after a conversion; the
  // round trip below relies on it.
  f.projectName = "ignored";
  return f;
}

TEST(Chargeback, MetadataToTheHub) {
  auto fx = Group();
  // A group without a status fails ConvertTo, so even a test of the metadata needs one.
  fx.object.status.emplace();
  auto& md = fx.object.metadata;
  md.name = "g";
  md.ID = "gid";
  md.labels = {{"l", "1"}};
  md.annotations = {{"corvane/description", "D"}, {"a", "2"}};
  md.requestMeta.projectID = 0;
  // Only the creation time is set at first, and the hub's modification time is expected to take
  // its 1000 seconds.
  md.createdAt = record::Time::Unix(1000);
  auto& h = *fx.rec().metadata.get();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(h.name, "g");
  EXPECT_EQ(h.id, "gid");
  EXPECT_EQ(h.labels, md.labels);
  EXPECT_EQ(h.description, "D");
  EXPECT_EQ(h.annotations, md.annotations);
  EXPECT_EQ(h.projectID, ProjectIDText(0));  // the hash text of 0, not the empty text
  EXPECT_FALSE(h.projectID.empty());
  EXPECT_EQ(h.modifiedAt->seconds, 1000);
  // Converting again: only a later stored time replaces the hub's.
  md.modifiedAt = record::Time::Unix(900);
  // 900 is earlier than the 1000 the hub already holds, so the hub's time stays.
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(h.modifiedAt->seconds, 1000);
  // The same second but one nanosecond later, which shows that the comparison does not stop at
  // whole seconds.
  md.modifiedAt = record::Time::Unix(1000, 1);
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(h.modifiedAt->nanos, 1);
  // No stored annotations: the description stays, the annotations are replaced by none.
  md.annotations.clear();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(h.description, "D");
  EXPECT_TRUE(h.annotations.empty());
}

TEST(Chargeback, GroupRoundTripAndFilterMapping) {
  auto fx = Group();
  auto& in = fx.rec();
  in.metadata.get()->name = "g";
  in.metadata.get()->annotations = {{"a", "b"}};
  in.metadata.get()->description = "D";
  auto& spec = *in.spec.get();
  // Two inclusions and one exclusion, so that the number of log lines tells the two lists apart.
  // The empty cluster of the second covers a filter that names a project only.
  spec.inclusions = {HubFilter("P", "C"), HubFilter("P2", "")};
  spec.exclusions = {HubFilter("X", "Y")};
  spec.type = "detailed";
  auto& agg = spec.aggregate.emplace();
  agg.project = true;
  agg.namespaceLabel = {"team"};
  const systempb::ChargebackGroup before = in;
  // The capture has to be in place before the conversion, because the lines are written while it
  // runs.
  LogCapture log(*fx.conv);
  // A fatal failure inside a helper only leaves the helper; this wrapper ends the test as well,
  // before the checks below index into the lists.
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& s = fx.object.spec;
  ASSERT_EQ(s.inclusions.size(), 2u);
  EXPECT_EQ(s.inclusions[0].projectName, "P");
  EXPECT_EQ(s.inclusions[0].clusterName, "C");
  // The stored project and cluster are different fields from the stored names. toSpokeFilter
  // excludes them from the same-named copy and never sets them, so they stay empty.
  EXPECT_EQ(s.inclusions[0].project, "");
  EXPECT_EQ(s.inclusions[0].cluster, "");
  EXPECT_EQ(s.exclusions[0].projectName, "X");
  EXPECT_EQ(s.type, config::ChargebackGroupType::detailed);
  EXPECT_TRUE(s.aggregate->project);
  EXPECT_EQ(fx.object.metadata.annotations.at("corvane/description"), "D");
  // One line per converted inclusion, then the lists before and after, for both kinds of filter.
  ASSERT_EQ(log.lines.size(), 6u);
  EXPECT_NE(log.lines[0].find("\"msg\":\"cbFilter \""), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("\"inc\""), std::string::npos);
  EXPECT_NE(log.lines[2].find("hubProfile.Spec.Inclusions "), std::string::npos);
  EXPECT_NE(log.lines[3].find("c.Object.Inclusions "), std::string::npos);
  EXPECT_NE(log.lines[4].find("hubProfile.Spec.Exclusions "), std::string::npos);
  EXPECT_NE(log.lines[5].find("c.Object.Exclusions "), std::string::npos);

  // The hub direction needs a stored status. Setting one field leaves the others at their
  // defaults, which the checks on the status data then look at.
  fx.object.status.emplace().reportCount = 2;
  systempb::ChargebackGroup got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  EXPECT_EQ(got.spec->inclusions[0].project, "P");
  EXPECT_EQ(got.spec->inclusions[0].projectName, "");  // not carried
  EXPECT_EQ(got.spec->type, "detailed");
  EXPECT_EQ(*got.spec->aggregate, *before.spec->aggregate);
  const auto& data = *got.status->extra->data;
  // The status reaches the hub through its JSON text, so the count is a number, the enumeration
  // its name, and the unset reports a null that is present, while projects has no key at all.
  EXPECT_EQ(data.fields.at("reportCount")->number_value, 2);
  EXPECT_EQ(data.fields.at("reportStatus")->string_value, "NotCreated");
  EXPECT_TRUE(data.fields.at("reports")->null_value);
  EXPECT_FALSE(data.fields.count("projects"));
}

TEST(Chargeback, GroupTypeAndFilterEdges) {
  auto fx = Group();
  LogCapture log(*fx.conv);
  auto& spec = *fx.rec().spec.get();
  // An empty type is the name of 0; the conversion leaves the hub object as it is.
  fx.object.spec.type = config::ChargebackGroupType::detailed;
  // The hub's list is still empty here, so toSpokeFilters returns before it clears anything and
  // this entry survives.
  fx.object.spec.inclusions = {config::ChargebackFilter{.namespace_ = "kept"}};
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.type, config::ChargebackGroupType::summary);
  EXPECT_EQ(spec.type, "");
  EXPECT_EQ(fx.object.spec.inclusions.size(), 1u);  // an empty hub list leaves them
  // A name in another letter case fails after the metadata, with the spec unchanged.
  spec.type = "Summary";
  // The hub now lists a filter that would replace the kept one, so finding the kept one afterwards
  // proves that the type is checked before the filters.
  spec.inclusions = {HubFilter("P", "C")};
  fx.rec().metadata.get()->name = "renamed";
  // The metadata is written before toSpokeSpec looks at the type, and a failure does not undo it:
  // the new name stays although the conversion returns an error.
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "chargeback group type not supported");
  EXPECT_EQ(fx.object.metadata.name, "renamed");
  EXPECT_EQ(fx.object.spec.inclusions[0].namespace_, "kept");
  // A stored type without a name gives the empty text.
  fx.object.spec.type = static_cast<config::ChargebackGroupType>(7);
  fx.object.status.emplace();
  // The two directions differ on purpose in this check: an unknown name stops ConvertFrom, but an
  // unknown number passes ConvertTo as an empty text, which ConvertFrom would read back as 0.
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->type, "");
}

TEST(Chargeback, GroupWithoutStatusFailsAfterTheSpec) {
  auto fx = Group();
  fx.object.metadata.name = "g";
  fx.object.spec.inclusions = {config::ChargebackFilter{.projectName = "P"}};
  // The status stays absent. toHubSpec fills the inclusions and creates the hub status before it
  // reaches that check, so the error leaves a partly written hub object.
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  const auto& h = fx.rec();
  EXPECT_EQ(h.metadata->name, "g");
  EXPECT_EQ(h.spec->inclusions[0].project, "P");
  ASSERT_TRUE(h.status);
  EXPECT_TRUE(h.status->extra->data->fields.empty());
}

TEST(Chargeback, PolicyListsAreAppended) {
  PolicyFixture fx(StoredType<config::ChargebackCommonServicesPolicy>());
  auto& s = fx.object.spec;
  s.selectionType = config::ChargebackClusterFilterType::allClusters;
  s.policyProject = "pp";
  s.clusters = {"c1", "c2"};
  s.clusterLabels = {{"k", "v"}};
  s.commonServicesNamespaces = {"kube-system"};
  s.commonServicesNamespaceLabels = {{"tier", "infra"}};
  auto& spec = *fx.rec().spec.get();
  // An entry the hub holds beforehand, to tell appending from replacing.
  spec.clusters = {"c0"};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(spec.selectionType, "allClusters");
  EXPECT_EQ(spec.policyProject, "pp");
  EXPECT_EQ(spec.clusters, (std::vector<std::string>{"c0", "c1", "c2"}));
  ASSERT_EQ(spec.clusterLabels.size(), 1u);
  EXPECT_EQ(spec.clusterLabels[0].value, "v");
  EXPECT_EQ(spec.commonServicesNamespaceLabels[0].key, "tier");
  // And back into the same record: the hub's entries follow the stored ones.
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  // The stored c1 and c2 stay in front and the hub's c0, c1 and c2 follow, giving five entries.
  // Duplicates are not removed.
  EXPECT_EQ(s.clusters, (std::vector<std::string>{"c1", "c2", "c0", "c1", "c2"}));
  // One label of its own plus the same label coming back from the hub makes two.
  EXPECT_EQ(s.clusterLabels.size(), 2u);
  EXPECT_EQ(s.commonServicesNamespaces.size(), 2u);
  spec.selectionType = "";
  // This call appends the hub's lists once more, so the lists are not compared again here, only
  // the selection type.
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(s.selectionType, config::ChargebackClusterFilterType::clusterNames);
  spec.selectionType = "ClusterLabels";
  // Copied after the last successful conversion, since each one makes the lists longer.
  const auto kept = s;
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "chargeback common services selection type not supported");
  // The selection type is looked up before the first append, so a rejected name leaves the whole
  // stored spec as it was.
  EXPECT_EQ(s, kept);
}

TEST(Chargeback, ReportDatesAndSpec) {
  ReportFixture fx(StoredType<config::ChargebackGroupReport>());
  auto& in = fx.rec();
  in.metadata.get()->displayName = "Report 1";
  auto& spec = *in.spec.get();
  spec.reportUrl = "https://r";
  spec.groupName = "g";
  spec.reportLocation = "s3://b";
  spec.endDate.emplace() = record::Timestamp{1700000000, 7};
  // Text that is no date does no harm, because the expiry is excluded from the copy and never
  // parsed.
  spec.urlExpiry = "tomorrow";
  // Set beforehand so that clearing can be seen: toSpokeSpec builds a new spec and moves it over
  // the old one, which drops the expiry.
  fx.object.spec.urlExpiry = record::Time::Unix(5);
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  const auto& s = fx.object.spec;
  EXPECT_EQ(fx.object.metadata.displayName, "Report 1");
  EXPECT_EQ(s.startDate, record::Time::Unix(0));  // absent: the Unix epoch
  EXPECT_EQ(s.endDate, record::Time::Unix(1700000000, 7));
  EXPECT_FALSE(s.urlExpiry);  // cleared
  EXPECT_EQ(s.reportUrl, "https://r");

  fx.object.spec.urlExpiry = record::Time::Unix(5);
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  auto& got = dynamic_cast<systempb::ChargebackGroupReport&>(*out);
  EXPECT_EQ(got.spec->reportLocation, "s3://b");
  // The start date was absent on the hub, was stored as the epoch, and so comes back as a present
  // date of 0 seconds; the round trip does not restore the absence.
  EXPECT_EQ(got.spec->startDate->seconds, 0);
  EXPECT_EQ(*got.spec->endDate, (record::Timestamp{1700000000, 7}));
  EXPECT_EQ(got.spec->urlExpiry, "");

  // Without a hub spec only the metadata changes; a stored report without dates gives none.
  auto bare = fx.FreshHub();
  // The report convertor does not require a spec, and toSpokeSpec returns early without one.
  dynamic_cast<systempb::ChargebackGroupReport&>(*bare).spec.reset();
  dynamic_cast<systempb::ChargebackGroupReport&>(*bare).metadata.get()->name = "r2";
  const auto kept = fx.object.spec;
  ASSERT_TRUE(fx.conv->ConvertFrom(*bare));
  EXPECT_EQ(fx.object.metadata.name, "r2");
  EXPECT_EQ(fx.object.spec, kept);
  fx.object.spec.startDate.reset();
  // The same spec-less hub object serves as target, since toHubSpec assigns a whole new spec.
  ASSERT_TRUE(fx.conv->ConvertTo(*bare));
  EXPECT_FALSE(dynamic_cast<systempb::ChargebackGroupReport&>(*bare).spec->startDate);
}

TEST(Chargeback, Share) {
  ShareFixture fx(StoredType<config::ChargebackShare>());
  auto& h = fx.rec();
  // The description is stored under an annotation key, and only when the hub has annotations, so
  // it must leave no trace in the stored map.
  h.metadata.get()->annotations.clear();
  h.metadata.get()->description = "not stored without annotations";
  auto& spec = *h.spec.get();
  spec.shareUnallocatedCost = true;
  spec.shareControlPlaneCost = true;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  // The hub's share type was left empty, which is the name of value 0.
  EXPECT_EQ(fx.object.spec.shareType, config::ChargebackShareType::allocation);
  EXPECT_TRUE(fx.object.spec.shareUnallocatedCost);
  EXPECT_TRUE(fx.object.metadata.annotations.empty());
  spec.shareType = "tenancy";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.shareType, config::ChargebackShareType::tenancy);
  auto out = fx.FreshHub();
  dynamic_cast<systempb::ChargebackShare&>(*out).spec.reset();  // ConvertTo makes a new spec
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  // The reference still points at the first hub object, so this compares what went in with what
  // came out, the type name included.
  EXPECT_EQ(*dynamic_cast<systempb::ChargebackShare&>(*out).spec, spec);
  spec.shareType = "Tenancy";
  const auto kept = fx.object.spec;
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "share type not supported");
  // The type is checked before the switches are copied, so the failure changes nothing in the
  // spec.
  EXPECT_EQ(fx.object.spec, kept);
  h.spec.reset();
  h.metadata.get()->name = "only-meta";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.metadata.name, "only-meta");
  EXPECT_EQ(fx.object.spec, kept);
}

TEST(Chargeback, AWrapperWithoutItsRecordBindsButDoesNotConvert) {
  StorageChargebackShare empty;
  auto conv = std::move(*types::SystemScheme().NewConvertorForSpoke(StoredType<config::ChargebackShare>()));
  // Init accepts the wrapper although its Object is null; the check for the record comes with each
  // conversion. The wrapper is declared before the convertor and so outlives it.
  ASSERT_TRUE(conv->Init(StorageChargebackShare::StaticType(), &empty));
  auto hub = std::move(*types::SystemScheme().NewForSpoke(StoredType<config::ChargebackShare>()));
  auto r = conv->ConvertTo(*hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "storage object is not set");
  EXPECT_FALSE(conv->ConvertFrom(*hub));
  // The stored record itself is not what Init takes.
  config::ChargebackShare rec;
  // Init compares types: the table of the record itself is refused, and the message names the
  // expected wrapper and the type it got.
  auto bad = conv->Init(StoredType<config::ChargebackShare>(), &rec);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "invalid Type: expected *system.StorageChargebackShare got *v2.ChargebackShare");
}

}  // namespace chargeback_test
}  // namespace tkctl::hub::storage::system
