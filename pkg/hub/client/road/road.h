// The one road of the typed kinds: a kind's row says how its kind client reads one record
// (by Get, or by Status for the kinds that report one) and a list, with the kind's own texts
// and view; get and list of any kind go through it, printing JSON or YAML when the call's
// output flag was given, otherwise the kind's table. Apply and delete of a decoded object go
// through the group client of its API version. Each operation gets a fresh connection from
// the typed-client factory (the configuration's key, an impersonated user's included).
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "pkg/hub/client/options/options.h"
#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/call.h"
#include "pkg/services/printer/view.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::hub::client::road {

// Credentials and secret values (passwords, keys, Terraform values typed "Secure") are never
// shown: a record printed whole has every field its kind's secret visit reaches masked
// ("********" for a value that is not empty). The object is one of the kind or an item of its
// list (a view of the item's record); an object of another kind is refused.
template <class KindClass>
utils::Result<void> MaskSecrets(hub::Hub& object) {
  auto mask = [](KindClass& kind) {
    return kind.VisitSecretField([](hub::SecretField& field) -> utils::Result<void> {
      field.Secret = ::tkctl::config::MaskSecret(field.Secret);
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

// The objects a table prints.
using Objects = std::vector<const hub::Hub*>;

// A kind on the typed get and list road: how its kind client reads one record (by Get, or by
// Status for the kinds that report one) and a list, and the kind's own texts and view.
struct KindRoad {
  utils::Result<std::unique_ptr<hub::Hub>> (*get)(const options::Context&, const typed::Client&,
                                                  const std::string& name, const std::string& project);
  utils::Result<hub::codec::ListItems> (*list)(const options::Context&, const typed::Client&,
                                              const options::ListOptions&);
  void (*print)(const Objects&, std::ostream&);
  // Replaces a failed get ("%s" the name) or list ("%s" the project name); empty: the
  // client's error comes back.
  utils::gofmt::CheckedFormat<std::string> get_error = {};
  utils::gofmt::CheckedFormat<std::string> list_error = {};
  // The same with the client's error after them (a second "%s"), for kinds whose texts keep
  // the cause.
  utils::gofmt::CheckedFormat<std::string, std::string> get_error_cause = {};
  utils::gofmt::CheckedFormat<std::string, std::string> list_error_cause = {};
  // The get's own text also replaces a failure to make the client.
  bool get_error_covers_client = false;
  // The list honours the output flag (else it always prints the table). Kinds whose list
  // honours it hand a bad value to the list printer, which reports it and succeeds.
  bool list_output = true;
  // A record printed whole goes through the plain JSON/YAML writer.
  bool plain_printer = false;
  // A record asked for in a form other than JSON or YAML prints nothing, and that is no
  // failure.
  bool get_any_format = false;
  // Blanks the secrets of a record printed whole.
  utils::Result<void> (*mask)(hub::Hub&) = nullptr;
  // A record printed whole is its JSON as the codec writes it, without blanking the fields
  // the schema marks secret.
  bool unmasked = false;
  // Prints the table with the call (its configured project) in place of `print`.
  void (*print_call)(const ::tkctl::context::Call&, const Objects&) = nullptr;
  // Printed before the table of one record got by name (its ownership, say).
  void (*get_banner)(const ::tkctl::context::Call&, const hub::Hub&) = nullptr;
  // The table of a list, when it is this row of the records' fields: built row by row as the
  // items are read (a long list is never held decoded whole); unset, `print` gets them all.
  const printer::ViewRow* list_row = nullptr;
  // The list refuses to run without a configured project ("failed to determine the project
  // name"), before any request: once the client is made, so that a missing key is reported
  // first, or with `project_first` before that.
  bool need_project = false;
  bool project_first = false;
};

// The read of a kind through the kind client `Pick` picks on the typed client.
template <class Pick, bool kStatus>
utils::Result<std::unique_ptr<hub::Hub>> GetWith(const options::Context& ctx, const typed::Client& client,
                                                 const std::string& name, const std::string& project) {
  auto kinds = Pick{}(client);
  auto got = [&] {
    if constexpr (kStatus)
      return kinds.Status(ctx, {.Name = name, .Project = project});
    else
      return kinds.Get(ctx, {.Name = name, .Project = project});
  }();
  if (!got) return std::unexpected(got.error());
  return std::unique_ptr<hub::Hub>(std::move(*got));
}
template <class Pick>
utils::Result<hub::codec::ListItems> ListWith(const options::Context& ctx, const typed::Client& client,
                                              const options::ListOptions& options) {
  return Pick{}(client).ListItems(ctx, options);
}

// A table item (named as a type: a function of the printer shares the name).
using TableItem = struct ::tkctl::printer::RecordItem;

// The table items of the objects whose records are of one of the types Rs, in order; other
// objects are left out.
template <class... Rs>
std::vector<TableItem> RecordItems(const Objects& objects) {
  std::vector<TableItem> items;
  for (const hub::Hub* h : objects) {
    const auto* backed = dynamic_cast<const hub::RecordBacked*>(h);
    if (backed == nullptr) continue;
    const TableItem item{&backed->RecordTable(), backed->RecordData()};
    if ((... || (item.As<Rs>() != nullptr))) items.push_back(item);
  }
  return items;
}

// One record in `project` (empty: the configured project), printed as JSON or YAML when the
// call's output flag was given, otherwise as the kind's table.
utils::Result<void> Get(const ::tkctl::context::Call& run, const KindRoad& kind, const std::string& name,
                        std::string project = "");
// The configured project's records in the window asked for (by default unpaged).
utils::Result<Listed> List(const ::tkctl::context::Call& run, const KindRoad& kind, const Window& window = {});
// The same, unpaged, keeping only the outcome.
utils::Result<void> ListAll(const ::tkctl::context::Call& run, const KindRoad& kind);

// Apply with fail-on-exists off. `plain_context`: the calls carry no debug value.
utils::Result<void> ApplyV3(const ::tkctl::context::Call& run, const hub::Hub& object, bool plain_context = false);

// Delete of the object's name in its project, or in `fallback_project` when it names none.
utils::Result<void> DeleteV3(const ::tkctl::context::Call& run, hub::Hub& object, const std::string& fallback_project);

}  // namespace tkctl::hub::client::road
