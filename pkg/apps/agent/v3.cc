#include "pkg/apps/agent/v3.h"

#include "pkg/apps/delivery/decode.h"
#include "pkg/apps/delivery/v3road.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/shown.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/services/config/config.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/fields.h"

namespace tkctl::agent {
namespace {

using utils::gofmt::Sprintf;
using V3Item = utils::json::Value;

const delivery::DecodeSpec kAgentV3{"agent", {"Agent"}, false};
const delivery::DecodeSpec kAgentPoolV3{"Agent Pool", {"AgentPool"}, false};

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

const printer::ViewRow kAgentV3View{{
    {"Agent name", "metadata.name"},
    {"Type", "spec.type"},
    {"Health Status", "", &HealthCell},
}};

const printer::ViewRow kAgentPoolView{{
    {"Agent Pool Name", "metadata.name"},
    {"Agents", "", &PoolAgentsCell},
    {"Healthy Agents", "", &PoolHealthyCell},
}};

void PrintItems(const printer::ViewRow& row, const std::vector<hub::Hub*>& items, std::ostream& out) {
  printer::ViewTable table(row);
  for (hub::Hub* h : items) {
    auto encoded = AgentJSONCodec().Encode(*h, {});
    auto item = encoded ? utils::json::Parse(*encoded) : utils::Result<V3Item>(V3Item::object());
    table.Add(item ? *item : V3Item::object());
  }
  table.Print(out);
}

// One object as the output flag asks, else its table.
utils::Result<void> PrintOne(const context::Call& run, const printer::ViewRow& row, hub::Hub& object) {
  if (auto format = run.Globals.GivenOutput()) {
    auto encoded = AgentJSONCodec().Encode(object, {});
    if (!encoded) return std::unexpected(encoded.error());
    hub::Hub* const shown_object = &object;
    auto shown = hub::ShownJSON(*encoded, {&shown_object, 1}, false);
    if (!shown) return std::unexpected(shown.error());
    auto [handled, printed] = printer::PrintOutputV3JsonOrYaml(*format, *shown, run.Out);
    if (!handled) return utils::Fail(printer::kUnsupportedFormat);
    return printed;
  }
  PrintItems(row, {&object}, run.Out);
  return {};
}

utils::Result<void> PrintMany(const context::Call& run, const printer::ViewRow& row, const std::vector<hub::Hub*>& items) {
  if (auto format = run.Globals.GivenOutput()) {
    auto encoded = AgentJSONCodec().EncodeList(items, {});
    if (!encoded) return std::unexpected(encoded.error());
    auto shown = hub::ShownJSON(*encoded, items, true);
    if (!shown) return std::unexpected(shown.error());
    return printer::PrintV3List(*shown, *format, run.Out);
  }
  PrintItems(row, items, run.Out);
  return {};
}

}  // namespace

utils::Result<std::unique_ptr<hub::Hub>> DecodeAgentV3(const std::string& file_path) {
  return delivery::DecodeV3File(kAgentV3, file_path);
}

utils::Result<std::unique_ptr<hub::gitops::Agent>> AgentV3Apply(const context::Call& run,
                                                                const std::string& file_path) {
  auto object = DecodeAgentV3(file_path);
  if (!object) return std::unexpected(object.error());
  if (auto applied = delivery::ApplyV3(run, **object); !applied) return std::unexpected(applied.error());
  auto* agent = dynamic_cast<hub::gitops::Agent*>(object->get());
  if (agent == nullptr) return utils::Fail(Sprintf("unable to find agent in file '%s'", file_path));
  object->release();
  return std::unique_ptr<hub::gitops::Agent>(agent);
}

utils::Result<void> AgentV3Delete(const context::Call& run, const std::string& name, const std::string& project) {
  auto call = delivery::ConnectV3(run, "gitops.plexora/v3");
  if (!call) return std::unexpected(call.error());
  return call->client->GitopsV3().Agent().Delete(call->context,
                                                 {.Name = name, .Project = project.empty() ? run.Config.ProjectName : project});
}

utils::Result<std::unique_ptr<hub::gitops::Agent>> GetV3AgentObject(const context::Call& run, const std::string& name) {
  auto call = delivery::ConnectV3(run, "gitops.plexora/v3");
  if (!call) return std::unexpected(call.error());
  return call->client->GitopsV3().Agent().Status(call->context, {.Name = name, .Project = run.Config.ProjectName});
}

utils::Result<void> AgentV3Get(const context::Call& run, const std::string& name) {
  auto got = GetV3AgentObject(run, name);
  if (!got) return utils::Fail(Sprintf("failed to get agent: %s", name));
  return PrintOne(run, kAgentV3View, **got);
}

utils::Result<void> AgentV3List(const context::Call& run) {
  const std::string project = run.Config.ProjectName;
  if (project.empty()) return utils::Fail("failed to determine the project name");
  auto call = delivery::ConnectV3(run, "gitops.plexora/v3");
  if (!call) return std::unexpected(call.error());
  auto list = call->client->GitopsV3().Agent().List(call->context, {.Project = project, .Limit = 0, .Offset = 0,
                                                                     .Order = "", .OrderBy = ""});
  if (!list) return utils::Fail(Sprintf("failed to get agent list for project: %s", project));
  return PrintMany(run, kAgentV3View, (*list)->GetHubs());
}

utils::Result<void> AgentPoolApply(const context::Call& run, const std::string& file_name, std::string_view document) {
  auto object = delivery::DecodeV3(kAgentPoolV3, file_name, document);
  if (!object) return std::unexpected(object.error());
  // The apply has no command of its own here: its requests carry no debug value.
  return delivery::ApplyV3(run, **object, true);
}

utils::Result<void> AgentPoolDelete(const context::Call& run, const std::string& name, const std::string& project) {
  auto call = delivery::ConnectV3(run, "gitops.plexora/v3");
  if (!call) return std::unexpected(call.error());
  return call->client->GitopsV3().AgentPool().Delete(
      call->context, {.Name = name, .Project = project.empty() ? run.Config.ProjectName : project});
}

utils::Result<void> AgentPoolGet(const context::Call& run, const std::string& name) {
  auto call = delivery::ConnectV3(run, "gitops.plexora/v3");
  if (!call) return std::unexpected(call.error());
  auto got = call->client->GitopsV3().AgentPool().Get(call->context, {.Name = name, .Project = run.Config.ProjectName});
  if (!got) return utils::Fail(Sprintf("failed to get agent pool: %s", name));
  return PrintOne(run, kAgentPoolView, **got);
}

utils::Result<void> AgentPoolList(const context::Call& run) {
  const std::string project = run.Config.ProjectName;
  if (project.empty()) return utils::Fail("failed to determine the project name");
  auto call = delivery::ConnectV3(run, "gitops.plexora/v3");
  if (!call) return std::unexpected(call.error());
  auto list = call->client->GitopsV3().AgentPool().List(call->context, {.Project = project, .Limit = 0, .Offset = 0,
                                                                         .Order = "", .OrderBy = ""});
  if (!list) return utils::Fail(Sprintf("failed to get agent pool list for project: %s", project));
  return PrintMany(run, kAgentPoolView, (*list)->GetHubs());
}

}  // namespace tkctl::agent
