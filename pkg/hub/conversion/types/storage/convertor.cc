#include "pkg/hub/conversion/types/storage/convertor.h"

#include <algorithm>
#include <cctype>

#include "pkg/services/common/ids.h"
#include "utils/strings.h"

namespace tkctl::hub::storage {

const Error& ErrInvalidType() {
  static const Error e = Error::Sentinel("invalid Type");
  return e;
}

const TypeInfo& NilType() {
  static const TypeInfo t{"<nil>", "", nullptr};
  return t;
}

std::string TypeText(const TypeInfo& type) { return &type == &NilType() ? "<nil>" : type.DisplayName(); }

Error InvalidType(const TypeInfo& expected, const TypeInfo& got) {
  return ErrInvalidType().WithDetail("expected " + TypeText(expected) + " got " + TypeText(got));
}

Error InvalidWrapper(std::string_view text) { return ErrInvalidType().WithDetail(std::string(text)); }

Error InvalidHubType(std::string_view expected, const Hub& got) {
  return Error("invalid Hub Type expected " + std::string(expected) + ", got " + got.Type().DisplayName());
}

bool UseLogger(Convertor& convertor, common::liblog::Logger& log) {
  auto* logs = dynamic_cast<LogsTo*>(&convertor);
  if (logs == nullptr) return false;
  logs->UseLogger(log);
  return true;
}

record::Timestamp HubTime(const record::Time& t) {
  record::Timestamp out;
  out.seconds = t.seconds;
  out.nanos = t.nanos;
  return out;
}

record::Time StoredTime(const record::Timestamp& t) { return record::Time::Unix(t.seconds, t.nanos); }

record::Timestamp ModifiedTime(const std::optional<record::Time>& modified, const record::Time& created) {
  return HubTime(modified ? *modified : created);
}

std::string ProjectIDText(int64_t id) { return common::bareid::String(id); }

int64_t ProjectIDNumber(std::string_view text) {
  auto n = common::idv2::ToInt64(text);
  return n ? *n : 0;
}

std::map<std::string, std::string> Without(const std::map<std::string, std::string>& m,
                                           std::initializer_list<std::string_view> keys) {
  std::map<std::string, std::string> out = m;
  for (auto k : keys) out.erase(std::string(k));
  return out;
}

std::string ValueOf(const std::map<std::string, std::string>& m, std::string_view key) {
  auto it = m.find(std::string(key));
  return it == m.end() ? std::string() : it->second;
}

int32_t EnumByName(const record::EnumTable& t, std::string_view text, std::string_view prefix) {
  std::string name(prefix);
  for (char c : text) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return record::EnumNumber(t, name).value_or(0);
}

std::string EnumText(const record::EnumTable& t, int32_t number) {
  const char* n = record::EnumName(t, number);
  return n ? n : "";
}

// ----- versioned objects ----------------------------------------------------------------------

bool Earlier(const record::Timestamp& a, const record::Timestamp& b) {
  return a.seconds < b.seconds || (a.seconds == b.seconds && a.nanos < b.nanos);
}

void VersionedModifiedAt(commonpb::Metadata& md, const ::tkctl::types::common::TovikMeta* version,
                         const ::tkctl::types::common::TovikMeta& object) {
  if (version != nullptr) md.modifiedAt = HubTime(version->createdAt);
  KeepLater(md.modifiedAt, ModifiedTime(object.modifiedAt, object.createdAt));
}

::tkctl::types::common::TovikMeta NewVersionMeta(std::string_view version, const commonpb::Metadata& md) {
  ::tkctl::types::common::TovikMeta out;
  out.name = std::string(version);
  out.annotations = {{std::string(kDescriptionKey), md.description}};
  return out;
}

Error InvalidType(std::string_view expected, const TypeInfo& got) {
  return ErrInvalidType().WithDetail("expected " + std::string(expected) + " got " + TypeText(got));
}

record::Timestamp Normalised(const record::Timestamp& t) { return NormalisedTime<record::Timestamp>(t); }

std::map<std::string, std::string> WithoutReservedKeys(const std::map<std::string, std::string>& m) {
  std::map<std::string, std::string> out;
  for (const auto& [k, v] : m) {
    if (k.starts_with("corvane") && k != "corvane/lineage") continue;
    out.emplace(k, v);
  }
  return out;
}

std::string WordOf(std::span<const Word> words, int32_t number, std::string_view fallback) {
  for (const Word& w : words)
    if (w.number == number) return std::string(w.text);
  return std::string(fallback);
}

int32_t NumberOf(std::span<const Word> words, std::string_view text, int32_t fallback, bool fold_case) {
  for (const Word& w : words)
    if (fold_case ? utils::EqualFold(w.text, text) : w.text == text) return w.number;
  return fallback;
}

}  // namespace tkctl::hub::storage

// ----- stored object metadata and the later of two times ----------------------------------------

namespace tkctl::hub::storage {

void ToHubObjectMeta(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md, bool strip_label_keys) {
  md.name = s.name;
  md.id = s.ID;
  if (!s.labels.empty()) md.labels = s.labels;
  if (record::IsPresent(s, 7)) {  // annotations given, even without entries
    md.description = ValueOf(s.annotations, kDescriptionKey);
    md.annotations = Without(s.annotations, {kDescriptionKey});
  }
  if (strip_label_keys && !md.labels.empty()) md.labels = Without(md.labels, {kDescriptionKey, kNameKey});
  md.projectID = ProjectIDText(s.requestMeta.projectID);
}

void ToHubMetaKeepingDescription(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md) {
  md.name = s.name;
  md.id = s.ID;
  if (!s.labels.empty()) md.labels = s.labels;
  if (!s.annotations.empty()) {
    md.annotations = s.annotations;
    md.description = ValueOf(s.annotations, kDescriptionKey);
  }
  md.projectID = ProjectIDText(s.requestMeta.projectID);
}

void MetaToHub(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md, bool strip_label_keys) {
  ToHubObjectMeta(s, md, strip_label_keys);
  md.modifiedAt = ModifiedTime(s.modifiedAt, s.createdAt);
}

void MetaFromHub(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s) {
  s.name = md.name;
  s.labels = md.labels;
  s.annotations = md.annotations;
  // Only hub annotations that were given, even without entries, carry the description.
  if (record::IsPresent(md, 4)) s.annotations[std::string(kDescriptionKey)] = md.description;
}

void KeepLater(record::Ptr<record::Timestamp>& at, const record::Timestamp& t) {
  if (!at || Earlier(*at, t)) at = t;
}


}  // namespace tkctl::hub::storage

// ----- field-table rules of the environment and workspace conversions ----------------------
namespace tkctl::hub::storage {

int32_t EnumFromText(const record::EnumTable& t, std::string_view text) {
  return EnumByName(t, text, t.text_prefix ? t.text_prefix : "");
}

}  // namespace tkctl::hub::storage
