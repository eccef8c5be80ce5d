// The six usage sub-endpoints of the billing Metric kind with their OpenAPI descriptions: usage
// aggregated by profile, per instance and as a trend, each for the tenant and for the partner.
#include "pkg/hub/conversion/types/hub/billing/billing.h"
#include "pkg/hub/ext_table.h"

namespace tkctl::hub::billing {
namespace {

// The table is built once, on the first call, and shared afterwards; initialization of a local
// static is thread-safe. Each row gives name, method, path suffix, summary, description, response
// description, response schema and parameters, in that order.
const std::vector<ExtRow>& Rows() {
  static const std::vector<ExtRow> rows = [] {
    // Each suffix below contains {kind}, so this parameter is in each row, and its name must match
    // the placeholder.
    const ExtParamRow kind{"kind", "path", "Kind"};
    const ExtParamRow org{"instance_organization_id", "query",
                          "Organization Id of the compute instance or service where profile was used"};
    const ExtParamRow profile_id{"profile_id", "query", "Profile Id"};
    const ExtParamRow profile_name{"profile_name", "query", "Profile Name"};
    const ExtParamRow instance_id{"instance_id", "query", "Instance Id"};
    const ExtParamRow instance_name{"instance_name", "query", "Instance Name"};
    const ExtParamRow from{"range_from", "query", "Range From", "string", "date-time", true};
    const ExtParamRow to{"range_to", "query", "Range To", "string", "date-time", true};
    // Paging parameters carry false and a number, 0 for offset and 10 for limit, where the range
    // bounds above carry true and no number.
    const ExtParamRow offset{"offset", "query", "Offset", "integer", "uint64", false, 0};
    const ExtParamRow limit{"limit", "query", "Limit", "integer", "uint64", false, 10};
    // Partner endpoints filter by the organisation that used the profile as well; instance
    // endpoints by the instance.
    auto params = [&](bool partner, bool instance) {
      // The order is fixed, with optional parameters put in between. params(false, false) gives
      // seven: kind, the two profile filters, the range and the paging pair. params(true, true)
      // gives ten, with the organization after kind and the instance pair after the profile pair.
      std::vector<ExtParamRow> p = {kind};
      if (partner) p.push_back(org);
      p.insert(p.end(), {profile_id, profile_name});
      if (instance) p.insert(p.end(), {instance_id, instance_name});
      p.insert(p.end(), {from, to, offset, limit});
      return p;
    };
    const char* kPartnerInstances =
        "NOTE: It will only show the usage of instance created using profiles created in your Organization.";
    // Static, because the rows take c_str() of these strings and outlive this lambda; the buffer
    // of a plain local would be gone once it returns. Both strings are finished before the table
    // is, so they are also destroyed after it.
    static const std::string partner_instance = std::string("Billing Usage API for Instances. ") + kPartnerInstances;
    static const std::string partner_trend = std::string("Billing Usage Trend API for Instances. ") + kPartnerInstances;
    // The flags passed to params follow the path: the first is true under /partner, the second
    // under /instance. So /partner/profile takes (true, false), and a trend takes the same flags
    // as the usage endpoint it extends. A new row has to keep flags, path and schema name in step,
    // since nothing here checks them against each other.
    return std::vector<ExtRow>{
        {"TenantProfileUsage", "GET", "/tenant/profile/kind/{kind}/usage",
         "Billing Usage API for Instances Aggregated By Profiles For Tenant",
         "Billing Usage API for Instances Aggregated By Profiles",
         "Org Specific API to get Usage time of instances aggregated by profile for a given time period",
         "GetTenantProfileUsageResponse", params(false, false)},
        {"PartnerProfileUsage", "GET", "/partner/profile/kind/{kind}/usage", "Billing Paas Profile Usage API For Partner",
         "Billing Usage API for Instances Aggregated By Profiles. NOTE: It will only show the usage of profiles "
         "created in your Organization.",
         "Partner specific API to get Usage time of instances aggregated by profile for a given time period",
         "GetPartnerProfileUsageResponse", params(true, false)},
        {"TenantInstanceUsage", "GET", "/tenant/instance/kind/{kind}/usage", "Billing Usage API for Instances For Tenant",
         "Billing Usage API for Instances. Valid values for kind: compute, service",
         "Org Specific API to get Usage time of instances aggregated by instance for a given time period",
         "GetTenantInstanceUsageResponse", params(false, true)},
        {"PartnerInstanceUsage", "GET", "/partner/instance/kind/{kind}/usage",
         "Billing Paas Instance Usage API For Partner", partner_instance.c_str(),
         "Partner specific API to get Usage time of instances aggregated by instances for a given time period",
         "GetPartnerInstanceUsageResponse", params(true, true)},
        {"TenantInstanceUsageTrend", "GET", "/tenant/instance/kind/{kind}/usage/trend",
         "Billing Usage Trend API for Instances For Tenant",
         "Billing Usage Trend API for Instances. Valid values for kind: compute, service",
         "Org Specific API to get Usage time Trend of instances aggregated by instance for a given time period",
         "GetTenantInstanceUsageTrendResponse", params(false, true)},
        {"PartnerInstanceUsageTrend", "GET", "/partner/instance/kind/{kind}/usage/trend",
         "Billing Paas Instance Usage Trend API For Partner", partner_trend.c_str(),
         "Partner specific API to get Usage time Trend of instances aggregated by instance for a given time period",
         "GetPartnerInstanceUsageTrendResponse", params(true, true)},
    };
  }();
  // Callers get a reference to the one shared table, const so that none can change it for the
  // others.
  return rows;
}

}  // namespace

// Turns the shared rows into endpoint objects on each call. The caller owns the returned objects,
// and the table stays as it is for the next call.
std::vector<std::unique_ptr<ExtApi>> MetricMixin::GetExtApis() { return ExtApisOf(Rows()); }

}  // namespace tkctl::hub::billing
