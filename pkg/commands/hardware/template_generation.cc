// `create tbtemplategeneration`: the inputs of a bare-metal provisioning template go to the
// platform's generator, and the template it answers with is printed as YAML, every field of
// the template record under its field name in lower case.
#include "pkg/infra/clustertemplate/clustertemplate.h"
#include "pkg/commands/hardware/hardware_options.h"
#include "pkg/commands/hardware/input.h"
#include "pkg/commands/registry.h"
#include "pkg/runtime/record/record.h"
#include "pkg/services/config/config.h"
#include "proto/types/infra/v2/eksabmcommon/eksabmcommon.rec.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands {

TKCTL_REGISTER_OPTIONS(GenerateTemplateOptions);

namespace {

constexpr const char* kTemplateSample =
    "\ntemplateName: tmpl-1\ntinkerbellIp: 1.1.1.1\ngatewayIp: 2.2.2.2\nos: bottlerocket\nplatform: equinix\n"
    "releaseBundle: 24\nk8sVersion: 1.24\nnicName: enp1s0f0np0\n";

}  // namespace

std::string GenerateTemplateOptions::ExampleText(const cli::Command&) const { return kTemplateSample; }

utils::Result<void> GenerateTemplateOptions::Run(cli::Command& cmd, const std::vector<std::string>&) {
  auto inputs = hardware::ReadTbTemplateInputs(factory_.Logger(), YamlConfigFilePath);
  if (!inputs) return std::unexpected(inputs.error());
  auto reply = clustertemplate::GenerateTbClusterTemplate(factory_.Config(), *inputs);
  if (!reply) return std::unexpected(reply.error());
  // The reply is any JSON object: only its templateConfig is looked up, and that member's text
  // (or the JSON form of another value) is the template document, read as its record.
  auto parsed = utils::json::Parse(*reply);
  if (!parsed || !parsed->is_object() || !parsed->contains("templateConfig"))
    return utils::Fail("incorrect response from template generation api");
  const utils::json::Value& config = (*parsed)["templateConfig"];
  std::string text;
  if (config.is_string()) {
    text = config.get<std::string>();
  } else {
    auto marshalled = utils::json::Marshal(config);
    if (!marshalled) return std::unexpected(marshalled.error());
    text = *marshalled;
  }
  // YAML is read as the record reads its JSON form, under the same keys.
  auto document = utils::yaml::Load(text);
  if (!document) return std::unexpected(document.error());
  auto json = utils::json::Marshal(*document);
  if (!json) return std::unexpected(json.error());
  types::infra::v2::eksabmcommon::TinkerbellTemplateSpec spec;
  if (auto read = spec.UnmarshalJSON(*json); !read) return std::unexpected(read.error());
  factory_.Call(cmd).Out << record::PrintYAML(spec);
  return {};
}

}  // namespace tkctl::commands
