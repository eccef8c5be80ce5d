#include "pkg/commands/hardware/hardware_options.h"

#include <set>

#include "pkg/commands/hardware/input.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/hardware/hardware.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/record.h"
#include "pkg/services/printer/view.h"
#include "proto/types/infra/v2/cluster.rec.h"
#include "proto/types/infra/v2/eksabmcommon/eksabmcommon.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::commands {

TKCTL_REGISTER_OPTIONS(CreateHardwareOptions);
TKCTL_REGISTER_OPTIONS(UpdateHardwareOptions);
TKCTL_REGISTER_OPTIONS(GetHardwareOptions);
TKCTL_REGISTER_OPTIONS(DeleteHardwareOptions);

namespace {

using utils::gofmt::Sprintf;

// The cluster record of a create or update reply, once every machine sent is found in the
// inventory its configJson lists: "some hardwares were not created: ,a,b" otherwise. A reply
// that does not decode as the record, or whose configJson does not decode as the inventory,
// fails with the decoding's error. configJson holds the inventory as an embedded JSON text
// (or as the JSON document itself).
utils::Result<types::infra::v2::Cluster> CheckReply(const std::string& reply,
                                                    const std::vector<models::Hardware>& sent) {
  types::infra::v2::Cluster cluster;
  if (auto decoded = cluster.UnmarshalJSON(reply); !decoded) return std::unexpected(decoded.error());
  // The member keeps its JSON value as it came: a text holding the configuration is read as
  // that text, anything else as the configuration itself.
  std::string config_json = cluster.spec.configJson;
  if (std::string_view(record::json::TypeOf(config_json)) == "string") {
    auto text = record::json::Unquote(config_json);
    if (!text) return std::unexpected(text.error());
    config_json = std::move(*text);
  }
  types::infra::v2::eksabmcommon::EksaBmConfig config;
  if (auto r = config.UnmarshalJSON(config_json); !r) return std::unexpected(r.error());
  std::set<std::string> present;
  for (const auto& m : config.tinkerbellHardwareConfig) present.insert(m.hostname);
  std::string missing;
  for (const auto& m : sent) {
    if (!present.contains(m.HostName)) missing += "," + m.HostName;
  }
  if (!missing.empty()) return utils::Fail(Sprintf("some hardwares were not created: %s", missing));
  return cluster;
}

// The id of the project an input file names; a failure is logged and returned.
utils::Result<std::string> ProjectOfFile(Factory& factory, const std::string& name) {
  auto project_id = config::GetProjectIdByNameInConfig(factory.Config(), name);
  if (!project_id)
    factory.Logger().Errorf("error while fetching project with name(%s), error: %s", name, project_id.error().Text());
  return project_id;
}

}  // namespace

void HardwareFileOptions::AddFlags(cli::Command& cmd) { AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, usage_); }

std::string HardwareFileOptions::ExampleText(const cli::Command& cmd) const { return cmd.Example; }

utils::Result<void> HardwareFileOptions::Validate(cli::Command& cmd, const std::vector<std::string>& args) {
  return FileOrWords(!YamlConfigFilePath.empty() || FileGiven(cmd), cmd, args, cli::ExactArgs(1),
                     SeeExamples(ExampleText(cmd)));
}

utils::Result<void> CreateHardwareOptions::Run(cli::Command& cmd, const std::vector<std::string>&) {
  log::Logger& logger = factory_.Logger();
  auto input = hardware::ReadHardwareCreateConfig(factory_.Logger(), YamlConfigFilePath);
  if (!input) {
    logger.Errorf("error while parsing create hardware input file, error: %s", input.error().Text());
    return std::unexpected(input.error());
  }
  if (input->HardwareConfig.empty()) {
    logger.Errorf("no hardware were provided in input file, length of hardware: %d", input->HardwareConfig.size());
    return utils::Fail("no hardware were provided in input file");
  }
  auto project_id = ProjectOfFile(factory_, input->ProjectName);
  if (!project_id) return std::unexpected(project_id.error());
  auto reply = ::tkctl::hardware::CreateHardware(factory_.Logger(), factory_.Config(), input->ClusterName,
                                                 *project_id, input->HardwareConfig);
  if (!reply) {
    logger.Errorf("error while creating hardware, error: %s", reply.error().Text());
    return std::unexpected(reply.error());
  }
  auto record = CheckReply(*reply, input->HardwareConfig);
  if (!record) {
    logger.Errorf("error while validating create hardware response, error: %s", record.error().Text());
    return std::unexpected(record.error());
  }
  // The record under its JSON keys: what the reply holds beyond the record is not echoed.
  auto text = record->MarshalJSON();
  utils::Result<utils::json::Value> form = text ? utils::json::Parse(*text) : std::unexpected(text.error());
  if (auto printed = form ? printer::PrintRecord(printer::Form::kJson, *form, factory_.Call(cmd).Out).second
                          : std::unexpected(form.error());
      !printed) {
    logger.Errorf("error while printing create hardware response, error: %s", printed.error().Text());
    return printed;
  }
  return {};
}

utils::Result<void> UpdateHardwareOptions::Run(cli::Command& cmd, const std::vector<std::string>&) {
  log::Logger& logger = factory_.Logger();
  auto input = hardware::ReadHardwareUpdateConfig(factory_.Logger(), YamlConfigFilePath);
  if (!input) return std::unexpected(input.error());
  logger.Debugf("project name %s", input->ProjectName);
  auto project_id = ProjectOfFile(factory_, input->ProjectName);
  if (!project_id) return std::unexpected(project_id.error());
  auto reply = ::tkctl::hardware::UpdateHardware(factory_.Logger(), factory_.Config(), input->ClusterName,
                                                 *project_id, input->Hardware);
  if (!reply) {
    logger.Errorf("error while updating hardware, error: %s", reply.error().Text());
    return std::unexpected(reply.error());
  }
  auto record = CheckReply(*reply, {input->Hardware});
  if (!record) {
    logger.Errorf("error while validating update hardware response, error: %s", record.error().Text());
    return std::unexpected(record.error());
  }
  // The cluster record under its field names, every field written.
  factory_.Call(cmd).Out << record::PrintYAML(*record);
  return {};
}

void HardwareByNameOptions::AddFlags(cli::Command& cmd) {
  cmd.Flags().StringVar(&projectName, "project", "", "", "Provide the Project Name");
  cmd.Flags().StringVar(&clusterName, "cluster", "", "", "Provide the Cluster Name");
}

utils::Result<std::string> HardwareByNameOptions::ProjectID() {
  auto project_id = config::GetProjectIdByNameInConfig(factory_.Config(), projectName);
  if (!project_id) {
    factory_.Logger().Errorf("error while fetching project id for project name (%s), error: %s", projectName,
                             project_id.error().Text());
    return project_id;
  }
  factory_.Logger().Debugf("fetched project id (%s)", *project_id);
  return project_id;
}

utils::Result<void> GetHardwareOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  log::Logger& logger = factory_.Logger();
  logger.Debugf("incoming project name %s", projectName);
  logger.Debugf("incoming cluster name %s", clusterName);
  auto project_id = ProjectID();
  if (!project_id) return std::unexpected(project_id.error());
  std::ostream& out = factory_.Call(cmd).Out;
  if (args.size() == 1) {
    const std::string& host = args[0];
    auto reply = ::tkctl::hardware::GetHardware(factory_.Logger(), factory_.Config(), clusterName, *project_id, host);
    if (!reply) {
      logger.Errorf("error while fetching hardware for host name (%s), error: %s", host, reply.error().Text());
      return utils::Fail(Sprintf("failed to get hardware with host name %s, err: %v", host, reply.error().Text()));
    }
    if (auto printed = printer::PrintReply(printer::Form::kJson, *reply, {.as_sent = true}, out); !printed) {
      logger.Errorf("error while print hardware response for host name (%s), error: %s", host, printed.error().Text());
      return utils::Fail(Sprintf("failed to print hardware with host name %s, err: %v", host, printed.error().Text()));
    }
    return {};
  }
  auto reply = ::tkctl::hardware::ListHardware(factory_.Logger(), factory_.Config(), clusterName, *project_id);
  if (!reply) {
    logger.Errorf("error while list hardwares, error: %s", reply.error().Text());
    return utils::Fail("failed to list hardwares");
  }
  if (auto printed = printer::PrintReply(printer::Form::kJson, *reply, {.as_sent = true}, out); !printed) {
    logger.Errorf("error while print hardwares, error: %s", printed.error().Text());
    return utils::Fail("failed to print hardwares");
  }
  return {};
}

utils::Result<void> DeleteHardwareOptions::Run(cli::Command&, const std::vector<std::string>& args) {
  log::Logger& logger = factory_.Logger();
  const std::string& host = args.at(0);
  logger.Debugf("given project name (%s)", projectName);
  auto project_id = ProjectID();
  if (!project_id) return std::unexpected(project_id.error());
  auto deleted = ::tkctl::hardware::DeleteHardware(factory_.Logger(), factory_.Config(), clusterName, *project_id,
                                                   host);
  if (!deleted) {
    logger.Errorf("error while deleting hardware (%s), error: %s", host, deleted.error().Text());
    return std::unexpected(deleted.error());
  }
  return {};
}

}  // namespace tkctl::commands
