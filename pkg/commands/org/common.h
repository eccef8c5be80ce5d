// What the organisation commands share: the check against a name given twice and the
// printing of a paged listing reply.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "pkg/commands/factory.h"
#include "pkg/governance/governance.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/services/output/print.h"
#include "pkg/services/printer/view.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {

// The first name given twice (exact comparison) fails with `message` naming it.
utils::Result<void> NoNameTwice(const cli::Args& args, utils::gofmt::CheckedFormat<std::string> message);

// A listing reply as JSON, YAML (the global output flag) or the layout's table.
utils::Result<void> PrintReply(Factory& factory, const cli::Command& cmd, const std::string& reply,
                               printer::ViewRow (*layout)(const output::Value&, log::Logger&));

// The paging flags of a listing: limit (-l, 100) and offset (-e, 0), with "Set the <word>
// limit" and "Set the <word> offset" as their help.
void BindPaging(cli::Command& cmd, int* limit, int* offset, const char* word);

// `get group` and `get project`: one object's view by name, or a page of the listing.
struct OneOrPage {
  utils::Result<std::string> (*one)(const config::Config&, const std::string&);
  utils::Result<void> (*print)(const std::string&, std::ostream&);
  utils::Result<std::string> (*page)(const config::Config&, const documents::ListQuery&);
  printer::ViewRow (*layout)(const output::Value&, log::Logger&);
  utils::gofmt::CheckedFormat<std::string> one_failed;  // %s the name; the cause is not shown
  const char* page_failed;
};
utils::Result<void> ShowOneOrPage(Factory& factory, const cli::Command& cmd, const cli::Args& args,
                                  const OneOrPage& road);

// The report request of `generate` and `schedule accessreport`: its two flags and its body.
struct ReportRequest {
  std::string Format, Filter;
  void Bind(cli::Command& cmd);
  nlohmann::ordered_json Body(const std::string& name) const;
};

// What the typed road's connection of these commands holds beyond the configuration in
// force: the run's debug switch and logger; no standard output.
hub::client::factory::ConnectionMode ConnectionModeOf(Factory& factory, const cli::Command& cmd);

}  // namespace tkctl::commands::org
