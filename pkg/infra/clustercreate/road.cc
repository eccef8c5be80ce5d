#include "pkg/infra/clustercreate/road.h"

#include "pkg/infra/clustercreate/cloud_tool.h"
#include "pkg/infra/wait/waits.h"

namespace tkctl::clustercreate {

wait::Options RoadEnv::Wait() const { return {.clock = clock, .logger = logger, .timing = {}}; }

utils::Result<std::string> DocumentProject(const config::Config& cfg, utils::Result<std::string> project,
                                           const std::string& document_project) {
  if (!project) return project;
  if (document_project.empty()) return project;
  return config::GetProjectIdByNameInConfig(cfg, document_project);
}

utils::Result<void> WaitIfAsked(const RoadEnv& env, bool wait, const std::string& name, const std::string& project) {
  if (!wait) return {};
  auto done = wait::WaitForCreateCluster(*env.config, name, project, env.Wait());
  if (!done) return std::unexpected(LeftOnPlatform(done.error(), name));
  return {};
}

}  // namespace tkctl::clustercreate
