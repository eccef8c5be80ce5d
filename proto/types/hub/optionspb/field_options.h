// Reading the hub's field options of generated records at run time: the options of one field,
// taken from the schema file's descriptor that the record's table carries, and the walk that
// collects every field marked as holding secret data.
#pragma once

#include <string>
#include <vector>

#include "pkg/runtime/record/table.h"
#include "proto/types/hub/optionspb/options.rec.h"
#include "utils/error.h"

namespace tkctl::types::hub::optionspb {

// The field_options of the field (an empty record when it has none).
utils::Result<FieldOptions> FieldOptionsOf(const record::MessageTable& t, const record::FieldInfo& f);

// The declared names of the fields whose field_options set is_sensitive, in the record and in
// every record type below it (each type visited once), in walk order.
utils::Result<std::vector<std::string>> SensitiveFieldNames(const record::MessageTable& t);

}  // namespace tkctl::types::hub::optionspb
