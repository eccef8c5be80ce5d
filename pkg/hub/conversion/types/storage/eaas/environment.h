// The environment conversion's operations besides the convertor: the spec both ways (towards
// the hub without the embedded template spec, which the convertor adds), the digested status
// of a stored event and the events and resources of the status.
#pragma once

#include "pkg/hub/conversion/types/storage/eaas/util.h"
#include "proto/eaas/types/v1/environment.rec.h"
#include "proto/types/hub/eaaspb/environment.rec.h"

namespace tkctl::hub::storage::eaas {

// Stored spec to a new hub spec. The template is always present (empty name and version and
// "unspecified" when the stored one is absent); its embedded spec is left absent here.
eaaspb::EnvironmentSpec toHubEnvironmentSpec(const ev1::EnvironmentSpec& in);
// Hub spec to a new stored spec: the template by name and version only; the secret dropped.
ev1::EnvironmentSpec toSpokeEnvironmentSpec(const eaaspb::EnvironmentSpec& in);

// The digested status of one stored event: the event's action as condition type, the
// condition by the workflow's state and completed state (read by name in any letter case).
commonpb::Status eventToStatus(const ev1::Event& event);

// The part of the hub status built from the stored events and resources: the digested status
// of the first event (absent without events), every event and resource by the same-named field
// copier (the stored action, activity type and scope group have no hub peer).
void toHubEnvironmentEvents(const ev1::EnvironmentStatus& in, eaaspb::EnvironmentStatus& out);

}  // namespace tkctl::hub::storage::eaas
