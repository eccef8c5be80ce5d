// What the commands on the parts of existing clusters share: the check of an AWS ARN and the
// printing of a listing reply as JSON or YAML with the output flag.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "pkg/runtime/cli/command.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::commands {

// "arn: invalid prefix" without the "arn:" start, "arn: not enough sections" with fewer
// than six colon-separated parts.
utils::Result<void> CheckARN(const std::string& arn);

// An ARN a flag gives, refused with `refusal` filled with the ARN and the cause.
utils::Result<void> CheckFlagARN(const std::string& arn, utils::gofmt::CheckedFormat<std::string, std::string> refusal);

// "Input arn '%s' is not valid: %s" for a given --arn that is not an ARN (the identity
// mapping commands).
utils::Result<void> CheckMappingARN(const std::string& arn);

// A listing reply printed as JSON or YAML when the output flag is given and is not "table"
// (other values print nothing): true when it is so handled, false when the caller prints
// its table.
bool PrintedAsJsonOrYaml(cli::Command& cmd, const utils::json::Value& value, std::ostream& out);

// A listing reply read as JSON; the failure of the call or of the reading passes up.
utils::Result<utils::json::Value> ParsedReply(const utils::Result<std::string>& reply);

// The reply read as JSON, then printed as PrintedAsJsonOrYaml says or else by `tables`.
utils::Result<void> PrintReply(cli::Command& cmd, const utils::Result<std::string>& reply, std::ostream& out,
                               const std::function<void(const utils::json::Value&)>& tables);

}  // namespace tkctl::commands
