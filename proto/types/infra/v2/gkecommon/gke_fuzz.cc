// libFuzzer target of the GKE document's reader and checks: no input may crash the JSON reading
// of the document, its writing back, its text form or any check on what was read, nor the port
// and label rules on the input text. Replayed over testdata/fuzz in CTest, whose generated/
// folder holds documents that pass every check down each of its branches, a filled one, and
// the texts of the port, version and label rules (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "proto/types/infra/v2/gkecommon/validation.h"
#ifndef TKCTL_FUZZ_BUILD
#include <algorithm>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "proto/types/infra/v2/gkecommon/gke_testing.h"
#include "proto/types/infra/v2/gkecommon/tables.h"
#endif

namespace gke = tkctl::types::infra::v2::gkecommon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  gke::GkeClusterConfig doc;
  if (doc.UnmarshalJSON(in)) {
    (void)doc.MarshalJSON();
    (void)doc.String();
    (void)gke::Validate(&doc);
  }
  (void)gke::isValidPort(in);
  (void)gke::isK8sVersion125OrHigher(in);
  (void)gke::ValidateResourceLabels({{std::string(in), std::string(in)}});
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
namespace {

namespace tu = tkctl::record::testutil;
namespace t = gke::testing;
using gke::GkeClusterConfig;

gke::GkeClusterConfig ValidDocument() {
  GkeClusterConfig doc;
  if (auto r = doc.UnmarshalJSON(t::kValidJson); !r) tu::SeedFailed("document.valid.json", r.error().Text());
  return doc;
}

// The document's JSON; one meant to pass every check must pass them, or it would stop where the
// others do. A document the same as one already seeded (a table value the valid one holds) is
// left out.
void AddDocument(tkctl::fuzz::Seeds& seeds, const std::string& name, const GkeClusterConfig& doc, bool passes = true) {
  if (auto r = gke::Validate(&doc); passes && !r) tu::SeedFailed(name, r.error().Text());
  auto json = doc.MarshalJSON();
  if (!json) tu::SeedFailed(name, json.error().Text());
  if (std::ranges::any_of(seeds, [&](const tkctl::fuzz::Seed& s) { return s.bytes == *json; })) return;
  tkctl::fuzz::Add(seeds, name, std::move(*json));
}

// The valid document changed down the branches it does not take itself.
struct Variant {
  const char* name;
  void (*change)(GkeClusterConfig&);
};
constexpr Variant kVariants[] = {
    {"zonal-public-calico",
     [](GkeClusterConfig& d) {
       gke::GkeLocation& loc = *t::Cfg(d).location.mutable_get();
       loc.type = "zonal";
       loc.zone = "us-central1-b";
       loc.region.reset();
       gke::GkeNetwork& net = t::Net(d);
       net.networkAccess.mutable_get()->privacy = "public";
       net.dataPlaneV2.clear();
       net.enableDataPlaneV2Metrics = false;
       net.networkPolicy = "CALICO";
       net.networkPolicyConfig = true;
     }},
    {"firewall-deny-egress",
     [](GkeClusterConfig& d) {
       gke::GkeFirewallRule& rule = t::Rule(d);
       rule.action = "DENY";
       rule.direction = "EGRESS";
       rule.sourceRanges.clear();
       tkctl::record::SetPresent(rule, 9, false);
       rule.destinationRanges = {"10.1.0.0/16"};
       rule.rules[0].protocol = "udp";
       rule.rules[0].ports = {"53"};
     }},
    {"driver-user-managed",
     [](GkeClusterConfig& d) {
       gke::GPUDriverInstallation& di = *t::Gpu(d).driverInstallation.mutable_get();
       di.type = "user-managed";
       di.googleManagedDriverInstallation.reset();
     }},
    {"taints",
     [](GkeClusterConfig& d) {
       auto& taints = t::GpuPool(d).nodeMetadata.mutable_get()->nodeTaints;
       for (const char* effect : {"PreferNoSchedule", "NoExecute"})
         taints.push_back({.effect = effect, .key = std::string("gpu-") + effect, .value = "true"});
     }},
};

}  // namespace

tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  const GkeClusterConfig valid = ValidDocument();
  AddDocument(seeds, "document.valid.json", valid);
  for (const Variant& v : kVariants) {
    GkeClusterConfig doc = valid;
    v.change(doc);
    AddDocument(seeds, std::string("document.") + v.name + ".json", doc);
  }
  // One document per value of the tables the checks look values up in, so that a value added
  // there is seeded too.
  for (std::string_view type : gke::internal::ReservationTypes()) {
    GkeClusterConfig doc = valid;
    gke::NodeReservationAffinity& affinity = t::Pool(doc).machineConfig.mutable_get()->reservationAffinity;
    affinity.consumeReservationType = type;
    affinity.reservationName = "reserved-1";
    AddDocument(seeds, "document.reservation-" + std::string(type) + ".json", doc);
  }
  for (std::string_view version : gke::internal::DriverVersions()) {
    GkeClusterConfig doc = valid;
    t::Gpu(doc).driverInstallation.mutable_get()->googleManagedDriverInstallation.mutable_get()->version = version;
    AddDocument(seeds, "document.driver-" + std::string(version) + ".json", doc);
  }
  {
    GkeClusterConfig doc = valid;
    gke::GkeFeature& feature = *t::Cfg(doc).feature.mutable_get();
    const auto logging = gke::internal::CloudLoggingComponents();
    const auto monitoring = gke::internal::CloudMonitoringComponents();
    feature.cloudLoggingComponents.assign(logging.begin(), logging.end());
    feature.cloudMonitoringComponents.assign(monitoring.begin(), monitoring.end());
    AddDocument(seeds, "document.components.json", doc);
  }
  // Every member filled, of the kind and API version the check takes, so that it goes past them.
  GkeClusterConfig filled = tu::FilledRecord<GkeClusterConfig>();
  filled.kind = "Cluster";
  filled.apiVersion = gke::kAPIVersion;
  AddDocument(seeds, "document.filled.json", filled, false);
  // The texts the port, version and label rules take, from the valid document.
  GkeClusterConfig config = valid;
  tkctl::fuzz::Add(seeds, "port-range.txt", t::Rule(config).rules[0].ports.back());
  tkctl::fuzz::Add(seeds, "version.txt", t::Cfg(config).controlPlaneVersion);
  tkctl::fuzz::Add(seeds, "label.txt", t::Pool(config).resourceLabels.begin()->first);
  return seeds;
}
#endif
