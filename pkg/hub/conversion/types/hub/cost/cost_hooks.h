// The companion operations of the cost group's kinds (project hydration, versions and, for kinds
// carrying an artifact, its uploaded YAML files), from the shared parts of
// pkg/hub/companions.h. Include cost.h for the whole group.
#pragma once

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/costpb/costprofile.rec.h"

namespace tkctl::hub::cost {

namespace costpb = ::tkctl::types::hub::costpb;

// HydrateProject resolves its project and the projects its sharing lists, refusing a disabled sharing that lists any.
class CostProfile : public Kind<costpb::CostProfile>,
                    public HydratePart<CostProfile, HydrationWalk::kSharingTested>,
                    public VersionPart<CostProfile> {
 public:
  using Kind::Kind;
};

}  // namespace tkctl::hub::cost
