/*
 * Converts resource amounts, ratios and version lists to and from the general JSON form. Writers
 * leave out empty texts, zero ratios, empty lists and unset optionals. Readers demand an object,
 * skip unknown members, fill the given record in place and return the first error, so earlier
 * fields may already have changed by then. Ratios pass through the two float helpers here, and
 * creation times through the hub Timestamp functions.
 */
#include "pkg/hub/commonpb/resources.h"

#include <cmath>
#include <limits>

#include "utils/json/json.h"

namespace tkctl::hub::commonpb {
namespace {

// Returns the error from the enclosing reader; the do/while lets it stand as one statement after
// an unbraced if.
#define TK_TRY(expr)                      \
  do {                                    \
    if (auto r_ = (expr); !r_) return r_; \
  } while (0)

// Null leaves out as it was, and a number given as a string is a type error.
utils::Result<void> ReadFloat32(const Json& x, std::string_view field, float& out) {
  if (x.is_null()) return {};
  if (!x.is_number()) return std::unexpected(jsondoc::TypeError(x, field, "float32"));
  double d = x.get<double>();
  // The range is tested while the value is still a double, because converting a double beyond the
  // float range is undefined. 1e39 fails here, while 0.1 passes and is rounded to the nearest
  // float.
  if (std::fabs(d) > std::numeric_limits<float>::max()) {
    return utils::Failf("json: cannot unmarshal number {} into field {} of type float32", jsondoc::Dump(x), field);
  }
  out = static_cast<float>(d);
  return {};
}

// A float32 written in its shortest form, as a JSON number.
Json Float32(float f) { return Json::parse(utils::json::FormatFloat32(f)); }

}  // namespace

Json ToJson(const ResourceQuantity& v) {
  Json j = Json::object();
  if (!v.memory.empty()) j["memory"] = v.memory;
  if (!v.cpu.empty()) j["cpu"] = v.cpu;
  return j;
}
Json ToJson(const ResourceRequirements& v) {
  Json j = Json::object();
  if (v.limits) j["limits"] = ToJson(*v.limits);
  return j;
}
Json ToJson(const ResourceRatio& v) {
  Json j = Json::object();
  // Zero is left out, so it cannot be told from an absent ratio. Float32 keeps the text short:
  // 0.1f widened to a double would print as 0.10000000149011612.
  if (v.memory != 0) j["memory"] = Float32(v.memory);
  if (v.cpu != 0) j["cpu"] = Float32(v.cpu);
  return j;
}
Json ToJson(const VersionMeta& v) {
  Json j = Json::object();
  if (!v.name.empty()) j["name"] = v.name;
  // TimestampToJson gives null for exactly 0001-01-01T00:00:00Z, so a set time can appear as
  // "created_at":null and reads back as unset.
  if (v.created_at) j["created_at"] = TimestampToJson(&*v.created_at);
  return j;
}
Json ToJson(const VersionList& v) {
  Json j = Json::object();
  if (v.metadata) j["metadata"] = ToJson(*v.metadata);
  if (!v.items.empty()) {
    Json a = Json::array();
    for (const auto& i : v.items) a.push_back(ToJson(i));
    j["items"] = std::move(a);
  }
  return j;
}

utils::Result<void> FromJson(const Json& j, ResourceQuantity& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.ResourceQuantity"));
  for (const auto& [k, x] : j.items()) {
    switch (jsondoc::MatchField(k, {"memory", "cpu"})) {
      case 0: TK_TRY(jsondoc::ReadString(x, "memory", o, v.memory)); break;
      case 1: TK_TRY(jsondoc::ReadString(x, "cpu", o, v.cpu)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, ResourceRequirements& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.ResourceRequirements"));
  for (const auto& [k, x] : j.items()) {
    if (jsondoc::MatchField(k, {"limits"}) == 0) TK_TRY(ReadRecord(x, v.limits, o));
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, ResourceRatio& v, const ReadOptions&) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.ResourceRatio"));
  for (const auto& [k, x] : j.items()) {
    switch (jsondoc::MatchField(k, {"memory", "cpu"})) {
      case 0: TK_TRY(ReadFloat32(x, "memory", v.memory)); break;
      case 1: TK_TRY(ReadFloat32(x, "cpu", v.cpu)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, VersionMeta& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.VersionMeta"));
  for (const auto& [k, x] : j.items()) {
    switch (jsondoc::MatchField(k, {"name", "created_at"})) {
      case 0: TK_TRY(jsondoc::ReadString(x, "name", o, v.name)); break;
      case 1:
        // Null removes a time that v already holds, while an absent member would leave it in
        // place.
        if (x.is_null()) {
          v.created_at.reset();
        } else {
          // Parsed into a local first, so a malformed time returns the error with v.created_at
          // unchanged.
          Timestamp t;
          TK_TRY(TimestampFromJson(x, t));
          v.created_at = t;
        }
        break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, VersionList& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.VersionList"));
  for (const auto& [k, x] : j.items()) {
    switch (jsondoc::MatchField(k, {"metadata", "items"})) {
      case 0: TK_TRY(ReadRecord(x, v.metadata, o)); break;
      case 1: TK_TRY(ReadList(x, "items", v.items, o)); break;
      default: break;
    }
  }
  return {};
}

}  // namespace tkctl::hub::commonpb
