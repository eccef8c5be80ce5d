// The JSON form of a cluster spec record: the shared settings under their own keys, and
// the one type-specific configuration as `config` beside the `type` that selects it. The type
// is compared without regard to case and kept as written. An EKS configuration is carried as
// the raw JSON text it arrived as, never parsed, and written back without blanks.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "pkg/runtime/record/json.h"
#include "utils/json/kind.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_ops.h"
#include "proto/types/hub/infrapb/json_object_writer.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/commonpb/variant_json.h"
#include "utils/strings.h"

namespace tkctl::types::hub::infrapb {
namespace {

namespace rj = ::tkctl::record::json;
using utils::Error;
using utils::Result;

// The keys of the document form, in the order they are written.
enum Key { kSharing, kDrift, kBlueprintConfig, kCloudCredentials, kType, kPlacement, kProxyConfig, kConfig,
           kBlueprint, kProxy, kGateway, kCrossAccountRoleArn, kKeyCount };
constexpr std::array<std::string_view, kKeyCount> kKeys = {
    "sharing", "drift", "blueprintConfig", "cloudCredentials", "type", "systemComponentsPlacement",
    "proxyConfig", "config", "blueprint", "proxy", "gateway", "crossAccountRoleArn"};

// The raw value of each key that the document holds (the last one wins, as keys are read in
// order); keys that match no field are ignored.
using RawKeys = std::array<std::optional<std::string_view>, kKeyCount>;

Error FieldTypeError(std::string_view raw, Key key, std::string_view type) {
  std::string what(utils::json::KindName(raw));
  if (what == "number") what += " " + std::string(raw);
  return Error(fmt::format("json: cannot unmarshal {} into Go struct field clusterSpec.{} of type {}", what,
                           kKeys[key], type));
}

Result<RawKeys> Split(std::string_view raw) {
  if (raw.empty() || raw[0] != '{') {
    return utils::Failf("json: cannot unmarshal {} into Go value of type infrapb.clusterSpec", utils::json::KindName(raw));
  }
  auto members = rj::Members(raw);
  if (!members) return std::unexpected(members.error());
  RawKeys keys;
  for (const auto& [name, value] : *members) {
    int match = -1;
    for (int i = 0; i < kKeyCount && match < 0; ++i)
      if (kKeys[i] == name) match = i;
    for (int i = 0; i < kKeyCount && match < 0; ++i)
      if (utils::EqualFold(kKeys[i], name)) match = i;
    if (match >= 0) keys[match] = value;
  }
  return keys;
}

// A text member: a JSON string, or null for the empty text.
Result<std::string> ReadText(const RawKeys& keys, Key key) {
  if (!keys[key] || *keys[key] == "null") return std::string();
  if ((*keys[key])[0] != '"') return std::unexpected(FieldTypeError(*keys[key], key, "string"));
  return rj::Unquote(*keys[key]);
}

// A record member: absent when the key is absent or null, else a new record read from it.
template <class T>
Result<record::Ptr<T>> ReadPart(const RawKeys& keys, Key key) {
  if (!keys[key] || *keys[key] == "null") return record::Ptr<T>();
  std::string_view raw = *keys[key];
  if (raw[0] != '{' && !T::kTable.json_hooks) {
    const bool common = std::string_view(T::kTable.full_name()).starts_with("corvane.hub.types.common.");
    return std::unexpected(
        FieldTypeError(raw, key, fmt::format("{}.{}", common ? "commonpb" : "infrapb", T::kTable.error_name())));
  }
  T value;
  if (auto r = rj::ReadRecord(T::kTable, &value, raw); !r) return std::unexpected(r.error());
  return record::Ptr<T>(std::move(value));
}

const Error& ErrInvalidClusterType() {
  static const Error* e = new Error(Error::Sentinel("invalid cluster type"));
  return *e;
}

// The configuration under `config`, chosen by the type; an EKS one is kept as its raw text.
constexpr commonpb::RawText kEksConfig = {1, "json: error calling MarshalJSON for type json.RawMessage"};
constexpr std::array<commonpb::TypedMember, 7> kConfigMembers = {{
    {"aws-eks", 10, nullptr, &kEksConfig},
    {"aks", 11, nullptr},
    {"gke", 13, nullptr},
    {"pelvo", 16, nullptr},
    {"eksa_bm", 14, nullptr},
    {"imported", 12, nullptr},
    {"vmware_vsphere", 15, nullptr},
}};
const commonpb::TypedVariant kConfigForm = {
    "type", "config", kConfigMembers, {}, false, &ErrInvalidClusterType, "", "", true};

Result<void> ReadSpec(ClusterSpec& s, std::string_view raw) {
  auto split = Split(raw);
  if (!split) return std::unexpected(split.error());
  const RawKeys& keys = *split;

  // Every member is read before anything is copied: a decoding error leaves the spec as it was.
  auto sharing = ReadPart<Sharing>(keys, kSharing);
  if (!sharing) return std::unexpected(sharing.error());
  auto drift = ReadPart<commonpb::DriftSpec>(keys, kDrift);
  if (!drift) return std::unexpected(drift.error());
  auto blueprint_config = ReadPart<BlueprintConfig>(keys, kBlueprintConfig);
  if (!blueprint_config) return std::unexpected(blueprint_config.error());
  auto cloud_credentials = ReadText(keys, kCloudCredentials);
  if (!cloud_credentials) return std::unexpected(cloud_credentials.error());
  auto type = ReadText(keys, kType);
  if (!type) return std::unexpected(type.error());
  auto placement = ReadPart<SystemComponentsPlacement>(keys, kPlacement);
  if (!placement) return std::unexpected(placement.error());
  auto proxy_config = ReadPart<ProxyConfig>(keys, kProxyConfig);
  if (!proxy_config) return std::unexpected(proxy_config.error());
  auto blueprint = ReadPart<ClusterBlueprint>(keys, kBlueprint);
  if (!blueprint) return std::unexpected(blueprint.error());
  auto proxy = ReadPart<ClusterProxy>(keys, kProxy);
  if (!proxy) return std::unexpected(proxy.error());
  auto gateway = ReadPart<ClusterGateway>(keys, kGateway);
  if (!gateway) return std::unexpected(gateway.error());
  auto cross_account = ReadText(keys, kCrossAccountRoleArn);
  if (!cross_account) return std::unexpected(cross_account.error());

  if (*sharing) s.sharing = std::move(*sharing);
  s.drift = std::move(*drift);
  s.cloudCredentials = std::move(*cloud_credentials);
  s.type = std::move(*type);
  s.systemComponentsPlacement = std::move(*placement);
  // The newer blueprint and proxy forms win over the older ones.
  if (*blueprint) {
    s.blueprint = std::move(*blueprint);
  } else {
    s.blueprintConfig = std::move(*blueprint_config);
  }
  if (*gateway) s.gateway = std::move(*gateway);
  if (*proxy) {
    s.proxy = std::move(*proxy);
  } else {
    s.proxyConfig = std::move(*proxy_config);
  }
  if (!cross_account->empty()) s.crossAccountRoleArn = std::move(*cross_account);
  return commonpb::TypedMemberRead(kConfigForm, ClusterSpec::kTable, &s, keys[kConfig]);
}

// The members under the keys of the document form.
class Writer : public JsonObjectWriter {
 public:
  using JsonObjectWriter::JsonObjectWriter;
  void Name(Key k) { JsonObjectWriter::Name(kKeys[k]); }
  void Text(Key k, const std::string& v) { JsonObjectWriter::Text(kKeys[k], v); }
  template <class T>
  bool Part(Key k, const record::Ptr<T>& v) {
    return JsonObjectWriter::Part(kKeys[k], v);
  }
};

}  // namespace

std::vector<std::pair<std::string_view, uint32_t>> ClusterTypes() {
  std::vector<std::pair<std::string_view, uint32_t>> out;
  for (const auto& m : kConfigMembers) out.emplace_back(m.type, m.field);
  return out;
}

bool ClusterSpec::JsonRead(void* msg, record::JsonIn& in) {
  if (in.IsNull()) return true;
  auto r = ReadSpec(*static_cast<ClusterSpec*>(msg), in.raw());
  return r ? true : in.Fail(r.error());
}

bool ClusterSpec::JsonWrite(const void* msg, record::JsonOut& out) {
  const auto& s = *static_cast<const ClusterSpec*>(msg);
  // The configuration first: an unknown type or bad EKS text writes nothing at all.
  auto config = commonpb::TypedMemberText(kConfigForm, kTable, msg);
  if (!config) return out.Fail(config.error());
  record::JsonOut body;
  Writer w(body);
  // Of the older and newer blueprint (and proxy) forms only the newer is written when both are set.
  bool ok = w.Part(kSharing, s.sharing);
  ok = ok && w.Part(kDrift, s.drift);
  ok = ok && (s.blueprint ? true : w.Part(kBlueprintConfig, s.blueprintConfig));
  w.Text(kCloudCredentials, s.cloudCredentials);
  w.Text(kType, s.type);
  ok = ok && w.Part(kPlacement, s.systemComponentsPlacement);
  ok = ok && (s.proxy ? true : w.Part(kProxyConfig, s.proxyConfig));
  if (*config) {
    w.Name(kConfig);
    body.Raw(**config);
  }
  ok = ok && w.Part(kBlueprint, s.blueprint);
  ok = ok && w.Part(kProxy, s.proxy);
  ok = ok && w.Part(kGateway, s.gateway);
  w.Text(kCrossAccountRoleArn, s.crossAccountRoleArn);
  w.Close();
  if (!ok) return out.Fail(body.error().value_or(Error("cannot write cluster spec")));
  out.Raw(body.buf());
  return true;
}

// A spec that holds nothing at all is what a cluster document without a spec (or with a null
// one) reads as: it is left out, so that the document reads back the same, where writing it
// would fail on its empty type.
bool ClusterSpec::JsonIsEmpty(const void* msg) { return *static_cast<const ClusterSpec*>(msg) == ClusterSpec(); }

}  // namespace tkctl::types::hub::infrapb
