// What the data-protection commands share: the confirmation of a deletion, key material read
// from a flag, a file or the environment, and the printed forms of their records (JSON or
// YAML with --output, else a table), with customer keys masked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "pkg/runtime/cli/command.h"

namespace tkctl::commands::dataprotection {

// "Are you sure you want to perform this operation? (y/n): " and one line of the input; yes
// when it starts with y or Y.
bool DPConfirmed(std::istream& in, std::ostream& out);

// The flags of an SSE-C customer key: --customer-key (seen in the process list, so kept for
// scripts that use it), --customer-key-file, or TKCTL_DP_CUSTOMER_KEY.
struct CustomerKeyFlags {
  std::string key;
  std::string file;
  void Add(cli::Command& cmd);
  // The key from the first source given (flag, file, environment); "" when none is.
  utils::Result<std::string> Read() const;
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

}  // namespace tkctl::commands::dataprotection
