// The registration rows of the dashboard storage package.
#include "pkg/hub/conversion/types/hub/dashboard/dashboard.h"
#include "pkg/hub/conversion/types/storage/dashboard/dashboard.h"

namespace tkctl::hub::storage::dashboard {
namespace {

namespace hubdashboard = ::tkctl::hub::dashboard;

utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<hubdashboard::Stat>(), {SpokeRow<statConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubdashboard::Aggregate>(), {SpokeRow<aggregateConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubdashboard::EnvironmentSummary>(), {SpokeRow<environmentSummaryConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubdashboard::EnvironmentResourceSummary>(), {SpokeRow<environmentResourceSummaryConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubdashboard::Summary>(), {SpokeRow<summaryConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubdashboard::ActiveuserSummary>(), {SpokeRow<activeuserSummaryConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubdashboard::EnvTemplate>(), {SpokeRow<envTemplateConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::dashboard
