// Cluster <-> the stored v2 infrastructure-API Cluster, for the types Gke, Eksa_bm and
// Vmware_vsphere: the metadata here, the provider document and the status by the type's own
// conversion. Log lines name the cluster by kind and name only: the hub cluster and the provider
// documents can hold BMC and cloud passwords.
#include <string>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/cluster.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/eksabm/eksabm.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/gke/gke.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/vsphere/vsphere.h"
#include "utils/strings.h"

namespace tkctl::hub::storage::infra {
namespace {

namespace cc = clusterconversion;

// Labels the platform sets on a v2 cluster for itself.
constexpr std::string_view kClusterInternalLabelKeys[] = {"corvane/clusterName", "corvane/clusterType",
                                                          "corvane/projectID", "corvane/projectName"};

// One cluster type of the v2 record: its type name, how its messages name it, and its
// conversions.
struct InfraApiserverClusterType {
  std::string_view name;
  std::string_view label;
  Result<void> (*to_hub)(infrapb::Cluster& hub, const v2::Cluster& stored, common::liblog::Logger& log);
  Result<void> (*to_hub_status)(infrapb::ClusterStatus* hub, const v2::Cluster* stored, utils::Clock& clock);
  Result<void> (*from_hub)(v2::Cluster* stored, const infrapb::Cluster* hub);
};

const InfraApiserverClusterType kInfraApiserverClusterTypes[] = {
    {"Gke", "GKE", [](infrapb::Cluster& h, const v2::Cluster& s, common::liblog::Logger& log) { return cc::gke::ConvertToHub(&h, &s, log); },
     &cc::gke::ConvertToHubStatus, &cc::gke::ConvertFromHub},
    {"Eksa_bm", "EKSABM",
     [](infrapb::Cluster& h, const v2::Cluster& s, common::liblog::Logger& log) {
       return cc::eksabm::ConvertToHub(h.spec.get(), &s, log);
     },
     [](infrapb::ClusterStatus* h, const v2::Cluster* s, utils::Clock&) { return cc::eksabm::ConvertToHubStatus(h, s); },
     &cc::eksabm::ConvertFromHub},
    {"Vmware_vsphere", "vsphere",
     [](infrapb::Cluster& h, const v2::Cluster& s, common::liblog::Logger& log) {
       return cc::vsphere::ConvertToHub(h.spec.get(), &s, log);
     },
     &cc::vsphere::ConvertToHubStatus, &cc::vsphere::ConvertFromHub},
};

// The type whose name equals `type` ignoring case, or null.
const InfraApiserverClusterType* infraApiserverClusterType(std::string_view type) {
  for (const auto& t : kInfraApiserverClusterTypes)
    if (utils::EqualFold(t.name, type)) return &t;
  return nullptr;
}

// "Cluster/<name>": how log lines name a hub cluster.
std::string infraApiserverClusterName(const infrapb::Cluster& hub) {
  return hub.kind + "/" + (hub.metadata ? hub.metadata->name : std::string());
}

}  // namespace

bool IsInfraApiserverClusterType(std::string_view type) { return infraApiserverClusterType(type) != nullptr; }

Result<void> ConvertToHubInfraApiserverCluster(Hub& hub, const v2::Cluster* stored, common::liblog::Logger& log,
                                               utils::Clock& clock) {
  return ConvertToHubInfraApiserverCluster(dynamic_cast<infrapb::Cluster*>(&hub), stored, log, clock);
}

Result<void> ConvertFromHubInfraApiserverCluster(const Hub& hub, clusterConvertor* conv, common::liblog::Logger& log) {
  return ConvertFromHubInfraApiserverCluster(dynamic_cast<const infrapb::Cluster*>(&hub), conv, log);
}

Result<void> ConvertToHubInfraApiserverCluster(infrapb::Cluster* c, const v2::Cluster* s, common::liblog::Logger& log,
                                               utils::Clock& clock) {
  if (s == nullptr) return utils::Fail("cluster object is nil");
  // Only the cluster types the infra API server keeps convert here.
  const auto number = static_cast<int32_t>(s->spec.clusterType);
  std::string type = EnumText(v2::ClusterType_table, number);
  if (type.empty()) type = std::to_string(number);
  const InfraApiserverClusterType* ops = infraApiserverClusterType(type);
  if (ops == nullptr) {
    log.Error("ConvertToHubInfraApiserverCluster: invoked for non GKE/EKSABM cluster type");
    return utils::Fail("unsupported cluster type");
  }
  if (c == nullptr) {
    log.Error("ConvertToHubInfraApiserverCluster: could not cast object to hub cluster");
    return utils::Fail("internal error: could not cast object to hub cluster");
  }
  // The kind and the metadata; the description key moves to the description.
  c->kind = s->typeMeta.kind;
  auto& md = c->metadata.emplace();
  CopySameNamed(s->metadata, md, {"displayName"});  // name, labels, annotations
  md.id = s->metadata.ID;
  if (!s->metadata.annotations.empty()) md.description = ValueOf(s->metadata.annotations, kDescriptionKey);
  // The owner's project, which must be a valid id.
  const int64_t project = s->metadata.requestMeta.projectID;
  if (project <= 0) {
    log.Error("ConvertToHubInfraApiserverCluster: project_id in storage cluster object is invalid. ",
                {{"project_id", std::to_string(project)}});
    return utils::Fail("internal error: got invalid project_id " + std::to_string(project));
  }
  md.projectID = ProjectIDText(project);
  // Modified no earlier than the stored record.
  KeepLater(md.modifiedAt, ModifiedTime(s->metadata.modifiedAt, s->metadata.createdAt));
  // The platform's own keys are not shown.
  for (auto key : kInternalAnnotationKeys) md.annotations.erase(std::string(key));
  for (auto key : kInternalLabelKeys) md.labels.erase(std::string(key));
  for (auto key : kClusterInternalLabelKeys) md.labels.erase(std::string(key));
  // The spec's type, in lower case.
  c->spec.emplace().type = utils::ToLowerAscii(ops->name);
  // The type's own spec and status.
  const std::string label(ops->label);
  if (auto r = ops->to_hub(*c, *s, log); !r) {
    log.Error("failed to convert " + label + " cluster to V3 format", {{"err", r.error().Text()}});
    return utils::Fail("failed to convert " + label + " cluster to V3 format. " + r.error().Text());
  }
  c->status = infrapb::ClusterStatus();
  if (auto r = ops->to_hub_status(c->status.get(), s, clock); !r)
    return utils::Fail("failed to convert " + label + " cluster status to V3 status format. " + r.error().Text());
  log.Debug("ConvertToHubInfraApiserverCluster ", {{"hub cluster", infraApiserverClusterName(*c)}});
  return {};
}

Result<void> ConvertFromHubInfraApiserverCluster(const infrapb::Cluster* c, clusterConvertor* conv,
                                                 common::liblog::Logger& log) {
  if (c == nullptr) {
    log.Error("ConvertFromHubInfraApiserverCluster: could not cast src to hub cluster");
    return utils::Fail("internal error: could not cast src to hub cluster");
  }
  // An unbound convertor holds no wrapper either.
  StorageCluster* w = conv ? conv->Bound() : nullptr;
  if (w == nullptr) {
    log.Error("ConvertFromHubInfraApiserverCluster: convertor invoked with nil pointer");
    return utils::Fail("internal error: convertor invoked with nil pointer");
  }
  if (w->InfraApisrvObject == nullptr) {
    log.Error("ConvertFromHubInfraApiserverCluster: convertor invoked with nil InfraApisrvObject");
    return utils::Fail("internal error: convertor invoked with nil pointer");
  }
  // A new stored cluster with the kind and the name.
  v2::Cluster fresh;
  fresh.typeMeta.apiVersion = v2::kAPIVersion;
  fresh.typeMeta.kind = c->kind;
  if (c->metadata) fresh.metadata.name = c->metadata->name;
  // The type's own conversion of the spec.
  if (c->spec) {
    const InfraApiserverClusterType* ops = infraApiserverClusterType(c->spec->type);
    if (ops == nullptr) {
      log.Error("ConvertFromHubInfraApiserverCluster: only GKE cluster type is supported",
                  {{"input cluster type", c->spec->type}});
      return utils::Fail("unsupported cluster type");
    }
    if (auto r = ops->from_hub(&fresh, c); !r) {
      log.Error("ConvertFromHubInfraApiserverCluster: failed convertFrom", {{"err", r.error().Text()}});
      return r;
    }
  }
  // The new record in place of the old one.
  *w->InfraApisrvObject = std::move(fresh);
  return {};
}

}  // namespace tkctl::hub::storage::infra
