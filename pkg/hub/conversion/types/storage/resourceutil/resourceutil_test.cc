// Quantities, project quota texts, profile quota and sharing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/resourceutil/parse.h"
#include "pkg/hub/conversion/types/storage/resourceutil/project.h"
#include "pkg/hub/conversion/types/storage/resourceutil/quantity_testing.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"
#include "proto/types/ostrel/ostrel.rec.h"

namespace tkctl::hub::storage::resourceutil {
namespace {

namespace config = ::tkctl::types::config;

// Two scales are read for each text to show the rounding away from zero: "250m" is 250 in
// thousandths and 1 in whole units, and "-250m" gives -1.
TEST(Quantity, CanonicalTextsAndScaledValues) {
  for (const auto& c : quantitytesting::kCanonical) {
    SCOPED_TRACE(c.in);
    auto q = Quantity::Parse(c.in);
    // A failed ASSERT leaves the test, so the dereferences below are reached with a value in hand.
    ASSERT_TRUE(q) << q.error().Text();
    EXPECT_EQ(q->String(), c.canonical);
    EXPECT_EQ(q->ScaledValue(-3), c.milli);
    EXPECT_EQ(q->ScaledValue(0), c.units);
  }
}

TEST(Quantity, RefusedTexts) {
  const std::string format =
      "quantities must match the regular expression '^([+-]?[0-9.]+)([eEinumkKMGTP]*[-+]?[0-9]*)$'";
  for (const char* in : quantitytesting::kRefusedForm) {
    SCOPED_TRACE(in);
    auto q = Quantity::Parse(in);
    ASSERT_FALSE(q);
    // Both messages are accepted, since which one comes depends on whether a character lies
    // outside the suffix alphabet.
    EXPECT_TRUE(q.error().Text() == format || q.error().Text() == "unable to parse quantity's suffix")
        << q.error().Text();
  }
  for (const char* in : quantitytesting::kRefusedSuffix) {
    SCOPED_TRACE(in);
    auto q = Quantity::Parse(in);
    ASSERT_FALSE(q);
    EXPECT_EQ(q.error().Text(), "unable to parse quantity's suffix");
  }
  // These two fail at different stages: four exponent digits are still accepted as a suffix and
  // the amount is refused afterwards, while sixty nines pass the limit as the digits are gathered.
  EXPECT_FALSE(Quantity::Parse("1e9999"));
  EXPECT_FALSE(Quantity::Parse(std::string(60, '9')));
  // The table holds a fraction whose value is small enough but whose printed form is not:
  // "1329227995784915872903807060280345.5" would need two more digits in thousandths, ending in
  // 345500, while the limit of 2^120 ends in 344576.
  for (const char* in : quantitytesting::kTooLarge) {
    SCOPED_TRACE(in);
    auto q = Quantity::Parse(in);
    ASSERT_FALSE(q);
    EXPECT_EQ(q.error().Text(), "quantity is too large");
  }
}

// Whatever reads prints to a text that reads back to the same amount and prints the same.
TEST(Quantity, PrintedTextsReadBack) {
  for (const char* in : quantitytesting::kReadBack) {
    SCOPED_TRACE(in);
    auto q = Quantity::Parse(in);
    ASSERT_TRUE(q) << q.error().Text();
    auto again = Quantity::Parse(q->String());
    ASSERT_TRUE(again) << q->String() << ": " << again.error().Text();
    // Amounts are compared without their suffix family, which may change: the 1 followed by zeros
    // alone prints in exponent form, as no decimal suffix goes past "E".
    EXPECT_TRUE(again->SameValue(*q)) << q->String();
    auto third = Quantity::Parse(again->String());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->String(), again->String());
  }
}

TEST(ResourceQuantity, FloatNumbersToTexts) {
  // Nothing set is a success that holds no record, which is why the result and its content are
  // tested apart. NaN and negative numbers count as not set too.
  auto none = ToResourceQuantityFloat32(0, 0);
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  auto nan = ToResourceQuantityFloat32(std::nanf(""), -1);
  ASSERT_TRUE(nan);
  EXPECT_FALSE(*nan);
  // Numbers are millicores and MiB, printed in canonical form: 1024 becomes "1Gi" and a quarter
  // millicore "250u". A cpu of -5 leaves its text empty without holding back the memory.
  struct Case {
    float cpu, memory;
    const char *want_cpu, *want_memory;
  } cases[] = {{250, 0, "250m", ""}, {2000, 0, "2", ""}, {1500, 0, "1500m", ""}, {0, 512, "", "512Mi"},
               {0, 1024, "", "1Gi"}, {-5, 256, "", "256Mi"}, {0.25f, 0.5f, "250u", "512Ki"}};
  for (const auto& c : cases) {
    auto r = ToResourceQuantityFloat32(c.cpu, c.memory);
    ASSERT_TRUE(r && *r);
    EXPECT_EQ((*r)->cpu, c.want_cpu);
    EXPECT_EQ((*r)->memory, c.want_memory);
  }
}

// Texts are checked by parsing but handed on as written: "0.5" stays and does not become "500m".
TEST(ResourceQuantity, TextsKeptAsGivenOrRefused) {
  auto r = ToResourceQuantityString("0.5", "1Gi");
  ASSERT_TRUE(r && *r);
  EXPECT_EQ((*r)->cpu, "0.5");
  EXPECT_EQ((*r)->memory, "1Gi");
  auto none = ToResourceQuantityString("", "");
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  auto bad = ToResourceQuantityString("abc", "");
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().Text().starts_with("unable to parse cpu quantity: ")) << bad.error().Text();
  // The parse error must remain reachable beneath the message that names the resource.
  ASSERT_NE(bad.error().Cause(), nullptr);
  // A valid cpu text does not hide a bad memory text.
  auto badmem = ToResourceQuantityString("1", "1x");
  ASSERT_FALSE(badmem);
  EXPECT_TRUE(badmem.error().Text().starts_with("unable to parse memory quantity: "));
}

TEST(ResourceQuantity, StoredLimitRangeNumbersRoundTrip) {
  commonpb::ResourceQuantity q;
  q.cpu = "1";
  q.memory = "1Gi";
  EXPECT_EQ(FromResourceQuantityFloat32(&q), std::make_pair(1.0f, 1.0f));
  // In this direction an unreadable text gives 0 and not an error, just as a null record gives a
  // pair of zeros.
  q.cpu = "abc";
  EXPECT_EQ(FromResourceQuantityFloat32(&q).first, 0.0f);
  EXPECT_EQ(FromResourceQuantityFloat32(nullptr), std::make_pair(0.0f, 0.0f));

  // The stored numbers are cores and GiB; read back with their exact inverse, the texts come
  // back unchanged (read as millicores and MiB they would be 1000 and 1024 times smaller).
  for (auto [cpu, memory] : {std::pair{"250m", "512Mi"}, {"2", "1Gi"}, {"1500m", "3Gi"}, {"100m", "256Mi"}}) {
    SCOPED_TRACE(cpu);
    commonpb::ResourceQuantity in;
    in.cpu = cpu;
    in.memory = memory;
    // "250m" and "512Mi" become 0.25 and 0.5, which a float holds exactly; "100m" becomes 0.1,
    // which it does not, and the text must still come back as "100m".
    auto [c, m] = FromResourceQuantityFloat32(&in);
    auto back = ToResourceQuantityCoresGiB(c, m);
    ASSERT_TRUE(back && *back);
    EXPECT_EQ((*back)->cpu, cpu);
    EXPECT_EQ((*back)->memory, memory);
  }
  // The same pair that stands for "250m" and "512Mi" in cores and GiB reads here as a quarter
  // millicore, so the two number forms must not be mixed.
  auto wrong = ToResourceQuantityFloat32(0.25f, 0.5f);
  EXPECT_EQ((*wrong)->cpu, "250u");
}

// The resource name picks the unit of the number: 500 of "cpu" is millicores, 2 of "storage" is
// GiB, and an unnamed resource counts plain units.
TEST(ResourceQuantity, NativeQuantitiesAndNumbers) {
  auto q = ToNativeResourceQuantity("cpu", 500);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->String(), "500m");
  EXPECT_EQ(ToFloat32(*q, "cpu"), 500);
  auto s = ToNativeResourceQuantity("storage", 2);
  EXPECT_EQ(s->String(), "2Gi");
  EXPECT_EQ(ToFloat32(*s, "storage"), 2);
  // One quantity read under another name changes its number: 2Gi is 2 as storage but 2048 as
  // memory, in MiB.
  EXPECT_EQ(ToFloat32(*s, "memory"), 2048);
  auto u = ToNativeResourceQuantity("", 3);
  EXPECT_EQ(u->String(), "3");
  auto cpu_case = ToNativeResourceQuantity("CPU", 3);
  EXPECT_EQ(cpu_case->String(), "3");  // names compare exactly
}

TEST(ProjectQuota, NumbersToTexts) {
  ::tkctl::types::ostrel::ProjectResourceQuota s;
  s.cpuRequests = 2.5f;
  // Just 0 counts as not set in a quota, so a negative number is written out, unlike in
  // ToResourceQuantityFloat32.
  s.cpuLimits = -100;
  // The suffix is fixed for each field and the number is not brought to canonical form, so whole
  // GiB amounts stay in "Mi" as well.
  s.memoryLimits = 1536;
  s.storageRequests = 10;
  s.pods = 0;
  // 3.5 lies halfway and goes to the even 4, as the 2.5 above goes to 2.
  s.secrets = 3.5f;
  s.ephemeralStorageLimits = 64;
  auto h = ConvertToString(s);
  EXPECT_EQ(h.cpuRequests, "2m");
  EXPECT_EQ(h.cpuLimits, "-100m");
  EXPECT_EQ(h.memoryLimits, "1536Mi");
  EXPECT_EQ(h.storageRequests, "10Gi");
  EXPECT_EQ(h.pods, "");
  EXPECT_EQ(h.secrets, "4");
  EXPECT_EQ(h.ephemeralStorageLimits, "64Mi");
  EXPECT_EQ(h.memoryRequests, "");
  // The config record runs through the same template, which needs nothing but the shared field
  // names.
  config::ResourceQuota c;
  c.cpuRequests = 3.5f;
  EXPECT_EQ(ConvertToString(c).cpuRequests, "4m");
}

TEST(ProjectQuota, TextsToNumbers) {
  systempb::ProjectResourceQuota h;
  // Texts may come in other units than the stored ones: one core becomes 1000 millicores, "1Gi"
  // becomes 1024 MiB and "512Mi" of storage half a GiB.
  h.cpuRequests = "1";
  h.memoryRequests = "1Gi";
  h.storageRequests = "512Mi";
  // A count has no finer unit, so one and a half pods round up to 2, while storage above keeps its
  // fraction.
  h.pods = "1.5";
  h.services = "1k";
  h.ephemeralStorageRequests = "100Mi";
  ::tkctl::types::ostrel::ProjectResourceQuota out;
  ASSERT_TRUE(ConvertFromString(h, out));
  EXPECT_EQ(out.cpuRequests, 1000);
  EXPECT_EQ(out.memoryRequests, 1024);
  EXPECT_EQ(out.storageRequests, 0.5f);
  EXPECT_EQ(out.pods, 2);
  EXPECT_EQ(out.services, 1000);
  EXPECT_EQ(out.ephemeralStorageRequests, 100);

  // A valid amount, refused for its ending alone. This is the last field of the list, so every
  // other number has been stored by then.
  h.ephemeralStorageLimits = "1Gi";
  auto r = ConvertFromString(h, out);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid input. ephemeral storage limits should be in Mi. Got 1Gi");
  EXPECT_EQ(out.cpuRequests, 1000);  // the fields before the failing one stay
  EXPECT_EQ(out.ephemeralStorageRequests, 100);
  EXPECT_EQ(out.ephemeralStorageLimits, 0);

  systempb::ProjectResourceQuota one;
  // One character is shorter than the ending itself, which exercises the length test of
  // QuotaNumber.
  one.ephemeralStorageRequests = "M";
  r = ConvertFromString(one, out);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid input. ephemeral storage requests should be in Mi. Got M");
  // This passes the "Mi" test and then fails in Quantity::Parse for want of digits, so the message
  // is a different one.
  one.ephemeralStorageRequests = "Mi";
  r = ConvertFromString(one, out);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Text().starts_with("quantities must match"));

  // `out` still carries the earlier conversions; ConvertFromString clears it first, and
  // memoryRequests comes before pods in the field order, so 1024 is stored before "x" fails.
  systempb::ProjectResourceQuota bad;
  bad.memoryRequests = "1Gi";
  bad.pods = "x";
  r = ConvertFromString(bad, out);
  ASSERT_FALSE(r);
  EXPECT_EQ(out.memoryRequests, 1024);
  EXPECT_EQ(out.pods, 0);
}

// The accepted cases include a sign and a value past 32 bits, which wraps: 4294967297 gives 1. A
// sign without digits and a fraction are refused.
TEST(ProjectQuota, ProfileQuota) {
  struct Case {
    const char* in;
    bool ok;
    int32_t want;
  } cases[] = {{"", true, 0}, {"12", true, 12}, {"+5", true, 5}, {"-3", true, -3},
               {"4294967297", true, 1}, {"x", false, 0}, {"+", false, 0}, {"1.5", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    systempb::ProfileQuota q;
    q.maxInstances = c.in;
    auto r = ConvertProfileQuotaFromSystem(q);
    ASSERT_EQ(r.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*r, c.want);
    }
  }
  systempb::ProfileQuota x;
  x.maxInstances = "x";
  EXPECT_EQ(ConvertProfileQuotaFromSystem(x).error().Text(), "strconv.ParseInt: parsing \"x\": invalid syntax");
}

TEST(Sharing, ModesAndOwner) {
  // Listed ids are texts while the owner is passed as a number, so both texts are made from
  // numbers to let ToSharing match 10 against its own id.
  const std::string owner = ProjectIDText(10), other = ProjectIDText(11);
  EXPECT_FALSE(ToSharing(config::ShareMode::ShareModeNotSet, 10, {other}));
  // With ALL the listed ids do not matter: two are given and the single "*" entry comes out.
  auto all = ToSharing(config::ShareMode::ALL, 10, {other, owner});
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->enabled);
  ASSERT_EQ(all->projects.size(), 1u);
  EXPECT_EQ(all->projects[0].name, "*");
  EXPECT_FALSE(ToSharing(config::ShareMode::CUSTOM, 10, {}));
  // Dropping the owner empties the list, which then counts as not shared, the same as an empty
  // list.
  EXPECT_FALSE(ToSharing(config::ShareMode::CUSTOM, 10, {owner}));
  auto custom = ToSharing(config::ShareMode::CUSTOM, 10, {owner, other});
  ASSERT_TRUE(custom);
  EXPECT_TRUE(custom->enabled);
  ASSERT_EQ(custom->projects.size(), 1u);
  EXPECT_EQ(custom->projects[0].id, other);
  // The name stays empty because FromSharing tells ALL from CUSTOM by a project named "*".
  EXPECT_EQ(custom->projects[0].name, "");
  EXPECT_FALSE(ToSharing(static_cast<config::ShareMode>(7), 10, {other}));
}

}  // namespace
}  // namespace tkctl::hub::storage::resourceutil
