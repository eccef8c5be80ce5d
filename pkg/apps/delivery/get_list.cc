#include "pkg/apps/delivery/get_list.h"

#include "pkg/apps/delivery/kinds.h"
#include "pkg/apps/delivery/tables.h"
#include "pkg/hub/conversion/types/hub/integrations/integrations.h"

namespace tkctl::delivery {
namespace {

using namespace kinds;  // NOLINT: the kind pickers

using hub::client::road::DeleteWith;
using hub::client::road::GetFirstWith;
using hub::client::road::GetWith;
using hub::client::road::KindRoad;
using hub::client::road::ListWith;
using hub::client::road::MaskSecrets;

// The three override kinds, in the order a get tries them.
constexpr auto kWorkloadOverrides = [](const typed::Client& c) { return c.AppsV3().Override(); };
constexpr auto kAddonOverrides = [](const typed::Client& c) { return c.InfraV3().AddonOverride(); };
constexpr auto kQuotaOverrides = [](const typed::Client& c) { return c.InfraV3().ClusterQuotaOverride(); };

// A quota override that fails to apply is told on standard output as well.
void SayQuotaFailure(const hub::client::factory::Connection& conn, const hub::Hub& object, const utils::Error& error) {
  if (object.GetKind() == "ClusterQuotaOverride") hub::client::road::Say(conn, error.Text());
}

}  // namespace

const KindRoad kAddonRoad{.decode = {"addon", {"Addon"}, true},
                          .get = GetWith<decltype(Addons), false>, .list = ListWith<decltype(Addons)>,
                          .print = PrintV3Addons};
const KindRoad kBlueprintRoad{.decode = {"blueprint", {"Blueprint"}, false},
                              .get = GetWith<decltype(Blueprints), false>,
                              .list = ListWith<decltype(Blueprints)>,
                              .print = PrintV3Blueprints,
                              .del = DeleteWith<decltype(Blueprints)>,
                              .get_error = "failed to get blueprint: %s",
                              .list_error = "failed to get blueprint list for project: %s"};
const KindRoad kNamespaceRoad{.decode = {"namespace", {"Namespace"}, true},
                              .get = GetWith<decltype(Namespaces), true>,
                              .list = ListWith<decltype(Namespaces)>,
                              .print = PrintNamespaceV3,
                              .get_error = "failed to get namespace: %s",
                              .list_error = "failed to get namespace list for project: %s",
                              .need_project = true};
const KindRoad kWorkloadRoad{.decode = {"workload", {"Workload"}, true},
                             .get = GetWith<decltype(Workloads), true>, .list = ListWith<decltype(Workloads)>,
                             .print = PrintV3Workloads,
                             .del = DeleteWith<decltype(Workloads)>};
const KindRoad kWorkloadTemplateRoad{.decode = {"workloadtemplate", {"WorkloadTemplate"}, true},
                                     .get = GetWith<decltype(Templates), false>,
                                     .list = ListWith<decltype(Templates)>,
                                     .print = PrintV3Workloadtemplates,
                                     .del = DeleteWith<decltype(Templates)>,
                                     .get_error = "failed to get workload template: %s",
                                     .list_error = "failed to get workload template list for project: %s"};
const KindRoad kCatalogRoad{.decode = {"catalog", {"Catalog"}, false},
                            .get = GetWith<decltype(Catalogs), true>,
                            .list = ListWith<decltype(Catalogs)>,
                            .print = PrintV3Catalogs,
                            .del = DeleteWith<decltype(Catalogs)>,
                            .list_output = false,
                            .plain_printer = true};
// A repository's CA certificate and secret may be named as local files.
const KindRoad kRepositoryRoad{.decode = {"repository", {"Repository"}, true},
                               .get = GetWith<decltype(Repositories), false>,
                               .list = ListWith<decltype(Repositories)>,
                               .print = PrintV3Repositories,
                               .del = DeleteWith<decltype(Repositories)>,
                               .list_output = false,
                               .mask = MaskSecrets<hub::integrations::Repository>};
const KindRoad kContainerRegistryRoad{.decode = {"containerregistry", {"ContainerRegistry"}, false},
                                      .get = GetWith<decltype(Registries), false>,
                                      .list = ListWith<decltype(Registries)>,
                                      .print = PrintV3ContainerRegistry,
                                      .del = DeleteWith<decltype(Registries)>,
                                      .list_output = false,
                                      .plain_printer = true,
                                      .mask = MaskSecrets<hub::integrations::ContainerRegistry>};

const KindRoad kClusterOverrideRoad{
    .decode = {"clusterOverride", {"AddonOverride", "Override", "ClusterQuotaOverride"}, true},
    .get = GetFirstWith<decltype(kWorkloadOverrides), decltype(kAddonOverrides), decltype(kQuotaOverrides)>,
    .print = PrintV3ClusterOverrides,
    .unmasked = true,
    .plain_context = true,
    .apply_failed = SayQuotaFailure};

}  // namespace tkctl::delivery
