// Seeds of the fuzz targets that run an input against a service family's route table: for each
// route, its path template, a request path that its pattern matches, and each field path its
// query-parameter filter holds, written from the table itself, so that a binding added to the
// table joins the corpus; and, with them, a writable record of each type the target reads.
// Used in the targets' seed code only (outside the libFuzzer build).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "pkg/runtime/record/fuzz_body.h"
#include "pkg/runtime/route/route.h"
#include "proto/qorm/models/common/records_fuzz.h"
#include "utils/testing/fuzzreplay/seeds.h"

namespace tkctl::rpc::testing {

// A request path that the pattern matches: its literal segments as they stand, a segment of
// text for each one-segment variable, two segments for a many-segment one, and its verb.
inline std::string MatchingPath(const route::Pattern& p) {
  std::string path;
  int n = 0;
  for (const route::Op& op : p.ops) {
    switch (op.code) {
      case route::kLitPush: path += "/" + p.pool[op.operand]; break;
      case route::kPush: path += "/v" + std::to_string(++n); break;
      case route::kPushM:
        n += 2;
        path += "/m" + std::to_string(n - 1) + "/m" + std::to_string(n);
        break;
      default: break;
    }
  }
  if (path.empty()) path = "/";
  if (!p.verb.empty()) path += ":" + p.verb;
  return path;
}

// The seeds of every route of the table (route.<row>.template, route.<row>.path) and of every
// field path its filters hold, once each (query.<field path>). A made path that its own route does
// not match would seed nothing of the matcher: the seeds stop there instead.
inline void AddRouteSeeds(fuzz::Seeds& seeds, const route::RouteTable& table) {
  std::set<std::string> fields;
  int row = 0;
  for (const route::Route& r : table.Routes()) {
    ++row;
    const std::string name = "route." + std::to_string(row);
    const std::string path = MatchingPath(r.pattern);
    if (!route::Match(r.pattern, path)) {
      std::fprintf(stderr, "seeds: %s: the path %s does not match its own route %s\n", name.c_str(), path.c_str(),
                   r.binding->path);
      std::abort();
    }
    fuzz::Add(seeds, name + ".template", r.binding->path);
    fuzz::Add(seeds, name + ".path", path);
    if (r.filter)
      for (const std::string& f : r.pattern.fields) fields.insert(f);
  }
  for (const std::string& f : fields) fuzz::Add(seeds, "query." + f, f);
}

// The seeds of a service family's target: a writable record of each type it reads from binary,
// of each it reads from JSON, and the seeds of its route table.
template <class... B, class... J>
fuzz::Seeds RecordAndRouteSeeds(record::Records<B...> binary, record::Records<J...> json,
                                const route::RouteTable& table) {
  fuzz::Seeds seeds;
  common::fuzzing::AddWritableBinarySeeds(seeds, binary);
  common::fuzzing::AddWritableJsonSeeds(seeds, json);
  AddRouteSeeds(seeds, table);
  return seeds;
}

}  // namespace tkctl::rpc::testing
