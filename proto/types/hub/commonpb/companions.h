// The companion operations every current kind shares, over the hub's shared records: project
// hydration (the object's own project, then the projects it is shared with), the artifact
// operations over a kind's candidate files, and the RPC-style status errors hydration returns.
// Each kind names its own candidate files and hydration walk; the algorithms live here once.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "pkg/runtime/record/sites.h"
#include "utils/error.h"

namespace tkctl::types::hub::commonpb {

// The status of an RPC-style failure: a code of the gRPC status model and a message. An
// error carrying one (as its payload) reads "rpc error: code = <Name> desc = <message>".
struct RpcStatus {
  // A fixed underlying type: the platform uses codes of its own beyond the standard ones
  // (100 for a finished environment run), and each must survive a copy.
  enum Code : int {
    OK = 0, Canceled = 1, Unknown = 2, InvalidArgument = 3, DeadlineExceeded = 4, NotFound = 5,
    AlreadyExists = 6, PermissionDenied = 7, ResourceExhausted = 8, FailedPrecondition = 9,
    Aborted = 10, OutOfRange = 11, Unimplemented = 12, Internal = 13, Unavailable = 14,
    DataLoss = 15, Unauthenticated = 16,
  };
  Code code = Unknown;
  std::string message;
};
std::string_view CodeName(RpcStatus::Code code);
utils::Error StatusError(RpcStatus::Code code, std::string message);
// The code an error carries, Unknown for an error without one.
RpcStatus::Code CodeOf(const utils::Error& error);

// Completes a project reference in place (fills the id of a named project, say).
using ProjectHydrator = std::function<utils::Result<void>(ProjectMeta&)>;

// How far a kind's hydration goes.
enum class HydrationWalk {
  kOwnProject,     // the object's own project only
  kSharing,        // then every project the object is shared with
  kSharingTested,  // the same, refusing a disabled sharing that still lists projects
};

// How hydration words a hydrator's failure.
enum class HydrationErrors {
  kStatus,   // status errors "unable to hydrate project <error>" / "unable to hydrate sharing project <error>"
  kWrapped,  // the error wrapped: "unable to hydrate metadata: <error>" / "unable to hydrate sharing project: <error>"
};

// The object's own project {metadata.project, metadata.projectID} goes to the hydrator and
// what it leaves is written back; a failure gives the status error "unable to hydrate project
// <error>" (the hydrator's code, Unknown without one) and leaves the metadata unchanged. With a
// sharing walk and a sharing record, every listed project except one named exactly "*" is
// then completed in place, in order; the first failure gives "unable to hydrate sharing project
// <error>" and the projects before it keep their new values.
utils::Result<void> HydrateProject(record::Ptr<Metadata>& metadata, SharingSpec* sharing, HydrationWalk walk,
                                   const ProjectHydrator& hydrator,
                                   HydrationErrors errors = HydrationErrors::kStatus);

// The candidate files of a kind: the File records of its spec that may hold embedded contents,
// in the kind's fixed order. Absent records are not candidates.
using FileRefs = std::vector<File*>;

inline void AddFile(record::Ptr<File>& file, FileRefs& out) {
  if (file) out.push_back(file.get());
}
inline void AddFiles(std::vector<File>& files, FileRefs& out) {
  for (File& f : files) out.push_back(&f);
}

// The files of an artifact's uploaded-YAML member, the only candidates of the kinds whose
// artifact operations see uploaded YAML alone (none for another member or no artifact).
inline void AddUploadedYAMLFiles(ArtifactSpec* artifact, FileRefs& out) {
  if (artifact && artifact->uploadedYAML) AddFiles(artifact->uploadedYAML.get()->paths, out);
}

// Which artifact members hold candidates besides the uploaded and repository-values ones.
enum class AlertManagerFiles { kNone, kListed };

// The candidates of an artifact, by the member set: an uploaded chart then its values files,
// uploaded YAML files, the values files of a catalog or Helm-repository chart, and with
// kListed the alert manager's configmap, secret, statefulset and configuration. Files that
// stay in a Git repository and the values of a `valuesRef` are not candidates.
void AddArtifactFiles(ArtifactSpec* artifact, AlertManagerFiles alert_manager, FileRefs& out);

// The candidates at a kind's artifact sites (the `artifact` paths of its schema, generated as
// its record's kArtifactSites), site by site: a File record, each of a list of them, or the
// members of an artifact record that the site's setting picks (the kind option
// `artifact_members`: 0 the plain members, 1 with the alert manager's files, 2 the uploaded
// YAML files alone).
FileRefs ArtifactFilesAt(const record::MessageTable& table, void* rec, std::span<const record::FieldSite> sites);

// The operations over the candidates: the names in order (never failing), and the data, new
// data or new name of the first candidate whose name equals `name` exactly; no such candidate
// gives "artifact not found '<name>'" and changes nothing.
std::vector<std::string> ArtifactNames(const FileRefs& files);
utils::Result<std::string> ArtifactGet(const FileRefs& files, const std::string& name);
utils::Result<void> ArtifactSet(const FileRefs& files, const std::string& name, const std::string& data);
utils::Result<void> ArtifactResetName(const FileRefs& files, const std::string& name, const std::string& new_name);

}  // namespace tkctl::types::hub::commonpb
