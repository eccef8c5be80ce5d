/*
 * Lays out the older tables for pipelines, their runs and trigger events from the JSON form of the
 * records. A column either names a dotted path in that JSON, or leaves the path empty and gives a
 * function that builds the cell from the whole item. The print functions at the end join each view
 * with its records.
 */
#include "pkg/apps/pipeline/views.h"

#include <string>

#include "pkg/services/datecell/datecell.h"
#include "pkg/services/printer/view.h"
#include "utils/json/fields.h"

namespace tkctl::pipeline {
namespace {

using Value = utils::json::Value;

// The keys are steps of one path, not alternatives. A missing value and one that is not a string,
// such as the number 5, both give empty text; the type check comes first because get would throw
// on a mismatch.
std::string TextAt(const Value& item, std::initializer_list<const char*> keys) {
  const Value* v = utils::json::Find(item, keys);
  return v != nullptr && v->is_string() ? v->get<std::string>() : "";
}

// A time as the older tables show it, in its own zone; a text that is no time as written.
std::string TimeAt(const Value& item, std::initializer_list<const char*> keys) {
  return datecell::UnixDateOfText(TextAt(item, keys));
}

// "<first><sep><second>, ..." of two texts of each entry of a list of the spec.
std::string SpecPairsCell(const Value& item, const char* list, const char* first, const char* sep,
                          const char* second) {
  std::string out;
  if (const Value* entries = utils::json::Find(item, {"spec", list}); entries != nullptr && entries->is_array())
    for (const auto& e : *entries) {
      // The separator is never empty in the calls below, so after the first entry the text is
      // never empty either, even if both parts were missing. An edge without a target shows as
      // "a-".
      if (!out.empty()) out += ", ";
      out += TextAt(e, {first}) + sep + TextAt(e, {second});
    }
  return out;
}

// "a:T1, b:T2" of the stages' names and types.
std::string StagesCell(const Value& item) { return SpecPairsCell(item, "stages", "name", ":", "stageType"); }
// "a-b, b-c" of the edges' sources and targets.
std::string EdgesCell(const Value& item) { return SpecPairsCell(item, "edges", "source", "-", "target"); }

std::string InstanceStartedCell(const Value& item) { return TimeAt(item, {"createdAt"}); }
// The trigger's time lies two levels down, whereas a run has createdAt at its top.
std::string TriggerCreatedCell(const Value& item) { return TimeAt(item, {"trigger", "metadata", "createdAt"}); }

}  // namespace

constinit const printer::StaticViewRow kPipelineView{[] {
  return printer::ViewRow{{
      {"Pipeline name", "metadata.displayName"},
      {"Status", "status.status"},
      {"Stages", "", &StagesCell},
      {"Edges(source-target)", "", &EdgesCell},
      {"Create AT", "", &datecell::CreatedAtCell},
  }};
}};

constinit const printer::StaticViewRow kPipelineInstanceView{[] {
  return printer::ViewRow{{
      {"Instance Id", "instanceID"},
      {"Instance status", "condition.status"},
      {"Reason", "condition.reason"},
      {"Started AT", "", &InstanceStartedCell},
  }};
}};

// The columns draw on two halves of the response, trigger and event, so the item must be the whole
// response.
constinit const printer::StaticViewRow kTriggerEventView{[] {
  return printer::ViewRow{{
      {"Trigger Type", "trigger.spec.triggerType"},
      {"Pipeline", "trigger.spec.pipelineRef"},
      {"Repository", "trigger.spec.repositoryRef"},
      {"Status", "event.status"},
      {"Create AT", "", &TriggerCreatedCell},
  }};
}};

void PrintPipelines(const std::vector<models::Pipeline>& pipelines, std::ostream& out) {
  printer::PrintTable(kPipelineView, pipelines, out);
}

void PrintInstances(const std::vector<models::PipelineInstance>& instances, std::ostream& out) {
  printer::PrintTable(kPipelineInstanceView, instances, out);
}

void PrintTriggerEvent(const models::TriggerEventResponseForPipelineInstance& event, std::ostream& out) {
  // PrintTable takes a list, so the single event becomes a list of one; the temporary lives until
  // the call returns.
  printer::PrintTable(kTriggerEventView, std::vector<utils::json::Value>{printer::RecordJson(event)}, out);
}

}  // namespace tkctl::pipeline
