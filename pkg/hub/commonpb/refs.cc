/*
 * Converts the small shared records to and from the general JSON form. A writer starts from an
 * empty object and adds the members that differ from their default, so a default record becomes
 * {}. A reader demands an object, walks the members present, finds the field for each through
 * MatchField, skips unknown names and stops at the first error. Readers store straight into the
 * given record: fields the JSON does not mention keep their former value, and a failed read may
 * leave earlier fields changed. Nested records and lists go through ReadRecord and ReadList, which
 * receive the same options.
 */
#include "pkg/hub/commonpb/refs.h"

namespace tkctl::hub::commonpb {
namespace {
// Leaves the enclosing function with the error when expr fails. It has to be a macro, since a
// function could not return for its caller. expr is evaluated once, and the do/while makes the
// whole a single statement that can follow an if without braces.
#define TK_TRY(expr)                      \
  do {                                    \
    if (auto r_ = (expr); !r_) return r_; \
  } while (0)
using jsondoc::MatchField;
using jsondoc::ReadBool;
using jsondoc::ReadString;
}  // namespace

// A list without projects is left out, so an empty list and an absent one look the same in JSON.
// ProjectMeta writes its name without its id, so ids are lost here.
Json ToJson(const SharingSpec& v) {
  Json j = Json::object();
  if (v.enabled) j["enabled"] = true;
  if (!v.projects.empty()) {
    Json a = Json::array();
    for (const auto& p : v.projects) a.push_back(ToJson(p));
    j["projects"] = std::move(a);
  }
  return j;
}
Json ToJson(const DriftSpec& v) {
  Json j = Json::object();
  if (v.enabled) j["enabled"] = true;
  if (!v.action.empty()) j["action"] = v.action;
  return j;
}
Json ToJson(const DriftWebhook& v) {
  Json j = Json::object();
  if (v.enabled) j["enabled"] = true;
  return j;
}
Json ToJson(const PlacementLabel& v) {
  Json j = Json::object();
  if (!v.key.empty()) j["key"] = v.key;
  if (!v.value.empty()) j["value"] = v.value;
  return j;
}
Json ToJson(const Environment& v) {
  Json j = Json::object();
  if (!v.name.empty()) j["name"] = v.name;
  return j;
}
Json ToJson(const PlacementSpec& v) {
  Json j = Json::object();
  if (!v.labels.empty()) {
    Json a = Json::array();
    for (const auto& l : v.labels) a.push_back(ToJson(l));
    j["labels"] = std::move(a);
  }
  if (!v.selector.empty()) j["selector"] = v.selector;
  // An environment that is set but unnamed is still written, as "environment":{}, unlike an empty
  // selector, which vanishes.
  if (v.environment) j["environment"] = ToJson(*v.environment);
  return j;
}
Json ToJson(const ResourceRef& v) {
  Json j = Json::object();
  if (!v.name.empty()) j["name"] = v.name;
  if (v.systemCatalog) j["systemCatalog"] = true;
  return j;
}
// A reference with name "a", version "v1", no state and systemCatalog set becomes
// {"name":"a","version":"v1","systemCatalog":true}.
Json ToJson(const ResourceNameAndVersionRef& v) {
  Json j = Json::object();
  if (!v.name.empty()) j["name"] = v.name;
  if (!v.version.empty()) j["version"] = v.version;
  if (!v.versionState.empty()) j["versionState"] = v.versionState;
  if (v.systemCatalog) j["systemCatalog"] = true;
  return j;
}
Json ToJson(const Config& v) {
  Json j = Json::object();
  // raw may hold bytes that are not valid UTF-8, which a JSON string cannot carry, so they travel
  // as base64: the bytes 01 02 become "AQI=".
  if (!v.raw.empty()) j["raw"] = jsondoc::Base64Encode(v.raw);
  return j;
}

utils::Result<void> FromJson(const Json& j, SharingSpec& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.SharingSpec"));
  for (const auto& [k, x] : j.items()) {
    // MatchField answers the position of the name in the list, which the case numbers repeat. List
    // and cases must change together, or values land in the wrong field.
    switch (MatchField(k, {"enabled", "projects"})) {
      case 0: TK_TRY(ReadBool(x, "enabled", v.enabled)); break;
      // A null in the list still makes an entry: [{"name":"p"},null] gives two projects.
      case 1: TK_TRY(ReadList(x, "projects", v.projects, o)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, DriftSpec& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.DriftSpec"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"enabled", "action"})) {
      case 0: TK_TRY(ReadBool(x, "enabled", v.enabled)); break;
      case 1: TK_TRY(ReadString(x, "action", o, v.action)); break;
      default: break;
    }
  }
  return {};
}
// The options stay unnamed because they reach the text readers and nested records, and this record
// has neither; ReadBool takes none.
utils::Result<void> FromJson(const Json& j, DriftWebhook& v, const ReadOptions&) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.DriftWebhook"));
  for (const auto& [k, x] : j.items()) {
    // The comparison with 0 is needed because 0 is the position of the first name, that is, a
    // match; a plain truth test would turn the meaning round.
    if (MatchField(k, {"enabled"}) == 0) TK_TRY(ReadBool(x, "enabled", v.enabled));
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, PlacementLabel& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.PlacementLabel"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"key", "value"})) {
      case 0: TK_TRY(ReadString(x, "key", o, v.key)); break;
      case 1: TK_TRY(ReadString(x, "value", o, v.value)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, Environment& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.Environment"));
  for (const auto& [k, x] : j.items()) {
    if (MatchField(k, {"name"}) == 0) TK_TRY(ReadString(x, "name", o, v.name));
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, PlacementSpec& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.PlacementSpec"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"labels", "selector", "environment"})) {
      case 0: TK_TRY(ReadList(x, "labels", v.labels, o)); break;
      case 1: TK_TRY(ReadString(x, "selector", o, v.selector)); break;
      // The environment is optional, so it goes through ReadRecord, while the plain fields beside
      // it are read in place.
      case 2: TK_TRY(ReadRecord(x, v.environment, o)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, ResourceRef& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.ResourceRef"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"name", "systemCatalog"})) {
      case 0: TK_TRY(ReadString(x, "name", o, v.name)); break;
      case 1: TK_TRY(ReadBool(x, "systemCatalog", v.systemCatalog)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, ResourceNameAndVersionRef& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.ResourceNameAndVersionRef"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"name", "version", "versionState", "systemCatalog"})) {
      case 0: TK_TRY(ReadString(x, "name", o, v.name)); break;
      case 1: TK_TRY(ReadString(x, "version", o, v.version)); break;
      case 2: TK_TRY(ReadString(x, "versionState", o, v.versionState)); break;
      case 3: TK_TRY(ReadBool(x, "systemCatalog", v.systemCatalog)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, Config& v, const ReadOptions&) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.Config"));
  for (const auto& [k, x] : j.items()) {
    // ReadBytes undoes the base64 of the writer, so v.raw receives the decoded bytes.
    if (MatchField(k, {"raw"}) == 0) TK_TRY(jsondoc::ReadBytes(x, "raw", v.raw));
  }
  return {};
}

}  // namespace tkctl::hub::commonpb
