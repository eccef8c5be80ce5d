// The namespace client on the signed REST transport: reading, deleting and publishing a
// namespace of a project, with the bounded wait of a publish. The typed road's namespace
// delete ends here too.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "proto/models/namespace.rec.h"
#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::hub::client::road {
class RowRegistration;
}

namespace tkctl::namespace_ {

// The reply of GET /v2/config/project/<id>/namespace/<name>; "namespace %s does not exist"
// when the platform has no such namespace.
utils::Result<std::string> GetNamespace(const config::Config& cfg, const std::string& name,
                                        const std::string& project_id);

utils::Result<void> DeleteNamespace(const config::Config& cfg, const std::string& name,
                                    const std::string& project_id);

struct PublishWait {
  bool wait = false;
  std::chrono::seconds interval{5};
  std::chrono::seconds timeout{7201};
};

// POSTs the publish and, with a wait, reads the namespace every interval of the clock: clusters in
// status.failedClusters fail it ("namespace %s failed to publish on clusters: %s"); it
// succeeds once status.readyClusters is present and holds every assigned cluster; past the
// time-out it fails with "timed out after %ds waiting for namespace %s to publish".
utils::Result<void> PublishNamespace(const config::Config& cfg, const std::string& name,
                                     const std::string& project_id, utils::Clock& clock, const PublishWait& wait);

// POST of the record to /v2/config/project/<id>/namespace; PUT to .../namespace/<name>.
utils::Result<void> CreateNamespace(const config::Config& cfg, const models::Namespace& ns, const std::string& project_id);
utils::Result<void> UpdateNamespace(const config::Config& cfg, const models::Namespace& ns, const std::string& name,
                                    const std::string& project_id);
// "namespace %s does not exist" when the platform has no such namespace.
utils::Result<void> UnPublishNamespace(const config::Config& cfg, const std::string& name,
                                       const std::string& project_id);

// A run of a project's namespaces and the number the project holds, as the platform counts them.
struct NamespaceWindow {
  std::vector<models::Namespace> items;
  long long count = 0;
};

// At most `limit` namespaces of the project from `offset` on, in the platform's order, read in
// pages of at most 50 until the limit is reached or the count is covered (a limit below 1
// reads nothing); a failed page fails with "there was an error while fetching namespaces: %v".
utils::Result<NamespaceWindow> ListNamespaces(const config::Config& cfg, const std::string& project_id, long long limit,
                                             long long offset);

// Resolves the project name (empty: the configuration's) and deletes over REST.
utils::Result<void> NamespaceV3DeleteWithName(const config::Config& cfg, const std::string& name,
                                              const std::string& project_name);

// The namespace a resource file describes, deleted over REST in the project it names as
// written, with no fall-back to the configuration's: a file that names none deletes nothing.
utils::Result<void> NamespaceV3Delete(const config::Config& cfg, const std::string& path);

// The registration of the namespace's row (road/rows.h): the delivery row with the delete
// above, registered here, where the delete is. The program's list of registrations names it.
extern const hub::client::road::RowRegistration kNamespaceRow;

}  // namespace tkctl::namespace_
