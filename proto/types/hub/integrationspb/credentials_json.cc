// The JSON forms of the repository and registry spec records: the plain settings under their
// own keys and the credentials under "credentials" as the set member's own record, with no key
// naming the member. Reading tells the member by the keys the credentials object holds: a member
// whose written keys would not tell it is written with its first strong key, even when empty.
// A registry's sealed-secret file is never part of its form; a repository's is.
#include <array>
#include <string_view>

#include "proto/types/hub/commonpb/variant_json.h"
#include "proto/types/hub/integrationspb/container_registry.rec.h"
#include "proto/types/hub/integrationspb/repository.rec.h"

namespace tkctl::types::hub::integrationspb {
namespace {

namespace rj = ::tkctl::record::json;
using commonpb::VariantKeys;
using utils::Result;

const std::array<VariantKeys, 2> kRepositoryKeys = {{
    {"userPass", {"password"}, {"username"}},
    {"ssh", {"privateKey"}, {}},
}};

const std::array<VariantKeys, 4> kRegistryKeys = {{
    {"userPass", {"password"}, {"username"}},
    {"aws", {"accessKeyID", "accessSecretKey"}, {"region"}},
    {"gcp", {"jsonKeyData"}, {}},
    {"azure", {"servicePrincipalID", "servicePrincipalPassword"}, {}},
}};

// Writes the spec record's plain members in `order`, with the set member's record (or
// nothing) under "credentials", holding keys that tell it apart: member `index` of `keys`.
template <class Spec, class Member>
bool WriteSpec(const Spec& s, const Member* member, std::span<const VariantKeys> keys, int index,
               std::span<const std::string_view> order, record::JsonOut& out) {
  auto members = commonpb::PlainMembers(s);
  if (!members) return out.Fail(members.error());
  if (member != nullptr) {
    record::JsonOut cred;
    if (!rj::WriteRecord(cred, Member::kTable, member)) return out.Fail(*cred.error());
    std::string text = std::move(cred.buf());
    if (auto chosen = commonpb::ChooseByKeys(text, keys); !chosen || *chosen != index) {
      auto told = commonpb::WithTellingKeys(*member, std::span(keys[index].strong).first(1));
      if (!told) return out.Fail(told.error());
      text = std::move(*told);
    }
    members->emplace_back("credentials", std::move(text));
  }
  commonpb::WriteOrdered(out, *members, order);
  return true;
}

// The credentials record the object chooses, read from the whole credentials text into a
// fresh record; the variant is left as it was when none is chosen or reading fails.
template <class Member>
Result<void> ReadMember(record::Ptr<Member>& slot, std::string_view raw) {
  Member read;
  if (auto r = rj::ReadRecord(Member::kTable, &read, raw); !r) return r;
  slot = std::move(read);
  return {};
}

std::string_view Credentials(std::string_view spec) {
  auto raw = commonpb::RawAt(spec, "credentials");
  return raw ? *raw : std::string_view();
}

Result<void> ReadRepository(RepositorySpec& spec, std::string_view raw) {
  RepositorySpec plain;
  if (auto r = commonpb::ReadPlain(plain, raw); !r) return r;
  spec.type = std::move(plain.type);
  spec.endpoint = std::move(plain.endpoint);
  spec.agents = std::move(plain.agents);
  spec.options = std::move(plain.options);
  spec.secret = std::move(plain.secret);
  spec.sharing = std::move(plain.sharing);
  std::string_view credentials = Credentials(raw);
  auto chosen = commonpb::ChooseByKeys(credentials, kRepositoryKeys);
  if (!chosen) return std::unexpected(chosen.error());
  Result<void> r;
  switch (*chosen) {
    case 0:
      r = ReadMember(spec.userPass, credentials);
      if (r) spec.ssh.reset();
      break;
    case 1:
      r = ReadMember(spec.ssh, credentials);
      if (r) spec.userPass.reset();
      break;
    default: break;
  }
  return r;
}

Result<void> ReadRegistry(ContainerRegistrySpec& spec, std::string_view raw) {
  ContainerRegistrySpec plain;
  if (auto r = commonpb::ReadPlain(plain, raw); !r) return r;
  spec.provider = std::move(plain.provider);
  spec.endpoint = std::move(plain.endpoint);
  std::string_view credentials = Credentials(raw);
  auto chosen = commonpb::ChooseByKeys(credentials, kRegistryKeys);
  if (!chosen) return std::unexpected(chosen.error());
  if (*chosen < 0) return {};
  ContainerRegistrySpec member;
  Result<void> r;
  switch (*chosen) {
    case 0: r = ReadMember(member.userPass, credentials); break;
    case 1: r = ReadMember(member.aws, credentials); break;
    case 2: r = ReadMember(member.gcp, credentials); break;
    default: r = ReadMember(member.azure, credentials); break;
  }
  if (!r) return r;
  spec.userPass = std::move(member.userPass);
  spec.aws = std::move(member.aws);
  spec.gcp = std::move(member.gcp);
  spec.azure = std::move(member.azure);
  return {};
}

template <class Spec>
bool Read(void* msg, record::JsonIn& in, Result<void> (*read)(Spec&, std::string_view)) {
  if (in.IsNull()) return true;
  auto r = read(*static_cast<Spec*>(msg), in.raw());
  return r ? true : in.Fail(r.error());
}

}  // namespace

bool RepositorySpec::JsonRead(void* msg, record::JsonIn& in) { return Read(msg, in, &ReadRepository); }

bool RepositorySpec::JsonWrite(const void* msg, record::JsonOut& out) {
  static constexpr std::array<std::string_view, 7> kOrder = {"type",   "endpoint",    "agents", "options",
                                                             "secret", "credentials", "sharing"};
  const auto& s = *static_cast<const RepositorySpec*>(msg);
  if (s.ssh) return WriteSpec(s, s.ssh.get(), kRepositoryKeys, 1, kOrder, out);
  return WriteSpec(s, s.userPass.get(), kRepositoryKeys, 0, kOrder, out);
}

bool RepositorySpec::JsonIsEmpty(const void*) { return false; }

bool ContainerRegistrySpec::JsonRead(void* msg, record::JsonIn& in) { return Read(msg, in, &ReadRegistry); }

bool ContainerRegistrySpec::JsonWrite(const void* msg, record::JsonOut& out) {
  static constexpr std::array<std::string_view, 3> kOrder = {"provider", "endpoint", "credentials"};
  const auto& s = *static_cast<const ContainerRegistrySpec*>(msg);
  if (s.aws) return WriteSpec(s, s.aws.get(), kRegistryKeys, 1, kOrder, out);
  if (s.gcp) return WriteSpec(s, s.gcp.get(), kRegistryKeys, 2, kOrder, out);
  if (s.azure) return WriteSpec(s, s.azure.get(), kRegistryKeys, 3, kOrder, out);
  return WriteSpec(s, s.userPass.get(), kRegistryKeys, 0, kOrder, out);
}

bool ContainerRegistrySpec::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::integrationspb
