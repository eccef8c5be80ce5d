// Agents and agent pools of the current kinds (gitops.plexora/v3) through the typed client:
// apply of a file, status reads, gets and lists with printing, and deletes.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/services/context/call.h"
#include "proto/types/hub/gitopspb/gitops.clients.h"
#include "utils/error.h"

namespace tkctl::hub::client::road {
class RowRegistration;
struct KindRoad;
}

namespace tkctl::agent {

// "unable to decode file '%s': <cause>", or "unable to find agent in file '%s'".
utils::Result<std::unique_ptr<hub::Hub>> DecodeAgentV3(const std::string& file_path);
// The agent as decoded from the file, once the platform took it.
utils::Result<std::unique_ptr<hub::gitops::Agent>> AgentV3Apply(const context::Call& run, const std::string& file_path);
// project: a project name; empty for the configured one.
utils::Result<void> AgentV3Delete(const context::Call& run, const std::string& name, const std::string& project);
// The agent with its status, in the configured project.
utils::Result<std::unique_ptr<hub::gitops::Agent>> GetV3AgentObject(const context::Call& run, const std::string& name);
// Get (with its status) and list on the typed road (hub::client::road::Get, hub::client::road::ListAll); the list
// needs a configured project.
extern const hub::client::road::KindRoad kAgentRoad;

// "unable to decode file '%s': <cause>", or "unable to find Agent Pool in file '%s'".
utils::Result<void> AgentPoolApply(const context::Call& run, const std::string& file_name, std::string_view document);
utils::Result<void> AgentPoolDelete(const context::Call& run, const std::string& name, const std::string& project);
// Get and list on the typed road; the list needs a configured project.
extern const hub::client::road::KindRoad kAgentPoolRoad;
// The registration of the two rows (road/rows.h), which the program's list of registrations
// names.
extern const hub::client::road::RowRegistration kAgentRows;

}  // namespace tkctl::agent
