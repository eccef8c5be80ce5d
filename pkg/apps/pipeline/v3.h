// Pipelines of the current kind (gitops.plexora/v3 Pipeline) through the typed client:
// apply of a file, get and list with printing, and the deletes, which resolve the project
// name to its id and take the REST road's delete.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/services/context/call.h"
#include "utils/error.h"

namespace tkctl::hub::client::road {
class RowRegistration;
struct KindRoad;
}

namespace tkctl::pipeline {

// "unable to decode file '%s': <cause>", or "unable to find pipeline in file '%s'" for a
// document of another kind; nothing is sent then.
utils::Result<std::unique_ptr<hub::Hub>> DecodePipelineV3FromBinary(const std::string& file_name,
                                                                    std::string_view document);
utils::Result<std::unique_ptr<hub::Hub>> DecodePipelineV3(const std::string& file_path);

utils::Result<void> PipelineV3Apply(const context::Call& run, const std::string& file_path);
// Get and list on the typed road (hub::client::road::Get, hub::client::road::ListAll).
extern const hub::client::road::KindRoad kPipelineRoad;
// The registration of its row (road/rows.h), which the program's list of registrations names.
extern const hub::client::road::RowRegistration kPipelineRows;
// The document's name in the project the document names.
utils::Result<void> PipelineV3Delete(const context::Call& run, const std::string& file_path);
// project: a project name; empty for the configured one.
utils::Result<void> PipelineV3DeleteWithName(const context::Call& run, const std::string& name,
                                             const std::string& project);

// "Pipeline name", "Active", "Stages" (name:type) and "Edges(source:target)" (stage:next).
void PrintPipelinesV3(const std::vector<const hub::Hub*>& items, std::ostream& out);

}  // namespace tkctl::pipeline
