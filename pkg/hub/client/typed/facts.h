// What the schema of a kind settles about reaching it, printed by the generator beside the
// kind's client (<group>.clients.h, `<Kind>Facts`): its name and API version, its group
// client, how one record (by name or from its status path), a list and a delete go through its
// kind client, and the walk over the fields its schema marks secret. The typed road
// (pkg/hub/client/road) attaches a kind's own texts and print options to these.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "pkg/hub/client/dynamic/options.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/companions.h"
#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "utils/error.h"

namespace tkctl::hub::client::typed {

class Client;
class GroupClient;

struct KindFacts {
  std::string_view kind;
  std::string_view api_version;
  const GroupClient& (*group)(const Client&) = nullptr;
  utils::Result<std::unique_ptr<hub::Hub>> (*get)(const options::Context&, const Client&, const std::string& name,
                                                  const std::string& project) = nullptr;
  // Null for a kind without a status path.
  utils::Result<std::unique_ptr<hub::Hub>> (*status)(const options::Context&, const Client&,
                                                     const std::string& name, const std::string& project) = nullptr;
  utils::Result<hub::codec::ListItems> (*list)(const options::Context&, const Client&,
                                               const options::ListOptions&) = nullptr;
  utils::Result<void> (*del)(const options::Context&, const Client&, const std::string& name,
                             const std::string& project) = nullptr;
  // Hands each field the schema marks secret to the visitor, of an object of the kind or an
  // item of its list (a view of the item's record); an object of another kind is refused.
  // Null for a kind without secret fields.
  utils::Result<void> (*secrets)(hub::Hub& object, const hub::SecretVisitor& visitor) = nullptr;
};

// The calls of a kind's facts over the kind client `Pick` picks on the typed client (its
// calls on the generic object, compiled once for every kind).
template <class Pick>
utils::Result<std::unique_ptr<hub::Hub>> FactsGet(const options::Context& ctx, const Client& client,
                                                  const std::string& name, const std::string& project) {
  return Pick{}(client).GetObject(ctx, name, project);
}
template <class Pick>
utils::Result<std::unique_ptr<hub::Hub>> FactsStatus(const options::Context& ctx, const Client& client,
                                                     const std::string& name, const std::string& project) {
  return Pick{}(client).StatusObject(ctx, name, project);
}
template <class Pick>
utils::Result<hub::codec::ListItems> FactsList(const options::Context& ctx, const Client& client,
                                               const options::ListOptions& options) {
  return Pick{}(client).ListItems(ctx, options);
}
template <class Pick>
utils::Result<void> FactsDelete(const options::Context& ctx, const Client& client, const std::string& name,
                                const std::string& project) {
  return Pick{}(client).DeleteObject(ctx, name, project);
}
template <class KindClass>
utils::Result<void> FactsSecrets(hub::Hub& object, const hub::SecretVisitor& visitor) {
  if (auto* kind = dynamic_cast<KindClass*>(&object)) return kind->VisitSecretField(visitor);
  using Record = std::remove_cvref_t<decltype(std::declval<KindClass&>().Rec())>;
  if (auto* item = dynamic_cast<hub::KindRef<Record>*>(&object)) {
    // The item changes only when the whole visit succeeds: the visit runs on a copy (of the
    // record alone when the kind's class visits any record of its kind).
    if constexpr (requires(Record& r) { KindClass::VisitRecord(r, visitor); }) {
      Record copy(item->Rec());
      if (auto visited = KindClass::VisitRecord(copy, visitor); !visited) return visited;
      item->Rec() = std::move(copy);
    } else {
      KindClass kind(item->Rec());
      if (auto visited = kind.VisitSecretField(visitor); !visited) return visited;
      item->Rec() = std::move(kind.Rec());
    }
    return {};
  }
  return utils::Fail("unexpected kind " + object.GetKind() + " to mask");
}

// The secret walk of a kind whose class visits the fields its schema marks secret; null for
// another.
template <class KindClass>
constexpr auto SecretsOf() -> decltype(KindFacts::secrets) {
  if constexpr (requires(KindClass& k, const hub::SecretVisitor& v) { k.VisitSecretField(v); })
    return FactsSecrets<KindClass>;
  else
    return nullptr;
}

}  // namespace tkctl::hub::client::typed
