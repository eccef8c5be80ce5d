// The change log's greatest version and the namespaced names of tasks.
#include "proto/types/config/util.h"

#include <fmt/format.h>

#include "proto/types/config/semver.h"

namespace tkctl::types::config {

utils::Result<MaxVersion> GetMaxVersion(const BlueprintChangeLog& log) {
  const auto& entries = log.spec.changeLogs;
  if (entries.empty()) return utils::Fail("there are no change logs");
  SemVersion max = *ParseSemVersion("0.0.0");
  MaxVersion out;
  for (size_t i = 0; i < entries.size(); ++i) {
    auto v = ParseSemVersion(entries[i].version);
    if (!v) break;
    if (CompareSemVersions(max, *v) < 0) {
      max = std::move(*v);
      out.position = static_cast<int64_t>(i);
    }
  }
  out.version = SemVersionText(max);
  return out;
}

std::string GetNamespacedName(const TaskTemplate& task) {
  return fmt::format("{}/{}", task.objectMeta.namespace_, task.objectMeta.name);
}

std::string GetTaskName(const TaskSetSnapshot& snapshot) {
  return GetNamespacedName(snapshot.spec.taskSet.spec.template_);
}

}  // namespace tkctl::types::config
