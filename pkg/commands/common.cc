/*
 * Shared helpers that turn flags, ids, times and parsed documents into plain values and texts, and
 * print records. Lookups that find nothing yield false or an empty text instead of an error, so a
 * caller cannot tell an absent flag from an empty one by its text and asks Given for that.
 */
#include "pkg/commands/common.h"

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/hashid/hashid.h"
#include "pkg/services/datecell/datecell.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {

bool Given(const cli::Command& cmd, std::string_view flag) { return cmd.Flags().Changed(flag); }

std::string FlagText(const cli::Command& cmd, std::string_view flag) {
  return cmd.Flags().GetString(flag).value_or("");
}

bool V3Given(const cli::Command& cmd) { return Given(cmd, "v3"); }

bool BoolFlag(const cli::Command& cmd, std::string_view flag) {
  auto v = cmd.Flags().GetBool(flag);
  return v && *v;
}

std::string ArgList(const std::vector<std::string>& args) { return "[" + Join(args, " ") + "]"; }

bool DoesNotExist(const utils::Error& err) { return err.Is(authprofile::ErrResourceDoesNotExist); }

std::string TimeCell(const record::Time& t) { return datecell::UnixDate(t); }

// The id is encoded as a list of one number; a failed encoding is not reported.
std::string HashText(int64_t id) {
  auto text = hashid::Encoder().Encode({id});
  return text ? *text : std::string();
}

std::string Text(const utils::json::Value* v) { return v && v->is_string() ? v->get<std::string>() : ""; }

std::string Text(const utils::json::Value& doc, std::initializer_list<const char*> keys) { return Text(utils::json::Find(doc, keys)); }

utils::Result<void> PrintJsonOrYaml(cli::Command& cmd, const printer::RecordForms& value, std::ostream& out) {
  const auto form = printer::ParseForm(FlagText(cmd, "output"), printer::Dialect::kWords);
  auto [handled, printed] = printer::PrintRecord(form, value, out);
  // An unhandled format becomes the error here; for a handled one the outcome of the printing
  // itself is passed on.
  if (!handled) return utils::Fail(printer::kUnsupportedFormat);
  return printed;
}

}  // namespace tkctl::commands
