/*
 * Binds the encryption switch and checks type and domain by their text alone, without any request.
 */
#include "pkg/commands/org/idp_args.h"

#include "pkg/governance/org/org.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {

void BindEncryptSaml(cli::Command& cmd, bool* target) {
  cmd.Flags().BoolVar(target, "es", "", false, "If enabled, make sure to configure the IdP to encrypt the SAML Response");
}

// Leaving the switch out and writing --es=false both give false.
bool EncryptSamlGiven(const cli::Command& cmd, bool value) { return cmd.Flags().Changed("es") && value; }

// The match is exact, so "Okta" is refused. The list of choices is built during the search and is
// complete only when nothing matched.
utils::Result<void> CheckIdpType(const std::string& type) {
  std::string joined;
  for (const char* t : ::tkctl::org::kIdpTypes) {
    if (type == t) return {};
    joined += (joined.empty() ? "" : " | ") + std::string(t);
  }
  return utils::Fail(utils::gofmt::Sprintf("invalid argument %s, must one of [%s]", type, joined));
}

utils::Result<void> CheckIdpDomain(const std::string& domain) {
  if (domain.find('.') == std::string::npos)
    return utils::Fail(utils::gofmt::Sprintf("domain name missing in %s", domain));
  return {};
}

}  // namespace tkctl::commands::org
