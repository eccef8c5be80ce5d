// The JSON forms of the step records that are their own:
//  - a step object is its raw manifest, written as one compact JSON value and read as the text
//    of whatever value stands in its place;
//  - a step template is written and read by its fields, its opaque job template as the JSON
//    object it holds.
//
// The job template is kept as it arrived (see cluster_controller.proto): a JSON object read from
// JSON is kept as its text, and the binary form carries that text back to us unchanged. A job
// template decoded from the binary form holds the Kubernetes binary body of the record, which
// can't be turned into JSON without the whole pod spec: writing it as JSON fails
// rather than put bytes in the document that nobody could read.
#include <string>

#include "pkg/runtime/record/json.h"
#include "proto/types/cluster/controller/cluster_controller.rec.h"
#include "proto/types/hub/commonpb/variant_json.h"
#include "utils/json/kind.h"

namespace tkctl::types::cluster::controller {

namespace {

// A step object is its manifest's text.
constexpr hub::commonpb::RawText kStepObjectForm = {3, "json: error calling MarshalJSON for type *v2.StepObject"};

// The step template's table without its hooks: the field-keyed form the hooks build on.
const record::MessageTable& PlainStepTemplate() {
  static const record::MessageTable plain = [] {
    record::MessageTable t = StepTemplate::kTable;
    t.json_hooks = nullptr;
    return t;
  }();
  return plain;
}

// Whether the job template holds the text of a JSON object (read from JSON, or carried back
// through the binary form), as opposed to a Kubernetes binary body. JSON text read here always
// starts with its opening brace; a Kubernetes body never does (0x7b would open a group).
bool HoldsJsonObject(const std::string& job) { return !job.empty() && job[0] == '{'; }

}  // namespace

bool StepObject::JsonWrite(const void* msg, record::JsonOut& out) {
  return hub::commonpb::RawTextWrite(kStepObjectForm, kTable, msg, out);
}

bool StepObject::JsonRead(void* msg, record::JsonIn& in) {
  // The type header and the name are not part of the JSON form and stay as they are.
  hub::commonpb::RawTextRead(kStepObjectForm, kTable, msg, in.raw());
  return true;
}

bool StepObject::JsonIsEmpty(const void*) { return false; }

bool StepTemplate::JsonWrite(const void* msg, record::JsonOut& out) {
  const auto& step = *static_cast<const StepTemplate*>(msg);
  if (!step.jobTemplate) return record::json::WriteRecord(out, PlainStepTemplate(), msg);
  StepTemplate copy = step;
  std::string& job = *copy.jobTemplate;
  if (job.empty()) {
    job = "{}";  // a job template present without content: the empty record
  } else if (!HoldsJsonObject(job)) {
    return out.Fail(utils::Error("json: the job template of step \"" + step.name +
                                 "\" is held in its Kubernetes binary form, which has no JSON form here"));
  } else {
    auto text = hub::commonpb::CompactRawText(job);
    if (!text) return out.Fail(utils::Error("json: the job template of step \"" + step.name + "\": " + text.error().Text()));
    job = std::move(*text);
  }
  return record::json::WriteRecord(out, PlainStepTemplate(), &copy);
}

bool StepTemplate::JsonRead(void* msg, record::JsonIn& in) {
  if (in.IsNull()) return true;  // a null step leaves the step as it is
  auto& step = *static_cast<StepTemplate*>(msg);
  if (auto r = record::json::ReadRecord(PlainStepTemplate(), msg, in.raw()); !r) return in.Fail(r.error());
  if (step.jobTemplate && !HoldsJsonObject(*step.jobTemplate)) {
    std::string kind = utils::json::KindName(std::string_view(*step.jobTemplate));
    step.jobTemplate.reset();
    return in.Fail(utils::Error("json: cannot unmarshal " + kind +
                                " into Go struct field StepTemplate.jobTemplate of type v1beta1.JobTemplateSpec"));
  }
  return true;
}

bool StepTemplate::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::cluster::controller
