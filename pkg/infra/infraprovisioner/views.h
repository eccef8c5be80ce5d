// The table row of infrastructure provisioners (see pkg/services/printer/view.h for how a kind
// declares its row), read from the typed record.
#pragma once

#include <string>

#include "pkg/services/printer/view.h"
#include "proto/types/hub/gitopspb/infra_provisioner.rec.h"

namespace tkctl::infraprovisioner {

namespace view_cells {
using types::hub::gitopspb::InfraProvisioner;
std::string Name(const InfraProvisioner& r);
std::string Type(const InfraProvisioner& r);
std::string Repository(const InfraProvisioner& r);
std::string Revision(const InfraProvisioner& r);
std::string DirectoryPath(const InfraProvisioner& r);
// The last change in the platform's own time layout; the zero time when there is none.
std::string ModifiedAt(const InfraProvisioner& r);
}  // namespace view_cells

inline constinit const printer::StaticViewRow kInfraProvisionerRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::Name>("Name"),
      printer::RecordColumn<&view_cells::Type>("Type"),
      printer::RecordColumn<&view_cells::Repository>("Git Repository"),
      printer::RecordColumn<&view_cells::Revision>("Git Revision"),
      printer::RecordColumn<&view_cells::DirectoryPath>("Directory Path"),
      printer::RecordColumn<&view_cells::ModifiedAt>("Modified At"),
  }};
}};

}  // namespace tkctl::infraprovisioner
