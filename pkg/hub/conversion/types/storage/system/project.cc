// Project <-> the stored ostrel Project: quotas, the drift webhook, the namespace exclusion list
// (lower-cased and checked on the way to the hub only), profile quotas and a status digest of
// the utilization.
#include <string>

#include "pkg/hub/conversion/types/storage/resourceutil/project.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"
#include "pkg/hub/conversion/types/storage/util/namespace.h"
#include "utils/json/json.h"
#include "utils/quote.h"
#include "utils/strings.h"

namespace tkctl::hub::storage::system {
namespace {

using record::Struct;
using record::Value;

// structpb's rule: every key and text of a structured value is valid UTF-8.
Result<void> NeedUtf8(const std::string& text) {
  if (utils::json::ValidUtf8(text)) return {};
  return utils::Fail("invalid UTF-8 in string: \"" + utils::QuoteBody(text) + "\"");
}

// The hub quota texts of one utilization entry as a structure of its non-empty texts, keyed by
// the texts' JSON names.
Result<Struct> QuotaStruct(const systempb::ProjectResourceQuota& q) {
  Struct out;
#define TK_PUT(f, suffix, resource, mi)                       \
  if (!q.f.empty()) {                                         \
    if (auto r = NeedUtf8(q.f); !r) return std::unexpected(r.error()); \
    out.fields[#f] = Value::Text(q.f);                        \
  }
  TK_QUOTA_FIELDS(TK_PUT)
#undef TK_PUT
  return out;
}

Result<commonpb::Status> toStatus(const ostrel::Project& s) {
  commonpb::Status out;
  out.conditionType = "ProjectHealth";
  out.conditionStatus = commonpb::ConditionStatus::StatusOK;
  out.reason = "No-Op";
  auto& data = out.extra.emplace().data.emplace();
  for (const auto& [name, quota] : s.status.utilization) {
    auto q = Need(quota, "status.utilization[" + name + "]");
    if (!q) return std::unexpected(q.error());
    if (auto r = NeedUtf8(name); !r) return std::unexpected(r.error());
    auto st = QuotaStruct(resourceutil::ConvertToString(**q));
    if (!st) return std::unexpected(st.error());
    data.fields[name] = Value::Of(std::move(*st));
  }
  // After the utilization, so an entry named "id" gives way to the project's identifier.
  if (auto r = NeedUtf8(s.metadata.ID); !r) return std::unexpected(r.error());
  data.fields["id"] = Value::Text(s.metadata.ID);
  return out;
}

Result<void> fromQuota(const record::Ptr<systempb::ProjectResourceQuota>& hub,
                       record::Ptr<ostrel::ProjectResourceQuota>& stored, const char* field) {
  if (!hub) return {};
  ostrel::ProjectResourceQuota q;
  auto r = resourceutil::ConvertFromString(*hub, q);
  stored = std::move(q);  // kept also on a failure, with the numbers before the failing text
  if (!r) return utils::Fail(r.error().Wrap(std::string("could not ConvertFrom ") + field + ": " + r.error().Text()));
  return {};
}

}  // namespace

Result<void> projectConvertor::To(systempb::Project& hub, ostrel::Project& stored) {
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  const auto& s = stored.spec;
  toHubIdentity(stored.metadata, md);
  spec.default_ = s.default_;
  if (s.clusterResourceQuota) spec.clusterResourceQuota = resourceutil::ConvertToString(*s.clusterResourceQuota);
  if (s.defaultClusterNamespaceQuota)
    spec.defaultClusterNamespaceQuota = resourceutil::ConvertToString(*s.defaultClusterNamespaceQuota);
  spec.driftWebhook.emplace() = commonpb::DriftWebhook{s.enableDriftWebhook};
  if (!s.syncExcludedNamespaces.empty()) {
    std::vector<std::string> names;
    for (const auto& n : s.syncExcludedNamespaces) names.push_back(utils::ToLowerAscii(n));
    if (auto ok = util::IsValidNsExclusionList(names); !ok) return std::unexpected(ok.error());
    spec.syncExcludedNamespaces = std::move(names);
  }
  for (const auto& [name, quota] : s.profileQuota) {
    auto q = Need(quota, "spec.profileQuota[" + name + "]");
    if (!q) return std::unexpected(q.error());
    systempb::ProfileQuota out;
    if ((*q)->maxInstances != 0) out.maxInstances = std::to_string((*q)->maxInstances);
    spec.profileQuota[name] = std::move(out);
  }
  md.modifiedAt = ModifiedTime(stored.metadata.modifiedAt, stored.metadata.createdAt);
  auto status = toStatus(stored);
  if (!status) return std::unexpected(status.error());
  hub.status = std::move(*status);
  return {};
}

Result<void> projectConvertor::From(const systempb::Project& hub, ostrel::Project& stored) {
  const auto& spec = *hub.spec;
  auto& s = stored.spec;
  toSpokeIdentity(*hub.metadata, stored.metadata);
  s.default_ = spec.default_;
  if (auto r = fromQuota(spec.clusterResourceQuota, s.clusterResourceQuota, "clusterResourceQuota"); !r) return r;
  if (auto r = fromQuota(spec.defaultClusterNamespaceQuota, s.defaultClusterNamespaceQuota,
                         "defaultClusterNamespaceQuota");
      !r)
    return r;
  s.enableDriftWebhook = spec.driftWebhook ? spec.driftWebhook->enabled : true;
  // Stored as given: the names are lower-cased and checked only on the way to the hub.
  // A list given empty empties the stored one; an absent one leaves it as it was.
  if (record::IsPresent(spec, 5)) s.syncExcludedNamespaces = spec.syncExcludedNamespaces;
  for (const auto& [name, quota] : spec.profileQuota) {
    auto q = Need(quota, "spec.profileQuota[" + name + "]");
    if (!q) return std::unexpected(q.error());
    auto n = resourceutil::ConvertProfileQuotaFromSystem(**q);
    if (!n) return std::unexpected(n.error());
    ostrel::ProfileQuota out;
    out.maxInstances = *n;
    s.profileQuota[name] = std::move(out);
  }
  return {};
}

}  // namespace tkctl::hub::storage::system
