// The secret walks of the kinds that bundle others: resources, resource templates with their
// lifecycle and provider-stage hooks, environment templates and environments. Each is a table
// of sites for the engine of secrets.h over the lower walks of walks.h and outputs.h. Absent
// records report nothing.
//
// Paths (components joined with "."):
//   resource            variables.<i>.
//   resource template   artifact.driver.*, artifact.workflowHandler.*, provider.driver.*,
//                       provider.workflowHandler.*, task.<name>.* (custom provider),
//                       variables.<i>., hook.*, contexts.<i>.*, actions.<i>.*
//   resource hooks      <onInit|onSuccess|onFailure|onCompletion>.<hook name>.*, then the
//                       provider stages: <provider>.<deploy|destroy>.<stage>.<before|after>.
//                       <hook name>.* for every provider, Pulumi and system included
//   environment template variables.<i>., hook.*, contexts.<j>.*, actions.<k>.*,
//                       schedules.<l>.*, resourcetemplates.<m>.*, resources.<m>.*,
//                       environmentresources.<m>.*, entityoverrides.<e>.* (status)
//   environment         variables.<i>., <env key>., files.<k>, template.*
//
// An environment template (and an environment's template) has its members' override values
// redacted (redaction.h) before the first secret is handed out, so a visit function's error
// never leaves a sensitive override in place.
#pragma once

#include "pkg/hub/conversion/types/hub/eaas/outputs.h"
#include "pkg/hub/conversion/types/hub/eaas/walks.h"
#include "proto/types/hub/eaaspb/environment.rec.h"
#include "proto/types/hub/eaaspb/environment_template.rec.h"
#include "proto/types/hub/eaaspb/resource.rec.h"
#include "proto/types/hub/eaaspb/resource_template.rec.h"

namespace tkctl::hub::eaas {

utils::Result<void> VisitSecretField(eaaspb::Resource* resource, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::ResourceSpec* spec, const VisitFn& visit);

utils::Result<void> VisitSecretField(eaaspb::ResourceHooks* hooks, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::ResourceTemplateProviderHooks* hooks, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::ResourceTemplate* rt, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::ResourceTemplateSpec* spec, const VisitFn& visit);

// onInit, onSuccess, onFailure, then onCompletion.
utils::Result<void> VisitSecretField(eaaspb::EnvironmentHooks* hooks, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::EnvironmentTemplate* et, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::Environment* env, const VisitFn& visit);

}  // namespace tkctl::hub::eaas
