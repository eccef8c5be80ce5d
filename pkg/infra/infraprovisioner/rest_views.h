// The table of the older provisioner road as a view row; each item is the REST record's
// JSON form, its times shown as "Mon Jan _2 15:04:05 MST 2006" in their own zone.
#pragma once

#include <ostream>
#include <vector>

#include "pkg/services/printer/view.h"
#include "proto/models/trigger.rec.h"

namespace tkctl::infraprovisioner {

extern const printer::StaticViewRow kInfraProvisionerRestView;

void PrintInfraProvisioners(const std::vector<models::InfraProvisioner>& items, std::ostream& out);

}  // namespace tkctl::infraprovisioner
