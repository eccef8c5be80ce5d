// ChargebackGroup <-> the stored config ChargebackGroup: filters (hub project and cluster are the
// stored names), the report type by name, the aggregation, and the stored status as a structured
// value in the hub status.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {
namespace {

// The namespace and the labels as they are; the hub's project and cluster are the stored names,
// and the other stored fields are not carried.
const Excluded kFilterNames = {"project", "cluster", "projectName", "clusterName"};

systempb::ChargebackFilter toHubFilter(const config::ChargebackFilter& s) {
  systempb::ChargebackFilter h;
  CopySameNamed(s, h, kFilterNames);
  h.project = s.projectName;
  h.cluster = s.clusterName;
  return h;
}

config::ChargebackFilter toSpokeFilter(const systempb::ChargebackFilter& h) {
  config::ChargebackFilter s;
  CopySameNamed(h, s, kFilterNames);
  s.projectName = h.project;
  s.clusterName = h.cluster;
  return s;
}

// A list of filters as the log shows it: a JSON array of the records' JSON forms (filters hold
// names and labels only).
template <class F>
std::string FilterList(const std::vector<F>& filters) {
  std::string out = "[";
  for (const auto& f : filters) {
    if (out.size() > 1) out += ",";
    out += f.MarshalJSON().value_or("{}");
  }
  return out + "]";
}

// The hub's filters replace the stored ones when the hub lists any; with `each`, every new one is
// logged to it.
void toSpokeFilters(const std::vector<systempb::ChargebackFilter>& hub, std::vector<config::ChargebackFilter>& stored,
                    common::liblog::Logger* each) {
  if (hub.empty()) return;
  stored.clear();
  for (const auto& h : hub) {
    auto s = toSpokeFilter(h);
    if (each != nullptr) each->Info("cbFilter ", {{"inc", s.MarshalJSON().value_or("{}")}});
    stored.push_back(std::move(s));
  }
}

}  // namespace

Result<void> chargebackgroupConvertor::toHubSpec(systempb::ChargebackGroup& hub, const Stored& s) {
  auto& spec = *hub.spec.get();
  spec.inclusions = MapList<systempb::ChargebackFilter>(s.spec.inclusions, toHubFilter);
  spec.exclusions = MapList<systempb::ChargebackFilter>(s.spec.exclusions, toHubFilter);
  spec.type = EnumText(config::ChargebackGroupType_table, static_cast<int32_t>(s.spec.type));
  if (s.spec.aggregate) spec.aggregate = SameNamed<systempb::ChargebackAggregate>(*s.spec.aggregate);
  auto& data = hub.status.emplace() = commonpb::Status();
  auto& value = data.extra.emplace().data.emplace();
  // An absent status is the JSON text null, which is no object: such a group does not convert.
  auto json = s.status ? s.status->MarshalJSON() : Result<std::string>("null");
  if (!json) return std::unexpected(json.error());
  if (*json == "null") return utils::Fail("chargeback group status: null is not a JSON object");
  return value.UnmarshalJSON(*json);
}

Result<void> chargebackgroupConvertor::toSpokeSpec(const systempb::ChargebackGroup& hub, Stored& s) {
  const auto& spec = *hub.spec;
  auto type = chargeback::EnumNumber(config::ChargebackGroupType_table, spec.type);
  if (!type) return utils::Fail("chargeback group type not supported");
  toSpokeFilters(spec.inclusions, s.spec.inclusions, &Log());
  Log().Info("hubProfile.Spec.Inclusions ", {{"inc", FilterList(spec.inclusions)}});
  Log().Info("c.Object.Inclusions ", {{"inc", FilterList(s.spec.inclusions)}});
  toSpokeFilters(spec.exclusions, s.spec.exclusions, nullptr);
  Log().Info("hubProfile.Spec.Exclusions ", {{"inc", FilterList(spec.exclusions)}});
  Log().Info("c.Object.Exclusions ", {{"inc", FilterList(s.spec.exclusions)}});
  s.spec.type = static_cast<config::ChargebackGroupType>(*type);
  if (spec.aggregate) s.spec.aggregate = SameNamed<config::ChargebackAggregate>(*spec.aggregate);
  return {};
}

}  // namespace tkctl::hub::storage::system
