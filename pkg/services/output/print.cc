#include "pkg/services/output/print.h"

#include <algorithm>

#include "utils/yaml/yaml.h"

namespace tkctl::output {
namespace {

void AppendCell(std::string& out, const Value& v) {
  switch (v.type()) {
    case Value::value_t::string:
      out += v.get_ref<const std::string&>();
      return;
    case Value::value_t::null:
      out += "<nil>";
      return;
    case Value::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      return;
    case Value::value_t::number_integer:
      out += std::to_string(v.get<int64_t>());
      return;
    case Value::value_t::number_unsigned:
      out += std::to_string(v.get<uint64_t>());
      return;
    case Value::value_t::number_float:
      utils::json::AppendFloat64(out, v.get<double>());
      return;
    case Value::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out += ' ';
        first = false;
        AppendCell(out, e);
      }
      out += ']';
      return;
    }
    case Value::value_t::object: {
      std::vector<std::pair<std::string, const Value*>> members;
      for (auto it = v.begin(); it != v.end(); ++it) members.emplace_back(it.key(), &it.value());
      std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      out += "map[";
      bool first = true;
      for (const auto& [k, e] : members) {
        if (!first) out += ' ';
        first = false;
        out += k;
        out += ':';
        AppendCell(out, *e);
      }
      out += ']';
      return;
    }
    default:
      return;
  }
}

}  // namespace

bool IsJson(std::string_view format) { return format == "json" || format == "j"; }

bool IsYaml(std::string_view format) { return format == "yaml" || format == "y"; }

std::string CellText(const Value& v) {
  std::string out;
  AppendCell(out, v);
  return out;
}

void PrintJson(const Value& value, bool indent, std::ostream& out) {
  utils::json::WriteOptions o;
  o.indent = indent ? 2 : 0;
  auto text = utils::json::Marshal(value, o);
  if (!text) return;
  out << *text << '\n';
}

void PrintYaml(const Value& value, std::ostream& out) {
  // The value goes through its JSON form first, as the YAML of every reply does; a
  // value JSON cannot carry prints nothing.
  if (!utils::json::Marshal(value)) return;
  out << utils::yaml::Marshal(value);
}

void PrintOutputer(std::string_view format, const Outputer& value, std::ostream& out) {
  if (IsJson(format)) {
    PrintJson(value.ToJson(), true, out);
  } else if (IsYaml(format)) {
    PrintYaml(value.ToJson(), out);
  } else {
    value.Output(out);
  }
}

utils::Result<void> WorkloadDescribePrint(std::string_view reply, std::ostream& out) {
  auto value = utils::json::Parse(reply);
  if (!value) return utils::Fail(value.error());
  PrintJson(*value, true, out);
  return {};
}

}  // namespace tkctl::output
