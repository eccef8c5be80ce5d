// The audit details of an apply or a delete that most audited kinds give: one detail whose
// event type is "<kind>.<operation>.success|failure" and whose message names the object, with
// the scope's name and project as its facts. A kind names its words in its schema (the kind
// option `audit`); the details read only the scope, never the object.
#pragma once

#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub {

// The words of one kind's audit texts: its lower-case event word ("configcontext") and its
// title in messages ("Config Context").
struct AuditWords {
  std::string_view event;
  std::string_view title;
};

enum class AuditedOperation { kApply, kDelete };

// One detail: on success "<title> <name> applied|deleted", on failure "<title> <name>
// apply|delete failed"; the failure's own text is not part of it.
std::vector<AuditEventDetail> OutcomeDetails(const AuditWords& words, AuditedOperation op, const AuditScope& scope,
                                             const utils::Error* error);

}  // namespace tkctl::hub
