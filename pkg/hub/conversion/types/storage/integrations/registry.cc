/*
 * Reads and writes the older container registry record as JSON text and maps provider names
 * through one table in both directions. Writing appends members to a string by hand, which fixes
 * their order, while reading parses the text and picks members out by key. The registry's writer
 * and reader hand the credential member to the credential's own pair. That credential is written
 * as a JSON string holding an object's text, and is read in that form or as a plain object. Parse
 * and type failures return as errors, and the caller's logger is used only by the credential
 * reader.
 */
#include "pkg/hub/conversion/types/storage/integrations/registry.h"

#include <array>
#include <utility>

#include "pkg/runtime/record/timefmt.h"
#include "utils/json/json.h"
#include "utils/json/kind.h"

namespace tkctl::hub::storage::integrations {
namespace {

namespace json = ::tkctl::utils::json;

// Stored display name, hub name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kProviders = {{
    {"System", "System"},
    {"Docker Hub", "DockerHub"},
    {"Custom", "Custom"},
    {"AWS ECR", "ECR"},
    {"GCP GCR", "GCR"},
    {"Azure ACR", "ACR"},
    {"Quay By RedHat", "Quay"},
    {"Nexus By Sonatype", "Nexus"},
    {"JFrog Artifactory", "JFrog"},
    {"Harbor", "Harbor"},
    {"Microsoft MCR", "MCR"},
}};

using CredentialField = std::string V1RegistryCredential::*;
// Shared by the credential's writer and reader, so one row covers both directions, and the row
// order is the order of the written keys.
constexpr std::array<std::pair<const char*, CredentialField>, 7> kCredentialKeys = {{
    {"service_principal_id", &V1RegistryCredential::service_principal_id},
    {"service_principal_password", &V1RegistryCredential::service_principal_password},
    {"username", &V1RegistryCredential::username},
    {"password", &V1RegistryCredential::password},
    {"aws_access_key_id", &V1RegistryCredential::aws_access_key_id},
    {"aws_secret_access_key", &V1RegistryCredential::aws_secret_access_key},
    {"json_key_data", &V1RegistryCredential::json_key_data},
}};

using TextField = std::string V1ContainerRegistryObject::*;
// Used by the reader only; the writer names the same fields itself because the times come between
// project_id and name. A new text field needs a change in both places.
constexpr std::array<std::pair<const char*, TextField>, 6> kObjectTexts = {{
    {"id", &V1ContainerRegistryObject::id},
    {"project_id", &V1ContainerRegistryObject::project_id},
    {"name", &V1ContainerRegistryObject::name},
    {"scheme", &V1ContainerRegistryObject::scheme},
    {"registry_host", &V1ContainerRegistryObject::registry_host},
    {"registry_provider", &V1ContainerRegistryObject::registry_provider},
}};

// `raw` goes in unescaped, so it must already be valid JSON. `first` is shared by all calls for
// one object and keeps the comma off its first member.
void Member(std::string& out, bool& first, std::string_view key, std::string_view raw) {
  if (!first) out += ',';
  first = false;
  json::AppendQuoted(out, key);
  out += ':';
  out += raw;
}

void TextMember(std::string& out, bool& first, std::string_view key, const std::string& value) {
  if (value.empty()) return;
  Member(out, first, key, json::Quote(value));
}

// Formats before appending, so a failure leaves `out` without a half-written member.
Result<void> TimeMember(std::string& out, bool& first, std::string_view key, const record::Time& t) {
  auto text = record::FormatRFC3339(t);
  if (!text) return std::unexpected(text.error());
  Member(out, first, key, json::Quote(*text));
  return {};
}

// Worded like the errors of Go's encoding/json for a whole value of the wrong kind.
utils::Error NotAnObject(const json::Value& v, std::string_view type) {
  return utils::Error(fmt::format("json: cannot unmarshal {} into Go value of type integrations.{}", json::KindName(v), type));
}

// The same style for one member: a registry name that holds a number gives a text ending in
// "V1ContainerRegistryObject.name of type string".
utils::Error WrongField(const json::Value& v, std::string_view record, std::string_view key, std::string_view type) {
  return utils::Error(fmt::format("json: cannot unmarshal {} into Go struct field {}.{} of type {}", json::KindName(v), record, key, type));
}

// A text member: null leaves the field as it was.
Result<void> ReadText(const json::Value& obj, const char* key, std::string_view record, std::string& field) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return {};
  if (!it->is_string()) return std::unexpected(WrongField(*it, record, key, "string"));
  field = it->get<std::string>();
  return {};
}

// An absent or null time succeeds without touching `field`, and a malformed one fails before the
// assignment, so the earlier value survives either way.
Result<void> ReadTime(const json::Value& obj, const char* key, std::optional<record::Time>& field) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return {};
  if (!it->is_string()) return std::unexpected(WrongField(*it, "V1ContainerRegistryObject", key, "time"));
  auto t = record::ParseRFC3339(it->get<std::string>());
  if (!t) return std::unexpected(t.error());
  field = *t;
  return {};
}

// The reader's error as a log value: the JSON library quotes the last token it read, which may
// be part of a credential, so that part is left out.
std::string LoggedError(const utils::Error& e) {
  std::string text = e.Text();
  if (auto at = text.find("; last read:"); at != std::string::npos) text.resize(at);
  return text;
}

}  // namespace

// "Quay By RedHat" gives "Quay", while "quay by redhat" gives "" because case counts.
std::string HubProvider(std::string_view display_name) {
  for (const auto& [stored, hub] : kProviders)
    if (stored == display_name) return std::string(hub);
  return "";
}

// Each hub name occurs once in the table, so a name found here maps back through HubProvider to
// itself.
std::string StoredProvider(std::string_view hub_name) {
  for (const auto& [stored, hub] : kProviders)
    if (hub == hub_name) return std::string(stored);
  return "";
}

// Writing texts cannot fail here (invalid UTF-8 is written as U+FFFD), so the writer has no
// failure of its own to log.
Result<std::string> V1RegistryCredential::MarshalJSON() const {
  // With only username "u" set, the object is {"username":"u"} and the result is
  // "{\"username\":\"u\"}", quotes included.
  std::string object = "{";
  bool first = true;
  for (const auto& [key, field] : kCredentialKeys) TextMember(object, first, key, this->*field);
  object += '}';
  return json::Quote(object);
}

Result<void> V1RegistryCredential::UnmarshalJSON(std::string_view raw, common::liblog::Logger& log) {
  // Returns before either log line. The written form of an empty credential is the quoted text
  // "{}", four bytes, so it passes this check and replaces the record with an empty one.
  if (raw.size() <= 2) return {};
  auto read = [&]() -> Result<V1RegistryCredential> {
    auto v = json::Parse(raw);
    if (!v) return std::unexpected(v.error());
    // The writer's own form: the object's text as one JSON string. Read the object inside, so
    // that a record written here reads back.
    if (v->is_string()) {
      // Only one layer of quoting is removed; if the inner text is itself a JSON string, the
      // object check below refuses it.
      auto inner = json::Parse(v->get<std::string>());
      if (!inner) return std::unexpected(inner.error());
      v = std::move(inner);
    }
    if (!v->is_object()) return std::unexpected(NotAnObject(*v, "V1RegistryCredential"));
    // Filled apart from *this, so a wrong type in a later key cannot leave a mix of old and new
    // credentials.
    V1RegistryCredential fresh;
    for (const auto& [key, field] : kCredentialKeys) {
      if (auto r = ReadText(*v, key, "V1RegistryCredential", fresh.*field); !r) return std::unexpected(r.error());
    }
    return fresh;
  };
  auto fresh = read();
  if (!fresh) {
    log.Info("common_UnmarshalJSON err:", {{"err", LoggedError(fresh.error())}});
    return std::unexpected(fresh.error());
  }
  *this = std::move(*fresh);
  log.Info("common_UnmarshalJSON c:");
  return {};
}

Result<std::string> V1ContainerRegistryObject::MarshalJSON() const {
  std::string out = "{";
  bool first = true;
  TextMember(out, first, "id", id);
  TextMember(out, first, "project_id", project_id);
  // Has no presence check, unlike modified_at, because created_at is not optional.
  if (auto r = TimeMember(out, first, "created_at", created_at); !r) return std::unexpected(r.error());
  if (modified_at) {
    if (auto r = TimeMember(out, first, "modified_at", *modified_at); !r) return std::unexpected(r.error());
  }
  TextMember(out, first, "name", name);
  TextMember(out, first, "scheme", scheme);
  TextMember(out, first, "registry_host", registry_host);
  TextMember(out, first, "registry_provider", registry_provider);
  if (credential) {
    // The credential's text is already a quoted JSON string, so it goes in raw; quoting it again
    // would add a layer the reader does not remove.
    auto c = credential->MarshalJSON();
    if (!c) return std::unexpected(c.error());
    Member(out, first, "credential", *c);
  }
  out += '}';
  return out;
}

Result<void> V1ContainerRegistryObject::UnmarshalJSON(std::string_view text, common::liblog::Logger& log) {
  auto v = json::Parse(text);
  if (!v) return std::unexpected(v.error());
  // A bare null counts as success and changes nothing.
  if (v->is_null()) return {};
  if (!v->is_object()) return std::unexpected(NotAnObject(*v, "V1ContainerRegistryObject"));
  // Writes straight into this record in table order: if "name" holds a number, id and project_id
  // have already been replaced when the error returns.
  for (const auto& [key, field] : kObjectTexts) {
    if (auto r = ReadText(*v, key, "V1ContainerRegistryObject", this->*field); !r) return r;
  }
  // ReadTime takes an optional, so a temporary shows whether a time was read; otherwise created_at
  // keeps its value.
  std::optional<record::Time> created;
  if (auto r = ReadTime(*v, "created_at", created); !r) return r;
  if (created) created_at = *created;
  if (auto r = ReadTime(*v, "modified_at", modified_at); !r) return r;
  if (auto it = v->find("credential"); it != v->end()) {
    // Handled here because the credential's reader would refuse the four-byte text null as not an
    // object.
    if (it->is_null()) {
      credential.reset();
    } else {
      // Starts from a copy of the current credential, since {} leaves the copy as it was: an
      // existing credential stays, and an absent one becomes present but empty.
      V1RegistryCredential c = credential.value_or(V1RegistryCredential{});
      // The credential's reader takes text, so the parsed member is written out again, compactly,
      // which keeps {} at two bytes. The replace handler substitutes invalid UTF-8 where the
      // default one would throw.
      if (auto r = c.UnmarshalJSON(it->dump(-1, ' ', false, json::Value::error_handler_t::replace), log); !r) return r;
      credential = std::move(c);
    }
  }
  return {};
}

}  // namespace tkctl::hub::storage::integrations
