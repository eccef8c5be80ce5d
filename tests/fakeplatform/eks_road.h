// The EKS calls of the older cluster road (with edge_road.h for the records): a cluster's
// labels and the start of its provisioning (both kept in the stored record, as "labels" and
// "provisioned"), its endpoint access update and its Kubernetes upgrade (answered, and
// journaled as every request is).
#pragma once

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallEksRoad(FakePlatform& server);

}  // namespace tkctl::fakeplatform
