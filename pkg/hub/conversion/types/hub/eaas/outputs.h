// The secret walk of an environment's resources: the sensitive output variables of each
// resource's output ("<name>.output" for its own, "<dependency>.<name>.output" for those of its
// dependencies) go to the visit function as text, and the output is rebuilt in its storage form
// with exactly the keys "variables", "dependency" and "tasks" (null when missing); each output
// variable is written as {"Type", "Value", "Sensitive"}. Visiting a rebuilt output again gives
// the same output.
#pragma once

#include "pkg/hub/conversion/types/hub/eaas/secrets.h"
#include "proto/types/hub/eaaspb/environmentresources.rec.h"

namespace tkctl::hub::eaas {

// Resources without output are skipped. An output whose parts do not have the storage form's
// shape fails with the decoding error and stays as it was; a visit function's error ends the
// walk with the resource at hand unchanged and those after it unvisited.
utils::Result<void> VisitSecretField(eaaspb::EnvironmentResources* resources, const VisitFn& visit);

}  // namespace tkctl::hub::eaas
