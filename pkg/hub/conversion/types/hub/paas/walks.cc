/*
 * Walks the secrets of one override set, or of each set in a list, through the caller's visit
 * function, ending at the first error.
 */
#include "pkg/hub/conversion/types/hub/paas/walks.h"

namespace tkctl::hub::paas {

utils::Result<void> VisitSecretField(paaspb::PaasEntityOverrides* overrides, const VisitFn& visit) {
  return overrides ? VisitInputs(*overrides, visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(paaspb::PaasEntityOverridesList* list, const VisitFn& visit) {
  if (!list) return {};
  // A list hands out the variables alone, unmarked.
  static constexpr eaas::MarkedEntry<paaspb::PaasVariable> kUnmarked{
      .secret = kSecretVariable.secret, .value = kSecretVariable.value, .mark = [](paaspb::PaasVariable&) {}};
  for (size_t i = 0; i < list->items.size(); ++i) {
    // The second variable of the third item is named "items.2.variables.1".
    auto item_visit = eaas::Prefixed(visit, {"items", std::to_string(i)});
    // An error leaves later items unvisited, while earlier ones keep the values already written
    // back.
    if (auto r = eaas::VisitMarked(list->items[i].variables, "variables", "", kUnmarked, item_visit); !r) return r;
  }
  return {};
}

}  // namespace tkctl::hub::paas
