// Waits of the typed workload and namespace apply: after the apply, the object's status is
// read every interval until the platform reports it rolled out. A wait is bounded: it
// succeeds only on the success state, fails as soon as the platform reports a failure, and
// gives up with an error once the time-out has passed. All sleeping goes through the clock.
#pragma once

#include <chrono>
#include <string>

#include "pkg/services/context/call.h"
#include "pkg/apps/delivery/decode.h"
#include "pkg/hub/client/factory/factory.h"
#include "utils/clock.h"

namespace tkctl::delivery {

using hub::client::factory::TypedCall;

struct WaitSettings {
  utils::Clock* clock = nullptr;  // the command's clock, always handed in
  std::chrono::seconds interval{10};
  std::chrono::seconds timeout{7201};
};

// "WorkloadReady" succeeds; a failed condition fails with "workload %s failed to deploy: %s"
// (the reason); anything else is polled again.
utils::Result<void> WaitForWorkload(const TypedCall& call, const hub::Hub& workload, const WaitSettings& settings);
// StatusOK succeeds; StatusFailed fails with "namespace %s failed to deploy: %s"; anything
// else is polled again.
utils::Result<void> WaitForNamespace(const TypedCall& call, const hub::Hub& ns, const WaitSettings& settings);

// Decodes the file, applies it through one client and, when `wait` was asked for, waits
// with that client. The decode comes before the client is built.
utils::Result<void> WorkloadV3Apply(const std::string& path, const context::Call& run, bool wait,
                                    const WaitSettings& settings = {});
utils::Result<void> NamespaceV3Apply(const std::string& path, const context::Call& run, bool wait,
                                     const WaitSettings& settings = {});

}  // namespace tkctl::delivery
