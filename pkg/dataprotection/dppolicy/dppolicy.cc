#include "pkg/dataprotection/dppolicy/dppolicy.h"

#include "pkg/infra/cluster/rest.h"
#include "pkg/dataprotection/dplocation/dplocation.h"
#include "pkg/infra/cluster/rest_records.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::dppolicy {
namespace {

using utils::gofmt::Sprintf;

std::string Base(const config::Config& cfg) {
  return "/v2/config/project/" + cluster::Seg(cfg.ProjectID) + "/dataProtectionPolicy";
}

utils::Result<models::DataProtectionPolicy> Build(const PolicyArgs& args) {
  models::DataProtectionPolicy p;
  p.TovikMeta.Name = args.name;
  p.DataProtectionPolicyType = args.policy_type == "restore" ? "Restore" : "Backup";
  auto& spec = p.DataProtectionPolicySpec;
  if (!args.label_selector.empty()) {
    auto labels = ParseLabelSelector(args.label_selector);
    if (!labels) return std::unexpected(labels.error());
    spec.LabelSelector = std::move(*labels);
  }
  spec.IncludedNamespaces = args.included_namespaces;
  spec.ExcludedNamespaces = args.excluded_namespaces;
  spec.HoursToKeep = args.retention_period;
  spec.StorageLocation = args.storage_location;
  if (!args.snapshot_location.empty()) {
    spec.VolumeSnapshotLocations = {args.snapshot_location};
    spec.SnapshotVolumes = true;
  }
  spec.RestorePVs = args.restore_pvs;
  return p;
}

utils::Result<void> LocationExists(log::Logger& logger, const config::Config& cfg, const std::string& name) {
  if (!dplocation::Get(logger, cfg, name)) return utils::Fail(Sprintf("location %s does not exist", name));
  return {};
}

}  // namespace

utils::Result<std::map<std::string, std::string>> ParseLabelSelector(const std::string& text) {
  std::map<std::string, std::string> out;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma - start);
    size_t colon = item.find(':');
    if (colon == std::string::npos || colon == 0) {
      return utils::Fail(Sprintf("invalid label selector key:value: %q", item));
    }
    size_t end = item.find(':', colon + 1);
    out[item.substr(0, colon)] = item.substr(colon + 1, end == std::string::npos ? end : end - colon - 1);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const PolicyArgs& args,
                           std::ostream& out) {
  logger.Debugf("name: %s, ptype: %s, location: %s", args.name, args.policy_type, args.storage_location);
  if (!args.snapshot_location.empty()) {
    if (auto found = LocationExists(logger, cfg, args.snapshot_location); !found) return found;
  }
  auto p = Build(args);
  if (!p) return std::unexpected(p.error());
  return cluster::records::SendRecord(cfg, Base(cfg), "POST", *p, "Request submitted successfully to create policy(s).",
                                         out);
}

utils::Result<void> Update(log::Logger& logger, const config::Config& cfg, const PolicyArgs& args,
                           std::ostream& out) {
  logger.Debugf("name: %s, ptype: %s, location: %s", args.name, args.policy_type, args.storage_location);
  if (!args.name.empty() && !Get(logger, cfg, args.name)) {
    return utils::Fail(Sprintf("policy %s does not exist", args.name));
  }
  for (const auto* location : {&args.storage_location, &args.snapshot_location}) {
    if (location->empty()) continue;
    if (auto found = LocationExists(logger, cfg, *location); !found) return found;
  }
  auto p = Build(args);
  if (!p) return std::unexpected(p.error());
  return cluster::records::SendRecord(cfg, Base(cfg) + "/" + cluster::Seg(args.name), "PUT", *p,
                                         "Request submitted successfully to update a policy.", out);
}

utils::Result<models::DataProtectionPolicy> Get(log::Logger&, const config::Config& cfg, const std::string& name) {
  return cluster::records::Get<models::DataProtectionPolicy>(cfg, Base(cfg) + "/" + cluster::Seg(name), name);
}

utils::Result<std::pair<std::vector<models::DataProtectionPolicy>, int>> ListDataProtectionPolicy(
    const config::Config& cfg, int limit, int offset) {
  return cluster::records::List<models::DataProtectionPolicyList>(cfg, Base(cfg), limit, offset,
                                                                     "data protection policies", "dataprotectionpolicy");
}

utils::Result<void> Delete(log::Logger&, const config::Config& cfg, const std::string& name, std::ostream& out) {
  return cluster::records::Send(cfg, Base(cfg) + "/" + cluster::Seg(name), "DELETE", std::nullopt,
                                   "Request submitted successfully to delete policy.", out);
}

}  // namespace tkctl::dppolicy
