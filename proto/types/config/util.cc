// The change log's greatest version, the namespaced names of tasks, and a patch operation's
// value: a bare JSON string or JSON number (never an object) and the member reader of its
// oneof.
#include "proto/types/config/util.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/wire.h"
#include "proto/types/config/semver.h"
#include "utils/json/json.h"

namespace tkctl::types::config {

utils::Result<MaxVersion> GetMaxVersion(const BlueprintChangeLog& log) {
  const auto& entries = log.spec.changeLogs;
  if (entries.empty()) return utils::Fail("there are no change logs");
  // The starting point is a valid constant, so the result can be dereferenced unchecked.
  SemVersion max = *ParseSemVersion("0.0.0");
  MaxVersion out;
  for (size_t i = 0; i < entries.size(); ++i) {
    auto v = ParseSemVersion(entries[i].version);
    // With 1.2.0, 1.10.0, x, 2.0.0 the visit stops at x and the answer is position 1 with
    // "1.10.0", as numbers compare by value and not as text.
    if (!v) break;
    // The strict comparison keeps the first of equal versions and leaves -1 when nothing exceeds
    // the start.
    if (CompareSemVersions(max, *v) < 0) {
      max = std::move(*v);
      out.position = static_cast<int64_t>(i);
    }
  }
  out.version = SemVersionText(max);
  return out;
}

std::string GetNamespacedName(const TaskTemplate& task) {
  return task.objectMeta.namespace_ + "/" + task.objectMeta.name;
}

std::string GetTaskName(const TaskSetSnapshot& snapshot) {
  return GetNamespacedName(snapshot.spec.taskSet.spec.template_);
}

namespace {

namespace wire = record::wire;

// How the error names the kind of a JSON value that is neither a string nor a number.
const char* KindName(std::string_view raw) {
  // The first byte is enough to tell the literals apart; objects, arrays and empty text fall to
  // the default.
  switch (raw.empty() ? '\0' : raw.front()) {
    case 'n': return "Null";
    case 't': return "True";
    case 'f': return "False";
    default: return "JSON";
  }
}

// Looks at the first byte only; JsonRead leaves the check of the rest to strtod.
bool IsNumber(std::string_view raw) { return !raw.empty() && (raw.front() == '-' || (raw.front() >= '0' && raw.front() <= '9')); }

}  // namespace

PatchValueMember GetTyped(const PatchObjectValue& v) {
  if (v.string_value) return PatchValueMember::kString;
  if (v.float_value) return PatchValueMember::kFloat;
  return PatchValueMember::kNone;
}

bool PatchObjectValue::JsonWrite(const void* msg, record::JsonOut& out) {
  const auto& v = *static_cast<const PatchObjectValue*>(msg);
  if (v.float_value) {
    double x = *v.float_value;
    // JSON has no spelling for these, so an infinity that JsonRead got from 1e999 cannot be
    // written back.
    if (std::isnan(x) || std::isinf(x))
      return out.Fail(utils::Error("json: unsupported value: " + utils::json::FormatFloat64(x)));
    utils::json::AppendFloat64(out.buf(), x);
    return true;
  }
  if (v.string_value) {
    out.Quoted(*v.string_value);
    return true;
  }
  return out.Fail(utils::Error("invalid patch object value type"));
}

bool PatchObjectValue::JsonRead(void* msg, record::JsonIn& in) {
  auto& v = *static_cast<PatchObjectValue*>(msg);
  std::string_view raw = in.raw();
  if (in.IsString()) {
    auto text = in.Text();
    if (!text) return in.Fail(text.error());
    // The other member is cleared only after the text was decoded, so a failure leaves the old
    // value in place.
    v.float_value.reset();
    v.string_value = std::move(*text);
    return true;
  }
  if (IsNumber(raw)) {
    // The nearest double: out of range gives an infinity or zero, as strtod rounds.
    std::string text(raw);
    char* end = nullptr;
    double x = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use; anything left over, or a lone minus sign,
    // is refused.
    if (end != text.c_str() + text.size()) return in.Fail(utils::Error("invalid number " + text));
    v.string_value.reset();
    v.float_value = x;
    return true;
  }
  return in.Fail(utils::Error(std::string("invalid patch object value type ") + KindName(raw)));
}

// Holds even when neither member is set, a state JsonWrite refuses.
bool PatchObjectValue::JsonIsEmpty(const void*) { return false; }

utils::Result<bool> ReadPatchValueMember(PatchObjectValue* v, int32_t number, int wire, std::string_view* data) {
  if (number != 1 && number != 2) return false;
  if ((number == 1 && wire != wire::kLen) || (number == 2 && wire != wire::kFixed64))
    return utils::Fail("proto: internal error: bad wiretype for oneof");
  if (number == 1) {
    v->float_value.reset();
    // Set before the length is read, so that cut-off input still leaves the string member chosen.
    v->string_value.emplace();
    size_t pos = 0;
    uint64_t len = 0;
    if (auto s = wire::ReadVarint(*data, &pos, &len); s != wire::ReadStatus::kOk) return utils::Fail(wire::StatusError(s));
    // Compares with the bytes that remain, since pos + len could wrap around for a huge length.
    if (len > data->size() - pos) return utils::Fail(record::ErrUnexpectedEOF());
    v->string_value->assign(data->substr(pos, len));
    data->remove_prefix(pos + len);
    return true;
  }
  v->string_value.reset();
  v->float_value = 0;
  if (data->size() < 8) return utils::Fail(record::ErrUnexpectedEOF());
  uint64_t bits = 0;
  // The bytes are little-endian, so the loop starts at the last: six 00, F8, 3F give
  // 3FF8000000000000, which is 1.5.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<uint8_t>((*data)[i]);
  v->float_value = std::bit_cast<double>(bits);
  data->remove_prefix(8);
  return true;
}

}  // namespace tkctl::types::config
