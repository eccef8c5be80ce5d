#include "pkg/commands/clusterparts/common.h"

#include "pkg/services/printer/printer.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/json/kind.h"

namespace tkctl::commands {

utils::Result<void> CheckARN(const std::string& arn) {
  if (!arn.starts_with("arn:")) return utils::Fail("arn: invalid prefix");
  size_t sections = 1;
  for (char c : arn) sections += c == ':' ? 1 : 0;
  if (sections < 6) return utils::Fail("arn: not enough sections");
  return {};
}

utils::Result<void> CheckFlagARN(const std::string& arn, utils::gofmt::CheckedFormat<std::string, std::string> refusal) {
  if (auto ok = CheckARN(arn); !ok) return utils::Fail(utils::gofmt::Sprintf(refusal, arn, ok.error().Text()));
  return {};
}

utils::Result<void> CheckMappingARN(const std::string& arn) {
  if (arn.empty()) return {};
  return CheckFlagARN(arn, "Input arn '%s' is not valid: %s");
}

bool PrintedAsJsonOrYaml(cli::Command& cmd, const utils::json::Value& value, std::ostream& out) {
  if (!cmd.Flags().Changed("output")) return false;
  auto format = cmd.Flags().GetString("output").value_or("");
  if (format == "table") return false;
  (void)printer::PrintRecord(printer::ParseForm(format, printer::Dialect::kWords), value, out);
  return true;
}

namespace {

utils::Result<void> HasShape(const utils::json::Value& v, bool list, const char* type) {
  if (v.is_null() || (list ? v.is_array() : v.is_object())) return {};
  return utils::Fail(utils::gofmt::Sprintf("json: cannot unmarshal %s into Go value of type %s", utils::json::KindName(v), type));
}

utils::Result<utils::json::Value> ParsedReply(const utils::Result<std::string>& reply, ReplyShape shape) {
  if (!reply) return std::unexpected(reply.error());
  auto value = utils::json::Parse(*reply);
  if (!value) return value;
  if (shape == ReplyShape::kObject) {
    if (auto ok = HasShape(*value, false, "map[string]interface {}"); !ok) return std::unexpected(ok.error());
    return value;
  }
  if (auto ok = HasShape(*value, true, shape == ReplyShape::kList ? "[]interface {}" : "[]map[string]interface {}"); !ok)
    return std::unexpected(ok.error());
  if (shape == ReplyShape::kListOfObjects && value->is_array()) {
    for (const auto& item : *value)
      if (auto ok = HasShape(item, false, "map[string]interface {}"); !ok) return std::unexpected(ok.error());
  }
  return value;
}

}  // namespace

utils::Result<void> PrintReply(cli::Command& cmd, const utils::Result<std::string>& reply, ReplyShape shape,
                               std::ostream& out, const std::function<void(const utils::json::Value&)>& tables) {
  auto value = ParsedReply(reply, shape);
  if (!value) return std::unexpected(value.error());
  if (!PrintedAsJsonOrYaml(cmd, *value, out)) tables(*value);
  return {};
}

}  // namespace tkctl::commands
