// The apps group's schema files against protoc: every record, filled, survives our encoder and
// protoc's decoder and encoder unchanged; the descriptor each file carries is the compiler's
// own; and the records are registered in declaration order.
#include <gtest/gtest.h>

#include "proto/types/hub/appspb/catalog.rec.h"
#include "proto/types/hub/appspb/override.rec.h"
#include "proto/types/hub/appspb/workload.rec.h"
#include "proto/types/hub/appspb/workloadtemplate.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::appspb {
namespace {

namespace ts = ::tkctl::types::hub::infrapb::testing;

// One row per schema file. `any` may be any record of the file, as it serves to reach the file's
// descriptor, and `path` must name the same schema as `file`.
struct SchemaFile {
  const record::FileTable* file;
  const record::MessageTable* any;
  const char* path;
  // Top-level messages only: the nested LabelsEntry of the override file is not among its six.
  int messages;
};

TEST(AppsSchema, RecordsAgreeWithProtocAndDescriptorsAreTheCompilers) {
  const SchemaFile files[] = {
      {&kFile_workload, &Workload::kTable, "types/hub/appspb/workload.proto", 3},
      {&kFile_workloadtemplate, &WorkloadTemplate::kTable, "types/hub/appspb/workloadtemplate.proto", 3},
      {&kFile_catalog, &Catalog::kTable, "types/hub/appspb/catalog.proto", 4},
      {&kFile_override, &Override::kTable, "types/hub/appspb/override.proto", 6},
  };
  for (const auto& f : files) {
    // Adds the schema path to each failure inside the loop, which would otherwise not tell which
    // file broke.
    SCOPED_TRACE(f.path);
    ts::ExpectEveryRecordAgrees(*f.file, f.path);
    auto fd = ts::ExpectDescriptorOfSchemaFile(*f.any, f.path);
    // Catches a message added to a schema while this table still has the old count.
    EXPECT_EQ(fd.message_type_size(), f.messages);
  }
}

TEST(AppsSchema, RecordsRegisteredInDeclarationOrder) {
  // The first list gives the top-level names in schema order, so the spec comes before the record
  // that uses it. The second names nested map entries, here none.
  ts::ExpectRegistration(Workload::kTable, "corvane.hub.types.apps", {"WorkloadSpec", "Workload", "WorkloadList"}, {});
  ts::ExpectRegistration(WorkloadTemplate::kTable, "corvane.hub.types.apps",
                         {"WorkloadTemplateSpec", "WorkloadTemplate", "WorkloadTemplateList"}, {});
  ts::ExpectRegistration(Catalog::kTable, "corvane.hub.types.apps",
                         {"CatalogSpec", "Catalog", "CatalogList", "HelmCatalogOptions"}, {});
  ts::ExpectRegistration(Override::kTable, "corvane.hub.types.apps",
                         {"OverrideResourceSelector", "RepoOverride", "OverrideResource", "OverrideSpec", "Override",
                          "OverrideList"},
                         {"OverrideResourceSelector.LabelsEntry"});
}

// A filled workload as protoc reads it: the artifact's one member, the status and the version.
TEST(AppsBinary, FilledWorkloadReadsAsProtocReadsIt) {
  Workload w;
  w.apiVersion = "apps.plexora/v3";
  w.kind = "Workload";
  w.metadata.emplace().name = "web";
  auto& spec = w.spec.emplace();
  // The underscore avoids the C++ keyword; the schema's field is plain namespace, as the expected
  // text shows.
  spec.namespace_ = "web";
  spec.version = "v2";
  auto& helm = spec.artifact.emplace().uploadedHelm.emplace();
  // A second emplace on the same part. The expected text has both type and uploadedHelm, so the
  // call has to keep what is already there, and the reference `helm` relies on that too.
  spec.artifact.emplace().type = "Helm";
  helm.chartPath.emplace().name = "file://chart.tgz";
  // Two raw bytes, not text: protoc prints them in octal, 1f as \037 and 8b as \213.
  helm.chartPath.emplace().data = std::string("\x1f\x8b", 2);
  spec.drift.emplace().action = "Deny";
  w.status.emplace().deployedClusters = {"c1"};
  ts::ExpectProtocAgrees(Workload::kTable, &w, "types/hub/appspb/workload.proto",
                         R"(apiVersion: "apps.plexora/v3" kind: "Workload" metadata { name: "web" } )"
                         R"(spec { namespace: "web" artifact { type: "Helm" uploadedHelm { chartPath { )"
                         R"(name: "file://chart.tgz" data: "\037\213" } } } drift { action: "Deny" } version: "v2" } )"
                         R"(status { deployedClusters: "c1" })");
}

}  // namespace
}  // namespace tkctl::types::hub::appspb
