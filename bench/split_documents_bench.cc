// Splitting a resource file of 1,000 documents and grouping them by kind, as `apply -f` and
// `delete -f` do before anything is sent. Run:
//   build/bench/tk_split_documents_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "pkg/runtime/log/log.h"
#include "pkg/services/documents/documents.h"

namespace {

// A file of `n` documents of a few kinds in turn, each a small resource with labels and a
// nested spec, about the size of a hand-written document.
std::string ResourceFile(int n) {
  const char* kinds[] = {"Addon", "Blueprint", "Workload", "Namespace", "Pipeline"};
  std::string text;
  for (int i = 0; i < n; ++i) {
    const std::string name = "res-" + std::to_string(i);
    text += "---\napiVersion: infra.plexora/v3\nkind: ";
    text += kinds[i % 5];
    text += "\nmetadata:\n  name: " + name + "\n  project: p1\n  labels:\n    team: core\n    tier: \"" +
            std::to_string(i % 3) + "\"\nspec:\n  version: v" + std::to_string(i) +
            "\n  namespace: apps\n  artifact:\n    type: Helm\n    artifact:\n      repository: charts\n"
            "      chartName: " + name + "\n      valuesPaths:\n      - name: file://values.yaml\n";
  }
  return text;
}

void BM_SplitAndGroup(benchmark::State& state) {
  const std::string text = ResourceFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto grouped = tkctl::documents::SplitYamlAndGetListByKind(tkctl::log::GetLogger(), text, false);
    if (!grouped) state.SkipWithError(grouped.error().Text().c_str());
    benchmark::DoNotOptimize(grouped);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SplitAndGroup)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
