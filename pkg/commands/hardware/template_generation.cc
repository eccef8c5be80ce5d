// `create tbtemplategeneration`: the inputs of a bare-metal provisioning template go to the
// platform's generator, and the template it answers with is printed as YAML, every field of
// the template record under its field name in lower case.
#include "pkg/infra/clustertemplate/clustertemplate.h"
#include "pkg/commands/hardware/hardware_options.h"
#include "pkg/commands/hardware/input.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/json/kind.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands {

TKCTL_REGISTER_OPTIONS(GenerateTemplateOptions);

namespace {

using utils::gofmt::Sprintf;
using Value = utils::yaml::Value;

constexpr const char* kTemplateSample =
    "\ntemplateName: tmpl-1\ntinkerbellIp: 1.1.1.1\ngatewayIp: 2.2.2.2\nos: bottlerocket\nplatform: equinix\n"
    "releaseBundle: 24\nk8sVersion: 1.24\nnicName: enp1s0f0np0\n";

// The template's fields: the key the generator writes, the printed name, and the kind.
enum class Kind { kText, kInteger, kTexts, kTextMap, kTasks, kActions };
struct Field {
  const char* key;
  const char* printed;
  Kind kind;
};
constexpr Field kTemplateFields[] = {{"global_timeout", "globaltimeout", Kind::kInteger},
                                     {"id", "id", Kind::kText},
                                     {"name", "name", Kind::kText},
                                     {"tasks", "tasks", Kind::kTasks},
                                     {"version", "version", Kind::kText}};
constexpr Field kTaskFields[] = {{"name", "name", Kind::kText},
                                 {"actions", "actions", Kind::kActions},
                                 {"volumes", "volumes", Kind::kTexts},
                                 {"worker", "worker", Kind::kText}};
constexpr Field kActionFields[] = {{"environment", "environment", Kind::kTextMap},
                                   {"name", "name", Kind::kText},
                                   {"image", "image", Kind::kText},
                                   {"timeout", "timeout", Kind::kInteger},
                                   {"pid", "pid", Kind::kText},
                                   {"volumes", "volumes", Kind::kTexts}};

utils::Result<Value> Record(const Value& in, std::span<const Field> fields, const char* where);

utils::Result<Value> Typed(const Value* v, const Field& f, const std::string& where) {
  const bool absent = v == nullptr || v->is_null();
  auto refuse = [&]() -> utils::Result<Value> {
    return utils::Fail(Sprintf("cannot read the template: %s.%s holds %s", where, f.key, utils::json::KindName(*v)));
  };
  switch (f.kind) {
    case Kind::kText:
      if (absent) return Value("");
      if (v->is_string()) return *v;
      if (v->is_number() || v->is_boolean()) return Value(v->is_number_float() ? utils::json::FormatFloat64(v->get<double>()) : v->dump());
      return refuse();
    case Kind::kInteger:
      if (absent) return Value(0);
      if (v->is_number_integer()) return *v;
      return refuse();
    case Kind::kTexts: {
      Value out = Value::array();
      if (absent) return out;
      if (!v->is_array()) return refuse();
      for (const auto& item : *v) {
        auto text = Typed(&item, {f.key, f.printed, Kind::kText}, where);
        if (!text) return text;
        out.push_back(std::move(*text));
      }
      return out;
    }
    case Kind::kTextMap: {
      Value out = Value::object();
      if (absent) return out;
      if (!v->is_object()) return refuse();
      std::vector<std::string> keys;
      for (auto it = v->begin(); it != v->end(); ++it) keys.push_back(it.key());
      std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) { return utils::yaml::NaturalLess(a, b); });
      for (const auto& k : keys) {
        auto text = Typed(&(*v)[k], {f.key, f.printed, Kind::kText}, where);
        if (!text) return text;
        out[k] = std::move(*text);
      }
      return out;
    }
    case Kind::kTasks:
    case Kind::kActions: {
      Value out = Value::array();
      if (absent) return out;
      if (!v->is_array()) return refuse();
      for (const auto& item : *v) {
        auto rec = f.kind == Kind::kTasks ? Record(item, kTaskFields, "task") : Record(item, kActionFields, "action");
        if (!rec) return rec;
        out.push_back(std::move(*rec));
      }
      return out;
    }
  }
  return refuse();
}

utils::Result<Value> Record(const Value& in, std::span<const Field> fields, const char* where) {
  if (!in.is_null() && !in.is_object())
    return utils::Fail(Sprintf("cannot read the template: a %s holds %s", where, utils::json::KindName(in)));
  Value out = Value::object();
  for (const auto& f : fields) {
    const Value* v = nullptr;
    if (in.is_object()) {
      auto it = in.find(f.key);
      if (it != in.end()) v = &*it;
    }
    auto typed = Typed(v, f, where);
    if (!typed) return typed;
    out[f.printed] = std::move(*typed);
  }
  return out;
}

}  // namespace

std::string GenerateTemplateOptions::ExampleText(const cli::Command&) const { return kTemplateSample; }

utils::Result<void> GenerateTemplateOptions::Run(cli::Command& cmd, const std::vector<std::string>&) {
  auto inputs = hardware::ReadTbTemplateInputs(factory_.Logger(), YamlConfigFilePath);
  if (!inputs) return std::unexpected(inputs.error());
  auto reply = clustertemplate::GenerateTbClusterTemplate(factory_.Config(), *inputs);
  if (!reply) return std::unexpected(reply.error());
  auto parsed = utils::json::Parse(*reply);
  if (!parsed || !parsed->is_object() || !parsed->contains("templateConfig"))
    return utils::Fail("incorrect response from template generation api");
  const Value& config = (*parsed)["templateConfig"];
  std::string text;
  if (config.is_string()) {
    text = config.get<std::string>();
  } else {
    auto marshalled = utils::json::Marshal(config);
    if (!marshalled) return std::unexpected(marshalled.error());
    text = *marshalled;
  }
  auto spec = utils::yaml::Load(text);
  if (!spec) return std::unexpected(spec.error());
  if (!spec->is_null() && !spec->is_object())
    return utils::Fail(Sprintf("cannot read the template: the reply holds %s", utils::json::KindName(*spec)));
  Value tmpl = spec->is_object() && spec->contains("template") ? (*spec)["template"] : Value();
  auto printed = Record(tmpl, kTemplateFields, "template");
  if (!printed) return std::unexpected(printed.error());
  Value out = Value::object();
  out["template"] = std::move(*printed);
  factory_.Call(cmd).Out << utils::yaml::Marshal(out, {.sort_keys = false});
  return {};
}

}  // namespace tkctl::commands
