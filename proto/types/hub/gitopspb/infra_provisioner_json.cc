// The JSON form of a provisioner spec record: type, repository, revision, the folder under
// "folder", the sealed-secret file, and the Terraform settings under "config" when the type is
// Terraform (in any letter case, as people write it). A Terraform spec record without
// settings writes "config": null; other types never write or read "config".
#include <array>
#include <string_view>

#include "proto/types/hub/commonpb/variant_json.h"
#include "proto/types/hub/gitopspb/infra_provisioner.rec.h"

namespace tkctl::types::hub::gitopspb {
namespace {

namespace rj = ::tkctl::record::json;

bool IsTerraform(std::string_view type) { return rj::EqualFold(type, "Terraform"); }

utils::Result<void> ReadProvisioner(InfraProvisionerSpec& spec, std::string_view raw) {
  InfraProvisionerSpec plain;
  if (auto r = commonpb::ReadPlain(plain, raw); !r) return r;
  spec.type = std::move(plain.type);
  spec.repository = std::move(plain.repository);
  spec.revision = std::move(plain.revision);
  spec.folderPath = std::move(plain.folderPath);
  spec.secret = std::move(plain.secret);
  if (!IsTerraform(spec.type)) return {};
  auto config = commonpb::RawAt(raw, "config");
  if (!config) return utils::Fail("config: a Terraform provisioner needs its settings");
  TerraformConfig read;
  if (auto r = rj::ReadRecord(TerraformConfig::kTable, &read, *config); !r) return r;
  spec.terraform = std::move(read);
  return {};
}

}  // namespace

bool InfraProvisionerSpec::JsonRead(void* msg, record::JsonIn& in) {
  if (in.IsNull()) return true;
  auto r = ReadProvisioner(*static_cast<InfraProvisionerSpec*>(msg), in.raw());
  return r ? true : in.Fail(r.error());
}

bool InfraProvisionerSpec::JsonWrite(const void* msg, record::JsonOut& out) {
  static constexpr std::array<std::string_view, 6> kOrder = {"type", "repository", "revision",
                                                             "folder", "secret", "config"};
  const auto& s = *static_cast<const InfraProvisionerSpec*>(msg);
  auto members = commonpb::PlainMembers(s);
  if (!members) return out.Fail(members.error());
  if (IsTerraform(s.type)) {
    record::JsonOut config;
    if (!s.terraform) config.Raw("null");
    else if (!rj::WriteRecord(config, TerraformConfig::kTable, s.terraform.get())) return out.Fail(*config.error());
    members->emplace_back("config", std::move(config.buf()));
  }
  commonpb::WriteOrdered(out, *members, kOrder);
  return true;
}

bool InfraProvisionerSpec::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::gitopspb
