// The registration rows of the apps storage package.
#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/storage/apps/workload.h"
#include "pkg/hub/conversion/types/storage/apps/apps.h"
#include "pkg/hub/conversion/types/storage/apps/convertors.h"

namespace tkctl::hub::storage::apps {
namespace {

namespace hubapps = ::tkctl::hub::apps;

// One AddSpokesForHub call per kind, in the order of the kinds' registration (WorkloadTemplate,
// Workload, Override, Catalog).
utils::Result<void> addKnownStorageSpokes(Scheme& scheme, common::liblog::Logger& log) {
  scheme.AddSpokesForHub(TypeOf<hubapps::WorkloadTemplate>(), {SpokeRow<workloadTemplateConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubapps::Workload>(), {SpokeRow<workloadConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubapps::Override>(), {SpokeRow<overrideConvertor>(log)});
  scheme.AddSpokesForHub(TypeOf<hubapps::Catalog>(), {SpokeRow<catalogConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log) { return addKnownStorageSpokes(scheme, log); }

}  // namespace tkctl::hub::storage::apps
