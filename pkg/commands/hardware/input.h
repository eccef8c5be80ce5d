// The input files of the bare-metal commands: a YAML file read whole (it must exist and end
// in ".yml" or ".yaml") and its members read as texts the way the commands' records take
// them: a plain number or boolean written for a text member is taken as written
// (`releaseBundle: 24` is the text "24", `k8sVersion: 1.20` the text "1.20").
#pragma once

#include <string>
#include <string_view>

#include "proto/models/cluster.rec.h"
#include "proto/models/edge.rec.h"
#include "utils/error.h"
#include "utils/yaml/yaml.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::commands::hardware {

struct InputFile {
  utils::yaml::Value doc;
  utils::yaml::PlainTexts spellings;

  // The text member `key` of the object at `pointer` ("" when absent or null).
  utils::Result<std::string> Text(std::string_view pointer, std::string_view key) const;
  // The eight machine members of the object at `pointer`.
  utils::Result<models::Hardware> Machine(std::string_view pointer) const;
};

// Reads and parses the file; the errors of the file checks and of the YAML reader.
utils::Result<InputFile> ReadInputFile(log::Logger& logger, const std::string& path);

utils::Result<models::HardwareCreateConfig> ReadHardwareCreateConfig(log::Logger& logger, const std::string& path);
utils::Result<models::HardwareUpdateConfig> ReadHardwareUpdateConfig(log::Logger& logger, const std::string& path);
utils::Result<models::TbTemplateInputs> ReadTbTemplateInputs(log::Logger& logger, const std::string& path);

}  // namespace tkctl::commands::hardware
