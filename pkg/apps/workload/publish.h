// The wait after a workload is published: its aggregate status is read every interval
// until the platform lists ready or failed clusters, reports that the placement matched no
// cluster, or the time-out passes. All sleeping goes through the clock.
#pragma once

#include <chrono>
#include <string>

#include "pkg/services/authprofile/profile.h"
#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::workload {

struct PublishWaitSettings {
  std::chrono::seconds interval{5};
  std::chrono::seconds timeout{7201};
};

// Requests that fail and replies that do not read are asked again at the next tick.
// "no clusters match the workload placement" when the deployed condition is "Skipped";
// "timed out after %ds waiting for workload %s to publish" past the time-out.
utils::Result<void> WaitForPublish(const authprofile::Profile& profile, const std::string& project_id,
                                   const std::string& name, utils::Clock& clock,
                                   const PublishWaitSettings& settings = {});

}  // namespace tkctl::workload
