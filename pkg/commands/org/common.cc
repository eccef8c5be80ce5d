/*
 * Turns the words and flags of a command into a lookup, a listing or a report body. ShowOneOrPage
 * chooses by whether a word was given, takes its service calls and failure texts from the
 * OneOrPage row, and passes a page on to PrintReply. Global options and the list query are read
 * from the command at call time, so the flags must be parsed by then.
 */
#include "pkg/commands/org/common.h"

#include <set>

#include "pkg/hub/client/factory/factory.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"

namespace tkctl::commands::org {

utils::Result<void> NoNameTwice(const cli::Args& args, utils::gofmt::CheckedFormat<std::string> message) {
  std::set<std::string> seen;
  // insert reports false for a name already in the set, so "a b a b" fails on the second "a" and
  // never reaches the second "b". An empty list passes.
  for (const auto& name : args)
    if (!seen.insert(name).second) return utils::Fail(utils::gofmt::Sprintf(message, name));
  return {};
}

utils::Result<void> PrintReply(Factory& factory, const cli::Command& cmd, const std::string& reply,
                               printer::ViewRow (*layout)(const printer::Value&, log::Logger&)) {
  log::Logger& logger = factory.Logger();
  const auto form = printer::ParseForm(ReadGlobalOptions(cmd).Output, printer::Dialect::kWordsOrLetters);
  // The layout also needs the logger, while the table callback gets only the value, so the lambda
  // supplies it.
  return printer::PrintReply(form, reply,
                             {.table = [&](const printer::Value& v) { return layout(v, logger); }, .logger = &logger},
                             factory.Call(cmd).Out);
}

utils::Result<void> ShowOneOrPage(Factory& factory, const cli::Command& cmd, const cli::Args& args,
                                  const OneOrPage& road) {
  factory.Logger().Debugf("Start [%s]", cmd.CommandPath());
  const config::Config& cfg = factory.Config();
  if (!args.empty()) {
    auto body = road.one(cfg, args[0]);
    // Fetching and printing share one failure text. The return also skips the "End" log line,
    // which therefore marks success only.
    if (!body || !road.print(*body, factory.Call(cmd).Out)) return utils::Fail(utils::gofmt::Sprintf(road.one_failed, args[0]));
  } else {
    auto body = road.page(cfg, ReadListQuery(cmd));
    if (!body || !PrintReply(factory, cmd, *body, road.layout)) return utils::Fail(road.page_failed);
  }
  factory.Logger().Debugf("End [%s]", cmd.CommandPath());
  return {};
}

void ReportRequest::Bind(cli::Command& cmd) {
  cmd.Flags().StringVar(&Format, "format", "e", "", "format of the report");
  cmd.Flags().StringVar(&Filter, "filter", "f", "", "filter for the report");
}

nlohmann::ordered_json ReportRequest::Body(const std::string& name) const {
  // Each inner pair starts with a string, so the JSON library builds an object, and the ordered
  // type keeps the keys as written. A flag left out is sent as an empty string.
  return {{"reportName", name}, {"filterType", Filter}, {"outputFormat", Format}};
}

governance::Connection TypedConnection(Factory& factory, const cli::Command& cmd) {
  return hub::client::factory::ConnectionOf(factory.Config(),
                                            {.debug = ReadGlobalOptions(cmd).Debug, .logger = &factory.Logger()});
}

}  // namespace tkctl::commands::org
