// The proto2 twin through which protoc reads schema files that write zero scalars.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::record::testutil {
namespace {

// The twin is compared as whole text, so whatever the rewrite does not touch, comments, spacing
// and option blocks included, has to come through byte for byte.
TEST(PresenceView, TwinGivesEverySingularFieldExplicitPresence) {
  // The first line and the comment after registered_name hold text shaped like field declarations,
  // which must not be rewritten. B and E are used before they are declared.
  const std::string in = R"(// A schema. message Fake { string x = 1; }
syntax = "proto3";
package p;
option (tkctl.file) = {
  registered_name: "a.proto"  // not a field = 1;
  binary_always: true
};
message A {
  string key = 1 [(tkctl.field) = { json_rule: ALWAYS }];
  optional int64 seconds = 2;
  repeated string names = 3;
  repeated int32 numbers = 4;
  repeated sint64 more = 5 [(tkctl.field) = { json: "m" }];
  repeated bool flags = 6 [packed = false];
  map<string, string> labels = 7;
  B inner = 8;
  .p.B.C deep = 9;
  oneof choice {
    string left = 10;
    B right = 11;
  }
  message B {
    bool on = 1;
    message C {}
  }
  enum E { E_ZERO = 0; }
  reserved 12;
  E e = 13;
}
)";
  // Singular fields outside a oneof gain `optional`, except `seconds`, which has it already; oneof
  // members and maps stay as they are. Proto3 packs repeated numbers by default and proto2 does
  // not, so `numbers` gains [packed = true] and `more` gets it ahead of its own option, while
  // `flags` keeps its explicit false.
  const std::string want = R"(// A schema. message Fake { string x = 1; }
syntax = "proto2";
package p;
option (tkctl.file) = {
  registered_name: "a.proto"  // not a field = 1;
  binary_always: true
};
message A {
  optional string key = 1 [(tkctl.field) = { json_rule: ALWAYS }];
  optional int64 seconds = 2;
  repeated string names = 3;
  repeated int32 numbers = 4 [packed = true];
  repeated sint64 more = 5 [packed = true, (tkctl.field) = { json: "m" }];
  repeated bool flags = 6 [packed = false];
  map<string, string> labels = 7;
  optional B inner = 8;
  optional .p.B.C deep = 9;
  oneof choice {
    string left = 10;
    B right = 11;
  }
  message B {
    optional bool on = 1;
    message C {}
  }
  enum E { E_ZERO = 0; }
  reserved 12;
  optional E e = 13;
}
)";
  EXPECT_EQ(ExplicitPresenceTwin(in), want);
}

TEST(PresenceView, OnlyFilesThatWriteZeroScalarsAreTwinned) {
  namespace fs = std::filesystem;
  const fs::path root = ProtocSchemaRoot();
  // A file that cannot be opened reads as an empty string, in which find gives npos, so the
  // expectations below fail for a missing file too.
  auto read = [&](const char* rel) {
    std::ifstream f(root / rel);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  EXPECT_NE(read("k8s/api/core/v1/generated.proto").find("syntax = \"proto2\";"), std::string::npos);
  EXPECT_NE(read("k8s/api/core/v1/generated.proto").find("  optional string key = 1;"), std::string::npos);
  EXPECT_NE(read("k8s/meta/v1/generated.proto").find("syntax = \"proto2\";"), std::string::npos);
  // This one has to stay proto3, which shows that twinning is chosen per file.
  EXPECT_NE(read("types/common/common.proto").find("syntax = \"proto3\";"), std::string::npos);
}

}  // namespace
}  // namespace tkctl::record::testutil
