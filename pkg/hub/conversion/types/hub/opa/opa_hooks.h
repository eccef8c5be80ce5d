// The companion operations of the opa group's kinds (project hydration, versions and, for kinds
// carrying an artifact, its uploaded YAML files), from the shared parts of
// pkg/hub/companions.h. Include opa.h for the whole group.
#pragma once

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/opapb/constraint.rec.h"
#include "proto/types/hub/opapb/constrainttemplate.rec.h"
#include "proto/types/hub/opapb/opa_profile.rec.h"
#include "proto/types/hub/opapb/policy.rec.h"

namespace tkctl::types::hub::opapb {

// The artifact operations see the files of the uploaded-YAML artifact alone.
inline commonpb::FileRefs ArtifactCandidates(OPAConstraint& r) {
  return commonpb::UploadedYAMLCandidates(r);
}
inline commonpb::FileRefs ArtifactCandidates(OPAConstraintTemplate& r) {
  return commonpb::UploadedYAMLCandidates(r);
}

}  // namespace tkctl::types::hub::opapb

namespace tkctl::hub::opa {

namespace opapb = ::tkctl::types::hub::opapb;

// HydrateProject resolves its own project.
class OPAConstraint : public Kind<opapb::OPAConstraint>,
                      public HydratePart<OPAConstraint, HydrationWalk::kOwnProject>,
                      public VersionPart<OPAConstraint>, public ArtifactPart<OPAConstraint> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its own project.
class OPAConstraintTemplate : public Kind<opapb::OPAConstraintTemplate>,
                              public HydratePart<OPAConstraintTemplate, HydrationWalk::kOwnProject>,
                              public ArtifactPart<OPAConstraintTemplate> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its project and the projects its sharing lists.
class OPAProfile : public Kind<opapb::OPAProfile>, public HydratePart<OPAProfile, HydrationWalk::kSharing>,
                   public VersionPart<OPAProfile> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its project and the projects its sharing lists.
class OPAPolicy : public Kind<opapb::OPAPolicy>, public HydratePart<OPAPolicy, HydrationWalk::kSharing>,
                  public VersionPart<OPAPolicy> {
 public:
  using Kind::Kind;
};

}  // namespace tkctl::hub::opa
