// What the commands on the parts of existing clusters share: the check of an AWS ARN, the
// printing of a listing reply as JSON or YAML with the output flag, and the verb of two of
// the deleting commands.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "pkg/commands/confirm.h"
#include "pkg/commands/options.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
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

// `delete iam-service-account` and `delete identity-mappings`: after the question (unless
// --yes), one deletion from the cluster the argument names, told by the row's two text flags.
struct ClusterPartDeleteRow {
  struct TextFlag {
    const char* name;
    const char* value;  // the default
    const char* usage;
  };
  TextFlag first, second;
  bool first_required;
  utils::Result<void> (*remove)(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                                const std::string& first, const std::string& second, std::ostream& out);
};
class DeleteClusterPartOptions : public FactoryOptions {
 public:
  DeleteClusterPartOptions(Factory& factory, const ClusterPartDeleteRow& row) : FactoryOptions(factory), row_(row) {}
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.StringVar(&first_, row_.first.name, "", row_.first.value, row_.first.usage);
    f.StringVar(&second_, row_.second.name, "", row_.second.value, row_.second.usage);
    AddYesFlag(f, &yes_);
    if (row_.first_required) (void)cmd.MarkFlagRequired(row_.first.name);
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (!yes_ && !AskToGoOn(factory_, cmd)) return {};
    return row_.remove(factory_.Logger(), factory_.Config(), args[0], first_, second_, factory_.Call(cmd).Out);
  }

 private:
  const ClusterPartDeleteRow& row_;
  std::string first_, second_;
  bool yes_ = false;
};

// The generic JSON a listing reply is read into: a list of any values, a list of objects, an
// object. Another shape fails as the platform's reader fails on it ("json: cannot unmarshal
// object into Go value of type []interface {}"); a null reads as an empty one.
enum class ReplyShape { kList, kListOfObjects, kObject };

// A listing reply read as JSON of that shape (the failure of the call or of the reading passes
// up), then printed as PrintedAsJsonOrYaml says or else by
// `tables`.
utils::Result<void> PrintReply(cli::Command& cmd, const utils::Result<std::string>& reply, ReplyShape shape,
                               std::ostream& out, const std::function<void(const utils::json::Value&)>& tables);

}  // namespace tkctl::commands
