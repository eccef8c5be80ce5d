#include "pkg/apps/agent/v3.h"

#include "pkg/hub/client/road/decode.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/road/rows.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/shown.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/services/config/config.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "utils/json/fields.h"

namespace tkctl::agent {
namespace {

using V3Item = utils::json::Value;

const hub::codec::Codec& AgentJSONCodec() {
  static const auto codec = hub::codec::NewJSONLCodec(hub::types::AllScheme());
  return *codec;
}

std::string HealthCell(const V3Item& item) {
  return utils::json::BoolField(utils::json::At(item, {"spec", "active"})) ? "true" : "false";
}
std::string Lines(const V3Item& list) {
  std::string out;
  for (const auto& v : utils::json::ListField(list)) out += (out.empty() ? "" : "\n") + utils::json::TextField(v);
  return out;
}
std::string PoolAgentsCell(const V3Item& item) { return Lines(utils::json::At(item, {"spec", "agents"})); }
std::string PoolHealthyCell(const V3Item& item) { return Lines(utils::json::At(item, {"status", "healthyAgents"})); }

constinit const printer::StaticViewRow kAgentV3View{[] {
  return printer::ViewRow{{
      {"Agent name", "metadata.name"},
      {"Type", "spec.type"},
      {"Health Status", "", &HealthCell},
  }};
}};

constinit const printer::StaticViewRow kAgentPoolView{[] {
  return printer::ViewRow{{
      {"Agent Pool Name", "metadata.name"},
      {"Agents", "", &PoolAgentsCell},
      {"Healthy Agents", "", &PoolHealthyCell},
  }};
}};

void PrintItems(const printer::ViewRow& row, const hub::client::road::Objects& items, std::ostream& out) {
  printer::ViewTable table(row);
  for (const hub::Hub* h : items) {
    auto copy = h->Clone();
    auto encoded = AgentJSONCodec().Encode(*copy, {});
    auto item = encoded ? utils::json::Parse(*encoded) : utils::Result<V3Item>(V3Item::object());
    table.Add(item ? *item : V3Item::object());
  }
  table.Print(out);
}


void PrintAgents(const hub::client::road::Objects& items, std::ostream& out) { PrintItems(kAgentV3View, items, out); }
void PrintAgentPools(const hub::client::road::Objects& items, std::ostream& out) {
  PrintItems(kAgentPoolView, items, out);
}

}  // namespace

utils::Result<std::unique_ptr<hub::Hub>> DecodeAgentV3(const std::string& file_path) {
  return hub::client::road::DecodeV3File(kAgentRoad, file_path);
}

utils::Result<std::unique_ptr<hub::gitops::Agent>> AgentV3Apply(const context::Call& run,
                                                                const std::string& file_path) {
  return hub::client::road::ApplyFileAs<hub::gitops::Agent>(run, kAgentRoad, file_path);
}

utils::Result<void> AgentV3Delete(const context::Call& run, const std::string& name, const std::string& project) {
  return hub::client::road::Delete(run, kAgentRoad, name, project);
}

utils::Result<std::unique_ptr<hub::gitops::Agent>> GetV3AgentObject(const context::Call& run, const std::string& name) {
  auto call = hub::client::factory::Connect(hub::client::factory::RunConnection(run),
                                               hub::client::typed::GitopsClient::kAPIVersion);
  if (!call) return std::unexpected(call.error());
  return call->client->GitopsV3().Agent().Status(call->context, {.Name = name, .Project = run.Config.ProjectName});
}

const hub::client::road::KindRoad kAgentRoad{
    .facts = &hub::client::typed::AgentFacts,
    .reads = hub::client::road::KindRoad::Reads::kStatus,
    .decode = {"agent"},
    .texts = {.get_error = "failed to get agent: %s",
              .list_error = "failed to get agent list for project: %s",
              .get_error_covers_client = true},
    .print = {.table = PrintAgents},
    .project = hub::client::road::kListNeedsProjectFirst};
const hub::client::road::KindRoad kAgentPoolRoad{
    .facts = &hub::client::typed::AgentPoolFacts,
    .reads = hub::client::road::KindRoad::Reads::kByName,
    .decode = {"Agent Pool"},
    .texts = {.get_error = "failed to get agent pool: %s", .list_error = "failed to get agent pool list for project: %s"},
    .print = {.table = PrintAgentPools},
    .project = hub::client::road::kListNeedsProjectFirst};

utils::Result<void> AgentPoolApply(const context::Call& run, const std::string& file_name, std::string_view document) {
  // The apply has no command of its own here: its requests carry no debug value.
  return hub::client::road::ApplyDocument(run, kAgentPoolRoad, file_name, document, true);
}

utils::Result<void> AgentPoolDelete(const context::Call& run, const std::string& name, const std::string& project) {
  return hub::client::road::Delete(run, kAgentPoolRoad, name, project);
}

const hub::client::road::RowRegistration kAgentRows{&kAgentRoad, &kAgentPoolRoad};

}  // namespace tkctl::agent
