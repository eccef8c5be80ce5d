// The combined error of the walks: its entries ride on the error as a payload, so that adding
// one combined error to another can take them apart again.
#include "proto/types/infra/v2/eksabmcommon/eksabm.h"

#include <fmt/format.h>

namespace tkctl::types::infra::v2::eksabmcommon {

namespace {
struct CombinedPayload {
  std::vector<Error> entries;
};
}  // namespace

const std::vector<Error>* CombinedEntries(const Error& e) {
  // A prefixed error holds the combined one as its cause: it is one entry, not several.
  if (e.Cause() != nullptr) return nullptr;
  const auto* p = e.Payload<CombinedPayload>();
  return p ? &p->entries : nullptr;
}

void MultiError::Add(const Error& e) {
  if (const auto* entries = CombinedEntries(e)) {
    errors_.insert(errors_.end(), entries->begin(), entries->end());
    return;
  }
  errors_.push_back(e);
}

Error MultiError::ToError() const {
  std::string text = errors_.size() == 1 ? "1 error occurred:" : fmt::format("{} errors occurred:", errors_.size());
  for (const Error& e : errors_) text += "\n\t* " + e.Text();
  text += "\n\n";
  return Error(std::move(text)).WithPayload(CombinedPayload{errors_});
}

}  // namespace tkctl::types::infra::v2::eksabmcommon
