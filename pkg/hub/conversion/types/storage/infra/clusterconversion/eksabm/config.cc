// The bare-metal configuration between the hub Cluster and the provider document in the stored
// v2 cluster's spec.config. The hub and document records mirror each other (same field names
// but for a few renames), so most sub-records have one conversion for both directions, called
// as (target, source); the direction shows only where the rules differ (the network's proxy and
// nodes, the Bottlerocket settings, the hardware rows). Each does nothing when its source is
// absent; a sub-record "always created" is made in the target whenever its holder's source is
// present.
#include <string_view>
#include <tuple>
#include <type_traits>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/clusterconversion/eksabm/eksabm.h"
#include "proto/types/hub/infrapb/infra.kinds.h"
#include "utils/unicode/unicode.h"

namespace tkctl::hub::storage::infra::clusterconversion::eksabm {
namespace {

namespace h = infrapb;
namespace d = ::tkctl::types::infra::v2::eksabmcommon;
using utils::Result;


// Field renames between the two sides.
template <class R>
auto& MetaOf(R& r) {
  if constexpr (requires { r.metaData; }) {
    return r.metaData;
  } else {
    return r.metadata;
  }
}
template <class R>
auto& RolloutOf(R& r) {
  if constexpr (requires { r.rolloutStrategy; }) {
    return r.rolloutStrategy;
  } else {
    return r.upgradeRolloutStrategy;
  }
}
template <class R>
auto& DatacenterRefOf(R& r) {
  if constexpr (requires { r.dataCenterRef; }) {
    return r.dataCenterRef;
  } else {
    return r.datacenterRef;
  }
}
template <class R>
auto& ServersOf(R& r) {
  if constexpr (requires { r.Servers; }) {
    return r.Servers;
  } else {
    return r.servers;
  }
}

template <class T>
constexpr bool kToHub = std::is_same_v<T, h::ClusterNetwork>;

// The target sub-record, made even when the source has none; fill runs only with a source.
template <class T, class S, class F>
void Always(record::Ptr<T>& out, const record::Ptr<S>& in, F&& fill) {
  T& t = out.emplace();
  if (in) fill(t, *in);
}
template <class T, class S, class F>
Result<void> AlwaysOr(record::Ptr<T>& out, const record::Ptr<S>& in, F&& fill) {
  T& t = out.emplace();
  if (in) return fill(t, *in);
  return {};
}

// One target entry per source entry, in order; the first failing entry ends the list.
template <class T, class S, class F>
Result<void> EachOf(std::vector<T>& out, const std::vector<S>& in, F&& fill) {
  out.clear();
  for (const auto& s : in) {
    if (auto r = fill(out.emplace_back(), s); !r) return r;
  }
  return {};
}
template <class T, class S, class F>
void Each(std::vector<T>& out, const std::vector<S>& in, F&& fill) {
  out.clear();
  for (const auto& s : in) fill(out.emplace_back(), s);
}

// The references hold only a kind and a name, under the same names on both sides.
template <class T, class S>
void CopyRef(T& out, const S& in) {
  CopySameNamed(in, out);
}

template <class T, class S>
void CopyRollout(T& out, const S& in) {
  Always(RolloutOf(out), RolloutOf(in), [](auto& o, const auto& i) {
    o.type = i.type;
    Always(o.rollingUpdate, i.rollingUpdate, [](auto& ro, const auto& ri) {
      ro.maxSurge = ri.maxSurge;
      if constexpr (requires { ri.maxUnavailable; }) ro.maxUnavailable = ri.maxUnavailable;
    });
  });
}

template <class T, class S>
void CopyMachineGroup(T& out, const S& in) {
  out.count = in.count;
  Always(out.machineGroupRef, in.machineGroupRef, CopyRef<std::decay_t<decltype(*out.machineGroupRef.get())>,
                                                          std::decay_t<decltype(*in.machineGroupRef)>>);
  out.labels = in.labels;
  out.taints = in.taints;
  CopyRollout(out, in);
}

template <class T, class S>
void CopyControlPlane(T& out, const S& in) {
  Always(out.endpoint, in.endpoint, [](auto& o, const auto& i) { CopySameNamed(i, o); });  // host
  CopyMachineGroup(out, in);
}

template <class T, class S>
void CopyWorker(T& out, const S& in) {
  out.name = in.name;
  CopyMachineGroup(out, in);  // the document's autoscalingConfiguration is not carried
}

template <class T, class S>
void CopyNetwork(T& out, const S& in) {
  if constexpr (kToHub<T>) {
    Always(out.proxy, in.proxy, [](auto& o, const auto& i) { CopySameNamed(i, o); });
    Always(out.nodes, in.nodes, [](auto& o, const auto& i) { CopySameNamed(i, o); });  // cidrMaskSize
  }
  Always(out.cniConfig, in.cniConfig, [](auto& o, const auto& i) {
    Always(o.cilium, i.cilium, [](auto& co, const auto& ci) { CopySameNamed(ci, co); });  // policyEnforcementMode
  });
  Always(out.pods, in.pods, [](auto& o, const auto& i) { CopySameNamed(i, o); });  // cidrBlocks
  Always(out.services, in.services, [](auto& o, const auto& i) { CopySameNamed(i, o); });
}

template <class T, class S>
void CopyClusterSpec(T& out, const S& in) {
  out.kubernetesVersion = in.kubernetesVersion;
  Always(out.clusterNetwork, in.clusterNetwork, CopyNetwork<std::decay_t<decltype(*out.clusterNetwork.get())>,
                                                            std::decay_t<decltype(*in.clusterNetwork)>>);
  Always(out.controlPlaneConfiguration, in.controlPlaneConfiguration,
         [](auto& o, const auto& i) { CopyControlPlane(o, i); });
  Each(out.workerNodeGroupConfigurations, in.workerNodeGroupConfigurations, [](auto& o, const auto& i) { CopyWorker(o, i); });
  Always(out.managementCluster, in.managementCluster, [](auto& o, const auto& i) { CopySameNamed(i, o); });  // name
  Always(DatacenterRefOf(out), DatacenterRefOf(in), [](auto& o, const auto& i) { CopyRef(o, i); });
}

template <class T, class S>
void CopyClusterObject(T& out, const S& in) {
  out.apiVersion = in.apiVersion;
  out.kind = in.kind;
  Always(MetaOf(out), MetaOf(in), [](auto& o, const auto& i) { CopySameNamed(i, o); });  // name, labels, annotations
  Always(out.spec, in.spec, [](auto& o, const auto& i) { CopyClusterSpec(o, i); });
}

// The document's names, apiVersion and kind of the Tinkerbell objects.
template <class T, class S>
void CopyObjectHeader(T& out, const S& in) {
  out.apiVersion = in.apiVersion;
  out.kind = in.kind;
  Always(MetaOf(out), MetaOf(in), [](auto& o, const auto& i) { CopySameNamed(i, o); });  // name
}

template <class T, class S>
void CopyDatacenter(T& out, const S& in) {
  CopyObjectHeader(out, in);
  // tinkerbellIP, osImageURL, hookImagesURLPath
  Always(out.spec, in.spec, [](auto& o, const auto& i) { CopySameNamed(i, o); });
}

// Bottlerocket, hub to stored: the three texts are the JSON forms of the settings records, read
// in the order kubernetes, kernel, boot; JSON null leaves a record out.
template <class R>
Result<void> ParseSettings(record::Ptr<R>& out, const std::string& text) {
  R rec;
  if (auto r = rec.UnmarshalJSON(text); !r) return r;
  if (utils::unicode::TrimBlanks(text) != "null") out = std::move(rec);
  return {};
}
Result<void> ConvertFromHubEksabmBottlerocketConfiguration(d::BottlerocketConfiguration& out, const h::BottlerocketConfiguration& in) {
  if (auto r = ParseSettings(out.kubernetes, in.kubernetes); !r) return r;
  if (auto r = ParseSettings(out.kernel, in.kernel); !r) return r;
  return ParseSettings(out.boot, in.boot);
}
// Stored to hub: the settings records' JSON texts ("null" for an absent one).
template <class R>
std::string SettingsText(const record::Ptr<R>& in) {
  if (!in) return "null";
  return in->MarshalJSON().value_or("null");
}
Result<void> ConvertToHubEksabmBottlerocketConfiguration(h::BottlerocketConfiguration& out, const d::BottlerocketConfiguration& in) {
  out.kubernetes = SettingsText(in.kubernetes);
  out.kernel = SettingsText(in.kernel);
  out.boot = SettingsText(in.boot);
  return {};
}
Result<void> CopyBottlerocket(d::BottlerocketConfiguration& out, const h::BottlerocketConfiguration& in) {
  return ConvertFromHubEksabmBottlerocketConfiguration(out, in);
}
Result<void> CopyBottlerocket(h::BottlerocketConfiguration& out, const d::BottlerocketConfiguration& in) {
  return ConvertToHubEksabmBottlerocketConfiguration(out, in);
}

template <class T, class S>
Result<void> CopyHostOS(T& out, const S& in) {
  Always(out.ntpConfiguration, in.ntpConfiguration, [](auto& o, const auto& i) { ServersOf(o) = ServersOf(i); });
  Each(out.certBundles, in.certBundles, [](auto& o, const auto& i) { CopySameNamed(i, o); });  // name, data
  if (!in.bottlerocketConfiguration) return {};
  return CopyBottlerocket(out.bottlerocketConfiguration.emplace(), *in.bottlerocketConfiguration);
}

template <class T, class S>
Result<void> CopyMachineSpec(T& out, const S& in) {
  out.hardwareSelector = in.hardwareSelector;
  out.osFamily = in.osFamily;
  Always(out.templateRef, in.templateRef, [](auto& o, const auto& i) { CopyRef(o, i); });
  Each(out.users, in.users, [](auto& o, const auto& i) { CopySameNamed(i, o); });  // name, sshAuthorizedKeys
  if constexpr (requires { out.tk_presence_; }) record::SetPresent(out, 4);  // users: [] when none
  return AlwaysOr(out.hostOSConfiguration, in.hostOSConfiguration, [](auto& o, const auto& i) { return CopyHostOS(o, i); });
}

template <class T, class S>
Result<void> CopyMachine(T& out, const S& in) {
  CopyObjectHeader(out, in);
  return AlwaysOr(out.spec, in.spec, [](auto& o, const auto& i) { return CopyMachineSpec(o, i); });
}

template <class T, class S>
Result<void> CopyTemplate(T& out, const S& in) {
  CopyObjectHeader(out, in);
  out.spec = in.spec;
  return {};
}

// A hardware row: the hub's and the document's field of each value (the BMC password among them).
constexpr auto kHardwareFields = std::tuple{
    std::pair{&h::TinkerbellHardwareConfig::hostname, &d::TinkerbellHardwareConfig::hostname},
    std::pair{&h::TinkerbellHardwareConfig::bmcIP, &d::TinkerbellHardwareConfig::bmc_ip},
    std::pair{&h::TinkerbellHardwareConfig::bmcUserName, &d::TinkerbellHardwareConfig::bmc_username},
    std::pair{&h::TinkerbellHardwareConfig::bmcPassword, &d::TinkerbellHardwareConfig::bmc_password},
    std::pair{&h::TinkerbellHardwareConfig::mac, &d::TinkerbellHardwareConfig::mac},
    std::pair{&h::TinkerbellHardwareConfig::ipAddress, &d::TinkerbellHardwareConfig::ip_address},
    std::pair{&h::TinkerbellHardwareConfig::netmask, &d::TinkerbellHardwareConfig::netmask},
    std::pair{&h::TinkerbellHardwareConfig::gateway, &d::TinkerbellHardwareConfig::gateway},
    std::pair{&h::TinkerbellHardwareConfig::nameservers, &d::TinkerbellHardwareConfig::nameservers},
    std::pair{&h::TinkerbellHardwareConfig::labels, &d::TinkerbellHardwareConfig::labels},
    std::pair{&h::TinkerbellHardwareConfig::disk, &d::TinkerbellHardwareConfig::disk},
};
template <class T, class S>
Result<void> CopyHardware(T& out, const S& in) {
  CopyFields(out, in, kHardwareFields);
  return {};
}

// The object table: the cluster object and the datacenter always made, one entry per machine,
// hardware row and template (lists that are [] when empty); the hub's eksabmProject is not
// carried.
template <class T, class S>
Result<void> CopyConfigObject(T& out, const S& in) {
  Always(out.eksaClusterConfig, in.eksaClusterConfig, [](auto& o, const auto& i) { CopyClusterObject(o, i); });
  Always(out.tinkerbellDatacenterConfig, in.tinkerbellDatacenterConfig, [](auto& o, const auto& i) { CopyDatacenter(o, i); });
  if (auto r = EachOf(out.tinkerbellMachineConfig, in.tinkerbellMachineConfig, [](auto& o, const auto& i) { return CopyMachine(o, i); }); !r)
    return r;
  if (auto r = EachOf(out.tinkerbellHardwareConfig, in.tinkerbellHardwareConfig, [](auto& o, const auto& i) { return CopyHardware(o, i); }); !r)
    return r;
  if (auto r = EachOf(out.tinkerbellTemplateConfig, in.tinkerbellTemplateConfig, [](auto& o, const auto& i) { return CopyTemplate(o, i); }); !r)
    return r;
  if constexpr (requires { out.tk_presence_; }) {
    for (uint32_t list : {3u, 4u, 5u}) record::SetPresent(out, list);
  }
  return {};
}

}  // namespace


utils::Result<void> ConvertFromHub(v2::Cluster* stored, const infrapb::Cluster* hub) {
  if (stored == nullptr || hub == nullptr || !hub->spec) return utils::Fail("convertor invoked with nil pointers");
  const infrapb::ClusterSpec& spec = *hub->spec;
  d::EksaBmClusterConfig doc;
  doc.apiVersion = stored->typeMeta.apiVersion = ::tkctl::hub::infra::kAPIVersion;
  doc.kind = stored->typeMeta.kind = hub->kind;
  stored->spec.gatewayName = spec.gateway->name;
  if (hub->metadata) {
    const auto& md = *hub->metadata;
    auto& m = doc.metadata.emplace();
    m.name = stored->metadata.name = md.name;
    m.labels = stored->metadata.labels = md.labels;
    // Only the description travels as an annotation; the hub's own annotations are not carried.
    m.annotations = stored->metadata.annotations = {{std::string(kDescriptionKey), md.description}};
  }
  auto& s = doc.spec.emplace();
  s.type = "Eksa_bm";
  auto& bp = s.blueprint.emplace();
  if (spec.blueprint) {
    bp.name = spec.blueprint->name;
    bp.version = spec.blueprint->version;
  }
  if (spec.blueprintConfig)
    return utils::Fail("use blueprint in cluster spec. blueprintConfig is deprecated for EksaBm clusters");
  auto& config = s.config.emplace();
  if (spec.eksa_bm) {
    if (auto r = CopyConfigObject(config, *spec.eksa_bm); !r) return r;
  }
  auto yaml = MarshalDocument(doc);
  if (!yaml) return utils::Fail("failed to marshal eksabm config struct in convertor " + yaml.error().Text());
  stored->spec.clusterType = v2::ClusterType::Eksa_bm;
  stored->spec.config = std::move(*yaml);
  return {};
}

utils::Result<void> ConvertToHub(infrapb::ClusterSpec* hub, const v2::Cluster* stored, common::liblog::Logger& log) {
  if (hub == nullptr || stored == nullptr) return utils::Fail("convertor invoked with nil pointers");
  // An empty document that was given is read, and fails for want of a spec.
  if (!record::IsPresent(stored->spec, 2)) return utils::Fail("convertor invoked with nil config");
  d::EksaBmClusterConfig doc;
  if (auto r = UnmarshalDocument(doc, stored->spec.config); !r) {
    // The cause names a key or a position, never a value of the document.
    log.Error("failed to unmarshal eksabm config in convertor", {{"err", r.error().Text()}});
    return utils::Fail("failed to unmarshal eksabm config in convertor " + r.error().Text());
  }
  if (!doc.spec) {
    log.Error("eksabm storage spec is nil after unmarshal");
    return utils::Fail("eksabm storage spec is nil after unmarshal");
  }
  if (doc.spec->blueprint)
    hub->blueprint = infrapb::ClusterBlueprint{.name = doc.spec->blueprint->name, .version = doc.spec->blueprint->version};
  auto& out = OnlyConfig(*hub, &infrapb::ClusterSpec::eksa_bm);
  if (doc.spec->config) (void)CopyConfigObject(out, *doc.spec->config);  // never fails this way
  return {};
}

}  // namespace tkctl::hub::storage::infra::clusterconversion::eksabm
