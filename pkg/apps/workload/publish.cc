#include "pkg/apps/workload/publish.h"

#include "proto/models/workload.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::workload {

// The record's field numbers of the two lists whose presence ends the wait.
constexpr uint32_t kFailedClusters = 6, kReadyClusters = 7;

utils::Result<void> WaitForPublish(const authprofile::Profile& profile, const std::string& project_id,
                                   const std::string& name, utils::Clock& clock, const PublishWaitSettings& settings) {
  const auto deadline = clock.Now() + settings.timeout;
  const std::string path =
      "/v2/config/project/" + utils::PathSegment(project_id) + "/aggregate/status/" + utils::PathSegment(name);
  for (;;) {
    clock.Sleep(settings.interval);
    // The reply is read as the snapshot status; one that does not read is asked again.
    models::WorkloadSnapshotStatus status;
    if (auto reply = profile.AuthAndRequest(path, "GET", std::nullopt); reply && status.UnmarshalJSON(*reply)) {
      for (const auto& c : status.Conditions)
        if (c.Type == "WorkloadSnapshotClusterDeployed" && c.Status == "Skipped")
          return utils::Fail("no clusters match the workload placement");
      // A list that is present, even empty, means the first clusters have reported.
      if (record::IsPresent(status, kFailedClusters) || record::IsPresent(status, kReadyClusters)) return {};
    }
    if (clock.Now() >= deadline)
      return utils::Fail(utils::gofmt::Sprintf("timed out after %ds waiting for workload %s to publish",
                                               settings.timeout.count(), name));
  }
}

}  // namespace tkctl::workload
