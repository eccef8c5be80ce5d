/*
 * Converts the shared records to and from JSON and handles the small time and boolean wrappers.
 * Writers build an object and skip zero or absent fields, nesting through the other ToJson
 * overloads. Readers walk the members, map each name to an index and hand the value to a typed
 * reader, with ReadRecord, ReadList and ReadStruct covering nested data. They write straight into
 * the caller's record, so absent members keep their earlier values and a failure partway leaves
 * earlier members already changed. The wrappers at the end assign the time types only after
 * parsing succeeds.
 */
#include "pkg/hub/commonpb/records.h"

#include <chrono>

#include "pkg/hub/commonpb/timefmt.h"

namespace tkctl::hub::commonpb {

using jsondoc::MatchField;

namespace {
// Indexed by the numeric value of ConditionStatus, so the order must match the enum. A new status
// also needs the bound 4 raised in both lookup functions below.
const char* const kConditionNames[] = {"StatusNotSet", "StatusSubmitted", "StatusOK", "StatusFailed",
                                       "StatusPartiallyReady"};

utils::Result<void> NotObject(const Json& j, std::string_view record) { return jsondoc::ExpectObject(j, record); }

// Evaluates the expression once and returns its error from the enclosing function, which must
// therefore return a compatible Result. The do/while wrapper makes it one statement, so it can
// follow an unbraced if, and the break written after it in a case still leaves the switch.
#define TK_TRY(expr)                 \
  do {                               \
    if (auto r_ = (expr); !r_) return r_; \
  } while (0)
}  // namespace

// A number outside the table comes back as digits, such as 7 as "7", so unknown statuses stay
// printable. ConditionStatusValue doesn't turn such digits back into a status.
std::string ConditionStatusName(ConditionStatus s) {
  int n = static_cast<int>(s);
  if (n >= 0 && n <= 4) return kConditionNames[n];
  return std::to_string(n);
}

// The comparison is exact and case-sensitive, unlike the lenient matching of member names in the
// readers.
std::optional<ConditionStatus> ConditionStatusValue(std::string_view name) {
  for (int i = 0; i <= 4; ++i) {
    if (name == kConditionNames[i]) return static_cast<ConditionStatus>(i);
  }
  return std::nullopt;
}

// Replaces the field as a whole instead of merging into what it held. The copy is completed before
// the assignment, and a value of the wrong type leaves the field alone.
utils::Result<void> ReadStruct(const Json& j, std::string_view name, std::optional<Json>& field) {
  if (j.is_null()) {
    field.reset();
    return {};
  }
  if (!j.is_object()) return std::unexpected(jsondoc::TypeError(j, name, "structpb.Struct"));
  // Repeated keys inside a structured value: the last one wins.
  Json o = Json::object();
  for (const auto& [k, v] : j.items()) o[k] = v;
  field = std::move(o);
  return {};
}

// ---- writers ----

Json ToJson(const ListMetadata& v) {
  // Tests for nonzero, not positive, so negative numbers are written too; an all-zero record
  // becomes an empty object.
  Json j = Json::object();
  if (v.count) j["count"] = v.count;
  if (v.offset) j["offset"] = v.offset;
  if (v.limit) j["limit"] = v.limit;
  return j;
}

// Writes the numeric form, not the RFC 3339 text that MetadataToJson produces for the same type.
// Seconds 5 with nanos 0 gives {"seconds":5}; no range check is made.
Json ToJson(const WktTimestamp& v) {
  Json j = Json::object();
  if (v.seconds) j["seconds"] = v.seconds;
  if (v.nanos) j["nanos"] = v.nanos;
  return j;
}

// Plain fields are dropped at their zero value, but optional ones are written whenever present,
// even if that yields an empty object. Reading can thus tell an empty override or schema from a
// missing one.
Json ToJson(const FileOptions& v) {
  Json j = Json::object();
  if (!v.description.empty()) j["description"] = v.description;
  if (v.sensitive) j["sensitive"] = true;
  if (v.override_) {
    Json o = Json::object();
    if (!v.override_->type.empty()) o["type"] = v.override_->type;
    j["override"] = std::move(o);
  }
  if (v.required) j["required"] = true;
  if (v.schema) {
    Json s = Json::object();
    if (v.schema->jsonschema) s["jsonschema"] = *v.schema->jsonschema;
    if (v.schema->uischema) s["uischema"] = *v.schema->uischema;
    j["schema"] = std::move(s);
  }
  if (v.displayMetadata) j["displayMetadata"] = *v.displayMetadata;
  if (v.mask) j["mask"] = true;
  return j;
}

Json ToJson(const File& v) {
  Json j = Json::object();
  if (!v.name.empty()) j["name"] = v.name;
  // The string holds raw bytes, which JSON text can't carry directly, hence the Base64 step; the
  // reader goes through ReadBytes for the same member.
  if (!v.data.empty()) j["data"] = jsondoc::Base64Encode(v.data);
  if (v.sensitive) j["sensitive"] = true;
  if (!v.mountPath.empty()) j["mountPath"] = v.mountPath;
  if (v.options) j["options"] = ToJson(*v.options);
  return j;
}

Json ToJson(const Extra& v) {
  Json j = Json::object();
  if (!v.files.empty()) {
    Json a = Json::array();
    // Every file adds an element, even one with default fields, which becomes an empty object, so
    // positions and the number of files are preserved.
    for (const auto& f : v.files) a.push_back(ToJson(f));
    j["files"] = std::move(a);
  }
  if (v.data) j["data"] = *v.data;
  return j;
}

Json ToJson(const Status& v) {
  Json j = Json::object();
  if (!v.conditionType.empty()) j["conditionType"] = v.conditionType;
  // Written as a number, so a status outside the named values is still passed on unchanged.
  if (v.conditionStatus != ConditionStatus::StatusNotSet) j["conditionStatus"] = static_cast<int>(v.conditionStatus);
  if (v.lastUpdated) j["lastUpdated"] = ToJson(*v.lastUpdated);
  if (!v.reason.empty()) j["reason"] = v.reason;
  if (v.extra) j["extra"] = ToJson(*v.extra);
  if (!v.unmanagedSyncOnClusters.empty()) j["unmanagedSyncOnClusters"] = v.unmanagedSyncOnClusters;
  if (!v.deployedClusters.empty()) j["deployedClusters"] = v.deployedClusters;
  return j;
}

Json ToJson(const ProjectMeta& v) {
  Json j = Json::object();
  if (!v.name.empty()) j["name"] = v.name;
  return j;
}

// ---- readers ----

utils::Result<void> FromJson(const Json& j, ListMetadata& v, const ReadOptions&) {
  TK_TRY(NotObject(j, "commonpb.ListMetadata"));
  for (const auto& [k, x] : j.items()) {
    // The case labels are positions in the name list, so reordering or inserting a name means
    // renumbering the cases. Names that match nothing reach the default and are ignored. The other
    // switch-based readers work the same way.
    switch (MatchField(k, {"count", "offset", "limit"})) {
      case 0: TK_TRY(jsondoc::ReadInt64(x, "count", v.count)); break;
      case 1: TK_TRY(jsondoc::ReadInt64(x, "offset", v.offset)); break;
      case 2: TK_TRY(jsondoc::ReadInt64(x, "limit", v.limit)); break;
      default: break;
    }
  }
  return {};
}

utils::Result<void> FromJson(const Json& j, WktTimestamp& v, const ReadOptions&) {
  TK_TRY(NotObject(j, "timestamppb.Timestamp"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"seconds", "nanos"})) {
      case 0: TK_TRY(jsondoc::ReadInt64(x, "seconds", v.seconds)); break;
      case 1: TK_TRY(jsondoc::ReadInt32(x, "nanos", v.nanos)); break;
      default: break;
    }
  }
  return {};
}

utils::Result<void> FromJson(const Json& j, FileOverrideOptions& v, const ReadOptions& o) {
  TK_TRY(NotObject(j, "commonpb.FileOverrideOptions"));
  for (const auto& [k, x] : j.items()) {
    // With a single name in the list, index 0 is the only match; any other result skips the
    // member.
    if (MatchField(k, {"type"}) == 0) TK_TRY(jsondoc::ReadString(x, "type", o, v.type));
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, Schema& v, const ReadOptions&) {
  TK_TRY(NotObject(j, "commonpb.Schema"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"jsonschema", "uischema"})) {
      case 0: TK_TRY(ReadStruct(x, "jsonschema", v.jsonschema)); break;
      case 1: TK_TRY(ReadStruct(x, "uischema", v.uischema)); break;
      default: break;
    }
  }
  return {};
}

utils::Result<void> FromJson(const Json& j, FileOptions& v, const ReadOptions& o) {
  TK_TRY(NotObject(j, "commonpb.FileOptions"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"description", "sensitive", "override", "required", "schema", "displayMetadata", "mask"})) {
      case 0: TK_TRY(jsondoc::ReadString(x, "description", o, v.description)); break;
      case 1: TK_TRY(jsondoc::ReadBool(x, "sensitive", v.sensitive)); break;
      // ReadRecord reads over an override that is already present, so its members not named in the
      // JSON survive. ReadStruct for displayMetadata replaces the old value instead.
      case 2: TK_TRY(ReadRecord(x, v.override_, o)); break;
      case 3: TK_TRY(jsondoc::ReadBool(x, "required", v.required)); break;
      case 4: TK_TRY(ReadRecord(x, v.schema, o)); break;
      case 5: TK_TRY(ReadStruct(x, "displayMetadata", v.displayMetadata)); break;
      case 6: TK_TRY(jsondoc::ReadBool(x, "mask", v.mask)); break;
      default: break;
    }
  }
  return {};
}

utils::Result<void> FromJson(const Json& j, File& v, const ReadOptions& o) {
  TK_TRY(NotObject(j, "commonpb.File"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"name", "data", "sensitive", "mountPath", "options"})) {
      case 0: TK_TRY(jsondoc::ReadString(x, "name", o, v.name)); break;
      case 1: TK_TRY(jsondoc::ReadBytes(x, "data", v.data)); break;
      case 2: TK_TRY(jsondoc::ReadBool(x, "sensitive", v.sensitive)); break;
      case 3: TK_TRY(jsondoc::ReadString(x, "mountPath", o, v.mountPath)); break;
      case 4: TK_TRY(ReadRecord(x, v.options, o)); break;
      default: break;
    }
  }
  return {};
}

utils::Result<void> FromJson(const Json& j, Extra& v, const ReadOptions& o) {
  TK_TRY(NotObject(j, "commonpb.Extra"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"files", "data"})) {
      // ReadList builds a new vector and swaps it in on success, so files from an earlier read
      // aren't kept. A null element becomes a default File instead of an error.
      case 0: TK_TRY(ReadList(x, "files", v.files, o)); break;
      case 1: TK_TRY(ReadStruct(x, "data", v.data)); break;
      default: break;
    }
  }
  return {};
}

utils::Result<void> FromJson(const Json& j, Status& v, const ReadOptions& o) {
  TK_TRY(NotObject(j, "commonpb.Status"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"conditionType", "conditionStatus", "lastUpdated", "reason", "extra",
                           "unmanagedSyncOnClusters", "deployedClusters"})) {
      case 0: TK_TRY(jsondoc::ReadString(x, "conditionType", o, v.conditionType)); break;
      case 1: {
        // Seeded with the current status so that a read which stores nothing keeps it. The cast
        // back accepts any int because the enum has a fixed underlying type: 9 is kept as 9, and
        // ConditionStatusName shows it as "9".
        int n = static_cast<int>(v.conditionStatus);
        TK_TRY(jsondoc::ReadInt32(x, "conditionStatus", n));
        v.conditionStatus = static_cast<ConditionStatus>(n);
        break;
      }
      case 2: TK_TRY(ReadRecord(x, v.lastUpdated, o)); break;
      case 3: TK_TRY(jsondoc::ReadString(x, "reason", o, v.reason)); break;
      case 4: TK_TRY(ReadRecord(x, v.extra, o)); break;
      case 5: TK_TRY(ReadList(x, "unmanagedSyncOnClusters", v.unmanagedSyncOnClusters, o)); break;
      case 6: TK_TRY(ReadList(x, "deployedClusters", v.deployedClusters, o)); break;
      default: break;
    }
  }
  return {};
}

utils::Result<void> FromJson(const Json& j, ProjectMeta& v, const ReadOptions& o) {
  TK_TRY(NotObject(j, "commonpb.ProjectMeta"));
  // Only the name travels in JSON; an "id" member (in any case) is ignored.
  for (const auto& [k, x] : j.items()) {
    // Each spelling of the name is accepted in turn, so if both "name" and "Name" occur, the later
    // one read overwrites the earlier.
    if (jsondoc::EqualFold(k, "name")) TK_TRY(jsondoc::ReadString(x, "name", o, v.name));
  }
  return {};
}

// ---- hub Timestamp ----

Timestamp TimestampNow() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
  // Splits one nanosecond count into whole seconds and the rest: 1500000000 becomes 1 second and
  // 500000000 nanos.
  return {ns.count() / 1000000000, static_cast<int>(ns.count() % 1000000000)};
}

// Normalizes nanos into 0..999999999 by carrying whole seconds. Seconds 10 with nanos 1500000000
// gives 11 and 500000000. A null pointer gives a value-initialized Instant.
Instant TimestampAsTime(const Timestamp* t) {
  if (t == nullptr) return {};
  long long s = t->seconds;
  long long n = t->nanos;
  s += n / 1000000000;
  n %= 1000000000;
  // C++ division truncates toward zero, so a negative remainder can be left over. Borrowing a
  // second repairs it: seconds 10 with nanos -1 becomes 9 and 999999999.
  if (n < 0) {
    n += 1000000000;
    --s;
  }
  return {s, static_cast<int>(n)};
}

// Tests the same conditions as TimestampCheckValid, which adds the reason; change the bounds in
// both together.
bool TimestampIsValid(const Timestamp* t) {
  return t != nullptr && t->seconds >= kMinSeconds && t->seconds < kMaxSecondsExclusive && t->nanos >= 0 &&
         t->nanos < 1000000000;
}

namespace {
// Zero parts are left out, so the text for seconds 0 and nanos 7 is "nanos:7", without a leading
// space.
std::string TimestampText(const Timestamp& t) {
  std::string s;
  if (t.seconds) s += "seconds:" + std::to_string(t.seconds);
  if (t.nanos) s += std::string(s.empty() ? "" : " ") + "nanos:" + std::to_string(t.nanos);
  return s;
}
}  // namespace

// Null is tested before the pointer is used, and seconds before nanos, so a value wrong in both
// reports the seconds.
utils::Result<void> TimestampCheckValid(const Timestamp* t) {
  if (t == nullptr) return utils::Fail("proto: invalid nil Timestamp");
  if (t->seconds < kMinSeconds) return utils::Failf("proto: timestamp ({}) before 0001-01-01", TimestampText(*t));
  if (t->seconds >= kMaxSecondsExclusive) {
    return utils::Failf("proto: timestamp ({}) after 9999-12-31", TimestampText(*t));
  }
  if (t->nanos < 0 || t->nanos >= 1000000000) {
    return utils::Failf("proto: timestamp ({}) has out-of-range nanos", TimestampText(*t));
  }
  return {};
}

Json TimestampToJson(const Timestamp* t) {
  // Only the exact minimum instant counts as unset; the same second with nonzero nanos is still
  // written as text.
  if (t == nullptr || (t->seconds == kMinSeconds && t->nanos == 0)) return Json(nullptr);
  // Normalizing first lets out-of-range nanos move the printed second: seconds 10 with nanos -1
  // prints second 9. The fraction is then dropped.
  return Json(FormatWholeSeconds(TimestampAsTime(t).seconds));
}

utils::Result<void> TimestampFromJson(const Json& value, Timestamp& t) {
  // JSON null is refused as well, although TimestampToJson can write it, so a caller that accepts
  // null must handle it before calling.
  if (!value.is_string()) {
    return utils::Failf("json: cannot unmarshal {} into value of type string", jsondoc::TypeName(value));
  }
  auto in = ParseRFC3339(value.get_ref<const std::string&>());
  if (!in) return std::unexpected(in.error());
  t = Timestamp{in->seconds, in->nanos};
  return {};
}

// ---- Time ----

Json TimeToJson(const Time& t) { return Json(FormatWholeSeconds(t.value ? t.value->seconds : 0)); }

// Keeps the parsed fraction in memory, but TimeToJson writes whole seconds, so a read and write
// cycle loses it. On failure the old value stays.
utils::Result<void> TimeFromJson(const Json& value, Time& t) {
  if (!value.is_string()) {
    return utils::Failf("json: cannot unmarshal {} into value of type string", jsondoc::TypeName(value));
  }
  auto in = ParseRFC3339(value.get_ref<const std::string&>());
  if (!in) return std::unexpected(in.error());
  t = Time{WktTimestamp{in->seconds, in->nanos}};
  return {};
}

// ---- BoolValue ----

Json BoolValueToJson(const BoolValue& b) { return Json(b.value); }

utils::Result<void> BoolValueFromJson(const Json& value, BoolValue& b) {
  // Matching works on the serialized value, so the number 1 means true, while the JSON string
  // "true" keeps its quotes and matches neither table.
  std::string raw = jsondoc::Dump(value);
  static const char* const kTrue[] = {"1", "t", "T", "TRUE", "true", "True"};
  static const char* const kFalse[] = {"0", "f", "F", "FALSE", "false", "False"};
  for (const char* s : kTrue) {
    if (raw == s) {
      b.value = true;
      return {};
    }
  }
  for (const char* s : kFalse) {
    if (raw == s) {
      b.value = false;
      return {};
    }
  }
  // Unlike the time readers, a failure here still overwrites the target, so the caller can't rely
  // on its earlier value.
  b.value = false;
  // Wrapping the raw text in a JSON string before dumping it adds the quotes and escapes for the
  // message.
  return utils::Failf("parsing {} as bool: invalid syntax", jsondoc::Dump(Json(raw)));
}

}  // namespace tkctl::hub::commonpb
