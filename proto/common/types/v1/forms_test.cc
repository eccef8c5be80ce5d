// Every record of the package in its three forms: the binary form against protoc, and both JSON
// forms of a filled sample against the keys of the record tables, read back to the same record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/common/types/v1/common.rec.h"
#include "proto/common/types/v1/context_data.rec.h"
#include "proto/common/types/v1/datatypes.rec.h"
#include "proto/common/types/v1/driver.rec.h"
#include "proto/common/types/v1/keys_testing.h"
#include "proto/common/types/v1/options.rec.h"
#include "proto/common/types/v1/provider_options.rec.h"
#include "proto/common/types/v1/resource.rec.h"
#include "proto/common/types/v1/retry.rec.h"
#include "proto/common/types/v1/sharing.rec.h"
#include "proto/common/types/v1/timestamp.rec.h"
#include "proto/common/types/v1/variable.rec.h"

namespace tkctl::common::types::v1 {
namespace {

namespace tu = record::testutil;
using record::MessageTable;

const record::FileTable* const kFiles[] = {
    &kFile_common, &kFile_context_data, &kFile_datatypes, &kFile_driver,    &kFile_options,  &kFile_provider_options,
    &kFile_resource, &kFile_retry,       &kFile_sharing,   &kFile_timestamp, &kFile_variable,
};

// Our bytes read by protoc place every field, and protoc's bytes of its reading are ours.
TEST(CommonV1Forms, BinaryAgreesWithProtoc) {
  for (const auto* file : kFiles) {
    for (uint16_t m = 0; m < file->message_count; ++m) {
      const MessageTable& t = *file->messages[m];
      if (t.flags & record::kMapEntry) continue;
      SCOPED_TRACE(t.full_name());
      void* rec = t.ops()->create();
      tu::Fill(t, rec, 2, true);
      std::string text = tu::ExpectProtocRoundTrip(t, rec, file->proto_path, tu::ProtocNoise::kWarnings);
      tu::ExpectNoUnknownFields(text);
      t.ops()->destroy(rec);
    }
  }
}

TEST(CommonV1Forms, BothJsonFormsOfEveryRecord) {
  size_t checked = 0;
  for (const auto* file : kFiles) {
    for (uint16_t m = 0; m < file->message_count; ++m) {
      const MessageTable& t = *file->messages[m];
      if (t.flags & record::kMapEntry) continue;
      std::string name = std::string(t.full_name()).substr(std::string_view("common.types.v1.").size());
      SCOPED_TRACE(name);
      std::vector<std::string> plain_keys, proto_keys;
      for (const auto& row : testing::kKeys)
        if (name == row.record) {
          plain_keys.push_back(row.plain);
          proto_keys.push_back(row.proto);
        }
      // The engine's Timestamp is sampled in whole seconds (its plain form keeps no more), so
      // its nanos are left out as empty.
      if (name == "Timestamp") proto_keys.pop_back();
      void* rec = t.ops()->create();
      tu::Fill(t, rec, 2, true);
      tu::MakeJsonSafe(t, rec);
      auto proto = record::MarshalJSON(t, rec);
      auto plain = record::MarshalPlainJSON(t, rec);
      ASSERT_TRUE(proto) << proto.error().Text();
      ASSERT_TRUE(plain) << plain.error().Text();
      // Records whose plain form is their own (Time, BoolValue, Timestamp) are not objects there.
      if (!t.plain_hooks) {
        EXPECT_EQ(tu::JsonKeys(*plain), plain_keys) << *plain;
      }
      EXPECT_EQ(tu::JsonKeys(*proto), proto_keys) << *proto;
      auto want = record::Marshal(t, rec);
      for (bool plain_form : {false, true}) {
        void* back = t.ops()->create();
        auto r = plain_form ? record::UnmarshalPlainJSON(t, back, *plain) : record::UnmarshalJSON(t, back, *proto);
        ASSERT_TRUE(r) << r.error().Text() << "\n" << (plain_form ? *plain : *proto);
        EXPECT_EQ(tu::Hex(*record::Marshal(t, back)), tu::Hex(*want)) << (plain_form ? *plain : *proto);
        t.ops()->destroy(back);
      }
      t.ops()->destroy(rec);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 56u);  // every record of the eleven files, map entries aside
}

}  // namespace
}  // namespace tkctl::common::types::v1
