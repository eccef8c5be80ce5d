// The alert configuration of a project (settings) and of an organization (system): the flags
// map both ways, what is carried and what is not, the wrong hub kind and the absent flags.
#include <gtest/gtest.h>

#include <memory>

#include "pkg/hub/conversion/types/hub/settings/settings.h"
#include "pkg/hub/conversion/types/hub/system/system.h"
#include "pkg/hub/conversion/types/hub/tags/tags.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/settings/alert_config.h"
#include "pkg/hub/conversion/types/storage/system/organization_alert_config.h"

namespace tkctl::hub::storage::settings {
namespace alert_config_test {

namespace systempb = ::tkctl::types::hub::systempb;

// Of these four entries only "pod" and "agentHealth" match a class, so ConvertTo yields two true
// flags. The project id, labels and annotations are values ConvertFrom must leave in place, and
// tests compare against a second Stored() to prove it.
event::AlertConfigSettings Stored() {
  event::AlertConfigSettings s;
  s.opts.name = "alerts";
  s.opts.ID = "a1b2";
  s.opts.projectID = 7;
  s.opts.labels = {{"team", "ops"}};
  s.opts.annotations = {{"note", "x"}};
  s.alerts = {{"pod", true}, {"Pod", false}, {"nodes", true}, {"agentHealth", true}};
  s.emails = {"a@example.com", "b@example.com"};
  return s;
}

// Both kinds through one table: the project kind from the project scheme, the organization
// kind from its convertor class (the system package registers it).
struct Kind {
  const char* name;
  // Both factories make a new object on each call, so no binding or hub value passes from one use
  // to the next; the round trip needs this for its second hub.
  std::function<std::unique_ptr<Convertor>()> conv;
  std::function<std::unique_ptr<Hub>()> hub;
  // Points at the static type record of the wrapper. Wrap compares this address to choose the
  // wrapper, and Init receives the same record.
  const TypeInfo* wrapper;
  const char* wrong_kind_text;
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"project",
       [] { return std::move(*types::ProjectScheme().NewConvertorForSpoke(StorageAlertConfig::StaticType())); },
       [] { return std::move(*types::ProjectScheme().NewForSpoke(StorageAlertConfig::StaticType())); },
       &StorageAlertConfig::StaticType(),
       "invalid Hub Type expected *settingspb.AlertConfiguration, got *tagspb.TagGroup"},
      {"organization", [] { return std::unique_ptr<Convertor>(new system::organizationAlertConfigConvertor()); },
       [] {
         // This row does not go through a scheme, so the defaults are applied by hand before the
         // hub object is handed out.
         auto h = std::make_unique<::tkctl::hub::system::OrganizationAlertConfiguration>();
         ::tkctl::hub::system::defaultOrganizationAlertConfiguration(*h);
         return std::unique_ptr<Hub>(std::move(h));
       },
       &system::StorageOrganizationAlertConfig::StaticType(),
       "invalid Hub Type expected *systempb.OrganizationAlertConfiguration, got *tagspb.TagGroup"},
  };
  return kinds;
}

// The hub metadata, spec and flags of either kind, read through the generated record.
template <class F>
void WithRecord(Hub& hub, F&& f) {
  // The callable is compiled for both record types, whichever one the hub holds, so its body must
  // be valid for each.
  if (auto* r = dynamic_cast<settingspb::AlertConfiguration*>(&hub)) return f(*r);
  if (auto* r = dynamic_cast<systempb::OrganizationAlertConfiguration*>(&hub)) return f(*r);
  // FAIL returns from this function only: the test is marked failed, but the caller goes on after
  // the call.
  FAIL() << "not an alert configuration";
}

// Binds a wrapper of the kind over s (the two wrappers have the same single member).
std::shared_ptr<void> Wrap(const Kind& k, event::AlertConfigSettings* s) {
  // The wrapper holds just the pointer to s, so s must outlive it. The shared_ptr<void> still
  // destroys the right wrapper type, because make_shared fixed the deleter before the type was
  // dropped.
  if (k.wrapper == &StorageAlertConfig::StaticType()) return std::make_shared<StorageAlertConfig>(StorageAlertConfig{s});
  return std::make_shared<system::StorageOrganizationAlertConfig>(system::StorageOrganizationAlertConfig{s});
}

TEST(AlertConfig, StoredToHubReadsFiveExactKeys) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto conv = k.conv();
    auto hub = k.hub();
    event::AlertConfigSettings s = Stored();
    s.opts.displayName = "Alerts of the scope";
    // ConvertTo gets the stored record through a non-const pointer, so a copy is needed to show
    // that it only reads.
    const event::AlertConfigSettings before = s;
    auto w = Wrap(k, &s);
    ASSERT_TRUE(conv->Init(*k.wrapper, w.get()));
    WithRecord(*hub, [](auto& r) {
      // The repeated emplace calls build up one record: values set by the earlier ones are
      // expected after the conversion, so emplace here keeps a member that is present, unlike
      // std::optional.
      r.metadata.emplace().description = "kept";
      r.metadata.emplace().projectID = "p1";
      r.metadata.emplace().displayName = "kept too";
    });
    ASSERT_TRUE(conv->ConvertTo(*hub));
    EXPECT_EQ(s, before);
    WithRecord(*hub, [](auto& r) {
      const auto& a = *r.spec.emplace().alerts;
      // "Pod" is not "pod", "nodes" is not "node": exact keys only.
      EXPECT_TRUE(a.pod);
      EXPECT_FALSE(a.pvc);
      EXPECT_FALSE(a.cluster);
      EXPECT_FALSE(a.node);
      EXPECT_TRUE(a.agentHealth);
      EXPECT_EQ(r.metadata.emplace().name, "alerts");
      EXPECT_EQ(r.metadata.emplace().id, "a1b2");
      EXPECT_EQ(r.metadata.emplace().labels, (std::map<std::string, std::string>{{"team", "ops"}}));
      EXPECT_EQ(r.metadata.emplace().annotations, (std::map<std::string, std::string>{{"note", "x"}}));
      EXPECT_EQ(r.spec.emplace().emails, (std::vector<std::string>{"a@example.com", "b@example.com"}));
      // Not written: description, project id, display name, status.
      EXPECT_EQ(r.metadata.emplace().description, "kept");
      EXPECT_EQ(r.metadata.emplace().projectID, "p1");
      // The stored options do have a display name, so the hub's text survives only because the
      // merge excludes that field.
      EXPECT_EQ(r.metadata.emplace().displayName, "kept too");
      EXPECT_FALSE(r.status);
    });
  }
}

TEST(AlertConfig, AbsentStoredMapAndLabelsLeaveFalseFlagsAndTheHubLabels) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto conv = k.conv();
    auto hub = k.hub();
    // With no alerts map each of the five lookups ends in false; the missing map is not an error.
    event::AlertConfigSettings s;
    s.opts.name = "bare";
    auto w = Wrap(k, &s);
    ASSERT_TRUE(conv->Init(*k.wrapper, w.get()));
    WithRecord(*hub, [](auto& r) {
      r.metadata.emplace().labels = {{"keep", "me"}};
      auto& a = r.spec.emplace().alerts.emplace();
      // Two flags start as true to show that the conversion replaces the whole set: merging into
      // the old one would leave pod and node on.
      a.pod = a.node = true;
    });
    ASSERT_TRUE(conv->ConvertTo(*hub));
    WithRecord(*hub, [](auto& r) {
      const auto& a = *r.spec.emplace().alerts;
      EXPECT_FALSE(a.pod || a.pvc || a.cluster || a.node || a.agentHealth);
      // The stored labels are empty, and the merge skips an empty map instead of clearing the
      // hub's.
      EXPECT_EQ(r.metadata.emplace().labels, (std::map<std::string, std::string>{{"keep", "me"}}));
    });
  }
}

TEST(AlertConfig, HubToStoredWritesExactlyFiveEntriesAndKeepsTheRestOfTheOptions) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto conv = k.conv();
    auto hub = k.hub();
    WithRecord(*hub, [](auto& r) {
      r.metadata.emplace().name = "alerts";
      r.metadata.emplace().id = "z9";
      // Labels and annotations travel only from stored to hub. These differ from the ones in
      // Stored(), so a copy in this direction would show below.
      r.metadata.emplace().labels = {{"hub", "label"}};
      r.metadata.emplace().annotations = {{"hub", "annotation"}};
      r.metadata.emplace().description = "not stored";
      r.spec.emplace().alerts.emplace();  // all five false
      r.spec.emplace().emails = {"c@example.com"};
    });
    event::AlertConfigSettings s = Stored();
    auto w = Wrap(k, &s);
    ASSERT_TRUE(conv->Init(*k.wrapper, w.get()));
    // A second hub of the same kind takes a copy of the record, to compare with after ConvertFrom.
    std::unique_ptr<Hub> before = k.hub();
    WithRecord(*hub, [&](auto& r) { WithRecord(*before, [&](auto& b) {
      // Nesting the two visits compiles all four pairings of record types, and assignment is valid
      // only for equal ones. At run time both hubs come from the same row, so the equal branch is
      // the one taken.
      if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::decay_t<decltype(b)>>) b = r;
    }); });
    ASSERT_TRUE(conv->ConvertFrom(*hub));
    WithRecord(*hub, [&](auto& r) { WithRecord(*before, [&](auto& b) {
      if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::decay_t<decltype(b)>>) {
        EXPECT_EQ(r, b);
      }
    }); });
    // The map is replaced: the stored entries under other keys are gone.
    EXPECT_EQ(s.alerts, (std::map<std::string, bool>{
                            {"pod", false}, {"pvc", false}, {"cluster", false}, {"node", false}, {"agentHealth", false}}));
    EXPECT_EQ(s.opts.name, "alerts");
    EXPECT_EQ(s.opts.ID, "z9");
    EXPECT_EQ(s.emails, (std::vector<std::string>{"c@example.com"}));
    // Labels and annotations stay as bound; so does every other option.
    EXPECT_EQ(s.opts.labels, Stored().opts.labels);
    EXPECT_EQ(s.opts.annotations, Stored().opts.annotations);
    // The conversion assigns the name and id one by one; replacing the options as a whole would
    // reset this to its default.
    EXPECT_EQ(s.opts.projectID, 7);
  }
}

TEST(AlertConfig, RoundTripKeepsWhatIsCarried) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto conv = k.conv();
    auto hub = k.hub();
    WithRecord(*hub, [](auto& r) {
      r.metadata.emplace().name = "rt";
      r.metadata.emplace().id = "id1";
      auto& a = r.spec.emplace().alerts.emplace();
      // Three flags on and two off, so a swap between an on and an off class breaks the comparison
      // at the end.
      a.cluster = a.pvc = a.agentHealth = true;
      r.spec.emplace().emails = {"x@example.com"};
    });
    // The stored record starts empty, so whatever reaches the second hub must have passed through
    // ConvertFrom.
    event::AlertConfigSettings s;
    auto w = Wrap(k, &s);
    ASSERT_TRUE(conv->Init(*k.wrapper, w.get()));
    ASSERT_TRUE(conv->ConvertFrom(*hub));
    auto back = k.hub();
    ASSERT_TRUE(conv->ConvertTo(*back));
    WithRecord(*hub, [&](auto& r) { WithRecord(*back, [&](auto& b) {
      if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::decay_t<decltype(b)>>) {
        // Whole records are compared. Fields that are not carried match because both hubs start
        // from the same defaults and the test sets none of them.
        EXPECT_EQ(r, b);
      }
    }); });
  }
}

TEST(AlertConfig, WrongHubKindAndAbsentFlagsWriteNothing) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto conv = k.conv();
    event::AlertConfigSettings s = Stored();
    auto w = Wrap(k, &s);
    ASSERT_TRUE(conv->Init(*k.wrapper, w.get()));
    ::tkctl::hub::tags::TagGroup other;
    ::tkctl::hub::tags::defaultTagGroup(other);
    // The tag group is copied after its defaults are applied, so the later comparison sees a write
    // by either direction.
    const auto other_before = other;
    for (bool to : {true, false}) {
      auto r = to ? conv->ConvertTo(other) : conv->ConvertFrom(other);
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), k.wrong_kind_text);
    }
    // The casts select the generated record, so the comparison covers its fields and not the hub
    // class around it.
    EXPECT_EQ(static_cast<const ::tkctl::types::hub::tagspb::TagGroup&>(other),
              static_cast<const ::tkctl::types::hub::tagspb::TagGroup&>(other_before));
    EXPECT_EQ(s, Stored());

    // A hub object without its flags: an error naming them, and the stored record as bound.
    auto hub = k.hub();
    // The new name makes a partial write visible: the flags are checked before the first
    // assignment, so the stored name must still be "alerts" and not "changed".
    WithRecord(*hub, [](auto& r) { r.metadata.emplace().name = "changed"; r.spec.emplace().alerts.reset(); });
    auto r = conv->ConvertFrom(*hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "spec.alerts is not set");
    EXPECT_EQ(s, Stored());
  }
}

TEST(AlertConfig, InitWantsTheRecordInsideTheWrapper) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto conv = k.conv();
    // The wrapper itself exists and only its record pointer is null, so Init has to look inside
    // the wrapper to refuse it.
    auto empty = Wrap(k, nullptr);
    auto r = conv->Init(*k.wrapper, empty.get());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "invalid Type: storage object is nil");
    EXPECT_TRUE(r.error().Is(ErrInvalidType()));
    // Still unbound.
    EXPECT_FALSE(conv->ConvertTo(*k.hub()));
  }
}

}  // namespace alert_config_test
}  // namespace tkctl::hub::storage::settings
