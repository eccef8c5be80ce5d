// The secret walks of the PaaS records: the sensitive variables, environment variables and
// files of a spec or an override set go to a visit function as SecretFields and the values it
// leaves are written back, through the environment-manager group's walk of option-marked lists
// (eaas::VisitMarked). Only an entry's options mark it secret (the deprecated `sensitive` of an
// environment variable is not read). Names are positions: "variables.<i>", "env_vars.<i>",
// "files.<i>" within the walked record; an override set inside a profile's status or a list
// stands behind its own position ("status.entityOverrides.<i>.", "status.globalSettings.
// overrides.", "items.<i>."), so no two secrets of one walk share a name.
#pragma once

#include <string>

#include "pkg/hub/conversion/types/hub/eaas/secrets.h"
#include "proto/types/hub/paaspb/common.rec.h"
#include "proto/types/hub/paaspb/entityoverrides.rec.h"

namespace tkctl::hub::paas {

namespace paaspb = ::tkctl::types::hub::paaspb;
using eaas::VisitFn;

// A variable or an environment variable: marked before the visit when its value is not empty.
inline constexpr eaas::MarkedEntry<paaspb::PaasVariable> kSecretVariable{
    .secret = [](const paaspb::PaasVariable& v) { return v.options && v.options->sensitive; },
    .value = [](paaspb::PaasVariable& v) -> std::string& { return v.value; },
    .mark = [](paaspb::PaasVariable& v) { v.options.get()->mask = true; },
};
inline constexpr eaas::MarkedEntry<paaspb::PaasEnvData> kSecretEnvVar{
    .secret = [](const paaspb::PaasEnvData& e) { return e.options && e.options->sensitive; },
    .value = [](paaspb::PaasEnvData& e) -> std::string& { return e.value; },
    .mark = [](paaspb::PaasEnvData& e) { e.options.get()->mask = true; },
};
// A file only with content (the binary form cannot tell empty content from none); marked after
// its visit.
inline constexpr eaas::MarkedEntry<paaspb::PaasFileData> kSecretFile{
    .secret = [](const paaspb::PaasFileData& f) { return f.options && f.options->sensitive && !f.content.empty(); },
    .value = [](paaspb::PaasFileData& f) -> std::string& { return f.content; },
    .mark = [](paaspb::PaasFileData& f) { f.options.get()->mask = true; },
    .mark_after = true,
};

// The three lists of a spec or an override set, in this order.
template <class R>
utils::Result<void> VisitInputs(R& rec, const VisitFn& visit) {
  if (auto r = eaas::VisitMarked(rec.variables, "variables", "", kSecretVariable, visit); !r) return r;
  if (auto r = eaas::VisitMarked(rec.envVars, "env_vars", "", kSecretEnvVar, visit); !r) return r;
  return eaas::VisitMarked(rec.files, "files", "", kSecretFile, visit);
}

// A kind whose spec carries the three lists; nothing without a spec.
template <class K>
utils::Result<void> VisitSpecSecrets(K& kind, const VisitFn& visit) {
  return kind.spec ? VisitInputs(*kind.spec.get(), visit) : utils::Result<void>{};
}

// An override set's three lists; an absent record reports nothing.
utils::Result<void> VisitSecretField(paaspb::PaasEntityOverrides* overrides, const VisitFn& visit);
// Each item's variables only, behind "items.<i>."; no mask is set.
utils::Result<void> VisitSecretField(paaspb::PaasEntityOverridesList* list, const VisitFn& visit);

// A profile: its spec, then each override set of its status and the global settings' overrides.
template <class K>
utils::Result<void> VisitProfileSecrets(K& kind, const VisitFn& visit) {
  if (auto r = VisitSpecSecrets(kind, visit); !r) return r;
  if (!kind.status) return {};
  auto& status = *kind.status.get();
  if (auto r = eaas::WalkEach(status.entityOverrides, "status.entityOverrides", &VisitSecretField, visit); !r) return r;
  if (!status.globalSettings || !status.globalSettings->overrides) return {};
  return VisitSecretField(status.globalSettings.get()->overrides.get(),
                          eaas::Prefixed(visit, {"status", "globalSettings", "overrides"}));
}

}  // namespace tkctl::hub::paas
