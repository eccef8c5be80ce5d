// Namespace <-> the stored config Namespace: quotas, limit ranges, network and mesh policies,
// placement with drift, the pod security policy label, the manifest artifact and the status.
#include <algorithm>
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/infra/overrides.h"
#include "pkg/hub/conversion/types/storage/placementutil/placement.h"
#include "pkg/hub/conversion/types/storage/resourceutil/project.h"
#include "pkg/hub/conversion/types/storage/util/publish_status.h"

namespace tkctl::hub::storage::infra {
namespace {

using CondType = config::WorkloadSnapshotConditionType;
using CondStatus = ::tkctl::types::common::TovikConditionStatus;
using commonpb::ConditionStatus;

constexpr std::string_view kResourceHashKey = "corvane/resource-hash";
constexpr std::string_view kPspKey = "corvane/psp";
// The unpublishing of a namespace is followed until it is done.
constexpr util::PublishNames kPublishNames{"Namespace", "namespace", util::Unpublishing::kUntilDone};

// Limit ranges are stored in cores and GiB (fromLimitRangeConfig); they are read back with the
// exact inverse, so that a round trip keeps the texts.
Result<void> ToPair(float cpu, float memory, record::Ptr<commonpb::ResourceQuantity>& out) {
  auto q = resourceutil::ToResourceQuantityCoresGiB(cpu, memory);
  if (!q) return std::unexpected(q.error());
  if (*q) out = std::move(**q);
  else out.reset();
  return {};
}

Result<std::optional<infrapb::NamespaceLimitRangeConfig>> toLimitRangeConfig(const config::LimitRangeItem* s) {
  if (s == nullptr) return std::nullopt;
  infrapb::NamespaceLimitRangeConfig c;
  if (auto r = ToPair(s->minCpu, s->minMemory, c.min); !r) return std::unexpected(r.error());
  if (auto r = ToPair(s->maxCpu, s->maxMemory, c.max); !r) return std::unexpected(r.error());
  if (auto r = ToPair(s->defaultCpu, s->defaultMemory, c.default_); !r) return std::unexpected(r.error());
  if (auto r = ToPair(s->defaultRequestCpu, s->defaultRequestMemory, c.defaultRequest); !r) return std::unexpected(r.error());
  if (s->maxLimitRequestRatioCpu > 0 || s->maxLimitRequestRatioMemory > 0) {
    auto& ratio = c.ratio.emplace();
    ratio.cpu = s->maxLimitRequestRatioCpu;
    ratio.memory = s->maxLimitRequestRatioMemory;
  }
  return std::optional<infrapb::NamespaceLimitRangeConfig>(std::move(c));
}

Result<std::optional<infrapb::NamespaceLimitRange>> toLimitRange(const config::LimitRange* s) {
  if (s == nullptr) return std::nullopt;
  infrapb::NamespaceLimitRange out;
  auto pod = toLimitRangeConfig(s->podLimits.get());
  if (!pod) return std::unexpected(pod.error());
  if (*pod) out.pod = std::move(**pod);
  auto container = toLimitRangeConfig(s->containerLimits.get());
  if (!container) return std::unexpected(container.error());
  if (*container) out.container = std::move(**container);
  return std::optional<infrapb::NamespaceLimitRange>(std::move(out));
}

config::LimitRangeItem fromLimitRangeConfig(const infrapb::NamespaceLimitRangeConfig& c) {
  config::LimitRangeItem s;
  std::tie(s.minCpu, s.minMemory) = resourceutil::FromResourceQuantityFloat32(c.min.get());
  std::tie(s.maxCpu, s.maxMemory) = resourceutil::FromResourceQuantityFloat32(c.max.get());
  std::tie(s.defaultCpu, s.defaultMemory) = resourceutil::FromResourceQuantityFloat32(c.default_.get());
  std::tie(s.defaultRequestCpu, s.defaultRequestMemory) = resourceutil::FromResourceQuantityFloat32(c.defaultRequest.get());
  if (c.ratio) {
    s.maxLimitRequestRatioCpu = c.ratio->cpu;
    s.maxLimitRequestRatioMemory = c.ratio->memory;
  }
  return s;
}

record::Ptr<config::LimitRange> fromLimitRange(const infrapb::NamespaceLimitRange* h) {
  if (h == nullptr) return {};
  config::LimitRange out;
  if (h->pod) out.podLimits = fromLimitRangeConfig(*h->pod);
  if (h->container) out.containerLimits = fromLimitRangeConfig(*h->container);
  return out;
}

// The condition view: defaults for every type, each stored condition replacing its type's.
std::vector<config::WorkloadSnapshotCondition> toWorkloadSnapshot(const std::vector<config::WorkloadSnapshotCondition>& stored) {
  std::vector<config::WorkloadSnapshotCondition> view;
  for (int t = 0; t <= 7; ++t) {
    config::WorkloadSnapshotCondition c;
    c.type = static_cast<CondType>(t);
    c.status = CondStatus::NotSet;
    c.reason = "not set";
    view.push_back(c);
  }
  for (const auto& c : stored) {
    auto it = std::find_if(view.begin(), view.end(), [&](const auto& v) { return v.type == c.type; });
    if (it != view.end()) *it = c;
    else view.push_back(c);
  }
  return view;
}

commonpb::Status toStatus(const config::Namespace& s) {
  commonpb::Status out;
  std::vector<std::string> assigned, failed, ready;
  for (const auto& c : s.status.assignedClusters) assigned.push_back(c.clusterName);
  for (const auto& c : s.status.failedClusters) failed.push_back(c.clusterName);
  for (const auto& c : s.status.readyClusters) ready.push_back(c.clusterName);
  const auto& conds = s.status.conditions;
  if (!record::IsPresent(config::NamespaceStatus::kTable, &s.status, 9)) {
    out = util::NotPublishedStatus(kPublishNames, s.metadata);
  } else {
    out = util::PublishedStatus(kPublishNames, toWorkloadSnapshot(conds), conds);
  }
  auto among = [](const std::vector<std::string>& v, const std::string& n) {
    return std::find(v.begin(), v.end(), n) != v.end();
  };
  bool all_done = !assigned.empty() && std::all_of(assigned.begin(), assigned.end(), [&](const std::string& n) {
    return among(ready, n) || among(failed, n);
  });
  if (all_done && !failed.empty() && failed.size() < assigned.size()) {
    std::string names;
    for (size_t i = 0; i < failed.size(); ++i) names += (i ? ", " : "") + failed[i];
    out.conditionType = "NamespacePublish";
    out.conditionStatus = ConditionStatus::StatusPartiallyReady;
    out.reason = "namespace: " + s.metadata.name + " publish failed on cluster(s): " + names;
  }
  return out;
}

template <class Out, class In, class Name, class Version>
std::vector<Out> Policies(const std::vector<In>& in, Name name, Version version) {
  std::vector<Out> out;
  for (const auto& p : in) {
    if (name(p).empty() || version(p).empty()) continue;
    Out o{};
    o.name = name(p);
    o.version = version(p);
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace

Result<void> namespaceConvertor::To(infrapb::Namespace& hub, StorageNamespace& w) {
  const config::Namespace& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The metadata, without the platform's hash and PSP keys.
  ToHubMetaKeepingDescription(s.metadata, md);
  // An empty description key is dropped rather than kept.
  if (s.metadata.annotations.contains(std::string(kDescriptionKey)) && md.description.empty())
    md.annotations.erase(std::string(kDescriptionKey));
  auto psp = s.metadata.labels.find(std::string(kPspKey));
  md.annotations.erase(std::string(kResourceHashKey));
  md.labels.erase(std::string(kPspKey));
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  // The resource quotas as texts.
  // (the hub and the quota helpers hold the same 17 text fields under the same names).
  if (s.spec.resourceQuota) CopySameNamed(resourceutil::ConvertToString(*s.spec.resourceQuota), spec.resourceQuotas.emplace());
  // The network and mesh policy parameters.
  if (const auto* np = s.spec.networkPolicyParams.get()) {
    infrapb::NetworkPolicyParams p;
    p.networkPolicyEnabled = record::IsPresent(config::NetworkPolicyParams::kTable, np, 2);
    p.policies = Policies<commonpb::ResourceNameAndVersionRef>(np->policies, [](const auto& x) { return x.name; },
                                                               [](const auto& x) { return x.version; });
    spec.networkPolicyParams = std::move(p);
  } else {
    spec.networkPolicyParams.reset();
  }
  if (const auto* mp = s.spec.namespaceMeshPolicyParams.get()) {
    infrapb::NamespaceMeshPolicyParams p;
    CopySameNamed(*mp, p);  // meshEnabled
    p.policies = Policies<commonpb::ResourceNameAndVersionRef>(mp->namespaceMeshPolicyAssociation,
                                                               [](const auto& x) { return x.policyName; },
                                                               [](const auto& x) { return x.policyVersion; });
    spec.namespaceMeshPolicyParams = std::move(p);
  } else {
    spec.namespaceMeshPolicyParams.reset();
  }
  // The limit range; a bad one fails with none written.
  auto lr = toLimitRange(s.spec.limitRange.get());
  if (!lr) {
    spec.limitRange.reset();
    return std::unexpected(lr.error());
  }
  if (*lr) spec.limitRange = std::move(**lr);
  else spec.limitRange.reset();
  // The placement and its drift, when the placement selects anything.
  if (const auto* p = s.spec.placement.get(); p && (!p->clusterSelector.empty() || !p->clusterLabels.empty())) {
    if (auto hp = placementutil::ToPlacementSpec(*p)) spec.placement = std::move(*hp);
    else spec.placement.reset();
    if (auto d = placementutil::ToDrift(p->driftAction)) spec.drift = std::move(*d);
    else spec.drift.reset();
  }
  // The PSP named by its label.
  if (psp != s.metadata.labels.end()) spec.psp.emplace().name = psp->second;
  // Where the namespace comes from: a repository or an upload.
  if (s.spec.type == "Repo") {
    infrapb::RepoNamespace repo;
    repo.repository = s.spec.repoRef;
    if (s.spec.repoArtifactMeta && s.spec.repoArtifactMeta->git) {
      const auto& git = *s.spec.repoArtifactMeta->git;
      repo.revision = git.revision;
      if (!git.repoArtifactFiles.empty()) repo.path.emplace().name = git.repoArtifactFiles[0].relPath;
    }
    spec.repo = std::move(repo);
  } else if (s.spec.type == "Upload") {
    commonpb::File f;
    f.name = ToNamespaceArtifactName(s.metadata.name);
    f.data = s.spec.namespaceFromFile;
    spec.uploaded.emplace().path = std::move(f);
  }
  // The status.
  hub.status = toStatus(s);
  return {};
}

Result<void> namespaceConvertor::From(const infrapb::Namespace& hub, StorageNamespace& w) {
  config::Namespace& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // The metadata.
  MetaFromHub(md, s.metadata);
  // The placement with its drift, when the placement selects anything.
  if (const auto* p = spec.placement.get(); p && (!p->selector.empty() || !p->labels.empty())) {
    config::PlacementSpec stored = placementutil::FromPlacementSpec(p);
    stored.driftAction = placementutil::FromDrift(spec.drift.get());
    s.spec.placement = std::move(stored);
  }
  // The network and mesh policy parameters.
  if (spec.networkPolicyParams && !spec.networkPolicyParams->policies.empty()) {
    config::NetworkPolicyParams p;
    p.networkPolicyEnabled = true;
    p.policies = Policies<::tkctl::types::common::TovikNameVersionMeta>(
        spec.networkPolicyParams->policies, [](const auto& x) { return x.name; }, [](const auto& x) { return x.version; });
    record::SetPresent(p, 2);
    s.spec.networkPolicyParams = std::move(p);
  } else {
    s.spec.networkPolicyParams.reset();
  }
  if (const auto* mp = spec.namespaceMeshPolicyParams.get()) {
    config::NamespaceMeshPolicyParams p;
    CopySameNamed(*mp, p);  // meshEnabled
    for (const auto& ref : mp->policies) {
      if (ref.name.empty() || ref.version.empty()) continue;
      config::NamespaceMeshPolicyAssociation a;
      a.policyName = ref.name;
      a.policyVersion = ref.version;
      p.namespaceMeshPolicyAssociation.push_back(std::move(a));
    }
    s.spec.namespaceMeshPolicyParams = std::move(p);
  } else {
    s.spec.namespaceMeshPolicyParams.reset();
  }
  // The limit range and the resource quota.
  s.spec.limitRange = fromLimitRange(spec.limitRange.get());
  s.spec.resourceQuota = config::ResourceQuota();
  if (spec.resourceQuotas) {
    config::ResourceQuota q;
    auto texts = SameNamed<resourceutil::systempb::ProjectResourceQuota>(*spec.resourceQuotas);
    if (auto r = resourceutil::ConvertFromString(texts, q); !r) return std::unexpected(r.error());
    s.spec.resourceQuota = std::move(q);
  }
  // The PSP as a label.
  if (spec.psp) s.metadata.labels[std::string(kPspKey)] = spec.psp->name;
  // Where the namespace comes from: a repository, an upload or the wizard.
  if (spec.repo) {
    s.spec.type = "Repo";
    s.spec.repoRef = spec.repo->repository;
    s.spec.repoArtifactMeta = RepoMetaFromHub(spec.repo->revision, spec.repo->path.get());
  } else if (spec.uploaded) {
    s.spec.type = "Upload";
    if (spec.uploaded->path) s.spec.namespaceFromFile = spec.uploaded->path->data;
  } else {
    s.spec.type = "TovikWizard";
  }
  return {};
}

}  // namespace tkctl::hub::storage::infra
