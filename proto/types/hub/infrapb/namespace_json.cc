// The JSON form of a namespace spec record: the plain settings under their own keys and the
// namespace's YAML file under "artifact", with no key naming which of the two members holds it.
// Reading tells the member by the keys the artifact object holds (a repository means the Git
// member, else a path means the uploaded one), so the member is written with that key even when
// it is empty; the sync type is never part of the form.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "pkg/record/json.h"
#include "proto/types/hub/commonpb/variant_json.h"
#include "proto/types/hub/infrapb/json_object_writer.h"
#include "proto/types/hub/infrapb/namespace.rec.h"

namespace tkctl::types::hub::infrapb {
namespace {

namespace rj = ::tkctl::record::json;
using utils::Error;
using utils::Result;

// The plain keys in the order they are written (quotas and limit ranges before the policies).
enum Key { kPsp, kPlacement, kDrift, kResourceQuotas, kLimitRange, kNetworkPolicyParams, kMeshPolicyParams, kKeyCount };
constexpr std::array<std::string_view, kKeyCount> kKeys = {
    "psp", "placement", "drift", "resourceQuotas", "limitRange", "networkPolicyParams", "namespaceMeshPolicyParams"};

int KeyOf(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kKeys[i] == name) return i;
  for (int i = 0; i < kKeyCount; ++i)
    if (rj::EqualFold(kKeys[i], name)) return i;
  return -1;
}

// One plain member read as the standard reading does: null leaves the record absent, anything
// else is read into it.
template <class T>
Result<void> ReadPart(record::Ptr<T>& field, std::string_view raw) {
  if (raw == "null") {
    field.reset();
    return {};
  }
  return rj::ReadRecord(T::kTable, &field.emplace(), raw);
}

// The members of the plain keys, read into a fresh record whose seven records then replace
// the spec record's.
Result<void> ReadPlain(NamespaceSpec& spec, const std::vector<std::pair<std::string, std::string_view>>& members) {
  NamespaceSpec plain;
  for (const auto& [name, raw] : members) {
    Result<void> r;
    switch (KeyOf(name)) {
      case kPsp: r = ReadPart(plain.psp, raw); break;
      case kPlacement: r = ReadPart(plain.placement, raw); break;
      case kDrift: r = ReadPart(plain.drift, raw); break;
      case kResourceQuotas: r = ReadPart(plain.resourceQuotas, raw); break;
      case kLimitRange: r = ReadPart(plain.limitRange, raw); break;
      case kNetworkPolicyParams: r = ReadPart(plain.networkPolicyParams, raw); break;
      case kMeshPolicyParams: r = ReadPart(plain.namespaceMeshPolicyParams, raw); break;
      default: break;
    }
    if (!r) return r;
  }
  spec.psp = std::move(plain.psp);
  spec.placement = std::move(plain.placement);
  spec.drift = std::move(plain.drift);
  spec.resourceQuotas = std::move(plain.resourceQuotas);
  spec.limitRange = std::move(plain.limitRange);
  spec.networkPolicyParams = std::move(plain.networkPolicyParams);
  spec.namespaceMeshPolicyParams = std::move(plain.namespaceMeshPolicyParams);
  return {};
}

// Whether the raw artifact value is an object holding `key` (whatever its value, null too).
bool Holds(const std::vector<std::pair<std::string, std::string_view>>& artifact, std::string_view key) {
  for (const auto& member : artifact)
    if (member.first == key) return true;
  return false;
}

template <class T>
Result<void> ReadMember(record::Ptr<T>& member, std::string_view raw, std::string_view what) {
  T read;
  if (auto r = rj::ReadRecord(T::kTable, &read, raw); !r) {
    return std::unexpected(r.error().Wrap(fmt::format("unable to unmarshal {} namespace artifact", what)));
  }
  member = std::move(read);
  return {};
}

Result<void> ReadSpec(NamespaceSpec& spec, std::string_view raw) {
  if (raw.empty() || raw[0] != '{') {
    return utils::Failf("json: cannot unmarshal {} into Go value of type infrapb.NamespaceSpec", rj::TypeOf(raw));
  }
  auto members = rj::Members(raw);
  if (!members) return std::unexpected(members.error());
  if (auto r = ReadPlain(spec, *members); !r) return r;
  std::optional<std::string_view> artifact;
  for (const auto& [name, value] : *members)
    if (name == "artifact") artifact = value;
  if (!artifact || (*artifact)[0] != '{') return {};
  auto keys = rj::Members(*artifact);
  if (!keys) return std::unexpected(keys.error());
  if (Holds(*keys, "repository")) {
    if (auto r = ReadMember(spec.repo, *artifact, "repo"); !r) return r;
    spec.uploaded.reset();
  } else if (Holds(*keys, "path")) {
    if (auto r = ReadMember(spec.uploaded, *artifact, "uploaded"); !r) return r;
    spec.repo.reset();
  }
  return {};
}

}  // namespace

bool NamespaceSpec::JsonRead(void* msg, record::JsonIn& in) {
  if (in.IsNull()) return true;
  auto r = ReadSpec(*static_cast<NamespaceSpec*>(msg), in.raw());
  return r ? true : in.Fail(r.error());
}

bool NamespaceSpec::JsonWrite(const void* msg, record::JsonOut& out) {
  const auto& s = *static_cast<const NamespaceSpec*>(msg);
  record::JsonOut body;
  JsonObjectWriter w(body);
  bool ok = w.Part(kKeys[kPsp], s.psp) && w.Part(kKeys[kPlacement], s.placement) && w.Part(kKeys[kDrift], s.drift) &&
            w.Part(kKeys[kResourceQuotas], s.resourceQuotas) && w.Part(kKeys[kLimitRange], s.limitRange) &&
            w.Part(kKeys[kNetworkPolicyParams], s.networkPolicyParams) &&
            w.Part(kKeys[kMeshPolicyParams], s.namespaceMeshPolicyParams);
  if (ok && (s.repo || s.uploaded)) {
    static constexpr std::array<std::string_view, 1> kRepo = {"repository"};
    static constexpr std::array<std::string_view, 1> kUploaded = {"path"};
    auto artifact = s.repo ? commonpb::WithTellingKeys(*s.repo, kRepo) : commonpb::WithTellingKeys(*s.uploaded, kUploaded);
    if (!artifact) return out.Fail(artifact.error());
    w.Name("artifact");
    body.Raw(*artifact);
  }
  w.Close();
  if (!ok) return out.Fail(body.error().value_or(Error("cannot write namespace spec")));
  out.Raw(body.buf());
  return true;
}

bool NamespaceSpec::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::infrapb
