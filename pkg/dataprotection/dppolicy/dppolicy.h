// Data-protection policies of the configuration's project on the older REST road: what a
// backup or a restore covers (namespaces, a label selector, a retention period) and where
// it is kept (a storage location and an optional volume-snapshot location).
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

namespace tkctl::dppolicy {

struct PolicyArgs {
  std::string name{};
  std::string storage_location{};
  std::string policy_type{};  // "backup" or "restore"
  std::string snapshot_location{};
  std::string retention_period{};
  std::string label_selector{};  // "key:value,key:value"
  std::vector<std::string> included_namespaces{};
  std::vector<std::string> excluded_namespaces{};
  bool restore_pvs = false;
};

utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const PolicyArgs& args,
                           std::ostream& out);
// The policy must exist, and so must the storage and snapshot locations given.
utils::Result<void> Update(log::Logger& logger, const config::Config& cfg, const PolicyArgs& args,
                           std::ostream& out);
utils::Result<models::DataProtectionPolicy> Get(log::Logger& logger, const config::Config& cfg,
                                                const std::string& name);
utils::Result<std::pair<std::vector<models::DataProtectionPolicy>, int>> ListDataProtectionPolicy(
    const config::Config& cfg, int limit, int offset);
utils::Result<void> Delete(log::Logger& logger, const config::Config& cfg, const std::string& name,
                           std::ostream& out);

// "app:web,tier:db": the first part of an item is the key, the second the value (further
// parts ignored), a later key replacing an earlier one; an item without both is refused.
utils::Result<std::map<std::string, std::string>> ParseLabelSelector(const std::string& text);

}  // namespace tkctl::dppolicy
