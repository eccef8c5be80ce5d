// The companion operations of the current kinds as parts a kind's class takes on: project
// hydration (own project, or with the projects it is shared with), version access and the
// artifact operations over the kind's candidate files, the sealed secret and the visit of the
// secret-bearing fields. The generator composes a kind's class from these parts as its schema
// settles them (tools/protoc-gen-tkrec/README.md); a kind with hooks of its own derives from
// Kind<record> and the parts it has:
//
//   class Fleet : public Kind<infrapb::FleetPlan>, public HydratePart<Fleet, kOwnProject> { ... };
//
// ArtifactPart finds the record's candidates at its kArtifactSites (the kind's `artifact`
// paths), SecretPart the secret-bearing fields at its kSecretSites (the fields marked
// `secret_site`) and kSecretWhenSites (the fields marked `secret_when`, secret as their
// record's data says).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pkg/hub/audit.h"
#include "pkg/hub/hub.h"
#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/commonpb/secrets.h"

namespace tkctl::hub {

using commonpb::HydrationErrors;
using commonpb::HydrationWalk;
using commonpb::ProjectHydrator;

// HydrateProject over the record's metadata and, for the sharing walks, its spec's sharing.
template <class Self, HydrationWalk Walk, HydrationErrors Errors = HydrationErrors::kStatus>
class HydratePart {
 public:
  utils::Result<void> HydrateProject(const ProjectHydrator& hydrator) {
    auto& rec = static_cast<Self*>(this)->Rec();
    commonpb::SharingSpec* sharing = nullptr;
    if constexpr (Walk != HydrationWalk::kOwnProject) sharing = rec.spec ? rec.spec.get()->sharing.get() : nullptr;
    auto r = commonpb::HydrateProject(rec.metadata, sharing, Walk, hydrator, Errors);
    // A kind whose record holds more that names its project completes it in its hooks.
    if constexpr (requires { Self::ProjectHydrated(rec); }) {
      if (r) Self::ProjectHydrated(rec);
    }
    return r;
  }
};

// HydrateProject of a kind with no project to resolve: it succeeds at once, without calling
// the hydrator and without touching the metadata.
class NoHydrationPart {
 public:
  utils::Result<void> HydrateProject(const ProjectHydrator&) { return {}; }
};

// Version answers the spec's version (empty without a record or spec); VersionState is always
// empty, whatever state the spec holds.
template <class Self>
class VersionPart {
 public:
  std::string Version() const { return static_cast<const Self*>(this)->Rec().spec->version; }
  std::string VersionState() const { return {}; }
};

// Version and VersionState answer the spec's version and version state (empty without a
// record or spec).
template <class Self>
class VersionStatePart {
 public:
  std::string Version() const { return static_cast<const Self*>(this)->Rec().spec->version; }
  std::string VersionState() const { return static_cast<const Self*>(this)->Rec().spec->versionState; }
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

// ArtifactAccessor over the candidates at the record's kArtifactSites.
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
    auto& rec = const_cast<Self*>(static_cast<const Self*>(this))->Rec();
    using T = std::remove_cvref_t<decltype(rec)>;
    return commonpb::ArtifactFilesAt(T::kTable, &rec, T::kArtifactSites);
  }
};

// The audit details of a kind whose sub-endpoint calls are not audited: one detail for an apply
// or a delete (OutcomeDetails), none for any sub-endpoint call. Self names its words in
// kAuditWords (the schema's `audit`).
template <class Self>
class AuditPart {
 public:
  static std::vector<AuditEventDetail> GetAuditApplyDetails(const AuditScope& scope, const utils::Error* error) {
    return OutcomeDetails(Self::kAuditWords, AuditedOperation::kApply, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditDeleteDetails(const AuditScope& scope, const utils::Error* error) {
    return OutcomeDetails(Self::kAuditWords, AuditedOperation::kDelete, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view, std::string_view, const AuditScope&,
                                                          const utils::Error*) {
    return {};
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
    return VisitRecord(static_cast<Self*>(this)->Rec(), visitor);
  }
  // The same visit of a record of the kind held elsewhere (a list's item).
  template <class T>
  static utils::Result<void> VisitRecord(T& rec, const SecretVisitor& visitor) {
    for (commonpb::SecretSlot& slot : Slots(rec)) {
      SecretField field{slot.path, *slot.value};
      if (auto r = visitor(field); !r) return r;
      *slot.value = std::move(field.Secret);
    }
    return {};
  }

 private:
  // The fields that are always secret, then those the data makes secret.
  template <class T>
  static commonpb::SecretSlots Slots(T& rec) {
    commonpb::SecretSlots out;
    if constexpr (requires { T::kSecretSites; }) out = commonpb::SecretSlotsAt(T::kTable, &rec, T::kSecretSites);
    if constexpr (requires { T::kSecretWhenSites; })
      commonpb::AddSecretSlotsWhen(T::kTable, &rec, T::kSecretWhenSites, out);
    return out;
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
