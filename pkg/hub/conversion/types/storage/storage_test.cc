// The kit and the contract every registered storage convertor keeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/hub/billing/billing.h"
#include "pkg/hub/conversion/types/hub/cost/cost.h"
#include "pkg/hub/conversion/types/hub/dashboard/dashboard.h"
#include "pkg/hub/conversion/types/hub/eaas/eaas.h"
#include "pkg/hub/conversion/types/hub/fake/fake.h"
#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/hub/integrations/integrations.h"
#include "pkg/hub/conversion/types/hub/opa/opa.h"
#include "pkg/hub/conversion/types/hub/paas/paas.h"
#include "pkg/hub/conversion/types/hub/security/security.h"
#include "pkg/hub/conversion/types/hub/servicemesh/servicemesh.h"
#include "pkg/hub/conversion/types/hub/settings/settings.h"
#include "pkg/hub/conversion/types/hub/system/system.h"
#include "pkg/hub/conversion/types/hub/tags/tags.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/apps/apps.h"
#include "pkg/hub/conversion/types/storage/apps/workload.h"
#include "pkg/hub/conversion/types/storage/billing/billing.h"
#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/cost/cost.h"
#include "pkg/hub/conversion/types/storage/dashboard/dashboard.h"
#include "pkg/hub/conversion/types/storage/eaas/eaas.h"
#include "pkg/hub/conversion/types/storage/fake/fake.h"
#include "pkg/hub/conversion/types/storage/gitops/gitops.h"
#include "pkg/hub/conversion/types/storage/infra/cluster.h"
#include "pkg/hub/conversion/types/storage/infra/infra.h"
#include "pkg/hub/conversion/types/storage/integrations/integrations.h"
#include "pkg/hub/conversion/types/storage/opa/opa.h"
#include "pkg/hub/conversion/types/storage/paas/paas.h"
#include "pkg/hub/conversion/types/storage/security/security.h"
#include "pkg/hub/conversion/types/storage/servicemesh/servicemesh.h"
#include "pkg/hub/conversion/types/storage/settings/alert_config.h"
#include "pkg/hub/conversion/types/storage/settings/settings.h"
#include "pkg/hub/conversion/types/storage/system/organization_alert_config.h"
#include "pkg/hub/conversion/types/storage/system/paasinventory.h"
#include "pkg/hub/conversion/types/storage/system/system.h"
#include "pkg/hub/conversion/types/storage/tags/tags.h"
#include "proto/common/types/v1/common.rec.h"
#include "proto/common/types/v1/options.rec.h"
#include "proto/types/common/common.rec.h"
#include "proto/types/fleetplan/fleetplan.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/infra/v1/credentials.rec.h"
#include "proto/types/infra/v1/types.rec.h"
#include "proto/types/infra/v2/gateway.rec.h"

namespace tkctl::hub::storage {
namespace {

namespace config = ::tkctl::types::config;

// The logger of the convertors these tests register themselves (their lines are not looked at).
common::liblog::Logger& QuietStorageLog() {
  // Static, so the reference handed out stays valid until the program ends, whatever a registered
  // convertor does with it. The sink drops each line and the clock callback returns a default
  // Time, so nothing here depends on the real time.
  static common::liblog::Logger quiet{{}, [](std::string_view) {}, [] { return record::Time{}; }};
  return quiet;
}
namespace ostrel = ::tkctl::types::ostrel;

// How a convertor answers a hub object of another kind: "invalid Hub Type expected %T, got %T",
// "invalid Type: expected %T got %T", or not at all (it converts nothing).
enum class KindError { kHubType, kExpectedType, kNoop };
// The schemes a row is registered in (unless `only` names the one).
enum SchemeBits { kInAll = 1, kInProject = 2, kInSystem = 4, kInFake = 8 };

// One registered convertor: its wrapper type, a wrapper holding its records and one holding
// none, the hub display type, the Init text of an empty wrapper, for kinds the scheme knows by
// another type than the one Init takes, that type, and the scheme that registers it when that
// is neither the all-kinds nor the project one.
struct Row {
  // The type passed to Init along with the value. Lookups in a scheme go through Spoke(row)
  // instead, because the two differ for rows that set `spoke`.
  const TypeInfo* wrapper;
  // A factory and not a stored value: each call builds new records, so what one scheme's convertor
  // writes into them cannot leak into the check of the next scheme.
  std::function<std::shared_ptr<void>()> full;
  // May return a null pointer for kinds whose wrapper or record has no empty form to test. The
  // same Init text is expected then, since the null case and the case without records share
  // `nil_text`.
  std::function<std::shared_ptr<void>()> empty;
  std::string hub_display;
  // Held without the leading "invalid Type: ", which the contract test puts in front. Rows that
  // convert nothing leave it empty, as their Init is never expected to refuse.
  std::string nil_text;
  const TypeInfo* spoke = nullptr;
  // A mask of SchemeBits. A system row holds kInAll | kInSystem, which is 1 | 4 = 5, so the
  // project bit 2 gives 5 & 2 = 0 and the row counts as absent from the project scheme.
  int schemes = kInAll | kInProject;  // the schemes that register it
  KindError kind_error = KindError::kHubType;

  // Tells whether the row is expected in `s`, one of the four shared schemes. It is the expected
  // side of the registration checks and never asks the scheme itself.
  bool In(const Scheme& s) const {
    // Schemes are told apart by address, so this relies on each accessor returning the same object
    // on each call. A scheme built locally in a test matches none of them, gets bit 0 and is
    // reported as not holding the row.
    int bit = &s == &types::AllScheme()       ? kInAll
              : &s == &types::ProjectScheme() ? kInProject
              : &s == &types::SystemScheme()  ? kInSystem
              : &s == &types::FakeScheme()    ? kInFake
                                              : 0;
    return (schemes & bit) != 0;
  }
};

// The type the scheme knows the row's kind by.
const TypeInfo& Spoke(const Row& row) { return row.spoke ? *row.spoke : *row.wrapper; }

// A new value-initialised T held as a shared_ptr<void> whose deleter is a plain function: every
// type shares one control block type, where make_shared<T> compiles a control block per type
// (over a hundred here).
template <class T>
void DeleteAs(void* p) {
  // The cast back to T is needed for the destructor to run: deleting through a void pointer is
  // undefined. The T must be the one the object was created with, which NewHeld ensures by naming
  // both in one expression.
  delete static_cast<T*>(p);
}
// The parentheses in `new T()` matter. They value-initialise, so for a T without a constructor of
// its own plain pointer members start as null and not as leftover memory, and Empty depends on
// that.
template <class T>
std::shared_ptr<void> NewHeld() {
  return std::shared_ptr<void>(static_cast<void*>(new T()), &DeleteAs<T>);
}

// A wrapper whose record pointer was never set, as opposed to no wrapper at all (see Null). Init
// has to look inside the wrapper to refuse this one.
template <class W>
std::shared_ptr<void> Empty() {
  return NewHeld<W>();
}

// A row of a convertor with the expected-type kind error.
template <class W>
Row Typed(std::string hub_display, std::string nil_text, int schemes = kInAll | kInProject);
// A row of a convertor with the hub-type kind error, bound to a wrapper holding its record;
// `spoke` as in Row.
template <class W>
Row Wrapped(std::string hub_display, std::string nil_text, const TypeInfo* spoke = nullptr);
// A row of a convertor that converts nothing.
template <class W>
Row Noop(std::string hub_display, int schemes = kInAll | kInProject | kInSystem) {
  // The same factory serves as full and empty because Init of such a convertor is expected to
  // accept anything. The contract test sends these rows to CheckNoop before either factory or the
  // text would be used.
  return {&W::StaticType(), Empty<W>, Empty<W>, std::move(hub_display), "", nullptr, schemes, KindError::kNoop};
}

// Builds a wrapper bound to a default record of its own. W must have a raw pointer member named
// Object; wrappers that keep their record under another name need a factory written out in their
// row.
template <class W>
std::shared_ptr<void> Filled() {
  struct Holder {
    // Wrapper and record sit in one allocation, so a single owner frees both and the wrapper can't
    // outlive the record it points to.
    W w;
    std::remove_pointer_t<decltype(W::Object)> object;
  };
  // The Holder is put on the heap before the pointer is set. Setting it first and then moving the
  // Holder would leave Object pointing at the old place.
  std::shared_ptr<void> held = NewHeld<Holder>();
  auto* h = static_cast<Holder*>(held.get());
  h->w.Object = &h->object;
  // The aliasing constructor: the result points at the wrapper, which is what Init takes, but
  // shares ownership with `held`. The whole Holder, record included, lives as long as the returned
  // pointer or a copy of it.
  return std::shared_ptr<void>(held, &h->w);
}

// A spoke that Init refuses only as a null pointer.
std::shared_ptr<void> Null() { return nullptr; }

// Used in two roles: as the full value where the stored record is itself what Init takes (the
// partner, organization and project rows), and as the empty value where a wrapper exists but its
// record pointer is still null.
template <class R>
std::shared_ptr<void> Made() {
  return NewHeld<R>();
}
// A stored record bound as itself (a StoredRecord binding), and none.
template <class B>
std::shared_ptr<void> Record() {
  // Creates the record type B::Value, while the row's type information comes from B::StaticType().
  // The pointer given to Init is therefore the record's own address with no wrapper around it.
  return NewHeld<typename B::Value>();
}

// The default for `schemes` stands on the declaration above and can't be repeated here. That
// earlier declaration is also what lets callers leave the argument out.
template <class W>
Row Typed(std::string hub_display, std::string nil_text, int schemes) {
  // The values follow the field order of Row. A null `spoke` has to be written out so that
  // `schemes` and the error kind after it land in the right fields.
  return {&W::StaticType(), Filled<W>, Empty<W>, std::move(hub_display), std::move(nil_text),
          nullptr,          schemes,         KindError::kExpectedType};
}

// Leaves out the last two fields, so these rows take the defaults of Row: registered in the
// all-kinds and project schemes, with the hub-type wording for a wrong kind. A row needing other
// values is spelled out in the table.
template <class W>
Row Wrapped(std::string hub_display, std::string nil_text, const TypeInfo* spoke) {
  return {&W::StaticType(), Filled<W>, Empty<W>, std::move(hub_display), std::move(nil_text), spoke};
}

// The table the contract tests run over, built once on first use. A new convertor needs a row here
// and a higher count in the group table of EachPackageRegistersOnAFreshSchemeAfterItsHubKinds.
const std::vector<Row>& Rows() {
  // The first row is also taken by index. It has to stay one that the project scheme registers,
  // that the system and fake schemes do not, and whose `spoke` is unset, because those tests look
  // it up by its wrapper type.
  static const std::vector<Row> rows = {
      Wrapped<infra::StorageNamespace>("*infrapb.Namespace", "storage namespace object is nil"),
      Wrapped<infra::StorageAddonOverride>("*infrapb.AddonOverride", "storage object is nil"),
      Wrapped<infra::StorageClusterQuotaOverride>("*infrapb.ClusterQuotaOverride", "storage object is nil"),
      Wrapped<infra::StorageBlueprint>("*infrapb.Blueprint", "storage blueprint object is nil"),
      {&apps::WorkloadTemplateRecord::StaticType(), &Record<apps::WorkloadTemplateRecord>, &Null, "*appspb.WorkloadTemplate",
       "storage workload template is nil"},
      Wrapped<apps::StorageWorkload>("*appspb.Workload", "storage object is nil"),
      Wrapped<apps::StorageOverride>("*appspb.Override", "storage object is nil"),
      Wrapped<apps::StorageCatalog>("*appspb.Catalog", "storage object is nil"),
      {&fake::FakeSpoke::StaticType(), &NewHeld<fake::FakeSpoke>, &Null,
       "*fake.FakeHub", "storage fake spoke is nil", nullptr, kInFake},
      {&cost::StorageProfile::StaticType(), [] { return Filled<cost::StorageProfile>(); }, &Null, "*costpb.CostProfile",
       "storage cost profile is nil"},
      Wrapped<settings::StorageAlertConfig>("*settingspb.AlertConfiguration", "storage object is nil"),
      {&tags::TagGroupRecord::StaticType(), &Record<tags::TagGroupRecord>, &Null, "*tagspb.TagGroup",
       "storage tag group is nil"},
      {&tags::ProjectTagsAssociationRecord::StaticType(), &Record<tags::ProjectTagsAssociationRecord>, &Null,
       "*tagspb.ProjectTagsAssociation", "storage project tags association is nil"},
      Wrapped<security::StorageProfile>("*securitypb.NetworkPolicyProfile", "storage network policy profile is nil",
                                        &StoredType<config::NetworkPolicyProfile>()),
      Wrapped<security::StorageClusterPolicy>("*securitypb.ClusterNetworkPolicy", "storage network policy is nil",
                                              &StoredType<config::ClusterNetworkPolicy>()),
      Wrapped<security::StorageClusterNetworkRule>("*securitypb.ClusterNetworkPolicyRule",
                                                   "storage network policy is nil",
                                                   &StoredType<config::ClusterNetworkPolicyRule>()),
      Wrapped<security::StorageNamespacePolicy>("*securitypb.NamespaceNetworkPolicy", "storage network policy is nil",
                                                &StoredType<config::NamespaceNetworkPolicy>()),
      Wrapped<security::StorageNamespaceNetworkRule>("*securitypb.NamespaceNetworkPolicyRule",
                                                     "storage network policy is nil",
                                                     &StoredType<config::NamespaceNetworkPolicyRule>()),
      {&opa::ConstraintTemplateRecord::StaticType(), &Record<opa::ConstraintTemplateRecord>, &Null,
       "*opapb.OPAConstraintTemplate", "storage opa constraint template is nil"},
      Wrapped<opa::StorageConstraint>("*opapb.OPAConstraint", "storage opa constraint is nil",
                                      &StoredType<config::OPAConstraint>()),
      Wrapped<opa::StoragePolicy>("*opapb.OPAPolicy", "storage opa policy is nil", &StoredType<config::OPAPolicy>()),
      Wrapped<opa::StorageProfile>("*opapb.OPAProfile", "storage opa profile is nil",
                                   &StoredType<config::OPAProfile>()),
      // system.plexora/v3, in registration order.
      {&StoredType<ostrel::Partner>(), &Made<ostrel::Partner>, &Null, "*systempb.Partner",
       "expected *v2.Partner got <nil>", nullptr, kInAll | kInSystem},
      {&StoredType<ostrel::Organization>(), &Made<ostrel::Organization>, &Null, "*systempb.Organization",
       "expected *v2.Organization got <nil>", nullptr, kInAll | kInSystem},
      {&StoredType<ostrel::Project>(), &Made<ostrel::Project>, &Null, "*systempb.Project",
       "expected *v2.Project got <nil>", nullptr, kInAll | kInSystem},
      {&system::StorageRole::StaticType(),
       [] {
         // This wrapper is bound through a member named Role, so Filled, which sets Object, does
         // not fit. The pair plays the part of Filled's Holder: one allocation for both, returned
         // through an aliasing pointer to the wrapper.
         std::shared_ptr<void> held = NewHeld<std::pair<system::StorageRole, ostrel::ResourceRole>>();
         auto* h = static_cast<std::pair<system::StorageRole, ostrel::ResourceRole>*>(held.get());
         h->first.Role = &h->second;
         return std::shared_ptr<void>(held, &h->first);
       },
       &Made<system::StorageRole>, "*systempb.Role", "storage role resource role is nil", nullptr, kInAll | kInSystem},
      {&system::StorageChargebackGroup::StaticType(), &Filled<system::StorageChargebackGroup>, &Null,
       "*systempb.ChargebackGroup", "storage chargeback group is nil", &StoredType<config::ChargebackGroup>(),
       kInAll | kInSystem},
      {&system::StorageChargebackGroupReport::StaticType(), &Filled<system::StorageChargebackGroupReport>, &Null,
       "*systempb.ChargebackGroupReport", "storage chargeback group report is nil",
       &StoredType<config::ChargebackGroupReport>(), kInAll | kInSystem},
      {&system::StorageChargebackShare::StaticType(), &Filled<system::StorageChargebackShare>, &Null,
       "*systempb.ChargebackShare", "storage chargeback share is nil", &StoredType<config::ChargebackShare>(),
       kInAll | kInSystem},
      {&system::StorageCustomRole::StaticType(), &Filled<system::StorageCustomRole>,
       &Made<system::StorageCustomRole>, "*systempb.CustomRole", "storage object is nil", nullptr, kInAll | kInSystem},
      {&system::StorageChargebackCommonServicesPolicy::StaticType(), &Filled<system::StorageChargebackCommonServicesPolicy>,
       &Null, "*systempb.ChargebackCommonServicesPolicy", "storage chargeback common services policy is nil",
       &StoredType<config::ChargebackCommonServicesPolicy>(), kInAll | kInSystem},
      {&system::StorageOrganizationAlertConfig::StaticType(), &Filled<system::StorageOrganizationAlertConfig>,
       &Made<system::StorageOrganizationAlertConfig>, "*systempb.OrganizationAlertConfiguration", "storage object is nil",
       nullptr, kInAll | kInSystem},
      {&system::StorageHOVURule::StaticType(), &Filled<system::StorageHOVURule>, &Made<system::StorageHOVURule>,
       "*systempb.HOVURule", "storage object is nil", nullptr, kInAll | kInSystem},
      {&system::StorageHOVUPolicy::StaticType(), &Filled<system::StorageHOVUPolicy>, &Made<system::StorageHOVUPolicy>,
       "*systempb.HOVUPolicy", "storage object is nil", nullptr, kInAll | kInSystem},
      {&system::StorageConversation::StaticType(), &Filled<system::StorageConversation>,
       &Made<system::StorageConversation>, "*systempb.AIConversation",
       "storage conversation resource conversation is nil", nullptr, kInAll | kInSystem},
      {&system::StorageBreakGlassAccess::StaticType(), &Filled<system::StorageBreakGlassAccess>,
       &Made<system::StorageBreakGlassAccess>, "*systempb.BreakGlassAccess", "storage object is nil", nullptr,
       kInAll | kInSystem},
      {&system::StorageGlobalSettings::StaticType(), &Filled<system::StorageGlobalSettings>,
       &Made<system::StorageGlobalSettings>, "*systempb.GlobalSettings", "storage config context object is nil",
       nullptr, kInAll | kInSystem},
      // servicemesh.plexora/v3, in registration order.
      {&servicemesh::StorageProfile::StaticType(), &Filled<servicemesh::StorageProfile>, &Null, "*servicemeshpb.MeshProfile",
       "storage mesh profile is nil", &StoredType<config::MeshProfile>()},
      {&servicemesh::StorageClusterMeshRule::StaticType(), &Filled<servicemesh::StorageClusterMeshRule>, &Null,
       "*servicemeshpb.ClusterMeshRule", "storage mesh policy is nil", &StoredType<config::ClusterMeshRule>()},
      {&servicemesh::StorageClusterPolicy::StaticType(), &Filled<servicemesh::StorageClusterPolicy>, &Null,
       "*servicemeshpb.ClusterMeshPolicy", "storage mesh policy is nil", &StoredType<config::ClusterMeshPolicy>()},
      {&servicemesh::StorageNamespaceMeshRule::StaticType(), &Filled<servicemesh::StorageNamespaceMeshRule>, &Null,
       "*servicemeshpb.NamespaceMeshRule", "storage mesh policy is nil", &StoredType<config::NamespaceMeshRule>()},
      {&servicemesh::StorageNamespacePolicy::StaticType(), &Filled<servicemesh::StorageNamespacePolicy>, &Null,
       "*servicemeshpb.NamespaceMeshPolicy", "storage mesh policy is nil", &StoredType<config::NamespaceMeshPolicy>()},
      Wrapped<infra::StorageAddon>("*infrapb.Addon", "storage addon object and managed addon is nil"),
      Typed<paas::StorageWorkspace>("*paaspb.Workspace", "storage workspace object is nil"),
      Typed<paas::StorageWorkspaceComputeInstance>("*paaspb.WorkspaceComputeInstance",
                                                   "storage workspace compute instance object is nil"),
      Typed<paas::StorageComputeInstance>("*paaspb.ComputeInstance", "storage compute instance object is nil"),
      Typed<paas::StorageService>("*paaspb.Service", "storage service object is nil"),
      Typed<paas::StorageWorkspaceService>("*paaspb.WorkspaceService", "storage workspace service object is nil"),
      Typed<paas::StorageWarmpool>("*paaspb.Warmpool", "storage warm pool object is nil"),
      Typed<paas::StorageComputeProfile>("*paaspb.ComputeProfile", "storage compute profile object is nil"),
      Typed<paas::StorageServiceProfile>("*paaspb.ServiceProfile", "storage Service profile object is nil"),
      Typed<paas::StorageWorkspaceCollaborator>("*paaspb.WorkspaceCollaborator",
                                                "storage workspace collaborator object is nil"),
      Typed<paas::StorageWorkspaceAddCollaborators>("*paaspb.WorkspaceAddCollaborators",
                                                    "storage workspace add collaborators object is nil"),
      Typed<paas::StorageWorkspaceDeleteCollaborators>("*paaspb.WorkspaceDeleteCollaborators",
                                                       "storage workspace delete collaborators object is nil"),
      Noop<paas::StoragePaasUtility>("*paaspb.PaasUtility", kInAll | kInProject),
      Noop<dashboard::StorageStat>("*dashboardpb.Stat"),
      Noop<dashboard::StorageAggregate>("*dashboardpb.Aggregate"),
      Noop<dashboard::StorageEnvironmentSummary>("*dashboardpb.EnvironmentSummary"),
      Noop<dashboard::StorageEnvironmentResourceSummary>("*dashboardpb.EnvironmentResourceSummary"),
      Noop<dashboard::StorageSummary>("*dashboardpb.Summary"),
      Noop<dashboard::StorageActiveuserSummary>("*dashboardpb.ActiveuserSummary"),
      Noop<dashboard::StorageEnvTemplate>("*dashboardpb.EnvTemplate"),
      Noop<billing::StorageMetric>("*billingpb.Metric"),
      Typed<system::StoragePaasInventory>("*systempb.PaasInventory", "storage inventory object is nil",
                                          kInAll | kInSystem),
      Wrapped<integrations::StorageSecretSealer>("*integrationspb.SecretSealer", "storage object is nil"),
      Wrapped<integrations::StorageRepository>("*integrationspb.Repository", "storage object is nil"),
      Wrapped<integrations::StorageSecretStore>("*integrationspb.SecretStore", "storage object is nil"),
      Wrapped<integrations::StorageSecretProviderClass>("*integrationspb.SecretProviderClass", "storage object is nil"),
      Wrapped<integrations::StorageContainerRegistry>("*integrationspb.ContainerRegistry", "storage object is nil"),
      Wrapped<gitops::StoragePipeline>("*gitopspb.Pipeline", "storage pipeline is nil"),
      {&gitops::InfraProvisionerRecord::StaticType(), &Record<gitops::InfraProvisionerRecord>, &Null,
       "*gitopspb.InfraProvisioner", "storage infra provisioner is nil"},
      Wrapped<gitops::StorageAgent>("*gitopspb.Agent", "storage agent object is nil"),
      Wrapped<gitops::StorageAgentPool>("*gitopspb.AgentPool", "storage agent object is nil"),
      Wrapped<gitops::StorageSecretGroup>("*gitopspb.SecretGroup", "storage secret group object is nil"),
      Wrapped<eaas::StorageDriver>("*eaaspb.Driver", "storage driver object is nil"),
      Wrapped<eaas::StorageWorkflowHandler>("*eaaspb.WorkflowHandler", "storage workflowHandler object is nil"),
      Wrapped<eaas::StorageConfigContext>("*eaaspb.ConfigContext", "storage config context object is nil"),
      Wrapped<eaas::StorageResource>("*eaaspb.Resource", "storage resource object is nil"),
      Wrapped<eaas::StorageResourceTemplate>("*eaaspb.ResourceTemplate", "storage resource template object is nil"),
      Wrapped<eaas::StorageEnvironmentTemplate>("*eaaspb.EnvironmentTemplate",
                                                "storage environment template object is nil"),
      Wrapped<eaas::StorageEnvironment>("*eaaspb.Environment", "storage environment object is nil"),
      Wrapped<infra::StorageCluster>("*infrapb.Cluster", "storage cluster is nil"),
      Wrapped<infra::StorageCredentials>("*infrapb.Credentials", "storage Credentials object is nil"),
      Wrapped<infra::StorageFleetPlan>("*infrapb.FleetPlan", "storage fleet plan is nil"),
      Wrapped<infra::StorageGateway>("*infrapb.Gateway", "storage Gateway object is nil"),
      Wrapped<infra::StoragePodIdentity>("*infrapb.EKSPodIdentity", "storage Pod identity object is nil"),
  };
  return rows;
}

// A convertor that converts nothing accepts any value and leaves any hub object as it was.
void CheckNoop(Convertor& conv, Hub& hub) {
  // A type description made up on the spot and paired below with the address of an int. An Init
  // that read the value as any wrapper would go wrong, so success shows that neither the type nor
  // the value is looked at.
  static const TypeInfo kGateway{"StorageGateway", "infra", nullptr};
  EXPECT_TRUE(conv.Init(NilType(), nullptr));
  int other = 0;
  EXPECT_TRUE(conv.Init(kGateway, &other));
  // Puts something into the hub object that a conversion could clear. With a blank object an
  // accidental reset would leave the JSON unchanged and go unnoticed.
  hub.GetMetadata()->name = "kept";
  // The whole object is compared as text, so a change to any field that is written out shows up,
  // not just one to the name. The copy has to be taken after the name is set and before the first
  // conversion.
  const std::string before = *hub.WriteJson();
  EXPECT_TRUE(conv.ConvertTo(hub));
  EXPECT_TRUE(conv.ConvertFrom(hub));
  hub::infra::Gateway gateway;
  // A hub object of some other kind is accepted too, where the converting kinds answer with an
  // error naming both types.
  EXPECT_TRUE(conv.ConvertTo(gateway));
  EXPECT_EQ(*hub.WriteJson(), before);
}

// Takes a new convertor for each registered pair of scheme and row through its states in order:
// unbound, refused by Init in several ways, then bound and given the wrong hub kind. The unbound
// checks must come first, since a successful Init can't be undone here.
TEST(StorageContract, EveryRegisteredConvertorChecksItsTypes) {
  for (const Scheme* scheme : {&types::AllScheme(), &types::ProjectScheme(), &types::SystemScheme(), &types::FakeScheme()}) {
    for (const Row& row : Rows()) {
      // Each row on the schemes that register it, and those only.
      bool registers = row.In(*scheme);
      // Checked in both directions, so a kind that turns up in a scheme its row does not list
      // fails just like one that is lacking. EXPECT lets the loop go on to report other rows.
      EXPECT_EQ(scheme->IsSpokeRegistered(Spoke(row)), registers) << row.wrapper->DisplayName();
      if (!registers) continue;
      SCOPED_TRACE(row.wrapper->DisplayName());
      auto conv = scheme->NewConvertorForSpoke(Spoke(row));
      // ASSERT leaves the whole test and not just this row. It is used where the following lines
      // dereference the result and could not go on without it.
      ASSERT_TRUE(conv) << conv.error().Text();
      auto hub = scheme->NewForSpoke(Spoke(row));
      ASSERT_TRUE(hub);
      EXPECT_EQ((*hub)->Type().DisplayName(), row.hub_display);
      // Has to hold before the branch below, because CheckNoop writes to the metadata through this
      // pointer without testing it.
      ASSERT_NE((*hub)->GetMetadata(), nullptr);
      // These convertors have no refusal to check: the steps below all expect Init or a conversion
      // to fail, which would be wrong for them.
      if (row.kind_error == KindError::kNoop) {
        CheckNoop(**conv, **hub);
        continue;
      }

      // Unbound: an error, not a crash (the partner convertor's ConvertFrom binds a record of its
      // own instead).
      EXPECT_FALSE((*conv)->ConvertTo(**hub));
      if (row.hub_display != "*systempb.Partner") {
        EXPECT_FALSE((*conv)->ConvertFrom(**hub));
      }

      // No value at all, and a wrapper of another type.
      auto r = (*conv)->Init(NilType(), nullptr);
      // Needed before error() is read below: a successful result would have no error to show.
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), "invalid Type: expected " + row.wrapper->DisplayName() + " got <nil>");
      // The text serves people and the Is test serves callers that branch on the error, so both
      // are part of the contract.
      EXPECT_TRUE(r.error().Is(ErrInvalidType()));
      // (The gateway's own row is given the namespace wrapper.)
      const bool gateway_row = row.wrapper == &infra::StorageGateway::StaticType();
      // The foreign type must differ from the row's own or Init would rightly accept it. The
      // gateway wrapper serves for all rows but its own.
      const TypeInfo& another = gateway_row ? infra::StorageNamespace::StaticType() : infra::StorageGateway::StaticType();
      // The value is a filled one of the row's own kind, so the declared type is the sole reason
      // to refuse. The temporary from full() lives until the end of this statement, long enough
      // for the call, and a refused Init has no cause to keep the pointer.
      r = (*conv)->Init(another, row.full().get());
      ASSERT_FALSE(r);
      // Type names appear in pointer form with their package. For the namespace row the full text
      // is "invalid Type: expected *infra.StorageNamespace got *infra.StorageGateway".
      EXPECT_EQ(r.error().Text(), "invalid Type: expected " + row.wrapper->DisplayName() + " got " +
                                      (gateway_row ? "*infra.StorageNamespace" : "*infra.StorageGateway"));
      EXPECT_TRUE(r.error().Is(ErrInvalidType()));

      // The right type without its records, or as a null pointer.
      auto empty = row.empty();
      // For rows whose empty value is Null this passes a null pointer and repeats the check below.
      // For the others it passes a real wrapper, and Init has to find that its record pointer is
      // unset.
      r = (*conv)->Init(*row.wrapper, empty.get());
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), "invalid Type: " + row.nil_text);
      EXPECT_TRUE(r.error().Is(ErrInvalidType()));
      // The type matches, so Init gets past its type check and must test the pointer before
      // reading the wrapper. The text is the same as for a wrapper without records; callers can't
      // tell the two apart.
      r = (*conv)->Init(*row.wrapper, nullptr);
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), "invalid Type: " + row.nil_text);

      // Bound: a hub of another kind is refused with both display types.
      auto full = row.full();
      // Binding has to succeed before the wrong-kind checks, or the conversions would fail for
      // being unbound and give another text. `full` is a local because the convertor works on the
      // caller's records, which must outlive the calls below.
      ASSERT_TRUE((*conv)->Init(*row.wrapper, full.get()));
      // The gateway's own row is handed a namespace instead.
      hub::infra::Gateway gateway;
      hub::infra::Namespace ns;
      const bool is_gateway = row.hub_display == "*infrapb.Gateway";
      // Both arms are cast to Hub& so that the conditional has one common type. It yields a
      // reference to one of the two locals and copies nothing.
      Hub& other = is_gateway ? static_cast<Hub&>(ns) : static_cast<Hub&>(gateway);
      const std::string other_display = is_gateway ? "*infrapb.Namespace" : "*infrapb.Gateway";
      // The two wordings differ in more than the prefix: the hub-type one has a comma and no
      // colon. Examples are "invalid Hub Type expected *infrapb.Namespace, got *infrapb.Gateway"
      // and "invalid Type: expected *paaspb.Workspace got *infrapb.Gateway".
      const std::string want = row.kind_error == KindError::kHubType
                                   ? "invalid Hub Type expected " + row.hub_display + ", got " + other_display
                                   : "invalid Type: expected " + row.hub_display + " got " + other_display;
      auto wrong = (*conv)->ConvertTo(other);
      ASSERT_FALSE(wrong);
      EXPECT_EQ(wrong.error().Text(), want);
      // The same text is wanted in both directions, so the kind check can't be left to one of the
      // two conversions.
      wrong = (*conv)->ConvertFrom(other);
      ASSERT_FALSE(wrong);
      EXPECT_EQ(wrong.error().Text(), want);
      // Just the expected-type wording is required to match ErrInvalidType. For hub-type rows the
      // test fixes the text and makes no claim about the category. `wrong` holds the ConvertFrom
      // result at this point.
      if (row.kind_error == KindError::kExpectedType) {
        EXPECT_TRUE(wrong.error().Is(ErrInvalidType()));
      }
    }
  }
}

TEST(StorageContract, FailedInitKeepsTheEarlierBinding) {
  // The row's `spoke` is unset, so its wrapper type serves both as the key for the scheme and as
  // the type for Init.
  const Row& row = Rows()[0];
  auto conv = types::ProjectScheme().NewConvertorForSpoke(*row.wrapper);
  ASSERT_TRUE(conv);
  auto full = row.full();
  ASSERT_TRUE((*conv)->Init(*row.wrapper, full.get()));
  // Refused by the type check. Init must therefore finish its checks before it replaces the
  // pointer it already holds; clearing the binding first would leave the convertor unbound after a
  // failed call.
  ASSERT_FALSE((*conv)->Init(NilType(), nullptr));
  auto hub = types::ProjectScheme().NewForSpoke(*row.wrapper);
  ASSERT_TRUE(hub);
  (*hub)->GetMetadata()->name = "kept";
  // Still bound: ConvertFrom reaches the caller's records (and stops at the kind's own check).
  (void)(*conv)->ConvertFrom(**hub);
  auto* w = static_cast<infra::StorageClusterQuotaOverride*>(full.get());
  EXPECT_EQ(w->Object->metadata.name, "kept");
}

// Uses a scheme of its own, so the result does not depend on what the shared schemes have
// registered by then.
TEST(StorageContract, InfraRowsRegisterOnAFreshSchemeAfterTheHubKinds) {
  Scheme s;
  ASSERT_TRUE(hub::infra::AddToScheme(s));
  // Comes after the hub kinds because the storage side expects them to be registered already.
  // Logger and clock are passed in by the caller, here the silent logger and the system clock.
  ASSERT_TRUE(infra::AddToScheme(s, QuietStorageLog(), utils::SystemClock()));
  for (const Row& row : Rows()) {
    if (row.wrapper->package == "infra") {
      EXPECT_TRUE(s.IsSpokeRegistered(Spoke(row))) << row.wrapper->DisplayName();
    }
  }
  // These two ask the shared schemes and not `s`: registering infra kinds in the project scheme
  // must not make them appear in the system or fake ones.
  EXPECT_FALSE(types::SystemScheme().IsSpokeRegistered(*Rows()[0].wrapper));
  EXPECT_FALSE(types::FakeScheme().IsSpokeRegistered(*Rows()[0].wrapper));
}

// Registers one package at a time in an empty scheme and compares the outcome with the whole
// table. A package that forgets a kind fails, and so does one that registers a kind of another
// package listed in the table.
TEST(StorageContract, EachPackageRegistersOnAFreshSchemeAfterItsHubKinds) {
  struct Group {
    // Both steps are held as one callable type taking just the scheme. Packages whose storage step
    // needs a logger or a clock are wrapped in a lambda that supplies them.
    SchemeBuilder::Func hub, storage;
    // Ends with the dot, so a package name that merely begins with the same letters does not
    // match.
    std::string prefix;  // of the rows' hub display types
    // Written by hand and not derived from the table, so that a row lost from Rows() is noticed
    // instead of quietly shrinking the test.
    size_t rows;
  } groups[] = {
      {&hub::infra::AddToScheme, [](Scheme& s) { return infra::AddToScheme(s, QuietStorageLog(), utils::SystemClock()); }, "*infrapb.", 10},
      {&hub::apps::AddToScheme, [](Scheme& s) { return apps::AddToScheme(s, QuietStorageLog()); }, "*appspb.", 4},
      {&hub::cost::AddToScheme, &cost::AddToScheme, "*costpb.", 1},
      {&hub::fake::AddToScheme, &fake::AddToScheme, "*fake.", 1},
      {&hub::settings::AddToScheme, &settings::AddToScheme, "*settingspb.", 1},
      {&hub::tags::AddToScheme, &tags::AddToScheme, "*tagspb.", 2},
      {&hub::security::AddToScheme, &security::AddToScheme, "*securitypb.", 5},
      {&hub::opa::AddToScheme, &opa::AddToScheme, "*opapb.", 4},
      {&hub::system::AddToScheme, [](Scheme& s) { return system::AddToScheme(s, QuietStorageLog()); }, "*systempb.", 16},
      {&hub::servicemesh::AddToScheme, &servicemesh::AddToScheme, "*servicemeshpb.", 5},
      {&hub::paas::AddToScheme, &paas::AddToScheme, "*paaspb.", 12},
      {&hub::dashboard::AddToScheme, &dashboard::AddToScheme, "*dashboardpb.", 7},
      {&hub::billing::AddToScheme, &billing::AddToScheme, "*billingpb.", 1},
      {&hub::integrations::AddToScheme, [](Scheme& s) { return integrations::AddToScheme(s, QuietStorageLog()); }, "*integrationspb.", 5},
      {&hub::gitops::AddToScheme, &gitops::AddToScheme, "*gitopspb.", 5},
      {&hub::eaas::AddToScheme, &eaas::AddToScheme, "*eaaspb.", 7},
  };
  for (const auto& g : groups) {
    SCOPED_TRACE(g.prefix);
    // New for each group. With a shared scheme the kinds of earlier groups would still be there
    // and the check that foreign rows are absent would fail.
    Scheme s;
    // ASSERT on both steps, in this order: if the hub kinds fail to register, the storage step has
    // nothing to build on and later failures would only repeat the cause.
    ASSERT_TRUE(g.hub(s));
    ASSERT_TRUE(g.storage(s));
    size_t n = 0;
    for (const Row& row : Rows()) {
      if (!row.hub_display.starts_with(g.prefix)) {
        EXPECT_FALSE(s.IsSpokeRegistered(Spoke(row))) << row.hub_display;
        continue;
      }
      ++n;
      EXPECT_TRUE(s.IsSpokeRegistered(Spoke(row))) << row.hub_display;
      // Ties the shared schemes to the same rows: for a paas row the system scheme must answer
      // false and the project scheme true. The all-kinds and fake schemes are covered by the first
      // test.
      EXPECT_EQ(types::SystemScheme().IsSpokeRegistered(Spoke(row)), row.In(types::SystemScheme())) << row.hub_display;
      EXPECT_EQ(types::ProjectScheme().IsSpokeRegistered(Spoke(row)), row.In(types::ProjectScheme())) << row.hub_display;
      // Init never takes what the scheme knows the kind by when that is the stored record.
      if (row.spoke) {
        EXPECT_FALSE(s.IsSpokeRegistered(*row.wrapper)) << row.hub_display;
      }
      // Found by the registered type, the hub object is of the row's kind.
      auto h = s.NewForSpoke(Spoke(row));
      // Stops before the dereference on the next line. Success also shows that the storage type
      // leads to a hub kind in this scheme, not just that it is known.
      ASSERT_TRUE(h);
      EXPECT_EQ((*h)->Type().DisplayName(), row.hub_display);
    }
    // Counts table rows with the prefix and not registrations. For example "*systempb." must find
    // 16: the fifteen rows listed together plus the inventory row further down.
    EXPECT_EQ(n, g.rows);
  }
}

TEST(StorageKit, TimesIdsAndKeys) {
  // A default Time is not second 0 of the epoch but lies far before it, so an unset time stays
  // distinct from Time::Unix(0). Code reading the hub value can't test for 0 to find unset times.
  EXPECT_EQ(HubTime(record::Time{}).seconds, -62135596800);
  EXPECT_EQ(HubTime(record::Time{}).nanos, 0);
  record::Time created = record::Time::Unix(100, 5);
  // Without a modification time the creation time stands in, giving 100. The next check has both,
  // and the nanoseconds tell which one was taken: 7 belongs to the modification time and 5 to the
  // creation time.
  EXPECT_EQ(ModifiedTime(std::nullopt, created).seconds, 100);
  EXPECT_EQ(ModifiedTime(record::Time::Unix(200, 7), created).nanos, 7);
  std::string id = ProjectIDText(42);
  EXPECT_FALSE(id.empty());
  // Checked as a round trip and not against a literal, so the form of the text may change as long
  // as both directions agree.
  EXPECT_EQ(ProjectIDNumber(id), 42);
  // Unreadable text becomes 0 without an error, and a negative number becomes empty text. Callers
  // that must tell a bad id from project 0 have to check before converting.
  EXPECT_EQ(ProjectIDNumber("!!not an id"), 0);
  EXPECT_EQ(ProjectIDText(-1), "");

  const std::map<std::string, std::string> in = {{"corvane/description", "d"}, {"a", "b"}};
  // The description travels as a label under a reserved key, so it can be read with ValueOf and
  // taken out with Without. Removal works on a copy; one of the two entries is left.
  auto out = Without(in, {kDescriptionKey});
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(in.size(), 2u);  // the input is left as it was
  EXPECT_EQ(ValueOf(in, kDescriptionKey), "d");
  // A missing key reads as empty text, the same as a key stored with an empty value.
  EXPECT_EQ(ValueOf(in, "missing"), "");

  EXPECT_EQ(EnumByName(config::ShareMode_table, "custom"), 2);
  // Misses are silent in both directions: an unknown name gives 0 and an unknown number gives
  // empty text. Compare ByName further down, which writes the number itself.
  EXPECT_EQ(EnumByName(config::ShareMode_table, "nope"), 0);
  EXPECT_EQ(EnumText(config::ShareMode_table, 1), "ALL");
  EXPECT_EQ(EnumText(config::ShareMode_table, 99), "");

  ::tkctl::types::hub::commonpb::Metadata m;
  // The path is supplied by the caller and goes into the message as it is, so it has to be kept in
  // step with the field passed beside it.
  auto missing = Need(m.createdBy, "metadata.createdBy");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "metadata.createdBy is not set");
}

TEST(StorageKit, CopySameNamedMakesNewNestedRecordsAndLeavesOthers) {
  ::tkctl::types::common::TovikMeta src;
  src.name = "n";
  src.ID = "id1";
  src.labels = {{"k", "v"}};
  // The request metadata is an inline record on this side and an optional one in the hub type, so
  // the copy has to create the nested record in the target.
  src.requestMeta.projectID = 7;
  src.requestMeta.groups = {"g1", "g2"};
  ::tkctl::types::hub::commonpb::TovikMeta dst;
  // Both fields of the target are filled beforehand to show that the copy overwrites. The old
  // label must vanish too: a map is replaced as a whole and not merged.
  dst.displayName = "kept";
  dst.labels = {{"old", "x"}};
  CopySameNamed(src, dst);
  EXPECT_EQ(dst.name, "n");
  EXPECT_EQ(dst.ID, "id1");
  EXPECT_EQ(dst.displayName, "");  // same-named: the source's empty text is copied too
  EXPECT_EQ(dst.labels, src.labels);
  // The target started without this record, so its presence shows the copy made one. ASSERT guards
  // the dereferences that follow.
  ASSERT_TRUE(dst.requestMeta);
  EXPECT_EQ(dst.requestMeta->projectID, 7);
  EXPECT_EQ(dst.requestMeta->groups, src.requestMeta.groups);
  EXPECT_FALSE(dst.createdAt);  // a time and a record are not the same kind: left alone

  // And back: the optional record into the inline one.
  ::tkctl::types::common::TovikMeta back;
  CopySameNamed(dst, back);
  EXPECT_EQ(back.requestMeta.projectID, 7);
  EXPECT_EQ(back.labels, src.labels);
}

TEST(StorageKit, FieldRulesNormalisedTimesReservedKeysAndWords) {
  // Nanoseconds outside 0 to 999,999,999 are carried into the seconds. So 10 s with 1,500,000,000
  // ns gives 11 s and 500,000,000 ns, and 10 s with -1 ns borrows a second to give 9 s and
  // 999,999,999 ns.
  struct TimeCase {
    int64_t seconds;
    int32_t nanos;
    int64_t want_seconds;
    int32_t want_nanos;
  } times[] = {
      {10, 1'500'000'000, 11, 500'000'000}, {10, -1, 9, 999'999'999}, {10, 999'999'999, 10, 999'999'999},
      {0, -2'000'000'000, -2, 0},          {5, 0, 5, 0},
  };
  for (const auto& c : times) {
    record::Timestamp t;
    t.seconds = c.seconds;
    t.nanos = c.nanos;
    auto n = Normalised(t);
    // The inputs are added to the message because the cases share one loop and the line alone
    // would not tell which one failed.
    EXPECT_EQ(n.seconds, c.want_seconds) << c.seconds << " " << c.nanos;
    EXPECT_EQ(n.nanos, c.want_nanos) << c.seconds << " " << c.nanos;
  }

  const std::map<std::string, std::string> in = {
      {"corvane/lineage", "l"}, {"corvane/owner", "o"}, {"corvaneX", "x"}, {"team", "a"}, {"my.corvane/k", "k"}};
  // Keys that begin with "corvane" are dropped, slash or not, which is why "corvaneX" goes as well
  // as "corvane/owner". "corvane/lineage" is the exception that stays, and "my.corvane/k" stays
  // because the word is not at its start.
  EXPECT_EQ(WithoutReservedKeys(in), (std::map<std::string, std::string>{
                                         {"corvane/lineage", "l"}, {"team", "a"}, {"my.corvane/k", "k"}}));
  EXPECT_EQ(in.size(), 5u);

  // Number 2 is left out on purpose of the lookups below: it must produce the fallback word and
  // not a neighbouring entry.
  static constexpr Word kWords[] = {{1, "HostClusters"}, {3, "Baremetal"}};
  EXPECT_EQ(WordOf(kWords, 3, "None"), "Baremetal");
  EXPECT_EQ(WordOf(kWords, 2, "None"), "None");
  // Letter case is ignored unless the last argument says otherwise. The same lower-case text finds
  // 1 here and falls back to 0 in the next check, where case counts.
  EXPECT_EQ(NumberOf(kWords, "hostclusters", 0), 1);
  EXPECT_EQ(NumberOf(kWords, "hostclusters", 0, /*fold_case=*/false), 0);
  EXPECT_EQ(NumberOf(kWords, "HostClusters", 0, false), 1);
  // Empty text matches no word and returns the caller's default. The default is 7 here so that it
  // can't be mistaken for a plain 0.
  EXPECT_EQ(NumberOf(kWords, "", 7), 7);

  record::Ptr<record::Timestamp> absent, present = record::Timestamp{1, 2'000'000'001};
  // An absent record stays absent and does not become a zero time. For the present one, 1 s and
  // 2,000,000,001 ns carry two whole seconds and leave 3 s and 1 ns.
  EXPECT_FALSE(WhenPresent(absent, Normalised));
  auto got = WhenPresent(present, Normalised);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->seconds, 3);
  EXPECT_EQ(got->nanos, 1);
}

TEST(StorageKit, CopySameNamedCarriesDocumentsWhole) {
  ::tkctl::common::types::v1::Extra src;
  auto& doc = src.data.emplace();
  doc.fields["k"] = record::Value::Number(1);
  // The entry is given a Value first, because the next line reaches through get() and needs one to
  // point at. The nested document then tests that the copy goes deeper than the first level.
  doc.fields["nested"] = record::Value();
  doc.fields["nested"].get()->struct_value.emplace().fields["x"] = record::Value::Number(2);
  ::tkctl::types::hub::commonpb::Extra dst;
  CopySameNamed(src, dst);
  ASSERT_TRUE(dst.data);
  // Compares the contents and not the pointers, so the nested document with its number 2 has to
  // arrive as well.
  EXPECT_EQ(*dst.data, *src.data);
}

// The field-table rules of the environment and workspace conversions.
TEST(StorageKit, FieldTableRules) {
  // Reserved-key filter: on a copy.
  const std::map<std::string, std::string> keys = {{"corvane/lineage", "1"}, {"corvane/name", "2"}, {"corvanes", "3"},
                                                   {"a/corvane", "4"}, {"CORVANE/x", "5"}, {"corvane", "6"}};
  // The match is on the start of the key and respects letter case: "corvanes" and the bare
  // "corvane" are dropped, while "CORVANE/x" and "a/corvane" stay. "corvane/lineage" is kept as
  // the exception.
  EXPECT_EQ(WithoutReservedKeys(keys),
            (std::map<std::string, std::string>{{"corvane/lineage", "1"}, {"a/corvane", "4"}, {"CORVANE/x", "5"}}));
  EXPECT_EQ(keys.size(), 6u);

  // Enumeration by name: the table's own prefix, any letter case, a miss gives 0.
  namespace cv1 = ::tkctl::common::types::v1;
  // Callers give the short name and the table supplies the prefix. That is why the full
  // "VERSION_STATE_ACTIVE" two lines down is a miss and gives 0, just as empty text does.
  EXPECT_EQ(EnumFromText(cv1::VersionState_table, "Active"), 2);
  EXPECT_EQ(EnumFromText(cv1::VersionState_table, "disabled"), 3);
  EXPECT_EQ(EnumFromText(cv1::VersionState_table, "VERSION_STATE_ACTIVE"), 0);
  EXPECT_EQ(EnumFromText(cv1::VersionState_table, ""), 0);
  cv1::VersionState state{};
  // The direction follows from the argument types: text into an enumeration here, an enumeration
  // into text below.
  ByName(cv1::VersionState_table, "DRAFT", state);
  EXPECT_EQ(state, cv1::VersionState::VERSION_STATE_DRAFT);
  std::string text;
  // Names come out without the prefix and in lower case. Zero has a name of its own, so an unset
  // state becomes a word and not empty text.
  ByName(cv1::VersionState_table, static_cast<cv1::VersionState>(0), text);
  EXPECT_EQ(text, "unspecified");
  // A number without a name is written as digits, so an unknown state is still visible in the
  // output. EnumText gives empty text in the same situation.
  ByName(cv1::VersionState_table, static_cast<cv1::VersionState>(7), text);
  EXPECT_EQ(text, "7");

  // New record when present; list by routine.
  record::Ptr<::tkctl::types::hub::commonpb::ProjectMeta> to = ::tkctl::types::hub::commonpb::ProjectMeta{"old", ""};
  const record::Ptr<::tkctl::types::common::TovikNameVersionMeta> none;
  // Generic in both parameters, so one routine fills the single record and the list elements. It
  // copies the name alone; the rest of a new target record keeps its defaults.
  auto fill = [](const auto& i, auto& o) { o.name = i.name; };
  // An absent source clears the target, which held "old" before. Leaving it would let a value from
  // an earlier conversion survive.
  WhenPresent(none, to, fill);
  EXPECT_FALSE(to);
  record::Ptr<::tkctl::types::common::TovikNameVersionMeta> some = ::tkctl::types::common::TovikNameVersionMeta{"n", "v", {}};
  WhenPresent(some, to, fill);
  ASSERT_TRUE(to);
  EXPECT_EQ(to->name, "n");
  std::vector<::tkctl::types::hub::commonpb::ProjectMeta> list = {{"stale", ""}};
  // The list is replaced and not appended to: an empty source removes the stale entry, and the
  // two-element source below gives exactly two.
  ListInto(std::vector<::tkctl::types::common::TovikNameVersionMeta>{}, list, fill);
  EXPECT_TRUE(list.empty());
  ListInto(std::vector<::tkctl::types::common::TovikNameVersionMeta>{{"a", "", {}}, {"b", "", {}}}, list, fill);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, "b");

  // Time normalised.
  struct Case {
    // Two cases go beyond the earlier table. With -5 s and 999,999,999 ns nothing changes, as the
    // nanoseconds are already in range whatever the sign of the seconds. The largest 32-bit value,
    // 2,147,483,647 ns, carries two seconds from 7 to 9 and leaves 147,483,647.
    int64_t s;
    int32_t n;
    int64_t want_s;
    int32_t want_n;
  } cases[] = {{10, 5, 10, 5},          {10, 1'500'000'000, 11, 500'000'000}, {10, -1, 9, 999'999'999},
               {0, -2'000'000'000, -2, 0}, {-5, 999'999'999, -5, 999'999'999}, {7, 2'147'483'647, 9, 147'483'647}};
  for (const auto& c : cases) {
    record::Timestamp in;
    in.seconds = c.s;
    in.nanos = c.n;
    // The target type is named explicitly, as the result may be another timestamp type than the
    // input.
    auto out = NormalisedTime<record::Timestamp>(in);
    EXPECT_EQ(out.seconds, c.want_s) << c.s << " " << c.n;
    EXPECT_EQ(out.nanos, c.want_n) << c.s << " " << c.n;
  }
  // An absent time gives a present one at 0 s and 0 ns, where WhenPresent with Normalised would
  // keep it absent. The choice between the two decides whether the reader can still tell that no
  // time was set.
  auto epoch = NormalisedTime<record::Timestamp>(record::Ptr<record::Timestamp>());
  EXPECT_EQ(epoch.seconds, 0);
  EXPECT_EQ(epoch.nanos, 0);
}

}  // namespace
}  // namespace tkctl::hub::storage
