// The rows of the environment-manager kinds: decoder texts, tables, secret walks and the check
// of template versions.
#include <array>

#include "pkg/environment/environment.h"
#include "pkg/environment/facts.h"
#include "pkg/hub/client/road/rows.h"
#include "pkg/hub/conversion/types/hub/eaas/eaas.h"

namespace tkctl::environment {
namespace {

namespace typed = hub::client::typed;

// Draft versions of templates are edited in the platform only.
template <class KindClass>
utils::Result<void> RefuseDraft(const hub::Hub& object) {
  const auto* kind = dynamic_cast<const KindClass*>(&object);
  if (kind != nullptr && kind->spec && kind->spec->versionState == "draft")
    return utils::Fail("draft version for " + object.GetKind() + " kind is not allowed via TKCTL");
  return {};
}

// Every record of the kinds is blanked through its facts' secret walk (the kind's own walk over
// its sensitive variables, driver headers, registry passwords, kubeconfigs and files) before it
// is printed.
Kind Row(const typed::KindFacts& facts, std::string_view word, const printer::StaticViewRow* view,
         utils::Result<void> (*check)(const hub::Hub&) = nullptr) {
  return {.facts = &facts,
          .decode = {word},
          .view = view,
          .masks = hub::client::road::kMasked,
          .apply = {.check = check}};
}

const std::array<Kind, 6>& Kinds() {
  static const std::array<Kind, 6> kinds{{
      Row(typed::DriverFacts, "Driver", &kDriverView),
      Row(typed::WorkflowHandlerFacts, "WorkflowHandler", &kWorkflowHandlerView),
      Row(typed::ConfigContextFacts, "config context", &kConfigContextView),
      Row(typed::EnvironmentFacts, "environment", &kEnvironmentView),
      Row(typed::EnvironmentTemplateFacts, "environment template", &kEnvironmentTemplateView,
          RefuseDraft<hub::eaas::EnvironmentTemplate>),
      Row(typed::ResourceTemplateFacts, "resource template", &kResourceTemplateView,
          RefuseDraft<hub::eaas::ResourceTemplate>),
  }};
  return kinds;
}

}  // namespace

const hub::client::road::RowRegistration kEnvironmentRows([]() -> std::span<const Kind> { return Kinds(); });

const Kind* FindKind(std::string_view kind) {
  return hub::client::road::FindRowIn(kind, Kinds());
}

utils::Result<const Kind*> RowOf(const typed::KindFacts& kind) {
  return hub::client::road::RowOf(kind, Kinds(), "environment");
}

utils::Result<void> MaskSecrets(hub::Hub& object) {
  const Kind* kind = FindKind(object.GetKind());
  if (kind == nullptr || !kind->masks.masked) return utils::Fail("unexpected kind " + object.GetKind() + " to mask");
  return hub::client::road::Mask(*kind, object);
}

}  // namespace tkctl::environment
