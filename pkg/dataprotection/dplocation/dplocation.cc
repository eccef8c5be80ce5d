#include "pkg/dataprotection/dplocation/dplocation.h"

#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/cluster/rest_records.h"
#include "utils/gofmt/gofmt.h"
#include "utils/strings.h"

namespace tkctl::dplocation {
namespace {

namespace records = cluster::records;

using utils::gofmt::Sprintf;

std::string Base(const config::Config& cfg) {
  return "/v2/config/project/" + cluster::Seg(cfg.ProjectID) + "/dataProtectionLocation";
}

// The stored words of the command's backup and target types (the commands accept only the
// listed values).
std::string LocationType(const std::string& backup_type) {
  return backup_type == "volumebackup" ? "SnapshotLocation" : "K8sObjectLocation";
}
void SetTarget(models::DataProtectionLocationSpec& spec, const std::string& target_type) {
  if (target_type == "amazon") {
    spec.Provider = "aws";
    spec.TargetType = "Cloud";
  } else if (target_type == "s3compatible") {
    spec.Provider = "aws";
    spec.TargetType = "Minio";
  } else if (target_type == "azure") {
    spec.Provider = "azure";
    spec.TargetType = "Cloud";
  }
}

}  // namespace

utils::Result<std::map<std::string, std::string>> parseKeyValuePairs(const std::string& text) {
  std::map<std::string, std::string> out;
  for (const auto& item : utils::SplitAt(text, ',')) {
    auto eq = item.find('=');
    if (eq == std::string::npos) return utils::Fail(Sprintf("invalid additional config key=value: %s", item));
    out[std::string(utils::Trim(item.substr(0, eq)))] = std::string(utils::Trim(item.substr(eq + 1)));
  }
  return out;
}

utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const LocationArgs& args,
                           std::ostream& out) {
  logger.Debugf("name: %s, backuptype: %s, targettype: %s, region: %s, bucketname: %s", args.name, args.backup_type,
                args.target_type, args.region, args.bucket_name);
  std::map<std::string, std::string> extra;
  if (!args.additional_config.empty()) {
    auto parsed = parseKeyValuePairs(args.additional_config);
    if (!parsed) return std::unexpected(parsed.error());
    extra = std::move(*parsed);
  }
  std::map<std::string, std::string> config;
  if (args.target_type == "amazon") {
    config["region"] = args.region;
    if (args.enable_sse_c && !args.kms_key_id.empty()) {
      return utils::Fail("only one server side encryption method can be used");
    }
    if (args.enable_sse_c) {
      config["customerKeyEncryptionFile"] = "/credentials/customer-key";
    } else if (!args.kms_key_id.empty()) {
      config["kmsKeyId"] = args.kms_key_id;
    }
    if (!args.encryption_type.empty()) config["serverSideEncryption"] = args.encryption_type;
  } else if (args.target_type == "azure") {
    config["resourceGroup"] = args.resource_group;
    config["storageAccount"] = args.storage_account;
    if (args.backup_type == "volumebackup") config.erase("storageAccount");
  } else if (args.target_type == "s3compatible") {
    config["s3Url"] = args.url;
  }
  for (auto& [k, v] : extra) config[k] = v;

  models::DataProtectionLocation loc;
  loc.TovikMeta.Name = args.name;
  loc.DataProtectionLocationType = LocationType(args.backup_type);
  SetTarget(loc.DataProtectionLocationSpec, args.target_type);
  loc.DataProtectionLocationSpec.Config = std::move(config);
  loc.DataProtectionLocationSpec.ObjectStorage = {{"bucket", args.bucket_name}, {"prefix", args.prefix}};
  return records::SendRecord(cfg, Base(cfg), "POST", loc, "Request submitted successfully to create location(s).", out);
}

utils::Result<void> Update(log::Logger& logger, const config::Config& cfg, const LocationArgs& args,
                           std::ostream& out) {
  logger.Debugf("name: %s, backuptype: %s, targettype: %s, region: %s, bucketname: %s", args.name, args.backup_type,
                args.target_type, args.region, args.bucket_name);
  models::DataProtectionLocation loc;
  if (!args.name.empty()) {
    auto found = Get(logger, cfg, args.name);
    if (!found) return utils::Fail(Sprintf("location %s does not exist", args.name));
    loc = std::move(*found);
  }
  loc.TovikMeta.Name = args.name;
  // The status is the platform's; it is not sent back.
  loc.DataProtectionLocationStatus = {};
  const std::string old_provider = loc.DataProtectionLocationSpec.Provider;
  const std::string old_target = loc.DataProtectionLocationSpec.TargetType;
  if (!args.backup_type.empty()) loc.DataProtectionLocationType = LocationType(args.backup_type);
  SetTarget(loc.DataProtectionLocationSpec, args.target_type);
  auto& spec = loc.DataProtectionLocationSpec;
  // Another kind of target: the settings of the old one mean nothing to the new one.
  if (spec.Provider != old_provider || spec.TargetType != old_target) spec.Config.clear();
  auto set = [&](const char* key, const std::string& value) {
    if (!value.empty()) spec.Config[key] = value;
  };
  const bool volume = loc.DataProtectionLocationType == "SnapshotLocation";
  if (spec.Provider == "aws" && spec.TargetType == "Cloud") {
    set("region", args.region);
  } else if (spec.Provider == "azure") {
    set("resourceGroup", args.resource_group);
    set("storageAccount", args.storage_account);
    if (volume) spec.Config.erase("storageAccount");
  } else if (spec.Provider == "aws" && spec.TargetType == "Minio") {
    set("s3Url", args.url);
  }
  if (!args.bucket_name.empty()) spec.ObjectStorage["bucket"] = args.bucket_name;
  return records::SendRecord(cfg, Base(cfg) + "/" + cluster::Seg(args.name), "PUT", loc,
                             "Request submitted successfully to update a location.", out);
}

utils::Result<models::DataProtectionLocation> Get(log::Logger&, const config::Config& cfg, const std::string& name) {
  return records::Get<models::DataProtectionLocation>(cfg, Base(cfg) + "/" + cluster::Seg(name), name);
}

utils::Result<std::pair<std::vector<models::DataProtectionLocation>, int>> ListDataProtectionLocation(
    const config::Config& cfg, int limit, int offset) {
  return records::List<models::DataProtectionLocationList>(cfg, Base(cfg), limit, offset,
                                                           "data protection locations", "dataprotectionlocation");
}

utils::Result<void> Delete(log::Logger&, const config::Config& cfg, const std::string& name, std::ostream& out) {
  return records::Send(cfg, Base(cfg) + "/" + cluster::Seg(name), "DELETE", std::nullopt,
                       "Request submitted successfully to delete location.", out);
}

}  // namespace tkctl::dplocation
