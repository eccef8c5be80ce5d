// InfraProvisioner <-> the stored provisioner record, bound itself (no wrapper): metadata, the
// repository, revision and folder, and the Terraform settings.
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/gitops/helpers.h"

namespace tkctl::hub::storage::gitops {

Result<void> infraProvisionerConvertor::To(gitopspb::InfraProvisioner& hub, infraprovisioner::InfraProvisioner& s) {
  auto& spec = *hub.spec.get();
  // 1-4
  MetaToHub(s.metadata, *hub.metadata.get(), false);
  // 5
  if (s.spec.type == infraprovisioner::InfraProvisionerType::Terraform) spec.type = "Terraform";
  // 6
  spec.repository = s.spec.gitRepository;
  spec.revision = s.spec.gitRevision;
  // 7
  if (!s.spec.directoryPath.empty()) spec.folderPath = NamedFile(s.spec.directoryPath);
  // 8
  if (const auto* tf = s.spec.config.terraform.get()) ToTerraform(*tf, spec.terraform.emplace());
  return {};
}

Result<void> infraProvisionerConvertor::From(const gitopspb::InfraProvisioner& hub, infraprovisioner::InfraProvisioner& s) {
  const auto& spec = *hub.spec;
  // 1
  MetaFromHub(*hub.metadata, s.metadata);
  // 2
  s.spec.gitRepository = spec.repository;
  s.spec.gitRevision = spec.revision;
  // 3
  if (spec.folderPath) s.spec.directoryPath = spec.folderPath->name;
  // 4: the type keeps its value (Terraform is the only one)
  if (spec.terraform) s.spec.config.terraform = FromTerraform(*spec.terraform);
  return {};
}

}  // namespace tkctl::hub::storage::gitops
