#include <algorithm>
#include <span>

#include <nlohmann/json.hpp>

#include "pkg/governance/governance.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/kind.h"
#include "pkg/hub/shown.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/printer.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::governance {
namespace {

const hub::codec::Codec& JSONCodec() {
  static const auto codec = hub::codec::NewJSONLCodec(hub::types::AllScheme());
  return *codec;
}

using Call = hub::client::factory::TypedCall;
using hub::client::factory::Connect;

// A new object of the kind holding only apiVersion, kind and metadata name and project (and a
// description when one is given).
utils::Result<std::unique_ptr<hub::Hub>> Bare(const Kind& kind, const std::string& name, const std::string& project,
                                              const std::string& description = "") {
  nlohmann::json doc = {{"apiVersion", kind.api_version},
                        {"kind", kind.kind},
                        {"metadata", {{"name", name}, {"project", project}}}};
  if (!description.empty()) doc["metadata"]["description"] = description;
  return JSONCodec().Decode(doc.dump());
}

utils::Result<void> NeedProject(const Connection& conn, const Kind& kind) {
  if (kind.needs_project && conn.project.empty()) return utils::Fail("failed to determine the project name");
  return {};
}

utils::Result<Value> JSONOf(hub::Hub& object) {
  auto text = JSONCodec().Encode(object, {});
  if (!text) return std::unexpected(text.error());
  return utils::json::Parse(*text);
}

// The writer of a kind's table.
std::ostream& TableOut(const Connection& conn, const Kind& kind, std::ostream& out) {
  return kind.view->merged && conn.standard_out != nullptr ? *conn.standard_out : out;
}

utils::Result<void> Mask(const Kind& kind, hub::Hub& object) {
  if (kind.mask == nullptr) return {};
  return kind.mask(object);
}

// A line on standard output, when the connection has one.
void Say(const Connection& conn, const std::string& line) {
  if (conn.standard_out != nullptr) *conn.standard_out << line << '\n' << std::flush;
}

// What a read of one object by name needs: the client and the object naming it.
struct OneRead {
  Call call;
  std::unique_ptr<hub::Hub> bare;
};
utils::Result<OneRead> ReadOne(const Connection& conn, const Kind& kind, const std::string& name,
                               const std::string& project) {
  if (auto ok = NeedProject(conn, kind); !ok) return std::unexpected(ok.error());
  auto call = Connect(conn, kind.api_version);
  if (!call) return std::unexpected(call.error());
  auto bare = Bare(kind, name, project.empty() ? conn.project : project);
  if (!bare) return std::unexpected(bare.error());
  return OneRead{std::move(*call), std::move(*bare)};
}

// The JSON text of printed objects as they may be shown: the credentials the kind's own JSON
// mask blanks (those its record mask does not reach), then every field the schema marks
// secret (the cloud keys of a cost profile). `items` are the printed objects: one for a single
// object, else the list's items in order, matched to the text's "items". The text comes back as
// it came when nothing was blanked. The record mask has already run on the objects: it also
// serves the table and the log lines.
utils::Result<std::string> ShownText(const Kind& kind, const std::string& encoded,
                                     std::span<hub::Hub* const> items, bool list) {
  auto doc = utils::json::Parse(encoded);
  if (!doc) return std::unexpected(doc.error());
  const bool kind_masked = kind.mask_json != nullptr;
  if (kind_masked) kind.mask_json(*doc);
  const bool blanked = hub::BlankSecretFields(*doc, items, list);
  if (!blanked && !kind_masked) return encoded;
  if (!blanked) return doc->dump();
  return utils::json::Marshal(*doc);
}

// After an OPA policy is sent, applied or not: "aaa" and the names of its constraints, as
// "[c1 c2]".
void SayConstraints(const Connection& conn, const hub::Hub& object) {
  std::string names;
  auto copy = object.Clone();
  if (auto json = JSONOf(*copy)) {
    const auto list = utils::jsonpath::Get(*json, "spec.constraintList");
    if (list && list->is_array())
      for (const auto& entry : *list) names += (names.empty() ? "" : " ") + utils::jsonpath::ValueText(entry, "name");
  }
  Say(conn, "aaa [" + names + "]");
}

}  // namespace

utils::Result<std::unique_ptr<hub::Hub>> Decode(const Kind& kind, const std::string& path, std::string_view document) {
  return hub::client::road::DecodeV3(kind.decode, path, document);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeFile(const Kind& kind, const std::string& path) {
  return hub::client::road::DecodeV3File(kind.decode, path);
}

void SayDecoded(const Connection& conn, const hub::Hub& object) {
  static constexpr std::string_view kSaid[] = {
      "ChargebackGroup",      "ChargebackShare",        "ChargebackCommonServicesPolicy", "ChargebackGroupReport",
      "MeshProfile",          "CostProfile",            "NetworkPolicyProfile",           "OPAPolicy",
      "ClusterMeshPolicy",    "ClusterMeshRule",        "ClusterNetworkPolicy",           "ClusterNetworkPolicyRule",
      "NamespaceMeshPolicy",  "NamespaceMeshRule",      "NamespaceNetworkPolicy",         "NamespaceNetworkPolicyRule",
      "OPAConstraintTemplate", "OPAProfile",            "SecretProviderClass"};
  const std::string kind = object.GetKind();
  if (std::ranges::find(kSaid, kind) == std::end(kSaid)) return;
  const auto* md = object.GetMetadata();
  Say(conn, kind + " " + (md != nullptr ? md->name : std::string()));
}

utils::Result<void> Apply(const Connection& conn, const hub::Hub& object) {
  return Apply(conn, FindKind(object.GetKind()), object);
}

utils::Result<void> Apply(const Connection& conn, const Kind* kind, const hub::Hub& object) {
  auto call = Connect(conn, object.GetApiVersion());
  if (!call) return std::unexpected(call.error());
  // The kind's checks come after the client is built, so that a missing key is reported first.
  if (kind != nullptr && kind->apply_check != nullptr) {
    if (auto ok = kind->apply_check(object); !ok) return ok;
  }
  if (kind != nullptr && !kind->version_required.empty()) {
    auto copy = object.Clone();
    auto json = JSONOf(*copy);
    if (!json || utils::jsonpath::ValueText(*json, "spec.version").empty())
      return utils::Fail(std::string(kind->version_required));
  }
  auto applied = call->group->Dynamic()->Apply(conn.context, object, false);
  if (object.GetKind() == "OPAPolicy") SayConstraints(conn, object);
  return applied;
}

utils::Result<void> ApplyFile(const Connection& conn, const Kind& kind, const std::string& path) {
  const bool says = !kind.apply_banner.empty();
  if (says) Say(conn, std::string(kind.apply_banner));
  auto object = DecodeFile(kind, path);
  if (!object) {
    if (says) Say(conn, "Err is not nil  " + object.error().Text());
    return std::unexpected(object.error());
  }
  SayDecoded(conn, **object);
  auto applied = Apply(conn, **object);
  if (!applied && says) Say(conn, "err is not nil " + applied.error().Text());
  return applied;
}

utils::Result<std::unique_ptr<hub::Hub>> Minimal(const Kind& kind, const std::string& name,
                                                 const std::string& description, const std::string& project) {
  return Bare(kind, name, project, description);
}

utils::Result<Value> ToJSON(const hub::Hub& object) {
  auto copy = object.Clone();
  return JSONOf(*copy);
}

utils::Result<Value> FetchJSON(const Connection& conn, const Kind& kind, const std::string& name,
                               const std::string& project, bool status) {
  auto read = ReadOne(conn, kind, name, project);
  if (!read) return std::unexpected(read.error());
  auto& dynamic = *read->call.group->Dynamic();
  auto got = status ? dynamic.Status(conn.context, *read->bare) : dynamic.Get(conn.context, *read->bare);
  if (!got) return std::unexpected(got.error());
  return JSONOf(**got);
}

utils::Result<void> ApplyNamed(const Connection& conn, const Kind& kind, const std::string& name,
                               const std::string& description, const std::string& project) {
  if (name.empty()) return utils::Fail("a name is needed to apply a " + std::string(kind.kind) + " without a file");
  auto object = Bare(kind, name, project, description);
  if (!object) return std::unexpected(object.error());
  return Apply(conn, **object);
}

utils::Result<void> Get(const Connection& conn, const Kind& kind, const std::string& name, const std::string& project,
                        const std::optional<std::string>& output, std::ostream& out, bool status) {
  auto read = ReadOne(conn, kind, name, project);
  if (!read) return std::unexpected(read.error());
  auto& dynamic = *read->call.group->Dynamic();
  auto got = status ? dynamic.Status(conn.context, *read->bare) : dynamic.Get(conn.context, *read->bare);
  if (got) {
    if (auto masked = Mask(kind, **got); !masked) return masked;
  }
  const bool logs = !kind.get_log.empty() && conn.logger != nullptr;
  if (logs) {
    std::string shown = "<nil>";
    if (got) {
      auto copy = (*got)->Clone();
      if (auto json = JSONOf(*copy)) shown = json->dump();
    }
    conn.logger->Info(std::string(kind.get_log) + "  " + std::string(kind.get_log_object), shown);
  }
  if (!got) {
    if (kind.get_failure_line) Say(conn, "Error is not nil:  " + got.error().Text());
    return std::unexpected(got.error());
  }
  if (output) {
    if (logs) conn.logger->Info(std::string(kind.get_log) + "  o", *output);
    auto encoded = JSONCodec().Encode(**got, {});
    if (!encoded) return std::unexpected(encoded.error());
    hub::Hub* const shown_object = got->get();
    auto shown = ShownText(kind, *encoded, {&shown_object, 1}, false);
    if (!shown) return std::unexpected(shown.error());
    auto [handled, printed] = printer::PrintOutputV3JsonOrYaml(*output, *shown, out);
    if (!handled) return utils::Fail(printer::kUnsupportedFormat);
    return printed;
  }
  PrintTable(kind, {got->get()}, TableOut(conn, kind, out));
  return {};
}

utils::Result<void> List(const Connection& conn, const Kind& kind, const hub::client::options::ListOptions& options,
                         const std::optional<std::string>& output, std::ostream& out) {
  if (auto ok = NeedProject(conn, kind); !ok) return ok;
  auto call = Connect(conn, kind.api_version);
  if (!call) return std::unexpected(call.error());
  auto bare = Bare(kind, "", options.Project.empty() ? conn.project : options.Project);
  if (!bare) return std::unexpected(bare.error());
  auto list = call->group->Dynamic()->List(conn.context, **bare, options.Limit, options.Offset, options.Order,
                                           options.OrderBy);
  if (!list) return std::unexpected(list.error());
  std::vector<hub::Hub*> items = (*list)->GetHubs();
  for (hub::Hub* item : items)
    if (auto masked = Mask(kind, *item); !masked) return masked;
  if (output) {
    auto encoded = JSONCodec().EncodeList(items, {});
    if (!encoded) return std::unexpected(encoded.error());
    auto shown = ShownText(kind, *encoded, items, true);
    if (!shown) return std::unexpected(shown.error());
    return printer::PrintV3List(*shown, *output, out);
  }
  PrintTable(kind, std::vector<const hub::Hub*>(items.begin(), items.end()), TableOut(conn, kind, out));
  return {};
}

utils::Result<void> Delete(const Connection& conn, const Kind& kind, const std::string& name, const std::string& project) {
  if (auto ok = NeedProject(conn, kind); !ok) return ok;
  auto call = Connect(conn, kind.api_version);
  if (!call) return std::unexpected(call.error());
  auto bare = Bare(kind, name, project.empty() ? conn.project : project);
  if (!bare) return std::unexpected(bare.error());
  return call->group->Dynamic()->Delete(conn.context, **bare);
}

void PrintTable(const Kind& kind, const std::vector<const hub::Hub*>& objects, std::ostream& out) {
  std::vector<Value> rows;
  for (const hub::Hub* object : objects) {
    auto copy = object->Clone();
    // An object whose secrets cannot be blanked shows empty cells rather than its secrets.
    auto json = Mask(kind, *copy) ? JSONOf(*copy) : utils::Result<Value>(Value::object());
    // An object that cannot be written as JSON shows empty cells rather than none.
    rows.push_back(json ? std::move(*json) : Value::object());
  }
  printer::PrintViewItems(*kind.view, rows, out);
}

}  // namespace tkctl::governance
