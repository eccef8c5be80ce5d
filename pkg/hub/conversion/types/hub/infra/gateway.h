// The companion operations of the infra group's delivery kinds (add-ons, add-on and quota
// overrides, blueprints, namespaces, pod identities, gateways), over the generated records with
// the Hub operations: project hydration, status, version and artifact access as each kind has
// them, and the gateway's one sub-endpoint. Their registration rows are generated from the
// schema files; include infra.h for the whole group.
#pragma once

#include <memory>
#include <vector>

#include "pkg/hub/companions.h"
#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/infrapb/blueprint.rec.h"
#include "proto/types/hub/infrapb/delivery_ops.h"
#include "proto/types/hub/infrapb/eks_pod_identity.rec.h"
#include "proto/types/hub/infrapb/gateway.rec.h"

namespace tkctl::hub::infra {

namespace infrapb = ::tkctl::types::hub::infrapb;

class Addon : public Kind<infrapb::Addon>,
              public HydratePart<Addon, HydrationWalk::kSharing>,
              public VersionPart<Addon>,
              public ArtifactPart<Addon> {
 public:
  using Kind::Kind;
  ~Addon() override;
};

// The one candidate file of either override is its uploaded values file.
class AddonOverride : public Kind<infrapb::AddonOverride>,
                      public HydratePart<AddonOverride, HydrationWalk::kSharing>,
                      public ArtifactPart<AddonOverride> {
 public:
  using Kind::Kind;
  ~AddonOverride() override;
};

class ClusterQuotaOverride : public Kind<infrapb::ClusterQuotaOverride>,
                             public HydratePart<ClusterQuotaOverride, HydrationWalk::kSharing>,
                             public ArtifactPart<ClusterQuotaOverride> {
 public:
  using Kind::Kind;
  ~ClusterQuotaOverride() override;
};

class Blueprint : public Kind<infrapb::Blueprint>,
                  public HydratePart<Blueprint, HydrationWalk::kSharing>,
                  public VersionPart<Blueprint> {
 public:
  using Kind::Kind;
  ~Blueprint() override;
};

// A namespace resolves its own project only; it has a status, and its one candidate file is
// the uploaded namespace file.
class Namespace : public Kind<infrapb::Namespace>,
                  public HydratePart<Namespace, HydrationWalk::kOwnProject>,
                  public ArtifactPart<Namespace> {
 public:
  using Kind::Kind;
  ~Namespace() override;
};

// A pod identity has no project to resolve: hydration succeeds at once, without calling the
// hydrator and without touching the metadata.
class EKSPodIdentity : public Kind<infrapb::EKSPodIdentity> {
 public:
  using Kind::Kind;
  ~EKSPodIdentity() override;
  utils::Result<void> HydrateProject(const ProjectHydrator&) { return {}; }
};

// A gateway has one sub-endpoint, Download, and no other companion operation.
class Gateway : public Kind<infrapb::Gateway> {
 public:
  using Kind::Kind;
  ~Gateway() override;
  // The Download descriptor, whatever the gateway holds (the context is not used).
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();
};

}  // namespace tkctl::hub::infra
