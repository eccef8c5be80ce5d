// The client's YAML printout of the common headers: every field under its lower-cased name,
// the request metadata nested under its type's name, nothing left out.
#include <string>

#include <gtest/gtest.h>

#include "pkg/runtime/record/record.h"
#include "proto/types/common/common.rec.h"
#include "utils/yaml/yaml.h"

namespace tkctl::types::common {
namespace {

using record::PrintYAML;

// The printout of an empty RequestMeta, indented by `pad`.
std::string EmptyRequestMeta(const std::string& pad) {
  std::string out;
  for (const char* line : {"organizationid: 0", "partnerid: 0", "projectid: 0", "ignorescopedefault: false",
                           "globalscope: false", "isssouser: false", "accountid: 0", "username: \"\"", "groups: []",
                           "authtype: \"\"", "idp: \"\"", "isorgadmin: {}", "clienttype: \"\"", "isallnsaccess: {}",
                           "namespaces: []", "project: null", "issuperadmin: false", "ispartneradmin: false",
                           "supressinternaltrigger: false", "isreadonlyorgadmin: {}", "regoquery: {}",
                           "includelineage: false", "forcesync: false", "includesystemlabels: false",
                           "suppressapplycacheinvalidation: false", "isdefaultorg: false"})
    out += pad + line + "\n";
  return out;
}

TEST(PrintYAML, EmptyTovikMetaListsEveryField) {
  // The JSON form of the same record has only createdAt, namespaces and id.
  EXPECT_EQ(PrintYAML(TovikMeta{}),
            "name: \"\"\n"
            "displayname: \"\"\n"
            "createdat: \"0001-01-01T00:00:00Z\"\n"
            "modifiedat: null\n"
            "deletedat: null\n"
            "labels: {}\n"
            "annotations: {}\n"
            "requestmeta:\n" +
                EmptyRequestMeta("  ") +
                "urlscope: \"\"\n"
                "id: \"\"\n");
}

TEST(PrintYAML, TovikMetaV2NestsItsRequestMetaUnderItsOwnTypeName) {
  std::string text = PrintYAML(TovikMetaV2{});
  EXPECT_NE(text.find("\nannotations: {}\nrequestmetav2:\n  organizationid: \"\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  regoquery: {}\nurlscope: \"\"\nid: \"\"\n"), std::string::npos) << text;
}

TEST(PrintYAML, SmallHeaders) {
  EXPECT_EQ(PrintYAML(TovikListMeta{}), "count: 0\noffset: 0\nlimit: 0\n");
  EXPECT_EQ(PrintYAML(TovikTypeMeta{"v3", "Project"}), "apiversion: v3\nkind: Project\n");
  EXPECT_EQ(PrintYAML(TovikMetaV1{}),
            "id: \"\"\nname: \"\"\ndescription: \"\"\ncreatedat: \"0001-01-01T00:00:00Z\"\nmodifiedat: null\n"
            "trash: false\n");
  HttpBody body;
  body.content_type = "text/plain";
  body.data = "hi";
  EXPECT_EQ(PrintYAML(body), "contenttype: text/plain\ndata:\n- 104\n- 105\n");
}

TEST(PrintYAML, FilledTovikMeta) {
  TovikMeta m;
  m.name = "demo";
  m.displayName = "yes";
  m.createdAt = record::Time{1700000000, 123456789, 3600};
  m.modifiedAt = record::Time{};  // present, holding the zero time
  m.labels = {{"b", "3"}, {"a10", "2"}, {"a9", "1"}};
  m.requestMeta.organizationID = 7;
  m.requestMeta.accountID = 42;  // a bare id: its number, not its hash-id text
  m.requestMeta.namespaces.push_back({"p1", "n1", "admin", "ns"});
  m.requestMeta.project.emplace().all = true;
  m.requestMeta.is_org_admin = {{"o2", true}, {"o10", false}};
  m.ID = "k0d1x2m";
  std::string text = PrintYAML(m);
  EXPECT_EQ(text.substr(0, text.find("  partnerid:")),
            "name: demo\n"
            "displayname: \"yes\"\n"
            "createdat: \"2023-11-14T23:13:20.123456789+01:00\"\n"
            "modifiedat: \"0001-01-01T00:00:00Z\"\n"
            "deletedat: null\n"
            "labels:\n"
            "  a9: \"1\"\n"
            "  a10: \"2\"\n"
            "  b: \"3\"\n"
            "annotations: {}\n"
            "requestmeta:\n"
            "  organizationid: 7\n");
  EXPECT_NE(text.find("\n  accountid: 42\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  isorgadmin:\n    o2: true\n    o10: false\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  namespaces:\n"
                      "  - projectid: p1\n"
                      "    namespaceid: n1\n"
                      "    role: admin\n"
                      "    namespacename: ns\n"
                      "  project:\n"
                      "    all: true\n"
                      "    roles: []\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.substr(text.find("\nurlscope:")), "\nurlscope: \"\"\nid: k0d1x2m\n");
  // The printout is YAML that reads back with the same values.
  auto back = utils::yaml::Load(text);
  ASSERT_TRUE(back) << back.error().Text();
  EXPECT_EQ((*back)["displayname"], "yes");
  EXPECT_EQ((*back)["requestmeta"]["accountid"], 42);
  EXPECT_EQ((*back)["labels"].size(), 3u);
}

}  // namespace
}  // namespace tkctl::types::common
