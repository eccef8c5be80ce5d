// The parts of a pipeline conversion: variables, stages (with the path rules of their override
// files), triggers and the status the stored triggers give. None of them reads the bound records
// except the status, which is handed the wrapper's triggers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/conversion/types/storage/gitops/helpers.h"
#include "proto/types/hub/gitopspb/pipeline.rec.h"

namespace tkctl::hub::storage::gitops {

// One variable each way; the type by the exact names "String" ... "Boolean" (an unknown stored
// type is the empty text, an unknown hub text StringType).
gitopspb::VariableSpec ToVariable(const pipeline::InlineVariableSpec& s);
pipeline::InlineVariableSpec FromVariable(const gitopspb::VariableSpec& h);

// One stage each way (the links between stages belong to the pipeline).
gitopspb::StageSpec ToStageSpec(const pipeline::PipelineStageSpec& s);
pipeline::PipelineStageSpec FromStageSpec(const gitopspb::StageSpec& h);

// One trigger each way: none for a stored type without a hub form (manual, periodic, internal).
std::optional<gitopspb::TriggerSpec> ToTriggerSpec(const pipeline::Trigger& s);
pipeline::Trigger FromTriggerSpec(const gitopspb::TriggerSpec& h);

// The hub status of the stored triggers: the webhook address and secret of every trigger that
// has them, under status.extra.data {"triggers": [...]}; an empty status when none has.
Result<commonpb::Status> ToTriggerStatus(const std::vector<pipeline::Trigger>& triggers);

// The path rules of override files, with "/" as the separator (joining is artifactutil's
// JoinPath): Dir is the part before the last separator, cleaned; Base the element after it,
// trailing separators dropped.
std::string PathDir(std::string_view path);
std::string PathBase(std::string_view path);

}  // namespace tkctl::hub::storage::gitops
