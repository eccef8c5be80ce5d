#include "pkg/hub/conversion/types/hub/eaas/outputs.h"

#include <cctype>
#include <map>
#include <optional>

#include "pkg/runtime/record/wkt.h"
#include "utils/strings.h"

namespace tkctl::hub::eaas {
namespace {

using record::Struct;
using record::Value;

struct OutputVariable {
  Value type;  // null when absent
  Value value;
  bool sensitive = false;
};
using Output = std::map<std::string, OutputVariable>;

bool IsNull(const record::Ptr<Value>& v) { return !v || v->null_value || *v == Value{}; }

utils::Error ShapeError(const std::string& part, const char* want) {
  return utils::Error("cannot decode output " + part + ": " + want);
}

// One output variable: an object whose type, value and sensitive members are matched without
// regard to case (an exact match wins).
utils::Result<OutputVariable> ReadVariable(const record::Ptr<Value>& raw, const std::string& part) {
  OutputVariable out;
  if (IsNull(raw)) return out;
  if (!raw->struct_value) return std::unexpected(ShapeError(part, "an output variable must be an object"));
  auto member = [&](std::string_view name) -> const record::Ptr<Value>* {
    const record::Ptr<Value>* folded = nullptr;
    for (const auto& [k, v] : raw->struct_value->fields) {
      if (k == name) return &v;
      if (!folded && utils::EqualFold(k, name)) folded = &v;
    }
    return folded;
  };
  if (const auto* t = member("type"); t && *t) out.type = **t;
  if (const auto* v = member("value"); v && *v) out.value = **v;
  if (const auto* s = member("sensitive"); s && !IsNull(*s)) {
    if (!(*s)->bool_value) return std::unexpected(ShapeError(part, "sensitive must be a boolean"));
    out.sensitive = *(*s)->bool_value;
  }
  return out;
}

utils::Result<Output> ReadOutput(const Value& raw, const std::string& part) {
  if (!raw.struct_value) return std::unexpected(ShapeError(part, "expected an object of output variables"));
  Output out;
  for (const auto& [name, v] : raw.struct_value->fields) {
    auto var = ReadVariable(v, part);
    if (!var) return std::unexpected(var.error());
    out.emplace(name, std::move(*var));
  }
  return out;
}

// Hands a sensitive variable's value to the visit function as text (JSON for a non-text value)
// under `path`; the value becomes the text the function leaves.
utils::Result<void> HandleSensitive(OutputVariable& var, std::string path, const VisitFn& visit) {
  if (!var.sensitive) return {};
  std::string text;
  if (var.value.string_value) {
    text = *var.value.string_value;
  } else {
    auto json = var.value.MarshalJSON();
    if (!json) return std::unexpected(json.error());
    text = std::move(*json);
  }
  SecretField f{std::move(path), std::move(text)};
  if (auto r = visit(f); !r) return r;
  var.value = Value::Text(std::move(f.Secret));
  return {};
}

Value Written(const Output& output) {
  Struct object;
  for (const auto& [name, var] : output) {
    Struct v;
    v.fields["Type"] = var.type;
    v.fields["Value"] = var.value;
    v.fields["Sensitive"] = Value::Bool(var.sensitive);
    object.fields[name] = Value::Of(std::move(v));
  }
  return Value::Of(std::move(object));
}

const record::Ptr<Value>* Part(const Struct& output, const char* key) {
  auto it = output.fields.find(key);
  return it == output.fields.end() || IsNull(it->second) ? nullptr : &it->second;
}

// The storage form of one output with its sensitive variables visited, or the first error.
utils::Result<Struct> Rebuilt(const Struct& output, const VisitFn& visit) {
  Struct out;
  out.fields["variables"] = Value::Null();
  out.fields["dependency"] = Value::Null();
  out.fields["tasks"] = Value::Null();
  if (const auto* raw = Part(output, "dependency")) {
    if (!(*raw)->struct_value) return std::unexpected(ShapeError("dependency", "expected an object of objects"));
    Struct deps;
    for (const auto& [dep, outputs] : (*raw)->struct_value->fields) {
      if (IsNull(outputs)) {
        deps.fields[dep] = Value::Null();
        continue;
      }
      auto vars = ReadOutput(*outputs, "dependency");
      if (!vars) return std::unexpected(vars.error());
      for (auto& [name, var] : *vars)
        if (auto r = HandleSensitive(var, dep + "." + name + ".output", visit); !r) return std::unexpected(r.error());
      deps.fields[dep] = Written(*vars);
    }
    out.fields["dependency"] = Value::Of(std::move(deps));
  }
  if (const auto* raw = Part(output, "variables")) {
    auto vars = ReadOutput(**raw, "variables");
    if (!vars) return std::unexpected(vars.error());
    for (auto& [name, var] : *vars)
      if (auto r = HandleSensitive(var, name + ".output", visit); !r) return std::unexpected(r.error());
    out.fields["variables"] = Written(*vars);
  }
  if (const auto* raw = Part(output, "tasks")) {
    if (!(*raw)->struct_value) return std::unexpected(ShapeError("tasks", "expected an object"));
    out.fields["tasks"] = **raw;
  }
  return out;
}

}  // namespace

utils::Result<void> VisitSecretField(eaaspb::EnvironmentResources* resources, const VisitFn& visit) {
  if (!resources) return {};
  for (eaaspb::ResourceDetails& details : resources->resourceDetails) {
    if (!details.output) continue;
    auto rebuilt = Rebuilt(*details.output, visit);
    if (!rebuilt) return std::unexpected(rebuilt.error());
    details.output = std::move(*rebuilt);
  }
  return {};
}

}  // namespace tkctl::hub::eaas
