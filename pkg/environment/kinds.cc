// The rows of the environment-manager kinds: decoder texts, tables, secret walks and the check
// of template versions.
#include <array>
#include <type_traits>
#include <utility>

#include "pkg/environment/environment.h"
#include "pkg/hub/conversion/types/hub/eaas/eaas.h"
#include "pkg/hub/kind.h"
#include "pkg/services/config/config.h"
#include "proto/types/hub/eaaspb/eaas.clients.h"

namespace tkctl::environment {
namespace {

namespace typed = hub::client::typed;

// The record of an object of the kind: a decoded object, or an item of a list seen in place.
template <class KindClass>
auto* RecordOf(hub::Hub& object) {
  using Rec = std::remove_reference_t<decltype(std::declval<KindClass&>().Rec())>;
  if (auto* whole = dynamic_cast<KindClass*>(&object)) return &whole->Rec();
  if (auto* item = dynamic_cast<hub::KindRef<Rec>*>(&object)) return &item->Rec();
  return static_cast<Rec*>(nullptr);
}

// Sensitive variables, driver headers, registry passwords, kubeconfigs and sensitive files are
// never printed: the kind's secret walk reaches each of them.
template <class KindClass>
utils::Result<void> MaskKind(hub::Hub& object) {
  auto* rec = RecordOf<KindClass>(object);
  if (rec == nullptr) return utils::Fail("unexpected kind " + object.GetKind() + " to mask");
  return hub::eaas::VisitSecretField(rec, [](hub::SecretField& field) -> utils::Result<void> {
    field.Secret = config::MaskSecret(field.Secret);
    return {};
  });
}

// Draft versions of templates are edited in the platform only.
template <class KindClass>
utils::Result<void> RefuseDraft(const hub::Hub& object) {
  const auto* kind = dynamic_cast<const KindClass*>(&object);
  if (kind != nullptr && kind->spec && kind->spec->versionState == "draft")
    return utils::Fail("draft version for " + object.GetKind() + " kind is not allowed via TKCTL");
  return {};
}

Kind Row(const typed::KindFacts& facts, std::string_view word, const printer::StaticViewRow* view,
         utils::Result<void> (*mask)(hub::Hub&), utils::Result<void> (*check)(const hub::Hub&) = nullptr) {
  Kind row{.facts = &facts, .decode = {word, {facts.kind}}, .view = view};
  row.masked = true;
  row.own_mask = mask;
  row.apply_check = check;
  return row;
}

const std::array<Kind, 6>& Kinds() {
  static const std::array<Kind, 6> kinds{{
      Row(typed::DriverFacts, "Driver", &kDriverView, MaskKind<hub::eaas::Driver>),
      Row(typed::WorkflowHandlerFacts, "WorkflowHandler", &kWorkflowHandlerView, MaskKind<hub::eaas::WorkflowHandler>),
      Row(typed::ConfigContextFacts, "config context", &kConfigContextView, MaskKind<hub::eaas::ConfigContext>),
      Row(typed::EnvironmentFacts, "environment", &kEnvironmentView, MaskKind<hub::eaas::Environment>),
      Row(typed::EnvironmentTemplateFacts, "environment template", &kEnvironmentTemplateView,
          MaskKind<hub::eaas::EnvironmentTemplate>, RefuseDraft<hub::eaas::EnvironmentTemplate>),
      Row(typed::ResourceTemplateFacts, "resource template", &kResourceTemplateView,
          MaskKind<hub::eaas::ResourceTemplate>, RefuseDraft<hub::eaas::ResourceTemplate>),
  }};
  return kinds;
}

}  // namespace

const Kind* FindKind(std::string_view kind) {
  for (const Kind& k : Kinds())
    if (k.facts->kind == kind) return &k;
  return nullptr;
}

utils::Result<void> MaskSecrets(hub::Hub& object) {
  const Kind* kind = FindKind(object.GetKind());
  if (kind == nullptr || !kind->masked) return utils::Fail("unexpected kind " + object.GetKind() + " to mask");
  return hub::client::road::Mask(*kind, object);
}

}  // namespace tkctl::environment
