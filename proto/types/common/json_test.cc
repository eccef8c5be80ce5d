// JSON and text forms of the common records.
#include <gtest/gtest.h>

#include "pkg/runtime/record/json.h"
#include "proto/types/common/common.rec.h"

namespace tkctl::types::common {
namespace {

using record::Time;

template <class T>
std::string Json(const T& rec) {
  auto j = rec.MarshalJSON();
  EXPECT_TRUE(j) << j.error().Text();
  return j ? *j : "";
}

TEST(CommonJson, EmptyHeaders) {
  EXPECT_EQ(Json(TovikMeta{}), R"({"createdAt":"0001-01-01T00:00:00Z","namespaces":null,"id":""})");
  EXPECT_EQ(Json(TovikMetaV2{}), R"({"createdAt":"0001-01-01T00:00:00Z","namespaces":null,"id":""})");
  EXPECT_EQ(Json(TovikNameVersionMeta{}), R"({"namespaces":null})");
  EXPECT_EQ(Json(TovikMetaV1{}), R"({"id":"","createdAt":"0001-01-01T00:00:00Z"})");
  EXPECT_EQ(Json(TovikListMeta{}), R"({"count":0,"offset":0,"limit":0})");
  EXPECT_EQ(Json(TovikTypeMeta{}), "{}");
  EXPECT_EQ(Json(TovikMetaOnlyName{}), "{}");
  EXPECT_EQ(Json(HttpBody{}), "{}");
  EXPECT_EQ(Json(QueryOptions{}), R"({"id":"","namespaces":null})");
  EXPECT_EQ(Json(QueryOptionsV2{}), R"({"id":"","namespaces":null})");
  EXPECT_EQ(Json(RequestMeta{}), R"({"namespaces":null})");
}

TEST(CommonJson, SessionKeys) {
  RequestMeta r;
  r.projectID = 7;
  EXPECT_EQ(Json(r), R"({"projectID":7,"namespaces":null})");
  r.project.emplace();
  EXPECT_EQ(Json(r), R"({"projectID":7,"namespaces":null,"project":{"roles":null}})");
  RequestMetaV2 v2;
  v2.organizationID = "";
  v2.is_org_admin = {{"b", true}, {"a", false}};
  v2.rego_query = {{"q", "x<y"}};
  EXPECT_EQ(Json(v2), R"({"is_org_admin":{"a":false,"b":true},"namespaces":null,"rego_query":{"q":"x\u003cy"}})");
}

TEST(CommonJson, HeaderWithInlineSession) {
  TovikMeta m;
  m.name = "web-1";
  m.createdAt = Time{1714979289, 500000000, 7200};
  m.modifiedAt = Time{};  // present, holding the zero time: written
  m.labels = {{"b", "2"}, {"a", "1"}};
  m.requestMeta.username = "u";
  m.requestMeta.namespaces.push_back(NamespaceData{"p", "", "r", ""});
  m.ID = "abcdefg";
  EXPECT_EQ(Json(m),
            R"({"name":"web-1","createdAt":"2024-05-06T09:08:09.5+02:00","modifiedAt":"0001-01-01T00:00:00Z",)"
            R"("labels":{"a":"1","b":"2"},"username":"u","namespaces":[{"project_id":"p","role":"r"}],"id":"abcdefg"})");
  TovikMeta back;
  ASSERT_TRUE(back.UnmarshalJSON(*m.MarshalJSON()));
  EXPECT_EQ(back, m);
}

TEST(CommonJson, ReaderMatchesKeysAndIgnoresTheRest) {
  TovikMeta m;
  m.displayName = "kept";
  ASSERT_TRUE(m.UnmarshalJSON(
      R"({"ID":"xyz1234","CreatedAt":"2024-05-06T07:08:09Z","requestMeta":{"username":"no"},"USERNAME":"yes","unknown":[1,{}]})"));
  EXPECT_EQ(m.ID, "xyz1234");
  EXPECT_EQ(m.createdAt, Time::Unix(1714979289));
  EXPECT_EQ(m.requestMeta.username, "yes");
  EXPECT_EQ(m.displayName, "kept");
  // null leaves a required time, makes an optional time absent and empties a map.
  m.modifiedAt = Time::Unix(5);
  m.labels["a"] = "b";
  ASSERT_TRUE(m.UnmarshalJSON(R"({"createdAt":null,"modifiedAt":null,"labels":null})"));
  EXPECT_EQ(m.createdAt, Time::Unix(1714979289));
  EXPECT_FALSE(m.modifiedAt);
  EXPECT_TRUE(m.labels.empty());
}

TEST(CommonJson, ReaderErrors) {
  TovikListMeta l;
  auto r = l.UnmarshalJSON(R"({"count":"1"})");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "json: cannot unmarshal string into Go struct field TovikListMeta.count of type int64");
  TovikMeta m;
  EXPECT_FALSE(m.UnmarshalJSON(R"({"name":1})"));
  EXPECT_FALSE(m.UnmarshalJSON(R"({"createdAt":"yesterday"})"));
  HttpBody b;
  EXPECT_FALSE(b.UnmarshalJSON(R"({"data":"!!"})"));
  EXPECT_FALSE(b.UnmarshalJSON(R"({"data":)"));
  EXPECT_FALSE(l.UnmarshalJSON(R"({"count":1} x)"));
  EXPECT_FALSE(l.UnmarshalJSON(R"({"count":1.5})"));
}

TEST(CommonJson, HttpBodyData) {
  HttpBody b;
  b.content_type = "text/plain";
  b.data = std::string("\0\xff\x01hello", 8);
  std::string j = Json(b);
  EXPECT_EQ(j, R"({"content_type":"text/plain","data":"AP8BaGVsbG8="})");
  HttpBody back;
  ASSERT_TRUE(back.UnmarshalJSON(j));
  EXPECT_EQ(back.data, b.data);
}

TEST(CommonJson, ConditionsAndEnums) {
  EXPECT_EQ(Json(ClusterWorkloadCondition{}),
            R"({"type":"ClusterWorkloadAssigned","status":"NotSet","lastUpdated":"0001-01-01T00:00:00Z"})");
  ClusterWorkloadCondition c;
  c.status = static_cast<TovikConditionStatus>(25);
  c.lastUpdated = Time::Unix(1714979289, 123);
  c.components.push_back(Component{"n", "", {}});
  EXPECT_EQ(Json(c),
            R"({"type":"ClusterWorkloadAssigned","status":"25","lastUpdated":"2024-05-06T07:08:09.000000123Z",)"
            R"("components":[{"name":"n"}]})");
  struct Case {
    const char* json;
    int type;
  } cases[] = {{R"({"type":"ClusterWorkloadDeloyed"})", 1}, {R"({"type":"ClusterWorkloadDeployed"})", 0},
               {R"({"type":"ClusterWorkloadUnAssigned"})", 4}, {R"({"type":null})", 0},
               {R"({"type":"Cluster\u0057orkloadReady"})", 0}, {R"({"type":"2"})", 0}, {R"({"type":12})", 0}};
  for (const auto& k : cases) {
    ClusterWorkloadCondition x;
    x.type = ClusterWorkloadConditionType::ClusterWorkloadReady;
    ASSERT_TRUE(x.UnmarshalJSON(k.json)) << k.json;
    EXPECT_EQ(static_cast<int>(x.type), k.type) << k.json;
  }
  ClusterWorkloadCondition s;
  ASSERT_TRUE(s.UnmarshalJSON(R"({"status":"failed"})"));
  EXPECT_EQ(s.status, TovikConditionStatus::NotSet);
  EXPECT_EQ(String(TovikConditionStatus::Failed), "Failed");
  EXPECT_EQ(String(static_cast<TovikConditionStatus>(19)), "19");
  for (int i = 0; i < 19; ++i) {
    ClusterWorkloadCondition w, r;
    w.status = static_cast<TovikConditionStatus>(i);
    ASSERT_TRUE(r.UnmarshalJSON(Json(w)));
    EXPECT_EQ(r.status, w.status);
  }
}

TEST(CommonJson, WriterFailsOutsideYears) {
  TovikMeta m;
  m.createdAt = Time::Unix(-62135596800 - 86400 * 800);  // year -2
  EXPECT_FALSE(m.MarshalJSON());
}

TEST(CommonText, CompactForm) {
  EXPECT_EQ(TovikMeta{}.String(), "createdAt:<seconds:-62135596800 > requestMeta:<> ");
  TovikListMeta l;
  l.count = 1;
  EXPECT_EQ(l.String(), "count:1 ");
  TovikMeta m;
  m.createdAt = Time::Unix(0);
  m.labels = {{"b", "2"}, {"a", "x\"y"}};
  m.modifiedAt = Time::Unix(3, 4);
  m.requestMeta.auth_type = "sso";
  EXPECT_EQ(m.String(),
            "createdAt:<> modifiedAt:<seconds:3 nanos:4 > labels:<key:\"a\" value:\"x\\\"y\" > "
            "labels:<key:\"b\" value:\"2\" > requestMeta:<auth_type:\"sso\" > ");
  ClusterWorkloadCondition c;
  c.status = TovikConditionStatus::Success;
  EXPECT_EQ(c.String(), "status:Success lastUpdated:<seconds:-62135596800 > ");
}

TEST(CommonRecords, GettersAndReset) {
  RequestMeta r;
  EXPECT_TRUE(r.GetProject()->GetRoles().empty());  // absent record: empty through ->
  EXPECT_FALSE(r.GetProject());
  TovikMeta m;
  m.name = "x";
  m.modifiedAt = Time::Unix(1);
  m.Reset();
  EXPECT_EQ(m, TovikMeta{});
  EXPECT_TRUE(m.GetCreatedAt().IsZero());
  EXPECT_FALSE(m.GetModifiedAt());
  EXPECT_EQ(TovikMeta::XXX_MessageName(), "corvane.common.types.v2.TovikMeta");
}

TEST(CommonRecords, Merge) {
  RequestMeta a, b;
  a.username = "a";
  a.groups = {"g1"};
  a.is_org_admin["k"] = false;
  b.username = "b";
  b.groups = {"g2"};
  b.is_org_admin["k"] = true;
  b.project.emplace().all = true;
  a.Merge(b);
  EXPECT_EQ(a.username, "b");
  EXPECT_EQ(a.groups, (std::vector<std::string>{"g1", "g2"}));
  EXPECT_TRUE(a.is_org_admin["k"]);
  EXPECT_TRUE(a.project->all);
}

}  // namespace
}  // namespace tkctl::types::common

namespace tkctl::types::common {
namespace {

TEST(CommonColumns, HeaderRow) {
  TovikMeta m;
  m.name = "n";
  m.labels["a"] = "b";
  m.requestMeta.organizationID = 0;
  m.requestMeta.projectID = 7;
  auto cols = record::Columns(TovikMeta::kTable, &m);
  ASSERT_TRUE(cols) << cols.error().Text();
  std::string row;
  for (const auto& c : *cols) row += c.name + "=" + (c.value ? *c.value : "NULL") + ";";
  EXPECT_EQ(row,
            "name=n;display_name=;created_at=0001-01-01T00:00:00Z;modified_at=NULL;deleted_at=NULL;"
            "labels={\"a\":\"b\"};annotations={};organization_id=0;partner_id=0;project_id=7;id=NULL;");
  TovikMetaV2 v2;
  auto cols2 = record::Columns(TovikMetaV2::kTable, &v2);
  ASSERT_TRUE(cols2);
  std::string row2;
  for (const auto& c : *cols2) row2 += c.name + "=" + (c.value ? *c.value : "NULL") + ";";
  EXPECT_NE(row2.find("organization_id=0;partner_id=0;project_id=0;"), std::string::npos) << row2;
}

}  // namespace
}  // namespace tkctl::types::common
