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

}  // namespace tkctl::hub::storage::eaas
