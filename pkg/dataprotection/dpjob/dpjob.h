// Data-protection jobs of the configuration's project: a policy deployed to clusters as a
// one-time backup, a scheduled backup or a restore from another cluster's backup; the
// listing of the jobs that ran; and the search of clusters by a text on the edge API.
#pragma once

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "proto/models/dataprotection.rec.h"
#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::dpjob {

struct JobArgs {
  std::string name{};  // shown in the debug line only
  std::string policy{};
  std::string schedule{};
  std::string source_cluster{};
  std::string restore_from_backup{};
  std::string restore_type{};
  std::string backup_policy{};
  std::vector<std::string> clusters{};
};

// One request per target cluster (empty names skipped, at least one required), each with
// the Restic default of that cluster's type; nothing is sent until every look-up passed.
// A schedule together with a restore is refused.
utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const JobArgs& args,
                           std::ostream& out);
utils::Result<std::pair<std::vector<models::EdgeData>, int>> GetEdge(log::Logger& logger, const config::Config& cfg,
                                                                     const std::string& search);
utils::Result<std::pair<std::vector<models::DataProtectionActivityData>, int>> ListDataProtectionJob(
    const config::Config& cfg, int limit, int offset);

// The backup policy a restore of the backup takes its locations from: the backup's name
// without the source cluster's name, less its last three dash-separated parts.
utils::Result<std::string> DeriveBackupPolicy(const std::string& backup, const std::string& source_cluster);

}  // namespace tkctl::dpjob
