// The JSON form of a credentials spec record: sharing, type and provider under their own
// keys, the credentials under "credentials" in the shape the provider selects (the member's
// own record, with no key naming the member), then the sealed-secret file. Reading also takes
// the older member-keyed shape, in which "credentials" holds one object named after the member
// ("AwsRole", "AwsAccesskey", "Gcp", "Azure", "Vsphere", "Minio"); writing never produces it.
// Credentials a reader cannot place are an error naming the field, never an empty set.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "proto/types/hub/commonpb/variant_json.h"
#include "proto/types/hub/infrapb/credentials.rec.h"

namespace tkctl::types::hub::infrapb {
namespace {

namespace rj = ::tkctl::record::json;
using utils::Result;

// Reading a text into a record; an empty text is an error, as for any reader of a document.
template <class Member>
Result<void> ReadInto(record::Ptr<Member>& slot, std::string_view raw) {
  if (raw.empty()) return utils::Fail("unexpected end of JSON input");
  Member read;
  if (auto r = rj::ReadRecord(Member::kTable, &read, raw); !r) return r;
  slot = std::move(read);
  return {};
}

// The object of an older member-keyed form: the value of the credentials key that names the
// member, compared without regard to case ("AwsAccesskey" and "AwsAccessKey" alike).
std::optional<std::string_view> MemberKeyed(std::string_view credentials, std::string_view member) {
  if (credentials.empty() || credentials[0] != '{') return std::nullopt;
  auto members = rj::Members(credentials);
  if (!members) return std::nullopt;
  for (const auto& [key, raw] : *members)
    if (rj::EqualFold(key, member)) return raw;
  return std::nullopt;
}

// Fills the named text fields of a member from the same keys of a member-keyed object.
struct TextField {
  std::string_view key;
  std::string* field;
};
Result<void> Texts(std::string_view object, std::string_view member, const std::vector<TextField>& fields) {
  if (object[0] != '{' && object != "null") {
    return utils::Failf("credentials.{}: want an object, not {}", member, rj::TypeOf(object));
  }
  for (const TextField& f : fields) {
    auto text = commonpb::TextAt(object, f.key);
    if (!text) return std::unexpected(text.error().Wrap(fmt::format("credentials.{}", member)));
    *f.field = std::move(*text);
  }
  return {};
}

// Each reader sets the member of its provider from the raw credentials text, or fails and
// leaves the variant as it was. `spec` is replaced only on success.
using Reader = Result<void> (*)(CredentialsSpec& spec, std::string_view credentials);

template <auto Slot>
void SetOnly(CredentialsSpec& spec, CredentialsSpec& read) {
  spec.awsRole.reset();
  spec.awsAccessKey.reset();
  spec.gcp.reset();
  spec.azure.reset();
  spec.vsphere.reset();
  spec.minio.reset();
  spec.sshRemote.reset();
  spec.*Slot = std::move(read.*Slot);
}

// The current form, or the member-keyed one when the credentials hold the member's key: then
// each field is the text at its own key of that object.
template <auto Slot, class Member, class Fields>
Result<void> ReadMember(CredentialsSpec& spec, std::string_view credentials, std::string_view member_key,
                        Fields fields) {
  CredentialsSpec read;
  std::optional<std::string_view> keyed;
  if (!member_key.empty()) keyed = MemberKeyed(credentials, member_key);
  if (keyed) {
    Member& m = (read.*Slot).emplace();
    if (auto r = Texts(*keyed, member_key, fields(m)); !r) return r;
  } else if (auto r = ReadInto(read.*Slot, credentials); !r) {
    return r;
  }
  SetOnly<Slot>(spec, read);
  return {};
}

using Fields = std::vector<TextField>;

auto RoleFields = [](CredentialsSpecAwsRole& m) {
  return Fields{{"type", &m.type}, {"arn", &m.arn}, {"externalId", &m.externalId}, {"accountId", &m.accountId}};
};
auto AccessKeyFields = [](CredentialsSpecAwsAccessKey& m) {
  return Fields{{"type", &m.type}, {"accessId", &m.accessId}, {"secretKey", &m.secretKey}, {"sessionToken", &m.sessionToken}};
};

Result<void> ReadAws(CredentialsSpec& spec, std::string_view credentials) {
  auto type = commonpb::TextAt(credentials, "type");
  if (!type) return std::unexpected(type.error().Wrap("credentials"));
  if (*type == "Role") return ReadMember<&CredentialsSpec::awsRole, CredentialsSpecAwsRole>(spec, credentials, "", RoleFields);
  if (*type == "AccessKey") {
    return ReadMember<&CredentialsSpec::awsAccessKey, CredentialsSpecAwsAccessKey>(spec, credentials, "", AccessKeyFields);
  }
  // The member key names the type, which the current form (all that is ever written) needs to
  // choose the member: the member read takes it, whatever the keyed object says.
  if (MemberKeyed(credentials, "AwsAccesskey")) {
    auto r = ReadMember<&CredentialsSpec::awsAccessKey, CredentialsSpecAwsAccessKey>(spec, credentials, "AwsAccesskey",
                                                                                     AccessKeyFields);
    if (r) spec.awsAccessKey.mutable_get()->type = "AccessKey";
    return r;
  }
  if (MemberKeyed(credentials, "AwsRole")) {
    auto r = ReadMember<&CredentialsSpec::awsRole, CredentialsSpecAwsRole>(spec, credentials, "AwsRole", RoleFields);
    if (r) spec.awsRole.mutable_get()->type = "Role";
    return r;
  }
  // No credentials at all is an AWS spec record without a member; credentials of no shape
  // it knows would otherwise vanish unseen.
  if (credentials.empty() || credentials == "null") return {};
  return utils::Failf(R"(credentials.type: AWS credentials want the type "Role" or "AccessKey", not "{}")", *type);
}

Result<void> ReadGcp(CredentialsSpec& spec, std::string_view credentials) {
  return ReadMember<&CredentialsSpec::gcp, CredentialsSpecGcp>(
      spec, credentials, "Gcp", [](CredentialsSpecGcp& m) { return Fields{{"file", &m.file}}; });
}

Result<void> ReadAzure(CredentialsSpec& spec, std::string_view credentials) {
  return ReadMember<&CredentialsSpec::azure, CredentialsSpecAzure>(spec, credentials, "Azure", [](CredentialsSpecAzure& m) {
    return Fields{{"tenantId", &m.tenantId}, {"subscriptionId", &m.subscriptionId}, {"clientId", &m.clientId},
                  {"clientSecret", &m.clientSecret}};
  });
}

Result<void> ReadVsphere(CredentialsSpec& spec, std::string_view credentials) {
  return ReadMember<&CredentialsSpec::vsphere, CredentialsSpecVSphere>(
      spec, credentials, "Vsphere", [](CredentialsSpecVSphere& m) {
        return Fields{{"gatewayId", &m.gatewayId}, {"vsphereServer", &m.vsphereServer}, {"username", &m.username},
                      {"password", &m.password}};
      });
}

Result<void> ReadMinio(CredentialsSpec& spec, std::string_view credentials) {
  return ReadMember<&CredentialsSpec::minio, CredentialsSpecMinio>(spec, credentials, "Minio", [](CredentialsSpecMinio& m) {
    return Fields{{"accessId", &m.accessId}, {"secretKey", &m.secretKey}};
  });
}

Result<void> ReadPelvo(CredentialsSpec& spec, std::string_view credentials) {
  CredentialsSpec read;
  if (auto r = ReadInto(read.sshRemote, credentials); !r) return r;
  SetOnly<&CredentialsSpec::sshRemote>(spec, read);
  return {};
}

struct ProviderReader {
  std::string_view provider;
  Reader read;
};
constexpr std::array<ProviderReader, 6> kReaders = {{
    {"aws", &ReadAws},
    {"gcp", &ReadGcp},
    {"azure", &ReadAzure},
    {"vsphere", &ReadVsphere},
    {"minio", &ReadMinio},
    {"pelvo", &ReadPelvo},
}};

Result<void> ReadSpec(CredentialsSpec& spec, std::string_view raw) {
  CredentialsSpec plain;
  if (auto r = commonpb::ReadPlain(plain, raw); !r) return r;
  spec.provider = std::move(plain.provider);
  spec.sharing = std::move(plain.sharing);
  spec.type = std::move(plain.type);
  auto at = commonpb::RawAt(raw, "credentials");
  std::string_view credentials = at ? *at : std::string_view();
  for (const ProviderReader& p : kReaders)
    if (p.provider == spec.provider) return p.read(spec, credentials);
  if (!at) return {};
  return utils::Failf(R"(provider: no credentials of provider "{}" (want aws, gcp, azure, vsphere, minio or pelvo))",
                      spec.provider);
}

// The set member's record, written on its own; none when no member is set.
template <class Member>
bool AddMember(const record::Ptr<Member>& member, commonpb::JsonMembers& members, record::JsonOut& out) {
  if (!member) return true;
  record::JsonOut body;
  if (!rj::WriteRecord(body, Member::kTable, member.get())) return out.Fail(*body.error());
  members.emplace_back("credentials", std::move(body.buf()));
  return true;
}

}  // namespace

bool CredentialsSpec::JsonRead(void* msg, record::JsonIn& in) {
  if (in.IsNull()) return true;
  auto r = ReadSpec(*static_cast<CredentialsSpec*>(msg), in.raw());
  return r ? true : in.Fail(r.error());
}

bool CredentialsSpec::JsonWrite(const void* msg, record::JsonOut& out) {
  static constexpr std::array<std::string_view, 5> kOrder = {"sharing", "type", "provider", "credentials", "secret"};
  const auto& s = *static_cast<const CredentialsSpec*>(msg);
  auto members = commonpb::PlainMembers(s);
  if (!members) return out.Fail(members.error());
  bool ok = AddMember(s.awsRole, *members, out) && AddMember(s.awsAccessKey, *members, out) &&
            AddMember(s.gcp, *members, out) && AddMember(s.azure, *members, out) &&
            AddMember(s.vsphere, *members, out) && AddMember(s.minio, *members, out) &&
            AddMember(s.sshRemote, *members, out);
  if (!ok) return false;
  commonpb::WriteOrdered(out, *members, kOrder);
  return true;
}

bool CredentialsSpec::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::infrapb
