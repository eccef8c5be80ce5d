// `get idp`: one identity provider's view, or a page of them as a table, JSON or YAML.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands::org {
namespace {

// Fetches one page of identity providers whether or not a name is given. With a name, that
// provider is looked for in the fetched page, so the paging decides where the search reaches.
// Without one, the whole page is printed in the requested form.
class GetIdpOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { AddPagingFlags(cmd, &Limit, 100, &Offset, "pagination"); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    auto body = ::tkctl::org::ListIdp(factory_.Config(), ReadListQuery(cmd));
    if (!args.empty()) {
      if (!body) return utils::Fail("failed to get Idp API response");
      if (!::tkctl::org::PrintIdp(*body, args[0], factory_.Call(cmd).Out)) return utils::Fail("failed to get Idp");
    } else if (!body || !PrintReply(factory_, cmd, *body, ::tkctl::org::IdpListLayout)) {
      return utils::Fail("failed to get Idps");
    }
    factory_.Logger().Debugf("End [%s]", cmd.CommandPath());
    return {};
  }

 private:
  // The same defaults as a call without paging flags: 100 entries from the start.
  int Limit = 100, Offset = 0;
};

TKCTL_REGISTER_OPTIONS(GetIdpOptions);

}  // namespace
}  // namespace tkctl::commands::org
