// The fleet-plan routes of the fake platform: the listing as a FleetPlanList (the plans
// themselves live in the typed store), and the sub-endpoints: execute starts a job of a
// stored plan, the plan's targets, its jobs, a job's targets and status, and cancel.
// Targets are the clusters put with PutFleetTarget.
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallFleetPlanRoad(FakePlatform& server);

// A cluster of the fleet of a plan (project by name).
void PutFleetTarget(FakePlatform& server, const std::string& plan, const std::string& cluster,
                    const std::string& project);

}  // namespace tkctl::fakeplatform
