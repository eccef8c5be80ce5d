// Entry lists of TK_NOT_CARRIED (rows.h) that the PaaS kinds share, and the paas inventory of the
// system group with them: what the stored PaaS metadata and the value lists of a spec do not carry
// by name.
#pragma once

// The stored object's type header and the PaaS metadata's own rules: the users and the workspace
// are written only by the kinds that ask for them, and the project goes by its id.
#define TK_PAAS_META_NAMES                                                                  \
  "apiVersion", "kind", "metadata.createdBy", "metadata.modifiedBy", "metadata.project",    \
      "metadata.projectID", "metadata.projectId", "metadata.workspace"

// The creation time at whole parts, normalised on the way to the hub.
#define TK_PAAS_CREATED_AT_NAMES "metadata.createdAt.nanos", "metadata.createdAt.seconds"

// The variables, environment variables and files of a spec: the mask is not carried, the value
// type goes by name and a file's place is split into path and name.
#define TK_PAAS_SPEC_VALUE_NAMES                                                           \
  "spec.envVars.options.mask", "spec.files.mountPath", "spec.files.options.mask",         \
      "spec.files.path", "spec.variables.options.mask", "spec.variables.valueType"

// A profile's status: the condition status by number, no extra, overrides or global settings.
#define TK_PAAS_PROFILE_STATUS_NAMES                                                       \
  "status.commonStatus.conditionStatus", "status.commonStatus.extra", "status.entityOverrides", \
      "status.globalSettings"
