// The one sub-endpoint of the executor kinds (drivers and workflow handlers): the build output
// of the executor for an event, as plain text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub::eaas {

// "<Word>BuildStdOut": GET "/event/{last_event_id}/build/stdout", answered as plain text.
// `word` is the kind's name in the descriptor's texts ("Driver", "WorkflowHandler"). Every
// OpenAPI3Spec call builds a new path item.
std::vector<std::unique_ptr<ExtApi>> BuildStdOutExtApis(std::string word);

}  // namespace tkctl::hub::eaas
