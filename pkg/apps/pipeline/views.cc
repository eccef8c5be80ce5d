#include "pkg/apps/pipeline/views.h"

#include <string>

#include "pkg/apps/namespace/print.h"

namespace tkctl::pipeline {
namespace {

using Value = utils::json::Value;

const Value* Find(const Value& item, std::initializer_list<const char*> keys) {
  const Value* at = &item;
  for (const char* key : keys) {
    if (!at->is_object()) return nullptr;
    auto it = at->find(key);
    if (it == at->end()) return nullptr;
    at = &*it;
  }
  return at;
}

std::string TextAt(const Value& item, std::initializer_list<const char*> keys) {
  const Value* v = Find(item, keys);
  return v != nullptr && v->is_string() ? v->get<std::string>() : "";
}

// A time as the older tables show it, in its own zone; a text that is no time as written.
std::string TimeAt(const Value& item, std::initializer_list<const char*> keys) {
  return namespace_::UnixDateOfText(TextAt(item, keys));
}

// "a:T1, b:T2" of the stages' names and types.
std::string StagesCell(const Value& item) {
  std::string out;
  if (const Value* stages = Find(item, {"spec", "stages"}); stages != nullptr && stages->is_array())
    for (const auto& s : *stages) {
      if (!out.empty()) out += ", ";
      out += TextAt(s, {"name"}) + ":" + TextAt(s, {"stageType"});
    }
  return out;
}

// "a-b, b-c" of the edges' sources and targets.
std::string EdgesCell(const Value& item) {
  std::string out;
  if (const Value* edges = Find(item, {"spec", "edges"}); edges != nullptr && edges->is_array())
    for (const auto& e : *edges) {
      if (!out.empty()) out += ", ";
      out += TextAt(e, {"source"}) + "-" + TextAt(e, {"target"});
    }
  return out;
}

std::string PipelineCreatedCell(const Value& item) { return TimeAt(item, {"metadata", "createdAt"}); }
std::string InstanceStartedCell(const Value& item) { return TimeAt(item, {"createdAt"}); }
std::string TriggerCreatedCell(const Value& item) { return TimeAt(item, {"trigger", "metadata", "createdAt"}); }

template <class T>
Value JsonOf(const T& rec) {
  auto text = rec.MarshalJSON();
  if (!text) return Value::object();
  auto v = Value::parse(*text, nullptr, false);
  return v.is_discarded() ? Value::object() : v;
}

template <class T>
void PrintAll(const printer::ViewRow& row, const std::vector<T>& recs, std::ostream& out) {
  printer::ViewTable table(row);
  table.Reserve(recs.size());
  for (const auto& r : recs) table.Add(JsonOf(r));
  table.Print(out);
}

}  // namespace

const printer::ViewRow kPipelineView{{
    {"Pipeline name", "metadata.displayName"},
    {"Status", "status.status"},
    {"Stages", "", &StagesCell},
    {"Edges(source-target)", "", &EdgesCell},
    {"Create AT", "", &PipelineCreatedCell},
}};

const printer::ViewRow kPipelineInstanceView{{
    {"Instance Id", "instanceID"},
    {"Instance status", "condition.status"},
    {"Reason", "condition.reason"},
    {"Started AT", "", &InstanceStartedCell},
}};

const printer::ViewRow kTriggerEventView{{
    {"Trigger Type", "trigger.spec.triggerType"},
    {"Pipeline", "trigger.spec.pipelineRef"},
    {"Repository", "trigger.spec.repositoryRef"},
    {"Status", "event.status"},
    {"Create AT", "", &TriggerCreatedCell},
}};

void PrintPipelines(const std::vector<models::Pipeline>& pipelines, std::ostream& out) {
  PrintAll(kPipelineView, pipelines, out);
}

void PrintInstances(const std::vector<models::PipelineInstance>& instances, std::ostream& out) {
  PrintAll(kPipelineInstanceView, instances, out);
}

void PrintTriggerEvent(const models::TriggerEventResponseForPipelineInstance& event, std::ostream& out) {
  printer::PrintViewItem(kTriggerEventView, JsonOf(event), out);
}

}  // namespace tkctl::pipeline
