// The status operations of the kinds that hold them: the environment's over its record's digested
// status, the driver's and the workflow handler's over their whole status.
#include "proto/types/hub/eaaspb/eaas.kinds.h"

namespace tkctl::hub::eaas {

const commonpb::Status* EnvironmentMixin::DigestedStatus() const {
  const auto& status = static_cast<const Environment*>(this)->Rec().status;
  return status ? status->digestedStatus.get() : nullptr;
}

void EnvironmentMixin::ResetStatus() { static_cast<Environment*>(this)->Rec().status.reset(); }

void DriverMixin::ResetStatus() { static_cast<Driver*>(this)->Rec().status.reset(); }

void WorkflowHandlerMixin::ResetStatus() { static_cast<WorkflowHandler*>(this)->Rec().status.reset(); }

void EnvironmentMixin::SetStatus(const commonpb::Status& s) {
  auto& status = static_cast<Environment*>(this)->Rec().status;
  if (status) status.get()->digestedStatus = s;
}

}  // namespace tkctl::hub::eaas
