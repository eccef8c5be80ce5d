// What the data-protection commands share: the confirmation of a deletion, key material read
// from a flag, a file or the environment, and the printed forms of their records (JSON or
// YAML with --output, else a table), with customer keys masked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pkg/commands/confirm.h"
#include "utils/environment.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "pkg/commands/paging_flags.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "pkg/runtime/cli/command.h"

namespace tkctl::commands::dataprotection {

// The flags of an SSE-C customer key: --customer-key (seen in the process list, so kept for
// scripts that use it), --customer-key-file, or TKCTL_DP_CUSTOMER_KEY.
struct CustomerKeyFlags {
  std::string key;
  std::string file;
  void Add(cli::Command& cmd);
  // The key from the first source given (flag, file, environment); "" when none is.
  utils::Result<std::string> Read(const utils::Environment& env) const;
};

// A record in its two printed forms, with every "customerKey" value masked.
template <class R>
printer::RecordForms DPForms(const R& rec);
printer::RecordForms DPFormsOf(const utils::Result<std::string>& json, const utils::Result<std::string>& yaml);

template <class R>
printer::RecordForms DPForms(const R& rec) {
  return DPFormsOf(rec.MarshalJSON(), rec.MarshalYAML());
}

// With --output: the forms as JSON or YAML ("output value must be json or yaml" for another
// value); without: the view's table of the JSON forms.
utils::Result<void> DPPrint(const std::optional<std::string>& output, const std::vector<printer::RecordForms>& items,
                            bool one, const printer::ViewRow& view, std::ostream& out);

// The delete commands: one name (the row declares the count), confirmed unless --yes, then
// the family's delete.
using DPDeleteFn = utils::Result<void> (*)(log::Logger&, const config::Config&, const std::string&, std::ostream&);
template <DPDeleteFn Delete>
class DPDeleteOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYesFlag(cmd.Flags(), &yes_);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    if (!yes_ && !AskToGoOn(factory_, cmd)) return {};
    return Delete(run.Logger, run.Config, args[0], run.Out);
  }

 private:
  bool yes_ = false;
};

// The get commands: at most one name (the row declares the count), and the page of a listing.
class DPGetOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddPagingFlags(cmd, &limit_, 50, &offset_);
  }

 protected:
  int limit_ = 50, offset_ = 0;
};

// A record's row: its printed forms (a table row may add computed members).
template <class R>
printer::RecordForms DPRow(const config::Config&, const R& rec, bool /*table*/) {
  return DPForms(rec);
}

// The get commands of one kind: with a name the record `Get` reads, without the page `List`
// reads; printed through `View`, each record made a row by `Row`.
template <auto Get, auto List, const printer::StaticViewRow& View, auto Row>
class DPRecordGetOptions : public DPGetOptions {
 public:
  using DPGetOptions::DPGetOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    const bool table = !run.Globals.OutputGiven;
    std::vector<printer::RecordForms> rows;
    if (!args.empty()) {
      auto got = Get(run.Logger, run.Config, args[0]);
      if (!got) return std::unexpected(got.error());
      rows.push_back(Row(run.Config, *got, table));
    } else {
      auto list = List(run.Config, limit_, offset_);
      if (!list) return std::unexpected(list.error());
      for (const auto& rec : list->first) rows.push_back(Row(run.Config, rec, table));
    }
    return DPPrint(run.Globals.GivenOutput(), rows, !args.empty(), View, run.Out);
  }
};

}  // namespace tkctl::commands::dataprotection
