#include "pkg/commands/hardware/input.h"

#include "pkg/services/documents/documents.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/kind.h"

namespace tkctl::commands::hardware {
namespace {

using utils::gofmt::Sprintf;
using utils::yaml::PointerTo;

const utils::yaml::Value* At(const utils::yaml::Value& doc, std::string_view pointer) {
  if (pointer.empty()) return &doc;
  try {
    const auto& v = doc.at(nlohmann::json::json_pointer(std::string(pointer)));
    return &v;
  } catch (...) {
    return nullptr;
  }
}

// The project and cluster names both hardware files carry at their top level.
template <class Config>
utils::Result<void> ReadNames(const InputFile& file, Config& config) {
  for (auto [key, field] : {std::pair{"project_name", &config.ProjectName}, std::pair{"cluster_name", &config.ClusterName}}) {
    auto text = file.Text("", key);
    if (!text) return std::unexpected(text.error());
    *field = std::move(*text);
  }
  return {};
}

}  // namespace

utils::Result<std::string> InputFile::Text(std::string_view pointer, std::string_view key) const {
  const utils::yaml::Value* obj = At(doc, pointer);
  if (obj == nullptr || !obj->is_object()) return std::string();
  auto it = obj->find(std::string(key));
  if (it == obj->end() || it->is_null()) return std::string();
  if (it->is_string()) return it->get<std::string>();
  if (it->is_primitive()) {
    const std::string place = PointerTo(pointer, key);
    if (const std::string* written = spellings.ValueAt(place)) return *written;
    return it->dump();
  }
  return utils::Fail(Sprintf("cannot read %s: a text is needed, the file holds %s", key, utils::json::KindName(*it)));
}

utils::Result<models::Hardware> InputFile::Machine(std::string_view pointer) const {
  models::Hardware m;
  struct Member {
    const char* key;
    std::string models::Hardware::*field;
  };
  static const Member kMembers[] = {
      {"hostname", &models::Hardware::HostName}, {"mac", &models::Hardware::Mac},
      {"ip_address", &models::Hardware::IpAddress}, {"netmask", &models::Hardware::Netmask},
      {"gateway", &models::Hardware::Gateway}, {"nameservers", &models::Hardware::NameServers},
      {"labels", &models::Hardware::Labels}, {"disk", &models::Hardware::Disk},
  };
  for (const auto& member : kMembers) {
    auto text = Text(pointer, member.key);
    if (!text) return std::unexpected(text.error());
    m.*member.field = std::move(*text);
  }
  return m;
}

utils::Result<InputFile> ReadInputFile(log::Logger& logger, const std::string& path) {
  auto content = documents::ReadYAMLFileContents(logger, path);
  if (!content) return std::unexpected(content.error());
  InputFile file;
  std::vector<utils::yaml::PlainTexts> spellings;
  auto doc = utils::yaml::Load(*content, {.plain_texts = &spellings});
  if (!doc) return std::unexpected(doc.error());
  file.doc = std::move(*doc);
  if (!spellings.empty()) file.spellings = std::move(spellings.front());
  if (!file.doc.is_null() && !file.doc.is_object())
    return utils::Fail(Sprintf("cannot read %s: the file holds %s, not a mapping", path, utils::json::KindName(file.doc)));
  return file;
}

utils::Result<models::HardwareCreateConfig> ReadHardwareCreateConfig(log::Logger& logger, const std::string& path) {
  auto file = ReadInputFile(logger, path);
  if (!file) return std::unexpected(file.error());
  models::HardwareCreateConfig config;
  if (auto named = ReadNames(*file, config); !named) return std::unexpected(named.error());
  const utils::yaml::Value* list = file->doc.is_object() && file->doc.contains("hardwareConfig")
                                       ? &file->doc["hardwareConfig"]
                                       : nullptr;
  if (list == nullptr || list->is_null()) return config;
  if (!list->is_array())
    return utils::Fail(Sprintf("cannot read hardwareConfig: a list is needed, the file holds %s", utils::json::KindName(*list)));
  for (size_t i = 0; i < list->size(); ++i) {
    auto machine = file->Machine(PointerTo("/hardwareConfig", i));
    if (!machine) return std::unexpected(machine.error());
    config.HardwareConfig.push_back(std::move(*machine));
  }
  return config;
}

utils::Result<models::HardwareUpdateConfig> ReadHardwareUpdateConfig(log::Logger& logger, const std::string& path) {
  auto file = ReadInputFile(logger, path);
  if (!file) return std::unexpected(file.error());
  models::HardwareUpdateConfig config;
  if (auto named = ReadNames(*file, config); !named) return std::unexpected(named.error());
  auto machine = file->Machine("");
  if (!machine) return std::unexpected(machine.error());
  config.Hardware = std::move(*machine);
  return config;
}

utils::Result<models::TbTemplateInputs> ReadTbTemplateInputs(log::Logger& logger, const std::string& path) {
  auto file = ReadInputFile(logger, path);
  if (!file) return std::unexpected(file.error());
  models::TbTemplateInputs in;
  struct Member {
    const char* key;
    std::string models::TbTemplateInputs::*field;
  };
  static const Member kMembers[] = {
      {"os", &models::TbTemplateInputs::Os},
      {"releaseBundle", &models::TbTemplateInputs::ReleaseBundle},
      {"imgUrl", &models::TbTemplateInputs::ImgUrl},
      {"tbImage2DiskImage", &models::TbTemplateInputs::TbImage2DiskImage},
      {"tbWriteToFileImage", &models::TbTemplateInputs::TbWriteToFileImage},
      {"nicName", &models::TbTemplateInputs::NicName},
      {"tbRebootImage", &models::TbTemplateInputs::TbRebootImage},
      {"tbKexecImage", &models::TbTemplateInputs::TbKexecImage},
      {"k8sVersion", &models::TbTemplateInputs::K8SVersion},
      {"platform", &models::TbTemplateInputs::Platform},
      {"templateName", &models::TbTemplateInputs::TemplateName},
      {"tinkerbellIp", &models::TbTemplateInputs::TinkerbellIp},
      {"gatewayIp", &models::TbTemplateInputs::GatewayIp},
  };
  for (const auto& member : kMembers) {
    auto text = file->Text("", member.key);
    if (!text) return std::unexpected(text.error());
    in.*member.field = std::move(*text);
  }
  return in;
}

}  // namespace tkctl::commands::hardware
