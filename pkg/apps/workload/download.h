// Downloads of a workload's files over REST: the configuration, the payload and the values
// files written into local files; and the placement keys of a definition recovered from the
// platform's placement policy. Names that come from the platform are reduced to a plain
// file name, and a download never replaces a file that is already there.
#pragma once

#include <string>
#include <sys/types.h>

#include "pkg/services/authprofile/headers.h"
#include "pkg/services/authprofile/profile.h"
#include "proto/models/workload.rec.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::workload {

// The name itself when it is a plain file name; an error for an empty name, ".", "..", or a
// name with "/" or "\" in it (so no absolute path and no climbing).
utils::Result<std::string> LocalFileName(const std::string& name);

// Creates the file, which must not exist yet (no link is followed), writes the data and
// sets exactly the permission bits `mode`; on a failure after creating it, the file is
// removed again.
utils::Result<void> WriteNewFile(const std::string& file, const std::string& data, mode_t mode);

// GET /config/v1/projects/<project>/workloads/<id>/<action>/<suffix> (the suffix is the
// caller's own text, such as a query) written to `file` with the permission bits `mode`,
// streamed as it arrives so that its size does not matter. An empty file name sends
// nothing. The file must not exist yet; it appears only once complete, so a failed request
// or write leaves no file.
utils::Result<void> DownloadResponseAsFile(const authprofile::Profile& profile, const std::string& project_id,
                                           const std::string& workload_id, const std::string& action,
                                           const std::string& suffix, const authprofile::Headers& headers,
                                           const std::string& file, mode_t mode = 0600);

// The workload's configuration as YAML into "<name>.yaml" in `dir` (0644); a failure carries
// the exit record "Failed to GET workload config for workload:  %s".
utils::Result<void> DownloadV1Config(const std::string& dir, const std::string& project_id,
                                     const std::string& workload_id, const std::string& name,
                                     const authprofile::Profile& profile);

// The placement keys of a workload record's placement_policy written into the definition:
// cluster names, locations, or key=value label selectors, as the last selector's key says.
void DecodePlacementPolicyForMetaFile(const utils::json::Value& record, models::Workload& definition);

}  // namespace tkctl::workload
