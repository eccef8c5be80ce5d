/*
 * Writes JSON and YAML to a stream from parsed values, JSON texts or items fetched one by one. The
 * first two Json overloads pass work to each other: the pretty and four-blank styles are made from
 * text, so a value is marshalled and handed on, while the other styles are made from a value, so a
 * text is parsed and handed back. A style finishes in just one of the two, so this ends after one
 * hand-over. Failures come back in the Result.
 */
#include "pkg/services/printer/write.h"

#include "utils/json/append.h"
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
      // Encoded only views the string, so `text` has to outlive this call. With no items set, the
      // pretty style takes it as a whole text.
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

utils::Result<void> Json(const JsonItems& list, JsonStyle style, std::ostream& out) {
  if (style != JsonStyle::kOneBlank) return utils::Fail("json: a list given item by item is written with one blank");
  // The loop's framing would print an empty list as "[" and "]" on two lines, so the value writer
  // prints it instead.
  if (list.count == 0) return Json(utils::json::Value::array(), style, out);
  utils::json::WriteOptions options;
  options.indent = 1;
  std::string chunk = "[";
  for (size_t i = 0; i < list.count; ++i) {
    auto text = list.item(i);
    if (!text) return std::unexpected(text.error());
    chunk += i == 0 ? "\n " : ",\n ";
    // Each item written from its JSON text as reading and writing it again would write it.
    if (auto written = utils::json::MarshalTextAppend(chunk, *text, options, 1); !written) return written;
    // Written in pieces of some size, so that the printout is never held whole.
    if (chunk.size() >= (64u << 10)) {
      // Reached from 64 << 10 = 65536 bytes, tested after a complete item, so a piece can exceed
      // that by most of one item. Pieces already written stay in `out` if a later item fails.
      out << chunk;
      chunk.clear();
    }
  }
  out << chunk << "\n]\n";
  return {};
}

utils::Result<void> Yaml(const utils::json::Value& value, YamlStyle style, std::ostream& out) {
  if (style == YamlStyle::kFieldOrder) {
    utils::yaml::EmitOptions o;
    o.sort_keys = false;
    out << utils::yaml::Marshal(value, o);
    return {};
  }
  // The marshalled text is dropped: this only tests that a JSON form exists, before anything is
  // written. The YAML is made from the value itself.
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
