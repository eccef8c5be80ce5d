#include "pkg/apps/workload/publish.h"

#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/url.h"

namespace tkctl::workload {
namespace {

std::string Text(const utils::json::Value& v, const char* key) {
  if (!v.is_object()) return "";
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

utils::Result<void> WaitForPublish(const authprofile::Profile& profile, const std::string& project_id,
                                   const std::string& name, utils::Clock& clock, const PublishWaitSettings& settings) {
  const auto deadline = clock.Now() + settings.timeout;
  const std::string path =
      "/v2/config/project/" + utils::PathSegment(project_id) + "/aggregate/status/" + utils::PathSegment(name);
  for (;;) {
    clock.Sleep(settings.interval);
    if (auto reply = profile.AuthAndRequest(path, "GET", std::nullopt)) {
      auto status = utils::json::Parse(*reply);
      if (status && status->is_object()) {
        if (auto conditions = status->find("conditions"); conditions != status->end() && conditions->is_array())
          for (const auto& c : *conditions)
            if (Text(c, "type") == "WorkloadSnapshotClusterDeployed" && Text(c, "status") == "Skipped")
              return utils::Fail("no clusters match the workload placement");
        // A list that is present, even empty, means the first clusters have reported.
        for (const char* key : {"failedClusters", "readyClusters"})
          if (auto list = status->find(key); list != status->end() && !list->is_null()) return {};
      }
    }
    if (clock.Now() >= deadline)
      return utils::Fail(utils::gofmt::Sprintf("timed out after %ds waiting for workload %s to publish",
                                               settings.timeout.count(), name));
  }
}

}  // namespace tkctl::workload
