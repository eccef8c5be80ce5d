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

using commonpb::KeyedVariant;
using commonpb::VariantKeys;

const std::array<VariantKeys, 2> kRepositoryKeys = {{
    {"userPass", {"password"}, {"username"}, 15},
    {"ssh", {"privateKey"}, {}, 16},
}};
constexpr std::array<std::string_view, 7> kRepositoryOrder = {"type",   "endpoint",    "agents", "options",
                                                               "secret", "credentials", "sharing"};
const KeyedVariant kRepositoryForm = {"credentials", kRepositoryKeys, kRepositoryOrder};

const std::array<VariantKeys, 4> kRegistryKeys = {{
    {"userPass", {"password"}, {"username"}, 15},
    {"aws", {"accessKeyID", "accessSecretKey"}, {"region"}, 16},
    {"gcp", {"jsonKeyData"}, {}, 17},
    {"azure", {"servicePrincipalID", "servicePrincipalPassword"}, {}, 18},
}};
constexpr std::array<std::string_view, 3> kRegistryOrder = {"provider", "endpoint", "credentials"};
const KeyedVariant kRegistryForm = {"credentials", kRegistryKeys, kRegistryOrder};

bool ReadForm(const KeyedVariant& form, const record::MessageTable& t, void* msg, record::JsonIn& in) {
  if (in.IsNull()) return true;
  auto r = commonpb::KeyedVariantRead(form, t, msg, in.raw());
  return r ? true : in.Fail(r.error());
}

}  // namespace

bool RepositorySpec::JsonRead(void* msg, record::JsonIn& in) { return ReadForm(kRepositoryForm, kTable, msg, in); }
bool RepositorySpec::JsonWrite(const void* msg, record::JsonOut& out) {
  return commonpb::KeyedVariantWrite(kRepositoryForm, kTable, msg, out);
}
bool RepositorySpec::JsonIsEmpty(const void*) { return false; }

bool ContainerRegistrySpec::JsonRead(void* msg, record::JsonIn& in) { return ReadForm(kRegistryForm, kTable, msg, in); }
bool ContainerRegistrySpec::JsonWrite(const void* msg, record::JsonOut& out) {
  return commonpb::KeyedVariantWrite(kRegistryForm, kTable, msg, out);
}
bool ContainerRegistrySpec::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::integrationspb
