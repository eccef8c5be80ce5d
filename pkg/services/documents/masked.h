// Documents that hold what a get printed in place of a secret. A record printed whole shows
// its secrets masked; that printout sent again as it is would store the mask text as the new
// secret. Every road that sends a document of a kind whose get masks refuses such a document
// before any request, with one line, found by the same printing the get does (so the refusal
// and the printout cannot drift apart): the current kinds' road through their rows
// (pkg/hub/client/road/masked.h), the older REST families through the record their get prints.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::record {
struct MessageTable;
}

namespace tkctl::documents {

// How a get prints a document of its kind whose secrets are all set: the document as the get
// shows it (its JSON or printout keys where the document has them), or none when the document
// does not read as a record that get prints.
using Printing = std::function<std::optional<utils::json::Value>(const utils::json::Value& document)>;

// What a refusal's error carries, so that a walk over many documents can tell it from a failed
// request and go on with the next document.
struct MaskedValue {};

// The refusal of a document that holds, in a field, a text the program prints in place of a
// secret ("********", or "[redacted]") where the printing shows such a text in place of a set
// secret: "<kind> <name>: <field> holds a masked value; give the secret itself", the kind and
// metadata.name of the document and the field's dotted path ("spec.credentials.password"; an
// item of a list by its position, "spec.config.inputVars.0.value"), the first such field in
// document order. Nothing for any other document: a text that merely holds a mask text
// ("pre********post") is no mask.
utils::Result<void> RefuseMasked(const utils::json::Value& document, const Printing& printing);

// The older REST families' gets print their records with every field the record's schema marks
// secret blanked, in both printed forms. `json` is a record's JSON form (the form the older
// documents are written in).
void BlankOlderRecord(utils::json::Value& json, const record::MessageTable& table);
// The refusal of an older document of a family whose get prints records of this table.
utils::Result<void> RefuseMaskedOlder(const utils::json::Value& document, const record::MessageTable& table);

}  // namespace tkctl::documents
