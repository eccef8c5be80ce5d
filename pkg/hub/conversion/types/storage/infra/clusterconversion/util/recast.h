// The copy of a record into a record of the other family through its JSON form, as the cluster
// configuration conversions use it. The copy itself is the storage kit's (copy.h), shared with
// the other packages that carry records through JSON.
#pragma once

#include "pkg/hub/conversion/types/storage/copy.h"

namespace tkctl::hub::storage::infra::clusterconversion::util {

using ::tkctl::hub::storage::Recast;

}  // namespace tkctl::hub::storage::infra::clusterconversion::util
