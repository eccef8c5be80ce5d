// The get command of container registries: registries exist only in their current form, so
// it always takes the typed road; one name gets that registry, none lists them all.
#include "pkg/apps/delivery/get_list.h"
#include "pkg/commands/get_one_or_all.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::delivery {
namespace {

using GetContainerRegistryOptions = GetOneOrAllOptions<::tkctl::delivery::kContainerRegistryRoad>;

}  // namespace

TKCTL_REGISTER_OPTIONS(GetContainerRegistryOptions);

}  // namespace tkctl::commands::delivery
