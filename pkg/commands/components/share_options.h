// The share commands of the delivery families (share blueprint, share workloadtemplate,
// share addon): their four flags, their check, and the choice among them: none, then
// all-projects, then projects, then unassign-projects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "pkg/commands/share_flags.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {

class ShareOptionsBase : public FactoryOptions {
 public:
  // `noun` names the resource in the flags' help texts ("blueprint", "workload template").
  ShareOptionsBase(Factory& factory, std::string noun) : FactoryOptions(factory), noun_(std::move(noun)) {}
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override;

 protected:
  // One assign (true) or unassign request with the share mode and the project ids.
  using Send = std::function<utils::Result<void>(bool assign, const std::string& mode, const std::vector<std::string>& ids)>;
  // Sends what the first applicable flag asks. When the unassign of named projects fails and
  // the resource is shared with all projects (share_mode "ALL"), fails with all_message.
  utils::Result<void> Share(const Send& send, const std::string& share_mode, const std::string& all_message);

  // The same for a resource of the configured project whose assign and unassign are two
  // calls of one shape: all_format names the resource twice.
  using ProjectsCall = utils::Result<std::string> (*)(const config::Config&, const std::string& name,
                                                      const std::string& project_id, const std::string& share_mode,
                                                      const std::vector<std::string>& projects);
  utils::Result<void> ShareWith(ProjectsCall assign, ProjectsCall unassign, const std::string& name,
                                const std::string& share_mode,
                                utils::gofmt::CheckedFormat<std::string, std::string> all_format);
  // The name of the platform's record of the resource goes into the share requests' paths:
  // an empty one is refused before any is sent.
  utils::Result<void> NamedInReply(const std::string& name) const;

 private:
  std::string noun_;
  ShareFlags share_;
};

}  // namespace tkctl::commands
