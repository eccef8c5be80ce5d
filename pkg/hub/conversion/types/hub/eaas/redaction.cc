#include "pkg/hub/conversion/types/hub/eaas/redaction.h"

#include <vector>

#include "proto/types/hub/optionspb/field_options.h"
#include "utils/strings.h"

namespace tkctl::hub::eaas {

namespace eaaspb = ::tkctl::types::hub::eaaspb;

utils::Result<const SensitiveNames*> MemberSensitiveNames() {
  // The schema is fixed for the life of the process: collected on first use, kept.
  static const utils::Result<SensitiveNames> names = []() -> utils::Result<SensitiveNames> {
    auto list = ::tkctl::types::hub::optionspb::SensitiveFieldNames(eaaspb::EnvironmentResourceCompoundRef::kTable);
    if (!list) return std::unexpected(list.error());
    return SensitiveNames(list->begin(), list->end());
  }();
  if (!names) return std::unexpected(names.error());
  return &*names;
}

bool IsSensitiveKey(std::string_view key, const SensitiveNames& names) {
  for (size_t start = 0;;) {
    size_t dot = key.find('.', start);
    if (names.contains(key.substr(start, dot == std::string_view::npos ? dot : dot - start))) return true;
    if (dot == std::string_view::npos) return false;
    start = dot + 1;
  }
}

namespace {

// A text holding a JSON object (null counting as an empty one) or list becomes that value.
bool ParseJsonText(const std::string& text, record::Value& out) {
  // A JSON text's own white space (vertical tab and form feed are not).
  std::string_view t = utils::Trim(text, " \t\r\n");
  if (t == "null") {
    out = record::Value::Of(record::Struct{});
    return true;
  }
  if (t.starts_with('{')) {
    record::Struct object;
    if (!object.UnmarshalJSON(t)) return false;
    out = record::Value::Of(std::move(object));
    return true;
  }
  if (t.starts_with('[')) {
    record::ListValue list;
    if (!record::UnmarshalJSON(record::ListValue::kTable, &list, t)) return false;
    out = record::Value::Of(std::move(list));
    return true;
  }
  return false;
}

}  // namespace

void RedactObject(record::Struct& object, const SensitiveNames& names) {
  for (auto& [key, value] : object.fields) {
    if (IsSensitiveKey(key, names)) {
      value = record::Value::Text("");
    } else if (value) {
      RedactValue(*value.mutable_get(), names);
    }
  }
}

void RedactValue(record::Value& value, const SensitiveNames& names) {
  if (value.struct_value) {
    RedactObject(*value.struct_value.mutable_get(), names);
  } else if (value.list_value) {
    for (record::Value& item : value.list_value.mutable_get()->values) RedactValue(item, names);
  } else if (value.string_value) {
    record::Value parsed;
    if (!ParseJsonText(*value.string_value, parsed)) return;
    RedactValue(parsed, names);
    value = std::move(parsed);
  }
}

utils::Result<void> RedactOverrides(eaaspb::EnvironmentTemplateSpec& spec) {
  const SensitiveNames* names = nullptr;
  for (eaaspb::EnvironmentResourceCompoundRef& member : spec.resources) {
    if (!member.overrides || !member.overrides->values || member.overrides->values->fields.empty()) continue;
    if (!names) {
      auto found = MemberSensitiveNames();
      if (!found) return std::unexpected(found.error());
      names = *found;
    }
    RedactObject(*member.overrides.mutable_get()->values.mutable_get(), *names);
  }
  return {};
}

}  // namespace tkctl::hub::eaas
