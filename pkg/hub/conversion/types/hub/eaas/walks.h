// The secret walks of the records that run steps: driver and workflow-handler configurations,
// inline and referenced workflow handlers, hooks, workflows of tasks and actions. Each is a
// table of sites for the engine of secrets.h. Absent records report nothing.
//
// Where two secrets would otherwise share a path, each has its own: a container's registry
// credentials and kubeconfig sit under the configuration's container
// ("driverconfig.container.registry_credentials", ".cluster_kubeconfig"), and a handler's
// inputs under their position ("input.0.files.0"). A handler's inputs are walked whether or
// not it has a configuration, so sensitive input data is never skipped.
#pragma once

#include "pkg/hub/conversion/types/hub/eaas/secrets.h"
#include "proto/types/hub/eaaspb/action.rec.h"
#include "proto/types/hub/eaaspb/driverconfig.rec.h"
#include "proto/types/hub/eaaspb/hook.rec.h"
#include "proto/types/hub/eaaspb/workflow_handler.rec.h"

namespace tkctl::hub::eaas {

// The section `type` names, under "driverconfig." or "WorkflowHandlerconfig.": headers of
// "http", build secrets and registry password of "function", environment variables, files,
// registry password and kubeconfig of "container".
utils::Result<void> VisitSecretField(eaaspb::DriverConfig* config, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::WorkflowHandlerConfig* config, const VisitFn& visit);

// A handler's configuration, then each input's inline data behind "input.<index>".
utils::Result<void> VisitSecretField(eaaspb::WorkflowHandler* handler, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::WorkflowHandlerInline* inline_handler, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::WorkflowHandlerCompoundRef* ref, const VisitFn& visit);

// The member the hook's type names: "options.http.headers.<name>",
// "options.container.env_vars.<name>", or the inline handler of "driver" / "workflowHandler"
// under its own paths.
utils::Result<void> VisitSecretField(eaaspb::Hook* hook, const VisitFn& visit);
// Each task behind "task.<hook name>".
utils::Result<void> VisitSecretField(eaaspb::CustomProviderOptions* workflow, const VisitFn& visit);
// Hooks before and after a stage, behind "before.<hook name>" and "after.<hook name>".
utils::Result<void> VisitSecretField(eaaspb::LifecycleEventHooks* hooks, const VisitFn& visit);

// The workflows behind "workflows", then the context's inline variables ("variables.<i>."),
// environment variables ("env_vars.<i>.") and sensitive files with data ("files.<i>").
utils::Result<void> VisitSecretField(eaaspb::Action* action, const VisitFn& visit);

}  // namespace tkctl::hub::eaas
