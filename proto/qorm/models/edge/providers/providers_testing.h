// Test helpers of the edge provider, template and customer-view records: the schema files with
// their counts, and short forms for the bytes, error texts, JSON and columns the tests compare.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/qorm/models/edge/aws_resources.rec.h"
#include "proto/qorm/models/edge/cloud_event.rec.h"
#include "proto/qorm/models/edge/cluster_customer.rec.h"
#include "proto/qorm/models/edge/cluster_template.rec.h"
#include "proto/qorm/models/edge/cluster_template_snapshot.rec.h"
#include "proto/qorm/models/edge/edge_provider.rec.h"
#include "proto/qorm/models/edge/edge_provider_params.rec.h"
#include "proto/qorm/models/edge/factory.rec.h"
#include "proto/qorm/models/edge/infra_blueprint.rec.h"
#include "proto/qorm/models/edge/workload_identity.rec.h"

// A namespace of its own: every header of the package's libraries is parsed in one unit by the
// clang check, beside the other families' test helpers.
namespace tkctl::edge::provider_testing {

namespace tu = record::testutil;

// Where the schema files register: the edge record library's module path and the file.
inline std::string Registered(std::string_view path) {
  return "corvane.dev/qorm/pkg/models/edge/" + std::string(path.substr(path.rfind('/') + 1));
}

// Every schema file of the family with its enumeration and record counts (map entries
// included), in the order the package registers them (by file name).
inline const std::vector<tu::SchemaFile>& SchemaFiles() {
  static const std::vector<tu::SchemaFile> files = {
      {&kFile_aws_resources, "qorm/models/edge/aws_resources.proto", 0, 1},
      {&kFile_cloud_event, "qorm/models/edge/cloud_event.proto", 3, 3},
      {&kFile_cluster_customer, "qorm/models/edge/cluster_customer.proto", 0, 3 + 7 + 4},
      {&kFile_cluster_template, "qorm/models/edge/cluster_template.proto", 0, 6},
      {&kFile_cluster_template_snapshot, "qorm/models/edge/cluster_template_snapshot.proto", 0, 1},
      {&kFile_edge_provider, "qorm/models/edge/edge_provider.proto", 3, 2 + 2},
      {&kFile_edge_provider_params, "qorm/models/edge/edge_provider_params.proto", 2, 2},
      {&kFile_factory, "qorm/models/edge/factory.proto", 0, 4},
      {&kFile_infra_blueprint, "qorm/models/edge/infra_blueprint.proto", 0, 3},
      {&kFile_workload_identity, "qorm/models/edge/workload_identity.proto", 1, 3 + 3},
  };
  return files;
}

// A present TovikID holding the number n and the hash text h.
inline common::TovikID Id(int64_t n, std::string h = "") {
  common::TovikID id;
  id.id = n;
  id.hash_id = std::move(h);
  return id;
}

// A present TovikTime.
inline common::TovikTime Time(int64_t seconds, int64_t nanos = 0) {
  common::TovikTime t;
  t.seconds = seconds;
  t.nanos = nanos;
  return t;
}

// What a record filled by `fill` encodes to (hex), and whether those bytes decode back into a
// fresh record equal to it.
struct Encoding {
  const char* what;
  std::function<std::string()> encode;
  std::function<bool(std::string_view)> decodes_back;
  const char* want;
};

// `fill` is a plain function (the rows' lambdas capture nothing): as a std::function each row
// instantiated one wrapper of its own, which made these tables most of their unit's code.
template <class R>
Encoding Enc(const char* what, void (*fill)(R&), const char* want) {
  return {what,
          [fill] {
            R r;
            fill(r);
            return tu::MarshalHex(r);
          },
          [fill](std::string_view bytes) {
            R want, got;
            fill(want);
            return got.Unmarshal(bytes).has_value() && got == want;
          },
          want};
}

inline void ExpectEncodings(const std::vector<Encoding>& rows) {
  for (const auto& c : rows) {
    std::string got = c.encode();
    EXPECT_EQ(got, c.want) << c.what;
    EXPECT_TRUE(c.decodes_back(tu::Unhex(c.want))) << c.what;
  }
}

// One row of an error table: decoding `hex` into a fresh record fails with `want`.
struct Failure {
  const char* what;
  std::function<std::string(std::string_view)> decode;  // tu::UnmarshalError<R>
  const char* hex;
  const char* want;
};
inline void ExpectFailures(const std::vector<Failure>& rows) {
  for (const auto& r : rows) EXPECT_EQ(r.decode(r.hex), r.want) << r.what << ": " << r.hex;
}

template <class R>
std::string Json(const R& r) {
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

// Column name -> value (nullopt: NULL).
template <class R>
std::map<std::string, std::optional<std::string>> Row(const R& r) {
  std::map<std::string, std::optional<std::string>> row;
  auto cols = record::Columns(R::kTable, &r);
  EXPECT_TRUE(cols.has_value());
  if (cols)
    for (auto& c : *cols) row[c.name] = c.value;
  return row;
}

}  // namespace tkctl::edge::provider_testing
