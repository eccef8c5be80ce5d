// The dashboard storage package: the kinds of dashboard.zenthal/v1 have no stored form; each is
// registered with a storage type that holds nothing and a convertor that converts nothing.
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/rows.h"

// The hub kinds, defined by the group's kind rows.
namespace tkctl::hub::dashboard {
class Stat;
class Aggregate;
class EnvironmentSummary;
class EnvironmentResourceSummary;
class Summary;
class ActiveuserSummary;
class EnvTemplate;
}  // namespace tkctl::hub::dashboard

namespace tkctl::hub::storage::dashboard {

// The storage types, in registration order.
struct StorageStat {
  TK_STORAGE_TYPE(StorageStat, "dashboard")
};
struct StorageAggregate {
  TK_STORAGE_TYPE(StorageAggregate, "dashboard")
};
struct StorageEnvironmentSummary {
  TK_STORAGE_TYPE(StorageEnvironmentSummary, "dashboard")
};
struct StorageEnvironmentResourceSummary {
  TK_STORAGE_TYPE(StorageEnvironmentResourceSummary, "dashboard")
};
struct StorageSummary {
  TK_STORAGE_TYPE(StorageSummary, "dashboard")
};
struct StorageActiveuserSummary {
  TK_STORAGE_TYPE(StorageActiveuserSummary, "dashboard")
};
struct StorageEnvTemplate {
  TK_STORAGE_TYPE(StorageEnvTemplate, "dashboard")
};

using statConvertor = NoopConvertor<StorageStat, ::tkctl::hub::dashboard::Stat>;
using aggregateConvertor = NoopConvertor<StorageAggregate, ::tkctl::hub::dashboard::Aggregate>;
using environmentSummaryConvertor = NoopConvertor<StorageEnvironmentSummary, ::tkctl::hub::dashboard::EnvironmentSummary>;
using environmentResourceSummaryConvertor = NoopConvertor<StorageEnvironmentResourceSummary, ::tkctl::hub::dashboard::EnvironmentResourceSummary>;
using summaryConvertor = NoopConvertor<StorageSummary, ::tkctl::hub::dashboard::Summary>;
using activeuserSummaryConvertor = NoopConvertor<StorageActiveuserSummary, ::tkctl::hub::dashboard::ActiveuserSummary>;
using envTemplateConvertor = NoopConvertor<StorageEnvTemplate, ::tkctl::hub::dashboard::EnvTemplate>;

// Registers the seven rows with the scheme, in order. The dashboard hub kinds must be registered
// before.
utils::Result<void> AddToScheme(Scheme& scheme);


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(statConvertor);
TK_NOT_CARRIED(aggregateConvertor);
TK_NOT_CARRIED(environmentSummaryConvertor);
TK_NOT_CARRIED(environmentResourceSummaryConvertor);
TK_NOT_CARRIED(summaryConvertor);
TK_NOT_CARRIED(activeuserSummaryConvertor);
TK_NOT_CARRIED(envTemplateConvertor);

// The registered convertors, in registration order.
using Registered = SpokeRows<statConvertor,
                              aggregateConvertor,
                              environmentSummaryConvertor,
                              environmentResourceSummaryConvertor,
                              summaryConvertor,
                              activeuserSummaryConvertor,
                              envTemplateConvertor>;

}  // namespace tkctl::hub::storage::dashboard
