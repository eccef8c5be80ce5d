// The convertor classes of the environment-manager storage package, one per kind; each is
// defined in the kind's own file.
#pragma once

#include "pkg/hub/conversion/types/storage/eaas/eaas.h"
#include "pkg/hub/conversion/types/storage/eaas/util.h"
#include "proto/types/hub/eaaspb/configcontext.rec.h"
#include "proto/types/hub/eaaspb/driver.rec.h"
#include "proto/types/hub/eaaspb/environment.rec.h"
#include "proto/types/hub/eaaspb/environment_template.rec.h"
#include "proto/types/hub/eaaspb/resource.rec.h"
#include "proto/types/hub/eaaspb/resource_template.rec.h"
#include "proto/types/hub/eaaspb/workflow_handler.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

// The hub kind of the convertor that converts nothing, defined by the group's kind rows.
namespace tkctl::hub::eaas {
class EnvironmentUtility;
}  // namespace tkctl::hub::eaas

namespace tkctl::hub::storage::eaas {

class driverConvertor final : public StorageConvertor<StorageDriver, eaaspb::Driver> {
 protected:
  bool SpecRequired() const override { return false; }  // an absent spec converts as an empty one
  Result<void> To(eaaspb::Driver& hub, StorageDriver& stored) override;
  Result<void> From(const eaaspb::Driver& hub, StorageDriver& stored) override;
};

class workflowHandlerConvertor final : public StorageConvertor<StorageWorkflowHandler, eaaspb::WorkflowHandler> {
 protected:
  bool SpecRequired() const override { return false; }  // an absent spec converts as an empty one
  Result<void> To(eaaspb::WorkflowHandler& hub, StorageWorkflowHandler& stored) override;
  Result<void> From(const eaaspb::WorkflowHandler& hub, StorageWorkflowHandler& stored) override;
};

TK_STORAGE_CONVERTOR(configContextConvertor, StorageConfigContext, eaaspb::ConfigContext);

class resourceConvertor final : public StorageConvertor<StorageResource, eaaspb::Resource> {
 public:
  // The bound record's spec as a new hub spec (the environment template conversion calls it
  // for the resource specs its references embed).
  Result<eaaspb::ResourceSpec> toHubSpec() const;

 protected:
  Result<void> To(eaaspb::Resource& hub, StorageResource& stored) override;
  Result<void> From(const eaaspb::Resource& hub, StorageResource& stored) override;
};

class resourceTemplateConvertor final : public StorageConvertor<StorageResourceTemplate, eaaspb::ResourceTemplate> {
 public:
  // A stored spec as a new hub spec (absent gives absent; never fails). It reads nothing of the
  // bound record: the environment template conversion binds one that holds only the spec.
  Result<record::Ptr<eaaspb::ResourceTemplateSpec>> toHubSpec(const record::Ptr<ev1::ResourceTemplateSpec>& in) const;

 protected:
  bool SpecRequired() const override { return false; }  // absent converts as absent
  Result<void> To(eaaspb::ResourceTemplate& hub, StorageResourceTemplate& stored) override;
  Result<void> From(const eaaspb::ResourceTemplate& hub, StorageResourceTemplate& stored) override;
};

class environmentTemplateConvertor final
    : public StorageConvertor<StorageEnvironmentTemplate, eaaspb::EnvironmentTemplate> {
 public:
  // A stored spec as a new hub spec (absent gives absent). Fails only through an embedded
  // resource template or resource spec: the error of binding or converting it, as it came.
  Result<record::Ptr<eaaspb::EnvironmentTemplateSpec>> toHubSpec(const record::Ptr<ev1::EnvironmentTemplateSpec>& in) const;

 protected:
  bool SpecRequired() const override { return false; }  // absent converts as absent
  Result<void> To(eaaspb::EnvironmentTemplate& hub, StorageEnvironmentTemplate& stored) override;
  Result<void> From(const eaaspb::EnvironmentTemplate& hub, StorageEnvironmentTemplate& stored) override;
};

TK_STORAGE_CONVERTOR(environmentConvertor, StorageEnvironment, eaaspb::Environment);

// The utility kind has no stored form: Init, ConvertTo and ConvertFrom accept anything and
// change nothing.
using environmentUtilityConvertor = NoopConvertor<StorageEnvironmentUtility, ::tkctl::hub::eaas::EnvironmentUtility>;


// Entry lists the declared lists below share.
// A handler's configuration, which the handler conversion writes itself.
#define TK_EAAS_HANDLER_CONFIG_NAMES                                                          \
  "spec.config.container", "spec.config.function", "spec.config.http", "spec.config.maxRetryCount", \
      "spec.config.max_retry_count", "spec.config.pollingConfig", "spec.config.polling_config",     \
      "spec.config.successCondition", "spec.config.success_condition", "spec.config.timeoutSeconds", \
      "spec.config.timeout_seconds", "spec.config.type"
// The files of the list at `at`: content and data, path and mount path trade names.
#define TK_EAAS_FILE_NAMES(at) at ".content", at ".data", at ".mountPath", at ".path"
// The hooks of a template: their type and failure rule, which the hook conversion writes.
#define TK_EAAS_HOOK_NAMES                                                                   \
  "spec.hooks.onCompletion.onFailure", "spec.hooks.onCompletion.type", "spec.hooks.onFailure.onFailure", \
      "spec.hooks.onFailure.type", "spec.hooks.onInit.onFailure", "spec.hooks.onInit.type",             \
      "spec.hooks.onSuccess.onFailure", "spec.hooks.onSuccess.type"

// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(driverConvertor,
               TK_STORED_META_NAMES,
               TK_EAAS_HANDLER_CONFIG_NAMES,
               "status");
TK_NOT_CARRIED(workflowHandlerConvertor,
               TK_STORED_META_NAMES,
               TK_EAAS_HANDLER_CONFIG_NAMES,
               "status");
TK_NOT_CARRIED(configContextConvertor,
               TK_STORED_META_NAMES,
               TK_EAAS_FILE_NAMES("spec.files"),
               "spec.variables.valueType",
               "status.conditionStatus",
               TK_EAAS_FILE_NAMES("status.extra.files"));
TK_NOT_CARRIED(resourceConvertor,
               TK_STORED_META_NAMES,
               "spec.variables.valueType",
               "status.conditionStatus",
               TK_EAAS_FILE_NAMES("status.extra.files"));
TK_NOT_CARRIED(resourceTemplateConvertor,
               TK_STORED_META_NAMES,
               "spec.actions.type",
               "spec.artifactDriver",
               "spec.artifactWorkflowHandler",
               TK_EAAS_HOOK_NAMES,
               "spec.provider",
               "spec.providerOptions.custom",
               "spec.providerOptions.driver",
               "spec.providerOptions.hcpTerraform",
               "spec.providerOptions.openTofu",
               "spec.providerOptions.pulumi",
               "spec.providerOptions.system",
               "spec.providerOptions.terraform",
               "spec.providerOptions.terragrunt",
               "spec.providerOptions.workflowHandler",
               "spec.variables.valueType",
               "spec.versionState",
               "status.commonStatus.conditionStatus",
               "status.versions.items.created_at");
TK_NOT_CARRIED(environmentTemplateConvertor,
               TK_STORED_META_NAMES,
               "spec.actions.type",
               "spec.agentOverride.type",
               "spec.agentPoolOverride.type",
               TK_EAAS_HOOK_NAMES,
               "spec.resources.environmentResources",
               "spec.resources.overrides",
               "spec.resources.resourceSpec",
               "spec.resources.templateSpec",
               "spec.resources.type",
               "spec.schedules.optOutOptions.allowOptOut",
               "spec.schedules.type",
               "spec.variables.valueType",
               "spec.versionState",
               "status.commonStatus.conditionStatus",
               "status.entityOverrides",
               "status.versions.items.created_at");
TK_NOT_CARRIED(environmentConvertor,
               TK_STORED_META_NAMES,
               "spec.envVars",
               "spec.env_vars",
               TK_EAAS_FILE_NAMES("spec.files"),
               "spec.template.spec",
               "spec.template.versionState",
               "spec.variables.valueType",
               "status");
TK_NOT_CARRIED(environmentUtilityConvertor);

// The registered convertors, in registration order.
using Registered = SpokeRows<driverConvertor,
                              workflowHandlerConvertor,
                              configContextConvertor,
                              resourceConvertor,
                              resourceTemplateConvertor,
                              environmentTemplateConvertor,
                              environmentConvertor,
                              environmentUtilityConvertor>;

}  // namespace tkctl::hub::storage::eaas
