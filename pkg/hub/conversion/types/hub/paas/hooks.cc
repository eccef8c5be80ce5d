// The collaborator's status operation, over its record's shared status.
#include "proto/types/hub/paaspb/paas.kinds.h"

namespace tkctl::hub::paas {

void WorkspaceCollaboratorMixin::SetStatus(const commonpb::Status& status) {
  static_cast<WorkspaceCollaborator*>(this)->Rec().status = status;
}

}  // namespace tkctl::hub::paas
