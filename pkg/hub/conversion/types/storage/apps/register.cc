// The registration rows of the apps storage package.
#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/storage/apps/apps.h"
#include "pkg/hub/conversion/types/storage/apps/convertors.h"

namespace tkctl::hub::storage::apps {
namespace {

namespace hubapps = ::tkctl::hub::apps;

// One AddSpokesForHub call per kind, in the order of the kinds' registration (WorkloadTemplate,
// Workload, Override, Catalog).
utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<hubapps::WorkloadTemplate>(), {SpokeRow<workloadTemplateConvertor>()});
  // Workload: registered with its convertor.
  scheme.AddSpokesForHub(TypeOf<hubapps::Override>(), {SpokeRow<overrideConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubapps::Catalog>(), {SpokeRow<catalogConvertor>()});
  return {};
}

common::liblog::Logger* test_logger = nullptr;

}  // namespace

common::liblog::Logger& Log() { return test_logger ? *test_logger : common::liblog::GetLogger(); }
void SetLogForTesting(common::liblog::Logger* logger) { test_logger = logger; }

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::apps
