#include "pkg/services/printer/write.h"

#include "utils/json/pretty.h"
#include "utils/yaml/yaml.h"

namespace tkctl::printer::write {

utils::Result<void> Json(const utils::json::Value& value, JsonStyle style, std::ostream& out) {
  utils::json::WriteOptions o;
  switch (style) {
    case JsonStyle::kOneBlank: o.indent = 1; break;
    case JsonStyle::kTwoBlank: o.indent = 2; break;
    case JsonStyle::kCompact: o.indent = 0; break;
    case JsonStyle::kSortedThree:
      o.indent = 3;
      o.sort_keys = true;
      break;
    case JsonStyle::kPretty:
    case JsonStyle::kFourBlank: {
      auto text = utils::json::Marshal(value);
      if (!text) return utils::Fail(text.error());
      return Json(Encoded{*text}, style, out);
    }
  }
  auto text = utils::json::Marshal(value, o);
  if (!text) return utils::Fail(text.error());
  out << *text << '\n';
  return {};
}

utils::Result<void> Json(const Encoded& text, JsonStyle style, std::ostream& out) {
  switch (style) {
    case JsonStyle::kPretty: {
      // Written as it is made: a long list is never held a second time, re-indented.
      auto printed = text.items.empty() ? utils::json::PrettyTo(out, text.text)
                                        : utils::json::PrettyItemsTo(out, text.text, text.at, text.end, text.items);
      if (!printed) return utils::Fail(printed.error());
      out << '\n';
      return {};
    }
    case JsonStyle::kFourBlank: {
      auto indented = utils::json::Indent(text.text, "    ");
      if (!indented) return utils::Fail(indented.error());
      out << *indented << '\n';
      return {};
    }
    default: {
      auto value = utils::json::Parse(text.text);
      if (!value) return utils::Fail(value.error());
      return Json(*value, style, out);
    }
  }
}

utils::Result<void> Yaml(const utils::json::Value& value, YamlStyle style, std::ostream& out) {
  if (style == YamlStyle::kFieldOrder) {
    utils::yaml::EmitOptions o;
    o.sort_keys = false;
    out << utils::yaml::Marshal(value, o);
    return {};
  }
  if (auto text = utils::json::Marshal(value); !text) return utils::Fail(text.error());
  out << utils::yaml::Marshal(value);
  return {};
}

utils::Result<void> Yaml(std::string_view text, std::ostream& out) {
  auto yaml = utils::yaml::MarshalJsonText(text);
  if (!yaml) return utils::Fail(yaml.error());
  out << *yaml;
  return {};
}

}  // namespace tkctl::printer::write
