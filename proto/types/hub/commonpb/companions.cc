/*
 * Completes project references through a caller's hydrator and lets callers list, read, replace
 * and rename the files embedded in an artifact. Hydration handles the object's own project first
 * and the sharing list second, stopping at the first failure, and words that failure either as a
 * status error or as a wrapped cause. The artifact operations share a FileRefs list of plain
 * pointers into the caller's spec, so a write through the list changes the spec itself. Such a
 * list must not outlive those records or a resize of the vectors that hold them.
 */
#include "proto/types/hub/commonpb/companions.h"

#include <array>

#include <fmt/format.h>

namespace tkctl::types::hub::commonpb {

std::string_view CodeName(RpcStatus::Code code) {
  static constexpr std::array<std::string_view, 17> kNames = {
      "OK",      "Canceled",          "Unknown",           "InvalidArgument",    "DeadlineExceeded", "NotFound",
      "AlreadyExists", "PermissionDenied", "ResourceExhausted", "FailedPrecondition", "Aborted",  "OutOfRange",
      "Unimplemented", "Internal",      "Unavailable",       "DataLoss",           "Unauthenticated"};
  auto i = static_cast<std::size_t>(code);
  // A code beyond 16, such as 100, prints as "Unknown" while the payload keeps its number; a
  // negative one turns into a huge index and fails the same bound.
  return i < kNames.size() ? kNames[i] : "Unknown";
}

utils::Error StatusError(RpcStatus::Code code, std::string message) {
  // The text is built before `message` is moved into the payload, which would leave it empty for
  // formatting.
  std::string text = fmt::format("rpc error: code = {} desc = {}", CodeName(code), message);
  return utils::Error(std::move(text)).WithPayload(RpcStatus{code, std::move(message)});
}

RpcStatus::Code CodeOf(const utils::Error& error) {
  const RpcStatus* carried = error.Payload<RpcStatus>();
  return carried ? carried->code : RpcStatus::Unknown;
}

namespace {

utils::Error HydrationError(const utils::Error& cause, HydrationErrors errors, bool sharing) {
  if (errors == HydrationErrors::kWrapped) {
    return cause.Wrap(sharing ? "unable to hydrate sharing project" : "unable to hydrate metadata");
  }
  return StatusError(CodeOf(cause), fmt::format("unable to hydrate {}project {}", sharing ? "sharing " : "", cause.Text()));
}

}  // namespace

utils::Result<void> HydrateProject(record::Ptr<Metadata>& metadata, SharingSpec* sharing, HydrationWalk walk,
                                   const ProjectHydrator& hydrator, HydrationErrors errors) {
  ProjectMeta own;
  own.name = metadata->project;
  own.id = metadata->projectID;
  // The hydrator works on the copy `own`, so a failure returns before the metadata is touched.
  if (auto r = hydrator(own); !r) return std::unexpected(HydrationError(r.error(), errors, false));
  Metadata& m = metadata.emplace();
  m.project = own.name;
  m.projectID = own.id;
  if (walk == HydrationWalk::kOwnProject || sharing == nullptr) return {};
  // This test comes after the own project is written back, so a refusal here still leaves the
  // metadata hydrated.
  if (walk == HydrationWalk::kSharingTested && !sharing->enabled && !sharing->projects.empty()) {
    return utils::Fail("project list should be empty if sharing disabled");
  }
  for (ProjectMeta& p : sharing->projects) {
    if (p.name == "*") continue;
    if (auto r = hydrator(p); !r) return std::unexpected(HydrationError(r.error(), errors, true));
  }
  return {};
}

void AddArtifactFiles(ArtifactSpec* artifact, AlertManagerFiles alert_manager, FileRefs& out) {
  if (artifact == nullptr) return;
  // The first set member in this order wins and the later ones are not looked at.
  if (UploadedHelmArtifact* helm = artifact->uploadedHelm.get()) {
    AddFile(helm->chartPath, out);
    AddFiles(helm->valuesPaths, out);
  } else if (UploadedYAMLArtifact* yaml = artifact->uploadedYAML.get()) {
    AddFiles(yaml->paths, out);
  } else if (HelmInCatalog* catalog = artifact->helmInCatalog.get()) {
    AddFiles(catalog->valuesPaths, out);
  } else if (HelmInHelmRepo* repo = artifact->helmInHelmRepo.get()) {
    AddFiles(repo->valuesPaths, out);
  } else if (ManagedAlertManager* m = artifact->managedAlertManger.get();
             m != nullptr && alert_manager == AlertManagerFiles::kListed) {
    AddFile(m->configmap, out);
    AddFile(m->secret, out);
    AddFile(m->statefulset, out);
    AddFile(m->configuration, out);
  }
}

std::vector<std::string> ArtifactNames(const FileRefs& files) {
  std::vector<std::string> out;
  out.reserve(files.size());
  for (const File* f : files) out.push_back(f->name);
  return out;
}

namespace {

// With duplicate names the earliest candidate is found, so get, set and rename all act on the same
// file.
File* Find(const FileRefs& files, const std::string& name) {
  for (File* f : files) {
    if (f->name == name) return f;
  }
  return nullptr;
}

utils::Error NotFound(const std::string& name) { return utils::Error(fmt::format("artifact not found '{}'", name)); }

}  // namespace

utils::Result<std::string> ArtifactGet(const FileRefs& files, const std::string& name) {
  if (File* f = Find(files, name)) return f->data;
  return std::unexpected(NotFound(name));
}

utils::Result<void> ArtifactSet(const FileRefs& files, const std::string& name, const std::string& data) {
  File* f = Find(files, name);
  if (f == nullptr) return std::unexpected(NotFound(name));
  f->data = data;
  return {};
}

utils::Result<void> ArtifactResetName(const FileRefs& files, const std::string& name, const std::string& new_name) {
  File* f = Find(files, name);
  if (f == nullptr) return std::unexpected(NotFound(name));
  f->name = new_name;
  return {};
}

}  // namespace tkctl::types::hub::commonpb
