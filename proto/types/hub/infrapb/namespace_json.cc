// The JSON form of a namespace spec record: the plain settings under their own keys and the
// namespace's YAML file under "artifact", with no key naming which of the two members holds it.
// Reading tells the member by the keys the artifact object holds (a repository means the Git
// member, else a path means the uploaded one), so the member is written with that key even when
// it is empty; the sync type is never part of the form.
#include <array>
#include <string_view>

#include <fmt/format.h>

#include "proto/types/hub/commonpb/variant_json.h"
#include "proto/types/hub/infrapb/namespace.rec.h"

namespace tkctl::types::hub::infrapb {
namespace {

const std::array<commonpb::VariantKeys, 2> kArtifactKeys = {{
    {"repo", {"repository"}, {}, 16, "unable to unmarshal repo namespace artifact"},
    {"uploaded", {}, {"path"}, 15, "unable to unmarshal uploaded namespace artifact"},
}};
// Quotas and limit ranges are written before the policies.
constexpr std::array<std::string_view, 8> kNamespaceOrder = {
    "psp",        "placement",          "drift", "resourceQuotas", "limitRange", "networkPolicyParams",
    "namespaceMeshPolicyParams", "artifact"};
const commonpb::KeyedVariant kNamespaceForm = {"artifact", kArtifactKeys, kNamespaceOrder};

}  // namespace

bool NamespaceSpec::JsonRead(void* msg, record::JsonIn& in) {
  if (in.IsNull()) return true;
  if (in.raw().empty() || in.raw()[0] != '{') {
    return in.Fail(utils::Error(fmt::format("json: cannot unmarshal {} into Go value of type infrapb.NamespaceSpec",
                                            record::json::TypeOf(in.raw()))));
  }
  auto r = commonpb::KeyedVariantRead(kNamespaceForm, kTable, msg, in.raw());
  return r ? true : in.Fail(r.error());
}

bool NamespaceSpec::JsonWrite(const void* msg, record::JsonOut& out) {
  return commonpb::KeyedVariantWrite(kNamespaceForm, kTable, msg, out);
}

bool NamespaceSpec::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::infrapb
