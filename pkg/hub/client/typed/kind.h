// The typed client template: one kind client per kind, a thin layer over the shared
// dynamic client. Each operation builds a skeleton object of its kind (apiVersion, kind,
// metadata name and project), forwards it to one dynamic operation and narrows the
// generic reply to the kind's own record; a reply of another type is an error. The
// extension call builds a sub-endpoint path below an object and sends it raw.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "pkg/hub/client/dynamic/dynamic.h"
#include "pkg/hub/client/dynamic/options.h"
#include "pkg/hub/hub.h"

namespace tkctl::hub {
template <class T>
struct KindClass;  // pkg/hub/kind.h
}  // namespace tkctl::hub

namespace tkctl::hub::client::typed {

using options::Context;

// The operations a kind has besides Apply, Delete, Get and List.
enum KindOps : unsigned {
  kBasic = 0,
  kStatus = 1,
  kArtifacts = 2,
  kExtApi = 4,
};

// The error of a reply whose record type is not the one asked for.
utils::Error WrongType(const TypeInfo& received, const TypeInfo& expected);

// Sends one extension call: "/apis/{apiVersion}/projects/{project}/{segment}/{name}{suffix}"
// with each "{key}" of UrlParams replaced, then "?" and the query (key=value, or the bare
// key for an empty value, joined by "&"); "?" is written even with no query. Name,
// project, parameter values and query keys and values are percent-encoded; a name or
// project holding "/" or being "." or ".." is refused (utils::CheckPathName). Only a 200
// reply succeeds.
utils::Result<options::ExtResponse> ExtCall(dynamic::Client& dynamic, const Context& ctx,
                                            const std::string& api_version, const std::string& kind,
                                            const std::string& method, const std::string& suffix,
                                            const options::ExtOptions& opts);

// The path ExtCall sends (exposed for tests and callers that log it).
std::string ExtPath(const std::string& api_version, const std::string& kind, const std::string& suffix,
                    const options::ExtOptions& opts);

// The sub-endpoint client of a kind, driven by the kind's own sub-endpoint rows (GetExtApis
// of its schema: name, HTTP method, path suffix), so that the calls it offers and the
// sub-endpoints the kind describes are one table. Call sends the row of that name with
// ExtCall; a name the kind does not declare is refused before any request.
class ExtClient {
 public:
  using Rows = std::vector<std::unique_ptr<ExtApi>>;
  ExtClient(std::shared_ptr<dynamic::Client> dynamic, std::string api_version, std::string kind, Rows rows)
      : dynamic_(std::move(dynamic)),
        api_version_(std::move(api_version)),
        kind_(std::move(kind)),
        rows_(std::move(rows)) {}

  // "<kind> has no sub-endpoint <name>" for a name the kind does not declare.
  utils::Result<options::ExtResponse> Call(const Context& ctx, std::string_view name,
                                           const options::ExtOptions& opts) const;
  // The kind's sub-endpoints in their declared order.
  const Rows& Endpoints() const { return rows_; }
  const std::shared_ptr<dynamic::Client>& Dynamic() const { return dynamic_; }

 private:
  std::shared_ptr<dynamic::Client> dynamic_;
  std::string api_version_;
  std::string kind_;
  Rows rows_;
};

// The calls of every kind client, compiled once: each builds the skeleton object of its kind
// (apiVersion, kind, metadata name and project) with `make` and forwards it to one dynamic
// operation. KindClient narrows the generic replies to its kind's own records.
class KindClientBase {
 public:
  const std::string& APIVersion() const { return api_version_; }
  const std::string& Kind() const { return kind_; }

  // The calls of a kind's facts (facts.h), compiled once rather than once a kind: the reply as
  // the generic object, refused with WrongType when it is not of the kind (as the kind client's
  // Get and Status refuse it).
  utils::Result<std::unique_ptr<Hub>> GetObject(const Context& ctx, const std::string& name,
                                                const std::string& project) const;
  utils::Result<std::unique_ptr<Hub>> StatusObject(const Context& ctx, const std::string& name,
                                                   const std::string& project) const;
  utils::Result<void> DeleteObject(const Context& ctx, const std::string& name, const std::string& project) const;

 protected:
  // What a kind client's replies are checked against, one constant a kind (kind_detail::kChecks).
  struct Checks {
    std::unique_ptr<Hub> (*make)();
    bool (*is_kind)(const Hub&);
    const TypeInfo& (*type)();
    bool (*is_list)(const HubLister&);
    const TypeInfo& (*list_type)();
  };
  KindClientBase(std::shared_ptr<dynamic::Client> dynamic, std::string api_version, std::string kind,
                 const Checks& checks)
      : dynamic_(std::move(dynamic)), api_version_(std::move(api_version)), kind_(std::move(kind)), checks_(&checks) {}

  // The reply when it is an object (a list) of the kind, else WrongType against the kind's type
  // (its list's).
  utils::Result<std::unique_ptr<Hub>> OfKind(utils::Result<std::unique_ptr<Hub>> reply) const;
  utils::Result<std::unique_ptr<HubLister>> OfList(utils::Result<std::unique_ptr<HubLister>> reply) const;

  utils::Result<void> CallApply(const Context& ctx, const Hub& record, const options::ApplyOptions& opts) const;
  utils::Result<std::unique_ptr<Hub>> CallArtifacts(const Context& ctx, const options::ArtifactOptions& opts) const;
  utils::Result<void> CallDelete(const Context& ctx, const options::DeleteOptions& opts) const;
  utils::Result<std::unique_ptr<Hub>> CallGet(const Context& ctx, const options::GetOptions& opts) const;
  utils::Result<std::unique_ptr<HubLister>> CallList(const Context& ctx, const options::ListOptions& opts) const;
  // A reply whose list is not of the kind fails with WrongType against the list's type.
  utils::Result<codec::ListItems> CallListItems(const Context& ctx, const options::ListOptions& opts) const;
  utils::Result<std::unique_ptr<Hub>> CallStatus(const Context& ctx, const options::StatusOptions& opts) const;

  // A new object of the kind holding only apiVersion, kind and metadata {name, project}.
  std::unique_ptr<Hub> Skeleton(const std::string& name, const std::string& project) const;

  std::shared_ptr<dynamic::Client> dynamic_;
  std::string api_version_;
  std::string kind_;
  const Checks* checks_;
};

namespace kind_detail {

// The new empty object of the scheme's type for the kind of R, when R is that type (a kind's
// class or Kind<record>): its type entry makes it, and the kind client needs none of R's
// construction.
template <class R>
concept MadeByType = requires(R& r) {
  typename hub::KindClass<std::remove_cvref_t<decltype(r.Rec())>>::type;
  requires std::is_same_v<typename hub::KindClass<std::remove_cvref_t<decltype(r.Rec())>>::type, R>;
};
std::unique_ptr<Hub> MakeFromType(const TypeInfo& type);

template <class R>
std::unique_ptr<Hub> MakeSkeleton() {
  if constexpr (MadeByType<R>) return MakeFromType(R::StaticType());
  else return std::make_unique<R>();
}

template <class R>
bool IsKind(const Hub& object) {
  return dynamic_cast<const R*>(&object) != nullptr;
}
template <class R>
const TypeInfo& TypeOf() {
  return R::StaticType();
}

// A reply OfKind (OfList) accepted, as the kind's own type.
template <class T, class From>
utils::Result<std::unique_ptr<T>> Downcast(utils::Result<std::unique_ptr<From>> reply) {
  if (!reply) return std::unexpected(std::move(reply.error()));
  return std::unique_ptr<T>(static_cast<T*>(reply->release()));
}

template <class RL>
bool IsList(const HubLister& list) {
  return dynamic_cast<const RL*>(&list) != nullptr;
}

template <class Checks, class R, class RL>
inline constexpr Checks kChecks{MakeSkeleton<R>, IsKind<R>, TypeOf<R>, IsList<RL>, TypeOf<RL>};

}  // namespace kind_detail

// R: the kind's record type; RL: its list record; Ops: KindOps of the kind; Ext: the
// kind's extension client (void when it has none).
template <class R, class RL, unsigned Ops = kBasic, class Ext = void>
class KindClient : public KindClientBase {
 public:
  KindClient(std::shared_ptr<dynamic::Client> dynamic, std::string api_version, std::string kind)
      : KindClientBase(std::move(dynamic), std::move(api_version), std::move(kind),
                       kind_detail::kChecks<Checks, R, RL>) {}

  utils::Result<void> Apply(const Context& ctx, const R& record, const options::ApplyOptions& opts) const {
    return CallApply(ctx, record, opts);
  }

  utils::Result<std::unique_ptr<R>> Artifacts(const Context& ctx, const options::ArtifactOptions& opts) const
    requires((Ops & kArtifacts) != 0)
  {
    return kind_detail::Downcast<R>(OfKind(CallArtifacts(ctx, opts)));
  }

  utils::Result<void> Delete(const Context& ctx, const options::DeleteOptions& opts) const {
    return CallDelete(ctx, opts);
  }

  // A new extension client on every call; ExtClient takes the kind's sub-endpoint rows.
  Ext ExtApi() const
    requires((Ops & kExtApi) != 0)
  {
    if constexpr (std::is_same_v<Ext, ExtClient>) return ExtClient(dynamic_, api_version_, kind_, R::GetExtApis());
    else return Ext(dynamic_);
  }

  utils::Result<std::unique_ptr<R>> Get(const Context& ctx, const options::GetOptions& opts) const {
    return kind_detail::Downcast<R>(OfKind(CallGet(ctx, opts)));
  }

  utils::Result<std::unique_ptr<RL>> List(const Context& ctx, const options::ListOptions& opts) const {
    return kind_detail::Downcast<RL>(OfList(CallList(ctx, opts)));
  }

  // The same list with its items read from the reply one at a time: a long list is never held
  // decoded whole. A reply that is not a list of this kind fails as List fails.
  utils::Result<codec::ListItems> ListItems(const Context& ctx, const options::ListOptions& opts) const {
    return CallListItems(ctx, opts);
  }

  utils::Result<std::unique_ptr<R>> Status(const Context& ctx, const options::StatusOptions& opts) const
    requires((Ops & kStatus) != 0)
  {
    return kind_detail::Downcast<R>(OfKind(CallStatus(ctx, opts)));
  }
};

}  // namespace tkctl::hub::client::typed
