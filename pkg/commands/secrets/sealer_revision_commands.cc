// `create`, `get` and `delete secretsealer version`: key revisions of a secret sealer on the
// signed REST road (a new revision, a revision's certificate, a revoked revision).
#include "pkg/commands/common.h"
#include "pkg/commands/kind_verb.h"
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/secrets/common.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "proto/models/repository.rec.h"
#include "utils/json/json.h"
#include "utils/url.h"

namespace tkctl::commands::secrets {
namespace {

using utils::gofmt::Sprintf;

std::string SealerPath(const std::string& project, const std::string& sealer) {
  return "/v2/config/project/" + utils::PathSegment(project) + "/secretsealer/" + utils::PathSegment(sealer);
}

// create and revoke: POST {"revisionName": <revision>} to the sealer's action; a failure is
// the row's text and the sealer's name.
struct RevisionActionRow {
  const char* action;
  std::string_view failure;
};

class RevisionActionOptions : public FactoryOptions {
 public:
  RevisionActionOptions(Factory& factory, const RevisionActionRow& row) : FactoryOptions(factory), row_(row) {}
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    auto project = SecretsProjectId(run);
    if (!project) return std::unexpected(project.error());
    nlohmann::ordered_json body = {{"revisionName", args[1]}};
    auto sent =
        run.Config.GetAppAuthProfile().AuthAndRequest(SealerPath(*project, args[0]) + "/" + row_.action, "POST", body);
    if (!sent) return utils::Fail(std::string(row_.failure) + args[0]);
    run.Logger.Debug(Sprintf("End [%s %s]", cmd.CommandPath(), args[0]));
    return {};
  }

 private:
  const RevisionActionRow& row_;
};

constexpr RevisionActionRow kCreateSecretSealerRevision{"newrevision", "failed to create new secret sealer revision "};
class CreateSecretSealerRevisionOptions : public OfKind<RevisionActionOptions, kCreateSecretSealerRevision> {
 public:
  using OfKind::OfKind;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    factory_.Call(cmd).Out << ArgList(args) << "\n";
    return cli::ExactArgs(2)(cmd, args);
  }
};
TKCTL_REGISTER_OPTIONS(CreateSecretSealerRevisionOptions);

constexpr RevisionActionRow kRevokeSecretSealerRevision{"revokerevision", "failed to revoke secret sealer revision "};
using RevokeSecretSealerRevisionOptions = OfKind<RevisionActionOptions, kRevokeSecretSealerRevision>;
TKCTL_REGISTER_OPTIONS(RevokeSecretSealerRevisionOptions);

class GetSecretSealerRevisionOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    auto project = SecretsProjectId(run);
    if (!project) return std::unexpected(project.error());
    const std::string& sealer = args[0];
    const std::string& revision = args[1];
    auto reply = run.Config.GetAppAuthProfile().AuthAndRequest(SealerPath(*project, sealer), "GET", std::nullopt);
    if (!reply) return utils::Fail(Sprintf("failed to get new secret sealer revision %s", sealer));
    models::SecretSealer record;
    if (auto read = record.UnmarshalJSON(*reply); !read)
      return utils::Fail(Sprintf("failed to decode sealer %s %s", sealer, read.error().Text()));
    const auto& revisions = record.Status.Revisions;
    if (revisions.empty()) {
      run.Out << Sprintf("no revisions found for sealer %s\n", sealer);
      return {};
    }
    for (const auto& r : revisions) {
      if (!revision.empty() && r.Name != revision) continue;
      run.Out << Sprintf("%s\n", r.Cert);
      return {};
    }
    run.Out << Sprintf("no revisions found for sealer %s %s\n", sealer, revision);
    run.Logger.Debug(Sprintf("End [%s %s]", cmd.CommandPath(), sealer));
    return {};
  }
};
TKCTL_REGISTER_OPTIONS(GetSecretSealerRevisionOptions);

}  // namespace
}  // namespace tkctl::commands::secrets
