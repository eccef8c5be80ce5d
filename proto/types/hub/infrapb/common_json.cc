// JSON forms of the infrastructure status building blocks.
//
// StatusTime is one quoted RFC 3339 text in UTC with whole seconds; a status time holding no
// value is written as the Unix epoch. Reading takes any RFC 3339 text (fraction and offset
// accepted) and replaces the whole record.
//
// The two condition enumerations are written by name (the engine does that) and read here:
// only a JSON string holding one of the listed names sets the value; anything else (another
// name, a number, null) keeps the value as it was, so statuses from a platform that has grown
// new condition names still read.
#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/runtime/record/json.h"
#include "utils/json/kind.h"
#include "pkg/runtime/record/timefmt.h"
#include "proto/types/hub/infrapb/common.rec.h"

namespace tkctl::types::hub::infrapb {
namespace {

constexpr int64_t kNanosPerSecond = 1000000000;

// Sets *value to the number of the name that the JSON string `raw` holds, when it is one of
// `names` (numbers 0.. in order, the empty entries skipped); otherwise leaves it.
template <size_t N>
void ReadKnownName(int32_t* value, std::string_view raw, const std::string_view (&names)[N]) {
  if (raw.empty() || raw[0] != '"') return;
  auto text = record::json::Unquote(raw);
  if (!text) return;
  for (size_t i = 0; i < N; ++i)
    if (!names[i].empty() && *text == names[i]) {
      *value = static_cast<int32_t>(i);
      return;
    }
}

}  // namespace

bool StatusTime::JsonWrite(const void* msg, record::JsonOut& out) {
  const auto& t = *static_cast<const StatusTime*>(msg);
  int64_t seconds = 0;
  if (t.value) {
    // Nanoseconds outside one second carry into the seconds, as the instant they stand for.
    seconds = t.value->seconds + t.value->nanos / kNanosPerSecond;
    if (t.value->nanos % kNanosPerSecond < 0) --seconds;
  }
  auto text = record::FormatRFC3339Seconds(record::Time::Unix(seconds));
  if (!text) return out.Fail(text.error());
  out.Quoted(*text);
  return true;
}

bool StatusTime::JsonRead(void* msg, record::JsonIn& in) {
  if (in.IsNull()) return true;
  if (!in.IsString())
    return in.Fail(utils::Error(
        std::string("json: cannot unmarshal ") + utils::json::KindName(in.raw()) + " into value of type string"));
  auto text = in.Text();
  if (!text) return in.Fail(text.error());
  auto t = record::ParseRFC3339(*text);
  if (!t) return in.Fail(t.error());
  auto& rec = *static_cast<StatusTime*>(msg);
  rec = StatusTime{};
  rec.value = record::Timestamp{t->seconds, t->nanos};
  return true;
}

bool StatusTime::JsonIsEmpty(const void*) { return false; }

utils::Result<void> ClusterConditionType_UnmarshalJSON(int32_t* value, std::string_view raw) {
  // "InvalidValue" is not read: it names no milestone.
  static constexpr std::string_view kNames[] = {
      "",
      "ClusterRegisterSucceeded",
      "ClusterApproveSucceeded",
      "ClusterCheckInSucceeded",
      "ClusterNodeSyncSucceeded",
      "ClusterBlueprintSyncSucceeded",
      "ClusterNamespaceSyncSucceeded",
      "ClusterReady",
  };
  ReadKnownName(value, raw, kNames);
  return {};
}

utils::Result<void> V3ConditionStatus_UnmarshalJSON(int32_t* value, std::string_view raw) {
  static constexpr std::string_view kNames[] = {"Invalid", "True", "False", "Unknown"};
  ReadKnownName(value, raw, kNames);
  return {};
}

}  // namespace tkctl::types::hub::infrapb
