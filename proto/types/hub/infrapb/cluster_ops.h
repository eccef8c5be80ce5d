// What the hub model asks of a cluster beyond its fields: its digested status, dropping the
// status, resolving its project through a hydrator, the held type configuration, and the
// list operations of a cluster list. Free functions over the generated records.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::types::hub::infrapb {

// The RPC-style status errors of hydration (see commonpb/companions.h).
using commonpb::CodeName;
using commonpb::RpcStatus;
using commonpb::StatusError;

// The common status held in the cluster's status, or null.
const commonpb::Status* DigestedStatus(const Cluster* cluster);
void ResetStatus(Cluster& cluster);

using ProjectHydrator = commonpb::ProjectHydrator;

// Hands {project, projectID} of the metadata to the hydrator and writes back what it leaves.
// A failure gives the status error "unable to hydrate project <error>" with the code the
// hydrator's error carries (Unknown without one) and leaves the cluster unchanged. A
// bootstrap URL in the imported status gets the project name in place of its "%s".
utils::Result<void> HydrateProject(Cluster& cluster, const ProjectHydrator& hydrator);

// The bootstrap URL with the first "%s" replaced by the project name. The URL is not used as
// a format string: any other "%" (percent-encoded characters) stays as it is, and a URL
// without "%s" is returned unchanged.
std::string FillBootstrapURL(std::string_view url, std::string_view project);
// Fills the imported status's bootstrap URL with the metadata's project (nothing to do without
// one): the last step of HydrateProject.
void CompleteBootstrapURL(Cluster& cluster);

// Which member of the spec record's `config` is held: "eks", "aks", "imported", "gke",
// "eksa_bm", "vsphere", "pelvo", or "" for none.
std::string_view GetConfig(const ClusterSpec* spec);

// The type texts a spec's `type` may hold (compared without regard to case), each with the
// number of the `config` member it selects, as the spec's JSON form reads and writes them.
std::vector<std::pair<std::string_view, uint32_t>> ClusterTypes();

// List operations of ClusterList.
std::vector<Cluster*> GetHubs(ClusterList& list);
void AddHubs(ClusterList& list, const std::vector<const Cluster*>& items);
// apiVersion = group + "." + suffix + "/" + version; kind as given.
void SetAPIGroupVersionKind(ClusterList& list, std::string_view group, std::string_view suffix,
                            std::string_view version, std::string_view kind);

}  // namespace tkctl::types::hub::infrapb
