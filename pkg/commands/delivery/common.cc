/*
 * Makes sure a failed operation leaves an exit record, building one with code 1 if needed.
 */
#include "pkg/commands/delivery/common.h"

#include "pkg/commands/factory.h"
#include "pkg/runtime/exit/exit.h"

namespace tkctl::commands::delivery {

void EnsureExitRecord(Factory& factory, const utils::Error& err) {
  factory.RecordExit(exit::ExitOf(err) != nullptr ? err : exit::WithExit(err, 1, err.Text()));
}

}  // namespace tkctl::commands::delivery
