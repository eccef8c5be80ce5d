// Get and list of the delivery kinds on the typed road: one record (by Get, or by Status
// for the kinds that report one) or the project's records, printed as JSON or YAML when the
// call's output flag was given, otherwise as the kind's table.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/call.h"
#include "utils/error.h"

namespace tkctl::delivery {

// Credentials and secret values (passwords, keys, Terraform values typed "Secure") are never
// shown: a record printed whole has every field its kind's secret visit reaches masked
// ("********" for a value that is not empty). The object is one of the kind or an item of its
// list (a view of the item's record); an object of another kind is refused.
template <class KindClass>
utils::Result<void> MaskSecrets(hub::Hub& object) {
  auto mask = [](KindClass& kind) {
    return kind.VisitSecretField([](hub::SecretField& field) -> utils::Result<void> {
      field.Secret = config::MaskSecret(field.Secret);
      return {};
    });
  };
  if (auto* kind = dynamic_cast<KindClass*>(&object)) return mask(*kind);
  using Record = std::remove_cvref_t<decltype(std::declval<KindClass&>().Rec())>;
  if (auto* item = dynamic_cast<hub::KindRef<Record>*>(&object)) {
    KindClass kind(item->Rec());
    if (auto masked = mask(kind); !masked) return masked;
    item->Rec() = std::move(kind.Rec());
    return {};
  }
  return utils::Fail("unexpected kind " + object.GetKind() + " to mask");
}

// Get in the configured project (catalogs: the given one, empty meaning the configured).
// The blueprint, workload template and namespace gets replace a failure with their own
// texts ("failed to get blueprint: %s", ...).
utils::Result<void> AddonV3Get(const context::Call& run, const std::string& name);
utils::Result<void> BlueprintV3Get(const context::Call& run, const std::string& name);
utils::Result<void> NamespaceV3Get(const context::Call& run, const std::string& name);
utils::Result<void> WorkloadV3Get(const context::Call& run, const std::string& name);
utils::Result<void> WorkloadtemplateV3Get(const context::Call& run, const std::string& name);
utils::Result<void> CatalogV3Get(const context::Call& run, const std::string& name, const std::string& project);
// Container registries print with the plain JSON/YAML writer.
utils::Result<void> RepositoryV3Get(const context::Call& run, const std::string& name);
utils::Result<void> ContainerRegistryV3Get(const context::Call& run, const std::string& name);

// A window of a list: at most `limit` records (0: no limit) from `offset` on.
struct Window {
  long long limit = 0;
  long long offset = 0;
};
// What a windowed list printed: how many records, and how many the project holds as the
// reply counts them.
struct Listed {
  size_t shown = 0;
  long long count = 0;
};

// The configured project's records, unpaged (namespaces: the window asked for). Kinds whose list honours the output flag hand
// a bad value to the list printer, which reports it and succeeds.
utils::Result<void> AddonV3List(const context::Call& run);
utils::Result<void> BlueprintV3List(const context::Call& run);
// "failed to determine the project name" without a configured project, before any request.
utils::Result<Listed> NamespaceV3List(const context::Call& run, const Window& window);
utils::Result<void> WorkloadV3List(const context::Call& run);
utils::Result<void> WorkloadtemplateV3List(const context::Call& run);
utils::Result<void> CatalogV3List(const context::Call& run);
// Always a table.
utils::Result<void> RepositoryV3List(const context::Call& run);
utils::Result<void> ContainerRegistryV3List(const context::Call& run);

}  // namespace tkctl::delivery
