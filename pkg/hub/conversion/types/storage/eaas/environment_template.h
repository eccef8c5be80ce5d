// The parts of the environment template conversion that stand on the package's shared
// conversions alone: the status both ways (versions, common status, entity overrides towards
// the hub), the spec fields other than config contexts, schedules and actions, and the
// resource references with their embedded resource specs. The convertor itself also needs the
// config-context, schedule, action and resource template conversions and the hooks' handler
// references, which are not written yet: it is not registered.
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
// run as and the hooks. The resource references, contexts, schedules and actions are apart.
void envTemplateSpecFieldsInto(const ev1::EnvironmentTemplateSpec& in, eaaspb::EnvironmentTemplateSpec& out);
void envTemplateSpecFieldsInto(const eaaspb::EnvironmentTemplateSpec& in, ev1::EnvironmentTemplateSpec& out);

// One resource reference, stored to hub. Its embedded resource spec goes through a resource
// convertor bound to a record holding only that spec, its environment resources through the
// same-named copier; the embedded resource template spec is left absent here.
Result<eaaspb::EnvironmentResourceCompoundRef> toHubResourceRef(const ev1::EnvironmentResourceCompoundRef& in);
// One resource reference, hub to stored: the embedded specs and environment resources pass
// only towards the hub.
ev1::EnvironmentResourceCompoundRef toSpokeResourceRef(const eaaspb::EnvironmentResourceCompoundRef& in);

}  // namespace tkctl::hub::storage::eaas
