// What the organisation commands share: the check against a name given twice, the printing
// of a paged listing reply, and the verbs several of them are.
#pragma once

#include <string>

#include "utils/json/nlohmann.h"

#include "pkg/commands/factory.h"
#include "pkg/commands/kind_verb.h"
#include "pkg/commands/options.h"
#include "pkg/commands/paging_flags.h"
#include "pkg/governance/governance.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/view.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {

// The first name given twice (exact comparison) fails with `message` naming it.
utils::Result<void> NoNameTwice(const cli::Args& args, utils::gofmt::CheckedFormat<std::string> message);

// A listing reply as JSON, YAML (the global output flag) or the layout's table.
utils::Result<void> PrintReply(Factory& factory, const cli::Command& cmd, const std::string& reply,
                               printer::ViewRow (*layout)(const printer::Value&, log::Logger&));

// `get group` and `get project`: one object's view by name, or a page of the listing.
struct OneOrPage {
  utils::Result<std::string> (*one)(const config::Config&, const std::string&);
  utils::Result<void> (*print)(const std::string&, std::ostream&);
  utils::Result<std::string> (*page)(const config::Config&, const documents::ListQuery&);
  printer::ViewRow (*layout)(const printer::Value&, log::Logger&);
  utils::gofmt::CheckedFormat<std::string> one_failed;  // %s the name; the cause is not shown
  const char* page_failed;
};
utils::Result<void> ShowOneOrPage(Factory& factory, const cli::Command& cmd, const cli::Args& args,
                                  const OneOrPage& road);

// The verb of `get group` and `get project` over their row: the paging flags and ShowOneOrPage.
class GetOneOrPageOptions : public FactoryOptions {
 public:
  GetOneOrPageOptions(Factory& factory, const OneOrPage& row) : FactoryOptions(factory), row_(row) {}
  void AddFlags(cli::Command& cmd) override { AddPagingFlags(cmd, &Limit, 100, &Offset); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return ShowOneOrPage(factory_, cmd, args, row_);
  }

 private:
  const OneOrPage& row_;
  int Limit = 100, Offset = 0;
};

// `delete group`, `delete idp` and `delete project`: objects by name, in the order given; a
// name given twice is refused before any is deleted, and the first failure ends the command.
struct DeleteNamedRow {
  utils::gofmt::CheckedFormat<std::string> given_twice;  // %s the name
  utils::Result<void> (*delete_one)(const config::Config&, const std::string&);
};
class DeleteNamedOptions : public FactoryOptions {
 public:
  DeleteNamedOptions(Factory& factory, const DeleteNamedRow& row) : FactoryOptions(factory), row_(row) {}
  utils::Result<void> Validate(cli::Command&, const cli::Args& args) override {
    return NoNameTwice(args, row_.given_twice);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    return DeleteEach(args);
  }

 protected:
  utils::Result<void> DeleteEach(const cli::Args& names) {
    for (const auto& name : names)
      if (auto gone = row_.delete_one(factory_.Config(), name); !gone) return gone;
    return {};
  }

 private:
  const DeleteNamedRow& row_;
};

// The report request of `generate` and `schedule accessreport`: its two flags and its body.
struct ReportRequest {
  std::string Format, Filter;
  void Bind(cli::Command& cmd);
  nlohmann::ordered_json Body(const std::string& name) const;
};

// Both report commands: the request's flags, and the sending between the start and end lines
// of the log (no end line after a failure).
class ReportOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { request_.Bind(cmd); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) final {
    factory_.Logger().Infof("Start [%s]", cmd.CommandPath());
    if (auto sent = Send(cmd, args); !sent) return sent;
    factory_.Logger().Infof("End [%s]", cmd.CommandPath());
    return {};
  }

 protected:
  virtual utils::Result<void> Send(cli::Command& cmd, const cli::Args& args) = 0;
  ReportRequest request_;
};

// The typed road's connection of these commands: the configuration in force, the run's debug
// switch and logger; no standard output.
governance::Connection TypedConnection(Factory& factory, const cli::Command& cmd);

}  // namespace tkctl::commands::org
