#include "pkg/commands/org/idp_args.h"

#include "pkg/governance/org/org.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {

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
