// InfraProvisioner <-> the stored provisioner record, bound itself (no wrapper): metadata, the
// repository, revision and folder, and the Terraform settings.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/gitops/helpers.h"

namespace tkctl::hub::storage::gitops {

Result<void> infraProvisionerConvertor::To(gitopspb::InfraProvisioner& hub, infraprovisioner::InfraProvisioner& s) {
  auto& spec = *hub.spec.get();
  // The same-named fields and the metadata.
  MergeSameNamed(s, hub, NotCarried<infraProvisionerConvertor>());
  MetaToHub(s.metadata, *hub.metadata.get(), false);
  // The provisioner type, by its word.
  if (s.spec.type == infraprovisioner::InfraProvisionerType::Terraform) spec.type = "Terraform";
  // The repository and revision.
  spec.repository = s.spec.gitRepository;
  spec.revision = s.spec.gitRevision;
  // The folder, when the stored record names one.
  if (!s.spec.directoryPath.empty()) spec.folderPath = NamedFile(s.spec.directoryPath);
  // The Terraform settings.
  if (const auto* tf = s.spec.config.terraform.get()) ToTerraform(*tf, spec.terraform.emplace());
  return {};
}

Result<void> infraProvisionerConvertor::From(const gitopspb::InfraProvisioner& hub, infraprovisioner::InfraProvisioner& s) {
  const auto& spec = *hub.spec;
  // The same-named fields and the metadata.
  MergeSameNamed(hub, s, NotCarried<infraProvisionerConvertor>());
  MetaFromHub(*hub.metadata, s.metadata);
  // The repository and revision.
  s.spec.gitRepository = spec.repository;
  s.spec.gitRevision = spec.revision;
  // The folder path.
  if (spec.folderPath) s.spec.directoryPath = spec.folderPath->name;
  // The type keeps its value (Terraform is the only one).
  if (spec.terraform) s.spec.config.terraform = FromTerraform(*spec.terraform);
  return {};
}

}  // namespace tkctl::hub::storage::gitops
