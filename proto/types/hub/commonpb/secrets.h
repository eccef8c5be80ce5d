// The secret-bearing text fields of a kind, as the secret-field visitor reaches them: each with
// the dotted path the visitor is told and the field itself, so that a visitor can read, mask or
// replace the value. The schema marks them: the field option `secret_site` for a field that is
// always secret, `secret_when` for one whose record's data decides (a variable's type, a
// sensitive flag). The visit itself is one algorithm (pkg/hub/companions.h).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/sites.h"
#include "utils/error.h"

namespace tkctl::types::hub::commonpb {

struct SecretSlot {
  std::string path;
  std::string* value;
};
using SecretSlots = std::vector<SecretSlot>;

// The text fields at a kind's secret sites (the fields whose schema names a `secret_site`,
// generated as its record's kSecretSites), in order, each with the site's path ("{index}" made
// the element's index in the innermost list on the way).
SecretSlots SecretSlotsAt(const record::MessageTable& table, void* rec, std::span<const record::FieldSite> sites);
// Adds the text fields at a kind's data-dependent secret sites (the fields whose schema says
// `secret_when`, generated as its record's kSecretWhenSites) whose tests hold, in the order of
// a depth-first walk, each with its path.
void AddSecretSlotsWhen(const record::MessageTable& table, void* rec, std::span<const record::WhenSite> sites,
                        SecretSlots& out);

// The data of a spec record's sealed-secret file; empty without a spec record or file.
template <class Spec>
std::string SealedSecret(const record::Ptr<Spec>& spec) {
  return spec && spec->secret ? spec->secret->data : std::string();
}

// Replaces the spec record's sealed-secret file by one holding only `name` and `data`.
template <class Spec>
utils::Result<void> SetSealedSecret(record::Ptr<Spec>& spec, const std::string& name, const std::string& data) {
  if (!spec) return utils::Fail("spec is nil");
  File& f = spec.get()->secret.emplace();
  f = File();
  f.name = name;
  f.data = data;
  return {};
}

}  // namespace tkctl::types::hub::commonpb
