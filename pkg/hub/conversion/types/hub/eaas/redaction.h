// Redaction of the override values an environment template gives its members: every value
// stored under a key that names a field the schema marks sensitive (is_sensitive in the hub
// field options) is blanked, also inside JSON held in texts. Redaction never calls a visit
// function and cannot be cut short by one: the template walk redacts every member before it
// hands out the first secret.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "pkg/runtime/record/wkt.h"
#include "proto/types/hub/eaaspb/environment_template.rec.h"
#include "utils/error.h"

namespace tkctl::hub::eaas {

using SensitiveNames = std::set<std::string, std::less<>>;

// The declared names of the sensitive fields below a template member (collected once from the
// schema's descriptors): "envVars", "files", "kubeConfig", "password", "headers", "envvars".
utils::Result<const SensitiveNames*> MemberSensitiveNames();

// True when one "."-separated component of the key is a sensitive name (case matters).
bool IsSensitiveKey(std::string_view key, const SensitiveNames& names);

// Redacts in place: an object's value under a sensitive key becomes the empty text, whatever it
// held; other values, list elements and texts holding a JSON object (or null, read as an empty
// object) or a JSON list are redacted in turn, such a text becoming the redacted object or
// list. Numbers, booleans, null and other texts stay.
void RedactValue(record::Value& value, const SensitiveNames& names);
void RedactObject(record::Struct& object, const SensitiveNames& names);

// Redacts the override values of every member of the spec that has at least one; members
// without values are left as they are.
utils::Result<void> RedactOverrides(::tkctl::types::hub::eaaspb::EnvironmentTemplateSpec& spec);

}  // namespace tkctl::hub::eaas
