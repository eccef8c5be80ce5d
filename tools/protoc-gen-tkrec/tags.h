// Struct tags of a field (tkctl/codegen.proto): the column tag (`sql:"name,notnull"`,
// `pg:",array" sql:"carrier_ip"`, `sql:"-"`) and the plain-JSON key ("labels"), which the edge
// record library's schema files declare in place of the column and JSON settings of
// tkctl/options.proto, so that their published descriptors carry them as the platform's do.
#pragma once

#include <string>
#include <string_view>

#include <google/protobuf/descriptor.h>

#include "tkctl/options.pb.h"

namespace tkrec {

// The field's settings (tkctl.field) with what its tags say folded in: the column name, the
// column options (notnull, use_zero, pk, unique, soft_delete, array, type:, default:) and the
// tag families of its column tag, and the JSON key and rule of its JSON tag. Unchanged for a
// field without tags. The reference stays valid while the plugin runs.
const tkctl::FieldRules& FieldRulesOf(const google::protobuf::FieldDescriptor* f);

// Refuses tags that do not read (a part that is not key:"value") and a column or JSON key that
// a field declares both in its tags and in its settings.
bool CheckTags(const google::protobuf::FieldDescriptor* f, std::string* error);

// What a column tag text says, folded into `rules`; false and a message for a text that is not
// a sequence of key:"value" parts.
bool ReadColumnTag(std::string_view text, tkctl::FieldRules* rules, std::string* error);

}  // namespace tkrec
