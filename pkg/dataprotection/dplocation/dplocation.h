// Data-protection locations of the configuration's project on the older REST road: an
// Amazon S3 bucket, a bucket of an S3-compatible endpoint or an Azure storage account, where
// the data-protection agent keeps backups or volume snapshots. Writing operations print one
// confirmation line on out; reading ones return the records.
#pragma once

#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "proto/models/dataprotection.rec.h"
#include "utils/error.h"

namespace tkctl::dplocation {

struct LocationArgs {
  std::string name{};
  std::string region{};
  std::string url{};  // of the S3-compatible endpoint
  std::string bucket_name{};
  std::string prefix{};       // create only
  std::string backup_type{};  // "controlplanebackup" or "volumebackup"
  std::string target_type{};  // "amazon", "s3compatible" or "azure"
  std::string resource_group{};
  std::string storage_account{};
  std::string kms_key_id{};         // create only
  std::string encryption_type{};    // create only
  std::string additional_config{};  // create only: "key1=value1,key2=value2"
  bool enable_sse_c = false;      // create only: customer-key encryption
};

utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const LocationArgs& args,
                           std::ostream& out);
// Reads the location, changes what the arguments give and writes the whole record back:
// the encryption settings, additional configuration and prefix it holds are kept, and an
// empty argument keeps the stored value.
utils::Result<void> Update(log::Logger& logger, const config::Config& cfg, const LocationArgs& args,
                           std::ostream& out);
utils::Result<models::DataProtectionLocation> Get(log::Logger& logger, const config::Config& cfg,
                                                  const std::string& name);
utils::Result<std::pair<std::vector<models::DataProtectionLocation>, int>> ListDataProtectionLocation(
    const config::Config& cfg, int limit, int offset);
utils::Result<void> Delete(log::Logger& logger, const config::Config& cfg, const std::string& name,
                           std::ostream& out);

// "k1=v1,k2=v2": each item split at its first "=", key and value trimmed, a later key
// replacing an earlier one; an item without "=" is refused naming it.
utils::Result<std::map<std::string, std::string>> parseKeyValuePairs(const std::string& text);

}  // namespace tkctl::dplocation
