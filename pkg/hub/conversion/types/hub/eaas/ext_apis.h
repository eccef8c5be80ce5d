// The sub-endpoints of the environment-manager kinds: the executors' (drivers' and workflow
// handlers') one, the build output for an event as plain text, and the tables of the
// environment (16), the environment and resource templates (5 each) and the environment
// utility (4), always in the same order.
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

std::vector<std::unique_ptr<ExtApi>> EnvironmentExtApis();
std::vector<std::unique_ptr<ExtApi>> EnvironmentTemplateExtApis();
std::vector<std::unique_ptr<ExtApi>> ResourceTemplateExtApis();
std::vector<std::unique_ptr<ExtApi>> EnvironmentUtilityExtApis();

}  // namespace tkctl::hub::eaas
