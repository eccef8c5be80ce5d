// The hub spec of the overrides' sample records: every override kind carries the same resource,
// values file and repository parts, so their tests build them the same way.
#pragma once

#include <string>

#include "pkg/hub/conversion/types/storage/infra/infra.h"

namespace tkctl::hub::storage::infra {

// Fills `spec` with a `type` override of the `resourceType` resource `resource` picked by
// `selector`, the values file of the override `name` holding `values`, and the repository file
// `path` of "r" at `revision`. The placement and sharing stay with the caller.
template <class Spec>
void FillOverrideSpec(Spec& spec, const std::string& type, const std::string& resourceType,
                      const std::string& resource, const std::string& selector, const std::string& name,
                      const std::string& values, const std::string& revision, const std::string& path) {
  spec.type = type;
  auto& res = spec.resource.emplace();
  res.type = resourceType;
  res.selector.emplace().name = resource;
  res.selector.get()->selector = selector;
  auto& f = spec.valuesPath.emplace();
  f.name = ToOverrideArtifactName(name);
  f.data = values;
  auto& repo = spec.repo.emplace();
  repo.repository = "r";
  repo.revision = revision;
  repo.path.emplace().name = path;
}

}  // namespace tkctl::hub::storage::infra
