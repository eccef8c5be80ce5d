// Reading record JSON as documents nest deeper: the same size of text at depths from 1 to
// 900 should cost the same (bytes per second flat), records and Struct values alike. Run:
//   build/bench/tk_json_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/wkt.h"
#include "proto/tkctl/testdata/standard.rec.h"

namespace {

using tkctl::testdata::Tree;

constexpr size_t kSize = 4 << 20;  // bytes of every document

// `depth` Trees each holding the next; every level carries a sibling with a small Struct, and
// the innermost a long text, so that the document is about kSize bytes whatever the depth.
std::string TreeDocument(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "{\"name\":\"level-" + std::to_string(i) + "\",\"child\":";
    close = ",\"children\":[{\"name\":\"leaf\",\"data\":{\"ok\":true,\"n\":[1,2,3]}}]}" + close;
  }
  size_t used = open.size() + close.size() + 32;
  std::string payload(used < kSize ? kSize - used : 16, 'x');
  return open + "{\"data\":{\"text\":\"" + payload + "\"}}" + close;
}

// A Struct whose value is `depth` nested lists, each list also holding a run of numbers, about
// kSize bytes in all.
std::string StructDocument(int depth) {
  size_t per_level = kSize / static_cast<size_t>(depth);
  std::string numbers;
  while (numbers.size() + 6 < per_level) numbers += "12345,";
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "[" + numbers;
    close += "]";
  }
  return "{\"data\":{\"v\":" + open + "0" + close + "}}";
}

// Reads `text` into a Tree per iteration, the whole document (checked and indexed in one scan)
// or, with `unindexed`, value by value with no such scan to step by: each level then scans the
// text of everything below it again, as the reader did before it indexed.
void Read(benchmark::State& state, const std::string& text, bool unindexed) {
  for (auto _ : state) {
    Tree t;
    auto r = unindexed ? tkctl::record::json::ReadRecord(Tree::kTable, &t, text) : t.UnmarshalJSON(text);
    if (!r) state.SkipWithError(r.error().Text().c_str());
    benchmark::DoNotOptimize(t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void ReadTree(benchmark::State& state) { Read(state, TreeDocument(static_cast<int>(state.range(0))), false); }
BENCHMARK(ReadTree)->Arg(1)->Arg(16)->Arg(128)->Arg(512)->Arg(900)->Unit(benchmark::kMillisecond);

void ReadTreeUnindexed(benchmark::State& state) {
  Read(state, TreeDocument(static_cast<int>(state.range(0))), true);
}
BENCHMARK(ReadTreeUnindexed)->Arg(1)->Arg(16)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

void ReadStruct(benchmark::State& state) { Read(state, StructDocument(static_cast<int>(state.range(0))), false); }
BENCHMARK(ReadStruct)->Arg(1)->Arg(16)->Arg(128)->Arg(512)->Arg(900)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
