// The program's list of the registrations of the kinds' rows (pkg/hub/client/road/rows.h), one
// for each family that defines rows. A registration sits in its family's static library and
// registers its rows while the program starts only if the program links its object, which no
// call need ask for: named here, every one is linked, and one renamed or gone fails the link.
// A family that defines rows adds its registration here; the test of the list (rows_test.cc)
// counts the rows the program holds against it.
#include "cmd/cmd.h"

// Declared as the families' headers declare them, not read from those headers: some of them
// parse every record and kind class of their groups (a second or more of this unit's compile)
// for the address of an object. A name that drifted from its definition fails the link.
namespace tkctl {
namespace governance {
extern const hub::client::road::RowRegistration kGovernanceRows, kSecretStoreRow;
}
namespace environment {
extern const hub::client::road::RowRegistration kEnvironmentRows;
}
namespace delivery {
extern const hub::client::road::RowRegistration kDeliveryRows;
}
namespace addon {
extern const hub::client::road::RowRegistration kAddonRow;
}
namespace namespace_ {
extern const hub::client::road::RowRegistration kNamespaceRow;
}
namespace workload {
extern const hub::client::road::RowRegistration kWorkloadRow;
}
namespace agent {
extern const hub::client::road::RowRegistration kAgentRows;
}
namespace pipeline {
extern const hub::client::road::RowRegistration kPipelineRows;
}
namespace fleetplan {
extern const hub::client::road::RowRegistration kFleetPlanRows;
}
namespace infraprovisioner {
extern const hub::client::road::RowRegistration kInfraProvisionerRows;
}
namespace cloudprovider {
extern const hub::client::road::RowRegistration kCredentialsRows;
}
namespace cluster {
extern const hub::client::road::RowRegistration kClusterRows;
}
}  // namespace tkctl

namespace tkctl::cmd {
namespace {

constexpr const hub::client::road::RowRegistration* kRowRegistrations[] = {
    &governance::kGovernanceRows,
    &governance::kSecretStoreRow,
    &environment::kEnvironmentRows,
    &delivery::kDeliveryRows,
    &addon::kAddonRow,
    &namespace_::kNamespaceRow,
    &workload::kWorkloadRow,
    &agent::kAgentRows,
    &pipeline::kPipelineRows,
    &fleetplan::kFleetPlanRows,
    &infraprovisioner::kInfraProvisionerRows,
    &cloudprovider::kCredentialsRows,
    &cluster::kClusterRows,
};

}  // namespace

std::span<const hub::client::road::RowRegistration* const> RowRegistrations() { return kRowRegistrations; }

}  // namespace tkctl::cmd
