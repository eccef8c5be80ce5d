// The status operations defined beside the kinds' classes: the collaborator's over its record's
// shared status, the warm pool's over its whole status.
#include "proto/types/hub/paaspb/paas.kinds.h"

namespace tkctl::hub::paas {

void WorkspaceCollaboratorMixin::SetStatus(const commonpb::Status& status) {
  static_cast<WorkspaceCollaborator*>(this)->Rec().status = status;
}

void WarmpoolMixin::ResetStatus() { static_cast<Warmpool*>(this)->Rec().status.reset(); }

}  // namespace tkctl::hub::paas
