// The artifact of stored specs that hold it in four fields of these names: artifactType,
// artifactFiles, extra and repositoryRef (rule versions, constraint templates and versions).
#pragma once

#include <cstddef>
#include <limits>

#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"

namespace tkctl::hub::storage::artifactutil {

// The message an artifact conversion failure is wrapped in.
inline constexpr const char* kArtifactSpecError = "unable to convert to artifact spec";

// A WorkloadArtifact of the spec's four fields, with at most `max_files` of its files (in order);
// its other members empty.
template <class Spec>
WorkloadArtifact FromSpecFields(const Spec& s, size_t max_files = std::numeric_limits<size_t>::max()) {
  WorkloadArtifact a;
  a.ArtifactType = s.artifactType;
  for (size_t i = 0; i < s.artifactFiles.size() && i < max_files; ++i) a.ArtifactFiles.push_back(s.artifactFiles[i]);
  a.Extra = s.extra;
  a.RepositoryRef = s.repositoryRef;
  return a;
}

// The spec's four fields from the artifact: its type, repository reference, extra data and files.
template <class Spec>
void ToSpecFields(const WorkloadArtifact& a, Spec& s) {
  s.artifactType = a.ArtifactType;
  s.repositoryRef = a.RepositoryRef;
  s.extra = a.Extra;
  s.artifactFiles = a.ArtifactFiles;
}

// What a hub spec without an artifact gives: the conversion's error, or the four fields emptied.
enum class WithoutArtifact { kFails, kEmpty };

// The spec's four fields from the hub artifact. A failed conversion writes nothing and comes back
// wrapped in kArtifactSpecError.
template <class Spec>
utils::Result<void> SpecFieldsFromHub(const commonpb::ArtifactSpec* spec, Spec& s,
                                      WithoutArtifact absent = WithoutArtifact::kFails) {
  WorkloadArtifact a;
  if (spec != nullptr || absent == WithoutArtifact::kFails) {
    if (auto r = a.FromArtifactSpec(spec); !r) return std::unexpected(r.error().Wrap(kArtifactSpecError));
  }
  ToSpecFields(a, s);
  return {};
}

}  // namespace tkctl::hub::storage::artifactutil
