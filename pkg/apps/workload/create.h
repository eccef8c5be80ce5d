// Workload creation and update over REST from a workload definition: the placement policy
// built from the definition's placement keys, the type sent for a repository artifact, the
// workload record sent to /config/v1, and the multipart uploads of the payload and values
// files to the links the platform hands back. A failed upload fails the operation.
#pragma once

#include <iostream>
#include <optional>
#include <string>

#include "proto/models/workload.rec.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::workload {

// {"label_selectors": [{"key", "value"}...], "drift_action"} from exactly one of clusters,
// cluster_locations and cluster_label_selectors; nullopt when none is set.
utils::Result<std::optional<nlohmann::ordered_json>> BuildPlacementPolicy(const models::Workload& def);

// The type sent for the definition: its own type without a repository, else HelmInHelmRepo,
// HelmInGitRepo or YamlInGitRepo as the repository options say.
utils::Result<std::string> GetWorkloadType(const models::Workload& def);

// One multipart POST of the comma-separated values files: one file under "values", several
// under "0", "1", ... with "valuesfileorder" holding the list as given.
utils::Result<void> HandleMultipleValuesFiles(const config::Config& cfg, const std::string& upload_path,
                                              const std::string& values_paths);

// Helm, Helm3 (sent as NativeHelm) and NativeYaml workloads: creates the workload, uploads
// the values files (Helm kinds) and the payload. Every failure is "Failed to create
// workload"; all but a failed upload also carry their exit record (exit::ExitOf), and a
// failed upload prints on `out` that the workload was created anyway.
utils::Result<void> CreateV2Workload(const config::Config& cfg, const models::Workload& def,
                                     const std::string& payload_path,
                                     const std::string& values_paths, std::ostream& out);

// Workloads whose artifact lives in a repository; only a HelmInHelmRepo workload uploads
// its values files. Failures are returned carrying their exit record.
utils::Result<void> CreateWorkloadWithRepo(const config::Config& cfg, const models::Workload& def,
                                           const std::string& values_paths);

// Uploads what is given to the links of the workload's current record, then replaces its
// placement when the definition sets one. A failed payload upload is told on `out` and the
// placement is still sent; any failure is returned carrying its exit record (the last step
// that failed names it).
utils::Result<void> UpdateV2Workload(const config::Config& cfg, const std::string& workload_id,
                                     const std::string& project_id,
                                     const std::string& type, const std::string& payload_path,
                                     const std::string& values_paths, const models::Workload& def,
                                     std::ostream& out);

// PUT of the repository workload's record; failures carry their exit record.
utils::Result<void> UpdateWorkloadWithRepo(const config::Config& cfg, const models::Workload& def,
                                           const std::string& workload_id);

// The definition in a YAML file when it sets a payload, values or a placement key; nullopt
// (and no error) for a file that is not such YAML.
utils::Result<std::optional<models::Workload>> GetAsUpdateMeta(const std::string& path);

}  // namespace tkctl::workload
