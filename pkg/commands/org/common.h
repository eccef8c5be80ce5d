// What the organisation commands share: the check against a name given twice and the
// printing of a paged listing reply.
#pragma once

#include <string>

#include "pkg/commands/factory.h"
#include "pkg/governance/governance.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/services/output/print.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {

// The first name given twice (exact comparison) fails with `message` naming it.
utils::Result<void> NoNameTwice(const cli::Args& args, utils::gofmt::CheckedFormat<1> message);

// A listing reply as JSON, YAML (the global output flag) or the layout's table.
utils::Result<void> PrintReply(Factory& factory, const cli::Command& cmd, const std::string& reply,
                               output::OutputListSpec (*layout)(const output::Value&, log::Logger&));

// The typed road's connection of the configuration in force.
governance::Connection ConnectionOf(Factory& factory, const cli::Command& cmd);

}  // namespace tkctl::commands::org
