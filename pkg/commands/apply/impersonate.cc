#include "pkg/commands/apply/impersonate.h"

#include "pkg/governance/org/org.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::apply {

utils::Result<void> ImpersonateUser(Factory& factory, const std::string& name) {
  const config::Config& cfg = factory.Config();
  // A reply the look-ups cannot read carries the internal-error exit record.
  auto admin = org::IsOrgAdmin(cfg, name);
  if (!admin) {
    factory.RecordExit(admin.error());
    return std::unexpected(admin.error());
  }
  if (*admin) return utils::Fail("--as-user cannot have ORGADMIN role");
  auto key = org::GetUserAPIKey(cfg, name);
  if (!key) {
    factory.RecordExit(key.error());
    return std::unexpected(key.error());
  }
  config::SetImpersonation(key->first, key->second);
  return {};
}

}  // namespace tkctl::commands::apply
