// The secret-bearing text fields of a kind, as the secret-field visitor reaches them: each with
// the dotted path the visitor is told and the field itself, so that a visitor can read, mask or
// replace the value. Each kind lists its own (SecretSlots(record&), declared beside its schema);
// the visit itself is one algorithm (pkg/hub/companions.h).
#pragma once

#include <string>
#include <vector>

#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "pkg/record/record.h"
#include "utils/error.h"

namespace tkctl::types::hub::commonpb {

struct SecretSlot {
  std::string path;
  std::string* value;
};
using SecretSlots = std::vector<SecretSlot>;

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
