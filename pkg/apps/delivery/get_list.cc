#include "pkg/apps/delivery/get_list.h"

#include "pkg/hub/client/road/rows.h"
#include "pkg/hub/client/typed/infra.h"
#include "proto/types/hub/appspb/apps.clients.h"
#include "proto/types/hub/integrationspb/integrations.clients.h"
#include "pkg/apps/delivery/tables.h"
#include "pkg/hub/conversion/types/hub/integrations/integrations.h"

namespace tkctl::delivery {
namespace {

using hub::client::road::KindRoad;
using Reads = KindRoad::Reads;
namespace typed = hub::client::typed;

// The three override kinds, in the order a get tries them.
constexpr const typed::KindFacts* kOverrides[] = {&typed::OverrideFacts, &typed::AddonOverrideFacts,
                                                  &typed::ClusterQuotaOverrideFacts};

// A quota override that fails to apply is told on the apply's output as well.
void SayQuotaFailure(std::ostream& out, const hub::Hub& object, const utils::Error& error) {
  if (object.GetKind() == "ClusterQuotaOverride") hub::client::road::Say(out, error.Text());
}

}  // namespace

const KindRoad kAddonRoad{.facts = &typed::AddonFacts,
                          .reads = Reads::kByName,
                          .decode = {"addon", {typed::AddonFacts.kind}, true},
                          .print = PrintV3Addons};
const KindRoad kBlueprintRoad{.facts = &typed::BlueprintFacts,
                              .reads = Reads::kByName,
                              .decode = {"blueprint", {typed::BlueprintFacts.kind}, false},
                              .print = PrintV3Blueprints,
                              .get_error = "failed to get blueprint: %s",
                              .list_error = "failed to get blueprint list for project: %s"};
const KindRoad kNamespaceRoad{.facts = &typed::NamespaceFacts,
                              .reads = Reads::kStatus,
                              .decode = {"namespace", {typed::NamespaceFacts.kind}, true},
                              .print = PrintNamespaceV3,
                              .get_error = "failed to get namespace: %s",
                              .list_error = "failed to get namespace list for project: %s",
                              .need_project = true};
const KindRoad kWorkloadRoad{.facts = &typed::WorkloadFacts,
                             .reads = Reads::kStatus,
                             .decode = {"workload", {typed::WorkloadFacts.kind}, true},
                             .print = PrintV3Workloads};
const KindRoad kWorkloadTemplateRoad{.facts = &typed::WorkloadTemplateFacts,
                                     .reads = Reads::kByName,
                                     .decode = {"workloadtemplate", {typed::WorkloadTemplateFacts.kind}, true},
                                     .print = PrintV3Workloadtemplates,
                                     .get_error = "failed to get workload template: %s",
                                     .list_error = "failed to get workload template list for project: %s"};
const KindRoad kCatalogRoad{.facts = &typed::CatalogFacts,
                            .reads = Reads::kStatus,
                            .decode = {"catalog", {typed::CatalogFacts.kind}, false},
                            .print = PrintV3Catalogs,
                            .list_output = false,
                            .plain_printer = true};
// A repository's CA certificate and secret may be named as local files.
const KindRoad kRepositoryRoad{.facts = &typed::RepositoryFacts,
                               .reads = Reads::kByName,
                               .decode = {"repository", {typed::RepositoryFacts.kind}, true},
                               .print = PrintV3Repositories,
                               .list_output = false,
                               .masked = true};
const KindRoad kContainerRegistryRoad{.facts = &typed::ContainerRegistryFacts,
                                      .reads = Reads::kByName,
                                      .decode = {"containerregistry", {typed::ContainerRegistryFacts.kind}, false},
                                      .print = PrintV3ContainerRegistry,
                                      .list_output = false,
                                      .plain_printer = true,
                                      .masked = true};

const KindRoad kClusterOverrideRoad{
    .reads = Reads::kByName,
    .decode = {"clusterOverride",
               {typed::AddonOverrideFacts.kind, typed::OverrideFacts.kind, typed::ClusterQuotaOverrideFacts.kind},
               true},
    .first_of = kOverrides,
    .print = PrintV3ClusterOverrides,
    .unmasked = true,
    .plain_context = true,
    .apply_failed = SayQuotaFailure};

namespace {

namespace road = hub::client::road;
const road::RowRegistration kDeliveryRows{&kAddonRoad,           &kBlueprintRoad,        &kNamespaceRoad,
                                  &kWorkloadRoad,        &kWorkloadTemplateRoad, &kCatalogRoad,
                                  &kRepositoryRoad,      &kContainerRegistryRoad, &kClusterOverrideRoad};

}  // namespace

}  // namespace tkctl::delivery
