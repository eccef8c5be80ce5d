#include "pkg/infra/clustercreate/road.h"

#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/infra/clustercreate/cloud_tool.h"
#include "pkg/infra/wait/waits.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::clustercreate {

using utils::gofmt::Sprintf;

wait::Options RoadEnv::Wait() const { return {.clock = clock, .logger = logger, .timing = {}}; }

utils::Result<std::string> DocumentProject(const config::Config& cfg, utils::Result<std::string> project,
                                           const std::string& document_project) {
  if (!project) return project;
  if (document_project.empty()) return project;
  return config::GetProjectIdByNameInConfig(cfg, document_project);
}

utils::Result<void> CheckBlueprint(const RoadEnv& env, const std::string& blueprint, const std::string& version,
                                   const std::string& project) {
  auto& logger = *env.logger;
  const auto& cfg = *env.config;
  logger.Debugf("check if blueprint %s is published and exists", blueprint);
  if (auto global = blueprint::IsGlobalBlueprint(cfg, blueprint, project); global && *global) {
    if (!version.empty()) return utils::Fail("blueprint version cannot be specified for default blueprint");
    return {};
  }
  auto published = blueprint::CheckPublished(cfg, blueprint, project);
  if (!published) return std::unexpected(published.error());
  if (!*published) {
    logger.Debugf("blueprint %s is not published", blueprint);
    return utils::Fail(Sprintf("blueprint %s is not published", blueprint));
  }
  if (version.empty()) return {};
  auto state = blueprint::CheckVersionPublishedAndEnabled(cfg, blueprint, version, project);
  if (!state) return std::unexpected(state.error());
  if (!state->found) return utils::Fail(Sprintf("blueprint %s version %s is not published", blueprint, version));
  if (!state->enabled) return utils::Fail(Sprintf("blueprint %s version %s is disabled", blueprint, version));
  return {};
}

utils::Result<void> WaitIfAsked(const RoadEnv& env, bool wait, const std::string& name, const std::string& project) {
  if (!wait) return {};
  auto done = wait::WaitForCreateCluster(*env.config, name, project, env.Wait());
  if (!done) return std::unexpected(LeftOnPlatform(done.error(), name));
  return {};
}

}  // namespace tkctl::clustercreate
