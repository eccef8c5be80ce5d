// The companion operations of the apps group's kinds (apps.plexora/v3), over the generated
// records with the Hub operations: project hydration, status, version and artifact access as
// each kind has them. Their registration rows are generated; include apps.h for the group.
#pragma once

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/appspb/catalog.rec.h"
#include "proto/types/hub/appspb/companions.h"

namespace tkctl::hub::apps {

namespace appspb = ::tkctl::types::hub::appspb;

// A catalog resolves its own project and the projects it is shared with; it has a status.
class Catalog : public Kind<appspb::Catalog>, public HydratePart<Catalog, HydrationWalk::kSharing> {
 public:
  using Kind::Kind;
  ~Catalog() override;
};

// An override's one candidate file is its uploaded values file.
class Override : public Kind<appspb::Override>,
                 public HydratePart<Override, HydrationWalk::kSharing>,
                 public ArtifactPart<Override> {
 public:
  using Kind::Kind;
  ~Override() override;
};

// A workload resolves its own project only, has a status, a version and the files of its
// artifact.
class Workload : public Kind<appspb::Workload>,
                 public HydratePart<Workload, HydrationWalk::kOwnProject>,
                 public VersionPart<Workload>,
                 public ArtifactPart<Workload> {
 public:
  using Kind::Kind;
  ~Workload() override;
};

class WorkloadTemplate : public Kind<appspb::WorkloadTemplate>,
                         public HydratePart<WorkloadTemplate, HydrationWalk::kSharing>,
                         public ArtifactPart<WorkloadTemplate> {
 public:
  using Kind::Kind;
  ~WorkloadTemplate() override;
};

}  // namespace tkctl::hub::apps
