// The companion operations of the current kinds as parts a kind's class takes on: project
// hydration (own project, or with the projects it is shared with), version access and the
// artifact operations over the kind's candidate files, the sealed secret and the visit of the
// secret-bearing fields. A kind with hooks derives from
// Kind<record> and the parts it has:
//
//   class Workload : public Kind<appspb::Workload>, public HydratePart<Workload, kOwnProject>,
//                    public VersionPart<Workload>, public ArtifactPart<Workload> { ... };
//
// ArtifactPart finds the record's candidates with ArtifactCandidates(record&), SecretPart the
// secret-bearing fields with SecretSlots(record&), both declared beside the record's schema.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pkg/hub/hub.h"
#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/commonpb/secrets.h"

namespace tkctl::hub {

using commonpb::HydrationWalk;
using commonpb::ProjectHydrator;

// HydrateProject over the record's metadata and, for the sharing walks, its spec's sharing.
template <class Self, HydrationWalk Walk>
class HydratePart {
 public:
  utils::Result<void> HydrateProject(const ProjectHydrator& hydrator) {
    auto& rec = static_cast<Self*>(this)->Rec();
    commonpb::SharingSpec* sharing = nullptr;
    if constexpr (Walk != HydrationWalk::kOwnProject) sharing = rec.spec ? rec.spec.get()->sharing.get() : nullptr;
    return commonpb::HydrateProject(rec.metadata, sharing, Walk, hydrator);
  }
};

// Version answers the spec's version (empty without a record or spec); VersionState is always
// empty, whatever state the spec holds.
template <class Self>
class VersionPart {
 public:
  std::string Version() const { return static_cast<const Self*>(this)->Rec().spec->version; }
  std::string VersionState() const { return {}; }
};

// SetStatus of a kind whose status record holds the shared status as `commonStatus`: stores the
// given status there when the status record exists, and does nothing when it is absent.
template <class Self>
class OwnStatusPart {
 public:
  void SetStatus(const commonpb::Status& status) {
    auto& rec = static_cast<Self*>(this)->Rec();
    if (rec.status) rec.status.get()->commonStatus = status;
  }
};

// ArtifactAccessor over ArtifactCandidates(record&).
template <class Self>
class ArtifactPart : public ArtifactAccessor {
 public:
  utils::Result<std::string> ArtifactGet(const std::string& name) const override {
    return commonpb::ArtifactGet(Files(), name);
  }
  utils::Result<std::vector<std::string>> ArtifactList() const override { return commonpb::ArtifactNames(Files()); }
  utils::Result<void> ArtifactResetName(const std::string& old_name, const std::string& new_name) override {
    return commonpb::ArtifactResetName(Files(), old_name, new_name);
  }
  utils::Result<void> ArtifactSet(const std::string& name, const std::string& data) override {
    return commonpb::ArtifactSet(Files(), name, data);
  }

 private:
  // The candidates are the object's own files; the const operations only read them.
  commonpb::FileRefs Files() const {
    return ArtifactCandidates(const_cast<Self*>(static_cast<const Self*>(this))->Rec());
  }
};

// Hands each secret-bearing field to a visitor in the kind's order: a SecretField with the
// field's path and value; the value the visitor leaves is written back. A visitor error ends the
// visit at once and leaves that field as it was.
using SecretVisitor = std::function<utils::Result<void>(SecretField&)>;

template <class Self>
class SecretPart {
 public:
  utils::Result<void> VisitSecretField(const SecretVisitor& visitor) {
    for (commonpb::SecretSlot& slot : SecretSlots(static_cast<Self*>(this)->Rec())) {
      SecretField field{slot.path, *slot.value};
      if (auto r = visitor(field); !r) return r;
      *slot.value = std::move(field.Secret);
    }
    return {};
  }
};

// The spec record's sealed-secret file: its data (empty without one), and its replacement
// by a file of the given name and data ("spec is nil" without a spec record).
template <class Self>
class SealedSecretPart {
 public:
  utils::Result<std::string> GetSealedSecret() const {
    return commonpb::SealedSecret(static_cast<const Self*>(this)->Rec().spec);
  }
  utils::Result<void> SetSealedSecret(const std::string& name, const std::string& data) {
    return commonpb::SetSealedSecret(static_cast<Self*>(this)->Rec().spec, name, data);
  }
};

}  // namespace tkctl::hub
