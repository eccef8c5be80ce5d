// The checks of an identity provider's type and domain that create and update share.
#pragma once

#include <string>

#include "pkg/runtime/cli/command.h"
#include "utils/error.h"

namespace tkctl::commands::org {

// The switch --es; what the client is given is its value when it stands on the line.
void BindEncryptSaml(cli::Command& cmd, bool* target);
bool EncryptSamlGiven(const cli::Command& cmd, bool value);

// "invalid argument %s, must one of [okta | custom | ping]" for another type.
utils::Result<void> CheckIdpType(const std::string& type);
// "domain name missing in %s" for a domain without a dot.
utils::Result<void> CheckIdpDomain(const std::string& domain);

}  // namespace tkctl::commands::org
