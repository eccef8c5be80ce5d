// Triggers of pipelines on the signed REST transport, below /v2/pipeline/project/<id>/trigger:
// created, listed, found by name (one listing of the first 10000), replaced and deleted; the
// older trigger documents that create and replace them; and their table.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "proto/models/trigger.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::trigger {

utils::Result<void> CreateTrigger(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                  const models::TriggerSpec& spec);
// One page; "provided limit (%d) or offset (%d) cannot be negative" before any request.
utils::Result<std::vector<models::Trigger>> ListTriggers(const config::Config& cfg, const std::string& project_id,
                                                         long long limit, long long offset);
// ResourceNotFound of type "trigger" when no trigger has exactly that name.
utils::Result<models::Trigger> GetTrigger(const config::Config& cfg, const std::string& name,
                                          const std::string& project_id);
// With create_or_replace the record holds the spec alone; without, the trigger must exist
// and only its spec is replaced.
utils::Result<void> UpdateTrigger(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                  bool create_or_replace, const models::TriggerSpec& spec);
utils::Result<void> DeleteTrigger(const config::Config& cfg, const std::string& name, const std::string& project_id);

enum class TriggerDocumentUse { kCreate, kUpdate, kCreateOrReplace };

// Reads, checks and sends an older trigger document in the project it names (else
// project_id); the result line goes to messages, a document that fails a check sends nothing.
utils::Result<void> SendTriggerDocument(const config::Config& cfg, const std::string& project_id,
                                        std::string_view document, TriggerDocumentUse use, std::ostream& messages);

// "Trigger name", "Type", "Pipeline Reference", "Repository Reference", "Create AT".
void PrintTriggers(const std::vector<models::Trigger>& triggers, std::ostream& out);

}  // namespace tkctl::trigger
