/*
 * Tests header validation, the insert and update hooks, the conversion to the second header form
 * and the setters. Validation tests compare complete error texts, so they fix the wording, the
 * spacing and the order of messages. The hook tests use a clock whose value the test can change
 * between calls.
 */
#include "pkg/services/common/meta.h"

#include <gtest/gtest.h>

#include "pkg/services/hashid/hashid.h"

namespace tkctl::common {
namespace {

// The expected texts are written out here rather than shared with the implementation, so a change
// to a pattern or message there makes these tests fail.
const std::string kSubdomainMsg =
    "a lowercase RFC 1123 subdomain must consist of lower case alphanumeric characters, '-' or '.', and must "
    "start and end with an alphanumeric character (e.g. 'example.com', regex used for validation is "
    "'[a-z0-9]([-a-z0-9]*[a-z0-9])?(\\.[a-z0-9]([-a-z0-9]*[a-z0-9])?)*')";
// The double spaces before "or" are part of the expected text.
const std::string kNameMsg =
    "must consist of alphanumeric characters, '-', '_' or '.', and must start and end with an alphanumeric "
    "character (e.g. 'MyName',  or 'my.name',  or '123-abc', regex used for validation is "
    "'([A-Za-z0-9][-A-Za-z0-9_.]*)?[A-Za-z0-9]')";
const std::string kLabelMsg =
    "a valid label must be an empty string or consist of alphanumeric characters, '-', '_' or '.', and must "
    "start and end with an alphanumeric character (e.g. 'MyValue',  or 'my_value',  or '12345', regex used for "
    "validation is '(([A-Za-z0-9][-A-Za-z0-9_.]*)?[A-Za-z0-9])?')";

// Returns the joined error text, or an empty string for a valid header, so one comparison covers
// both outcomes.
std::string Check(const TovikMeta& m) {
  auto r = ValidateMeta(m);
  return r ? "" : r.error().Text();
}

TovikMeta Named(std::string name) {
  TovikMeta m;
  m.name = std::move(name);
  return m;
}

TEST(Validate, Names) {
  EXPECT_EQ(Check(Named("web-1")), "");
  EXPECT_EQ(Check(Named("a.b-c.d9")), "");
  EXPECT_EQ(Check(Named("")), kSubdomainMsg);
  EXPECT_EQ(Check(Named("Web")), kSubdomainMsg);
  EXPECT_EQ(Check(Named("a_b")), kSubdomainMsg);
  // A final line break counts as part of the name; a pattern check that ignored it would let this
  // one through.
  EXPECT_EQ(Check(Named("web\n")), kSubdomainMsg);
  // 254 valid characters break the length rule alone. The next case replaces the last one with a
  // capital, which breaks both rules and puts the length message first.
  EXPECT_EQ(Check(Named(std::string(254, 'a'))), "must be no more than 253 characters");
  EXPECT_EQ(Check(Named(std::string(253, 'a') + "A")), "must be no more than 253 characters, " + kSubdomainMsg);
  // The limit applies to the whole name: a 70 character part between dots passes, as the total is
  // 74.
  EXPECT_EQ(Check(Named("a." + std::string(70, 'b') + ".c")), "");
}

TEST(Validate, LabelsAndAnnotations) {
  auto label = [](std::string k, std::string v) {
    TovikMeta m = Named("ok");
    m.labels[k] = v;
    return Check(m);
  };
  EXPECT_EQ(label("example.com/app", "v"), "");
  EXPECT_EQ(label("/app", ""), "prefix part must be non-empty");
  EXPECT_EQ(label("app/", ""), "name part must be non-empty, name part " + kNameMsg);
  EXPECT_EQ(label("a/b/c", ""), "a qualified name " + kNameMsg +
                                    " with an optional DNS subdomain prefix and '/' (e.g. 'example.com/MyName')");
  EXPECT_EQ(label("Example.com/app", ""), "prefix part " + kSubdomainMsg);
  EXPECT_EQ(label(std::string(64, 'a'), ""), "name part must be no more than 63 characters");
  EXPECT_EQ(label(std::string(63, 'a'), ""), "");
  EXPECT_EQ(label("k", std::string(64, 'v')), "must be no more than 63 characters");
  EXPECT_EQ(label("k", "-x"), kLabelMsg);
  TovikMeta m = Named("ok");
  // 5000 spaces would fail both label value rules, but annotation values are not checked.
  m.annotations["ok"] = std::string(5000, ' ');
  EXPECT_EQ(Check(m), "");
  // Name first, then labels, then annotations.
  TovikMetaV2 v2;
  v2.name = "";
  v2.labels["/x"] = "";
  v2.annotations["a/b/c"] = "";
  auto r = ValidateV2Meta(v2);
  ASSERT_FALSE(r);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(r.error().Text().rfind(kSubdomainMsg + ", prefix part must be non-empty, a qualified name ", 0), 0u);
}

TEST(Hooks, InsertAndUpdate) {
  record::Time fixed{1714979289, 0, 7200};
  // Captures by reference, so assigning to fixed later moves the clock for the next hook.
  auto now = [&] { return fixed; };
  TovikMeta bad = Named("Bad");
  // A time set beforehand shows that the failing insert leaves the stamp alone, not just unset.
  bad.createdAt = record::Time::Unix(5);
  EXPECT_FALSE(BeforeInsert(bad, now));
  EXPECT_EQ(bad.displayName, "");
  EXPECT_EQ(bad.createdAt, record::Time::Unix(5));
  TovikMeta m = Named("web");
  ASSERT_TRUE(BeforeInsert(m, now));
  EXPECT_EQ(m.displayName, "web");
  EXPECT_EQ(m.createdAt, fixed);
  EXPECT_EQ(*m.MarshalJSON(), R"({"name":"web","displayName":"web","createdAt":"2024-05-06T09:08:09+02:00","namespaces":null,"id":""})");
  // A display name that is already set must survive the update, whereas the empty one above was
  // filled from the name.
  m.displayName = "Shown";
  fixed = record::Time::Unix(1714979300);
  ASSERT_TRUE(BeforeUpdate(m, now));
  EXPECT_EQ(m.displayName, "Shown");
  EXPECT_EQ(m.createdAt.seconds, 1714979289);
  EXPECT_EQ(*m.modifiedAt, fixed);
  TovikMetaV2 v2;
  v2.name = "x";
  ASSERT_TRUE(BeforeInsert(v2, now));
  EXPECT_EQ(v2.createdAt, fixed);
}

TEST(Convert, ToTovikMetaV2) {
  TovikMeta m = Named("n");
  // Zero is a real number to encode and gives a text, while -3 cannot be encoded and gives an
  // empty one.
  m.requestMeta.organizationID = 0;
  m.requestMeta.projectID = -3;
  m.requestMeta.accountID = 9;
  // The conversion does not read this flag; setting it must not disturb the other fields.
  m.requestMeta.forceSync = true;
  m.requestMeta.groups = {"g"};
  m.labels["a"] = "b";
  m.modifiedAt = record::Time::Unix(4);
  TovikMetaV2 v2 = ToTovikMetaV2(m);
  EXPECT_EQ(v2.requestMeta.organizationID, *hashid::Encoder().Encode({0}));
  EXPECT_EQ(v2.requestMeta.projectID, "");
  EXPECT_EQ(v2.requestMeta.accountID, *hashid::Encoder().Encode({9}));
  EXPECT_EQ(v2.requestMeta.groups, m.requestMeta.groups);
  EXPECT_EQ(v2.labels, m.labels);
  EXPECT_EQ(v2.modifiedAt, m.modifiedAt);
  EXPECT_FALSE(v2.deletedAt);
}

TEST(Setters, StoreCopies) {
  TovikMeta m;
  record::Time t = record::Time::Unix(1);
  SetModifiedAt(m, t);
  // Changing the caller's time after the call must not reach the header, which holds its own copy.
  t.seconds = 2;
  EXPECT_EQ(m.modifiedAt->seconds, 1);
  SetOrganizationID(m, 5);
  SetIncludeLineage(m, true);
  EXPECT_EQ(m.requestMeta.organizationID, 5);
  EXPECT_TRUE(m.requestMeta.includeLineage);
  TovikMetaV2 v2;
  SetOrganizationID(v2, "abc");
  EXPECT_EQ(v2.requestMeta.organizationID, "abc");
}

}  // namespace
}  // namespace tkctl::common
