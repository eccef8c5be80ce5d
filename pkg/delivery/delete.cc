#include "pkg/delivery/delete.h"

#include "pkg/config/config.h"
#include "pkg/hub/client/factory/factory.h"

namespace tkctl::delivery {
namespace {

namespace typed = hub::client::typed;

template <class Pick>
utils::Result<void> DeleteNamed(const cli::Command* cmd, Pick pick, const std::string& name, std::string project) {
  if (project.empty()) project = config::GetConfig().ProjectName;
  auto made = hub::client::factory::GetV3ClientAndContext(cmd);
  if (!made) return std::unexpected(made.error());
  auto& [ctx, client] = *made;
  return pick(*client).Delete(ctx, {.Name = name, .Project = project});
}

auto Blueprints = [](const typed::Client& c) { return c.InfraV3().Blueprint(); };
auto Templates = [](const typed::Client& c) { return c.AppsV3().WorkloadTemplate(); };

}  // namespace

utils::Result<void> BlueprintV3Delete(const cli::Command* cmd, const std::string& name) {
  return DeleteNamed(cmd, Blueprints, name, "");
}

utils::Result<void> BlueprintV3DeleteWithName(const cli::Command* cmd, const std::string& name,
                                              const std::string& project) {
  return DeleteNamed(cmd, Blueprints, name, project);
}

utils::Result<void> WorkloadtemplateV3Delete(const cli::Command* cmd, const std::string& name,
                                             const std::string& project) {
  return DeleteNamed(cmd, Templates, name, project);
}

}  // namespace tkctl::delivery
