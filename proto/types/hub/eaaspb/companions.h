// What the environment-manager kinds keep beside their fields: the sealed secret file of a
// kind's spec, where its sealed secrets are stored (it is also the kind's only artifact, the
// schema's `artifact` path).
#pragma once

#include <string>

#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/eaaspb/configcontext.rec.h"
#include "proto/types/hub/eaaspb/driver.rec.h"
#include "proto/types/hub/eaaspb/workflow_handler.rec.h"

namespace tkctl::types::hub::eaaspb {

// A kind whose spec holds its sealed secret file.
template <class K>
concept SealedKind = requires(K& k) { k.spec.get()->secret.emplace(); };

// Replaces the spec's sealed file by a new one holding only `name` and `data`; without a spec
// the error "spec is nil", the object unchanged.
template <SealedKind K>
utils::Result<void> SetSealedSecret(K& kind, const std::string& name, const std::string& data) {
  if (!kind.spec) return std::unexpected(utils::Error("spec is nil"));
  commonpb::File sealed;
  sealed.name = name;
  sealed.data = data;
  kind.spec.get()->secret.emplace() = std::move(sealed);
  return {};
}

// The sealed file's data; nothing without a spec or sealed file.
template <SealedKind K>
std::string GetSealedSecret(const K& kind) {
  return kind.spec->secret->data;
}

}  // namespace tkctl::types::hub::eaaspb
