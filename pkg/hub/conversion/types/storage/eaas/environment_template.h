// The environment template conversion's operations besides the convertor: the status both ways
// (versions, common status, entity overrides towards the hub), the spec fields, and the
// resource references with their embedded resource template and resource specs.
#pragma once

#include "pkg/hub/conversion/types/storage/eaas/util.h"
#include "proto/eaas/types/v1/environmenttemplate.rec.h"
#include "proto/types/hub/eaaspb/environment_template.rec.h"

namespace tkctl::hub::storage::eaas {

// Status, stored to hub: versions always present, the common status, the entity overrides
// (with fewer fields than the shared conversions carry). Absent gives absent.
record::Ptr<eaaspb::EnvironmentTemplateStatus> toEnvTemplateHubStatus(const record::Ptr<ev1::EnvironmentTemplateStatus>& in);
// Status, hub to stored: versions always present and the common status; the entity overrides
// pass only towards the hub. Absent gives absent.
record::Ptr<ev1::EnvironmentTemplateStatus> toEnvTemplateSpokeStatus(const record::Ptr<eaaspb::EnvironmentTemplateStatus>& in);

// The spec fields both records share, either direction: version, icon, readme, version state,
// variables, agents, agent pools, their overrides, sharing, the two wrapped flags, the user to
// run as, hooks, contexts, schedules and actions. The resource references are apart (towards
// the hub they can fail); the hub secret has no stored peer.
void envTemplateSpecFieldsInto(const ev1::EnvironmentTemplateSpec& in, eaaspb::EnvironmentTemplateSpec& out);
void envTemplateSpecFieldsInto(const eaaspb::EnvironmentTemplateSpec& in, ev1::EnvironmentTemplateSpec& out);

// One resource reference, stored to hub. Its embedded resource template spec and resource spec
// go through a resource template or resource convertor bound to a record holding only that
// spec (an error of binding or converting is returned as it came), its environment resources
// through the same-named copier.
Result<eaaspb::EnvironmentResourceCompoundRef> toHubResourceRef(const ev1::EnvironmentResourceCompoundRef& in);
// One resource reference, hub to stored: the embedded specs and environment resources pass
// only towards the hub.
ev1::EnvironmentResourceCompoundRef toSpokeResourceRef(const eaaspb::EnvironmentResourceCompoundRef& in);

}  // namespace tkctl::hub::storage::eaas
