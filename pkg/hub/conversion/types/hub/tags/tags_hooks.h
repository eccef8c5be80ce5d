// The companion operations of the tags group's kinds (project hydration, versions and, for kinds
// carrying an artifact, its uploaded YAML files), from the shared parts of
// pkg/hub/companions.h. Include tags.h for the whole group.
#pragma once

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/tagspb/configtag.rec.h"
#include "proto/types/hub/tagspb/project_tag_association.rec.h"

namespace tkctl::hub::tags {

namespace tagspb = ::tkctl::types::hub::tagspb;

// HydrateProject resolves its own project.
class TagGroup : public Kind<tagspb::TagGroup>, public HydratePart<TagGroup, HydrationWalk::kOwnProject> {
 public:
  using Kind::Kind;
};

// HydrateProject resolves its own project.
class ProjectTagsAssociation : public Kind<tagspb::ProjectTagsAssociation>,
                               public HydratePart<ProjectTagsAssociation, HydrationWalk::kOwnProject> {
 public:
  using Kind::Kind;
};

}  // namespace tkctl::hub::tags
