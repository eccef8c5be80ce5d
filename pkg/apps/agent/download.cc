#include "pkg/apps/agent/download.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

#include "pkg/apps/agent/v3.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/proc.h"
#include "utils/safefile.h"

namespace tkctl::agent {
namespace {

using utils::gofmt::Sprintf;

// A file name the platform gives may only name a file in the download directory.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

utils::Result<void> ValidateFileWritePermissionsIn(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT) return utils::Fail(Sprintf("testFile %s does not exist", dir));
    if (err == EACCES)
      return utils::Fail(Sprintf("cannot write to %s, incorrect permissions", Sprintf("stat %s: %s", dir, std::strerror(err))));
    return utils::Fail(Sprintf("stat %s: %s", dir, std::strerror(err)));
  }
  if (!S_ISDIR(st.st_mode)) return utils::Fail(Sprintf("path %s is not a testFile", dir));
  // A probe of a name no file has: an existing file of the user's is never opened.
  std::string probe = JoinPath(dir, ".tkctl-write-check-XXXXXX");
  std::vector<char> name(probe.begin(), probe.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    const int err = errno;
    if (err == EACCES || err == EPERM || err == EROFS)
      return utils::Fail(Sprintf("%s is not writeable by the current user", dir));
    return utils::Fail(Sprintf("unexpected error while checking writeablility of testFile: %s", std::strerror(err)));
  }
  ::close(fd);
  if (::unlink(name.data()) != 0) return utils::Fail(Sprintf("remove %s: %s", name.data(), std::strerror(errno)));
  return {};
}

utils::Result<void> DownloadAgentFiles(const context::Call& run, const std::string& name,
                                       const std::string& output_dir, bool run_compose) {
  auto got = GetV3AgentObject(run, name);
  if (!got) return std::unexpected(got.error());
  const hub::gitops::Agent& agent = **got;
  const std::string type = agent.spec ? agent.spec->type : "";
  if (type != "Docker")
    return utils::Fail(Sprintf("%s is a %s agent. You can only download %s agent files", name, type, "Docker"));
  const std::string project = agent.metadata ? agent.metadata->project : "";
  if (project != run.Config.ProjectName)
    return utils::Fail(Sprintf("permission denied: artifacts for agent %s is only accessible in owner project %s", name,
                               project));
  if (agent.status && agent.status->conditionType == "AgentUpdate" &&
      agent.status->conditionStatus == types::hub::commonpb::ConditionStatus::StatusSubmitted) {
    run.Out << "Please rerun the download agent command after sometime, reason: " << agent.status->reason << "\n";
    return utils::Fail(
        Sprintf("please rerun the download agent command after sometime, reason: %s", agent.status->reason));
  }
  if (!agent.status || !agent.status->extra || agent.status->extra->files.empty())
    return utils::Fail(Sprintf("there are no artifact files for %s agent", name));
  // Every name is checked before anything is written.
  for (const auto& file : agent.status->extra->files)
    if (!PlainFileName(file.name))
      return utils::Fail(Sprintf("artifact file name %q of agent %s is not a plain file name", file.name, name));
  std::string compose;
  for (const auto& file : agent.status->extra->files) {
    const std::string path = JoinPath(output_dir, file.name);
    // The files carry the agent's credentials: owner-only, written whole or not at all.
    if (auto written = utils::WriteFileAtomic(path, file.data); !written) return written;
    if (file.name.starts_with("docker-compose")) compose = path;
  }
  if (compose.empty())
    return utils::Fail(Sprintf("there is no docker-compose file among the artifact files of %s agent", name));
  const std::vector<std::string> argv{"docker-compose", "-f", compose, "up", "-d"};
  if (!run_compose) {
    run.Out << "Run the following docker compose command to create a standalone GitOps agent as docker container\n"
            << Sprintf("docker-compose -f %s up -d", compose) << "\n";
    return {};
  }
  auto ran = utils::proc::Run(argv, run.Env);
  if (!ran) return std::unexpected(ran.error());
  // What docker-compose writes can hold values of the environment it expands into the
  // services: the error says only that it failed and how it ended.
  utils::proc::Output ended;
  ended.exit_status = ran->exit_status;
  ended.signal = ran->signal;
  return utils::proc::CheckExit("docker-compose", ended);
}

}  // namespace tkctl::agent
