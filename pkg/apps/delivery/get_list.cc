#include "pkg/apps/delivery/get_list.h"

#include "pkg/hub/client/road/rows.h"
#include "pkg/hub/client/typed/facts.h"
#include "pkg/apps/delivery/tables.h"
#include "pkg/hub/conversion/types/hub/integrations/integrations.h"

// Declared, not read from the groups' client headers: those parse every record and kind class
// of their groups (seconds of this unit's compile) for the address of a constant.
namespace tkctl::hub::client::typed {
extern const KindFacts AddonFacts;
extern const KindFacts AddonOverrideFacts;
extern const KindFacts BlueprintFacts;
extern const KindFacts CatalogFacts;
extern const KindFacts ClusterQuotaOverrideFacts;
extern const KindFacts ContainerRegistryFacts;
extern const KindFacts NamespaceFacts;
extern const KindFacts OverrideFacts;
extern const KindFacts RepositoryFacts;
extern const KindFacts WorkloadFacts;
extern const KindFacts WorkloadTemplateFacts;
}  // namespace tkctl::hub::client::typed

namespace tkctl::delivery {
namespace {

using hub::client::road::KindRoad;
using Reads = KindRoad::Reads;
namespace road = hub::client::road;
namespace typed = hub::client::typed;

// The three override kinds, in the order a get tries them.
constexpr const typed::KindFacts* kOverrides[] = {&typed::OverrideFacts, &typed::AddonOverrideFacts,
                                                  &typed::ClusterQuotaOverrideFacts};

// A quota override that fails to apply is told on the apply's output as well.
void SayQuotaFailure(std::ostream& out, const hub::Hub& object, const utils::Error& error) {
  if (object.GetKind() == "ClusterQuotaOverride") hub::client::road::Say(out, error.Text());
}

// Catalogs and registries list their table only and print a record whole with the plain
// writer.
constexpr road::PrintOptions PlainTableList(void (*table)(const road::Objects&, std::ostream&)) {
  road::PrintOptions print = road::TableList(table);
  print.plain_printer = true;
  return print;
}

}  // namespace

const KindRoad kAddonRoad{.facts = &typed::AddonFacts,
                          .reads = Reads::kByName,
                          .decode = {"addon", true},
                          .print = {.table = PrintV3Addons}};
const KindRoad kBlueprintRoad{.facts = &typed::BlueprintFacts,
                              .reads = Reads::kByName,
                              .decode = {"blueprint"},
                              .texts = {.get_error = "failed to get blueprint: %s",
                                        .list_error = "failed to get blueprint list for project: %s"},
                              .print = {.table = PrintV3Blueprints}};
const KindRoad kNamespaceRoad{.facts = &typed::NamespaceFacts,
                              .reads = Reads::kStatus,
                              .decode = {"namespace", true},
                              .texts = {.get_error = "failed to get namespace: %s",
                                        .list_error = "failed to get namespace list for project: %s"},
                              .print = {.table = PrintNamespaceV3},
                              .project = road::kListNeedsProject};
const KindRoad kWorkloadRoad{.facts = &typed::WorkloadFacts,
                             .reads = Reads::kStatus,
                             .decode = {"workload", true},
                             .print = {.table = PrintV3Workloads}};
const KindRoad kWorkloadTemplateRoad{.facts = &typed::WorkloadTemplateFacts,
                                     .reads = Reads::kByName,
                                     .decode = {"workloadtemplate", true},
                                     .texts = {.get_error = "failed to get workload template: %s",
                                               .list_error = "failed to get workload template list for project: %s"},
                                     .print = {.table = PrintV3Workloadtemplates}};
const KindRoad kCatalogRoad{.facts = &typed::CatalogFacts,
                            .reads = Reads::kStatus,
                            .decode = {"catalog"},
                            .print = PlainTableList(PrintV3Catalogs)};
// A repository's CA certificate and secret may be named as local files.
const KindRoad kRepositoryRoad{.facts = &typed::RepositoryFacts,
                               .reads = Reads::kByName,
                               .decode = {"repository", true},
                               .print = road::TableList(PrintV3Repositories),
                               .masks = road::kMasked};
const KindRoad kContainerRegistryRoad{.facts = &typed::ContainerRegistryFacts,
                                      .reads = Reads::kByName,
                                      .decode = {"containerregistry"},
                                      .print = PlainTableList(PrintV3ContainerRegistry),
                                      .masks = road::kMasked};

const KindRoad kClusterOverrideRoad{.reads = Reads::kByName,
                                    .decode = {"clusterOverride", true},
                                    .first_of = kOverrides,
                                    .print = {.table = PrintV3ClusterOverrides},
                                    .masks = road::kUnmasked,
                                    .apply = {.failed = SayQuotaFailure},
                                    .plain_context = true};

// The add-on, namespace and workload rows are registered by their families, which give them
// their deletes (DeletingOlder).
const road::RowRegistration kDeliveryRows{&kBlueprintRoad,  &kWorkloadTemplateRoad,  &kCatalogRoad,
                                          &kRepositoryRoad, &kContainerRegistryRoad, &kClusterOverrideRoad};

}  // namespace tkctl::delivery
