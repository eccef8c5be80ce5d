// The kind's virtual table, emitted once here rather than in every user of credentials.h.
#include "pkg/hub/conversion/types/hub/infra/credentials.h"

namespace tkctl::hub::infra {

Credentials::~Credentials() = default;

}  // namespace tkctl::hub::infra
