// The PaaS group's schema files against protoc: a filled sample of every record survives both
// encoders and decoders, the embedded descriptors are the compiler's, and each file holds the
// records it declares, in the order the package registers them.
#include <gtest/gtest.h>

#include <vector>

#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/hub/paaspb/common.rec.h"
#include "proto/types/hub/paaspb/compute_instance.rec.h"
#include "proto/types/hub/paaspb/computeprofile.rec.h"
#include "proto/types/hub/paaspb/entityoverrides.rec.h"
#include "proto/types/hub/paaspb/inventory.rec.h"
#include "proto/types/hub/paaspb/output.rec.h"
#include "proto/types/hub/paaspb/service.rec.h"
#include "proto/types/hub/paaspb/serviceprofile.rec.h"
#include "proto/types/hub/paaspb/utility.rec.h"
#include "proto/types/hub/paaspb/warmpool.rec.h"
#include "proto/types/hub/paaspb/workspace.rec.h"
#include "proto/types/hub/paaspb/workspace_collaborator.rec.h"
#include "proto/types/hub/paaspb/workspace_compute_instance.rec.h"
#include "proto/types/hub/paaspb/workspace_service.rec.h"

namespace tkctl::types::hub::paaspb {
namespace {

namespace tu = ::tkctl::record::testutil;

TEST(PaasSchema, RecordsAgreeWithProtocAndDescriptorsAreTheCompilers) {
  struct SchemaFile {
    const record::FileTable* file;
    const char* path;
    int messages;
  };
  const SchemaFile files[] = {
      {&kFile_common, "types/hub/paaspb/common.proto", 13},
      {&kFile_compute_instance, "types/hub/paaspb/compute_instance.proto", 4},
      {&kFile_computeprofile, "types/hub/paaspb/computeprofile.proto", 6},
      {&kFile_entityoverrides, "types/hub/paaspb/entityoverrides.proto", 3},
      {&kFile_inventory, "types/hub/paaspb/inventory.proto", 11},
      {&kFile_output, "types/hub/paaspb/output.proto", 2},
      {&kFile_service, "types/hub/paaspb/service.proto", 6},
      {&kFile_serviceprofile, "types/hub/paaspb/serviceprofile.proto", 6},
      {&kFile_utility, "types/hub/paaspb/utility.proto", 3},
      {&kFile_warmpool, "types/hub/paaspb/warmpool.proto", 7},
      {&kFile_workspace, "types/hub/paaspb/workspace.proto", 4},
      {&kFile_workspace_collaborator, "types/hub/paaspb/workspace_collaborator.proto", 9},
      {&kFile_workspace_compute_instance, "types/hub/paaspb/workspace_compute_instance.proto", 4},
      {&kFile_workspace_service, "types/hub/paaspb/workspace_service.proto", 4},
  };
  int total = 0;
  for (const auto& f : files) {
    SCOPED_TRACE(f.path);
    std::vector<const record::MessageTable*> records(f.file->messages, f.file->messages + f.file->message_count);
    EXPECT_EQ(static_cast<int>(records.size()), f.messages);
    total += static_cast<int>(records.size());
    // The shared environment variable keeps its deprecated flag, of which protoc warns.
    tu::ExpectEveryRecordAgreesWithProtoc(records, f.path, 3, tu::ProtocNoise::kWarnings);
    tu::ExpectRegisteredDescriptorIsProtocs(*f.file, f.path, f.path);
  }
  EXPECT_EQ(total, 82);
}

}  // namespace
}  // namespace tkctl::types::hub::paaspb
