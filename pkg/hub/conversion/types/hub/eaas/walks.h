// The secret walks of the records that run steps: driver and workflow-handler configurations,
// inline and referenced workflow handlers, hooks, workflows of tasks and actions. Each is a
// table of sites for the engine of secrets.h. Absent records report nothing.
//
// Where two secrets would otherwise share a path, each has its own: a container's registry
// credentials and kubeconfig sit under the configuration's container
// ("driverconfig.container.registry_credentials", ".cluster_kubeconfig"), and an executor's
// (driver's or handler's) inputs under their position ("input.0.files.0"). An executor's
// inputs are walked whether or not it has a configuration, those of a kind's spec too, so
// sensitive input data is never skipped.
#pragma once

#include "pkg/hub/conversion/types/hub/eaas/secrets.h"
#include "proto/types/hub/eaaspb/action.rec.h"
#include "proto/types/hub/eaaspb/driver.rec.h"
#include "proto/types/hub/eaaspb/driverconfig.rec.h"
#include "proto/types/hub/eaaspb/entityoverrides.rec.h"
#include "proto/types/hub/eaaspb/hook.rec.h"
#include "proto/types/hub/eaaspb/schedules.rec.h"
#include "proto/types/hub/eaaspb/workflow_handler.rec.h"

namespace tkctl::hub::eaas {

// The section `type` names, under "driverconfig." or "WorkflowHandlerconfig.": headers of
// "http", build secrets and registry password of "function", environment variables, files,
// registry password and kubeconfig of "container".
utils::Result<void> VisitSecretField(eaaspb::DriverConfig* config, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::WorkflowHandlerConfig* config, const VisitFn& visit);

// An executor's configuration, then each input's inline data behind "input.<index>".
utils::Result<void> VisitSecretField(eaaspb::Driver* driver, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::DriverInline* inline_driver, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::DriverCompoundRef* ref, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::WorkflowHandler* handler, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::WorkflowHandlerInline* inline_handler, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::WorkflowHandlerCompoundRef* ref, const VisitFn& visit);

// The member the hook's type names: "options.http.headers.<name>",
// "options.container.env_vars.<name>", or the inline handler of "driver" / "workflowHandler"
// under its own paths.
utils::Result<void> VisitSecretField(eaaspb::Hook* hook, const VisitFn& visit);
// Each hook of a list behind "<segment>.<hook name>" (two hooks of one name share the prefix).
utils::Result<void> WalkHooks(std::vector<eaaspb::Hook>& hooks, const char* segment, const VisitFn& visit);
// Each task behind "task.<hook name>".
utils::Result<void> VisitSecretField(eaaspb::CustomProviderOptions* workflow, const VisitFn& visit);
// Hooks before and after a stage, behind "before.<hook name>" and "after.<hook name>".
utils::Result<void> VisitSecretField(eaaspb::LifecycleEventHooks* hooks, const VisitFn& visit);

// The workflows behind "workflows", then the context's inline variables ("variables.<i>."),
// environment variables ("env_vars.<i>.") and sensitive files with data ("files.<i>").
utils::Result<void> VisitSecretField(eaaspb::Action* action, const VisitFn& visit);

// The inline context behind "context", the workflows behind "workflows", and the opt-out
// approval's tasks behind "optOutOptions.approval" (they carry hooks like any workflow).
utils::Result<void> VisitSecretField(eaaspb::Schedules* job, const VisitFn& visit);

// Variables ("variables.<i>."), environment variables ("env_vars.<i>.") and files with data
// ("files.<i>"); an item whose options are required and sensitive ends with its mask cleared.
// A list walks each entry under the same paths.
utils::Result<void> VisitSecretField(eaaspb::EntityOverrides* overrides, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::EntityOverridesList* list, const VisitFn& visit);

}  // namespace tkctl::hub::eaas
