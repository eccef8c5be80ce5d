// Test support: a schema file's embedded descriptor as libprotobuf's FileDescriptorProto, for
// tests that walk it by records, fields and options. Header only: the test programs that use it
// link protobuf::libprotobuf themselves, the record runtime's test support does not.
#pragma once

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/table.h"

namespace tkctl::record::testutil {

// The file's registered descriptor, unzipped and parsed; failures go to GoogleTest (and give
// an empty descriptor).
inline google::protobuf::FileDescriptorProto EmbeddedDescriptor(const FileTable& file) {
  google::protobuf::FileDescriptorProto proto;
  auto raw = Gunzip(CompressedDescriptor(file));
  EXPECT_TRUE(raw.has_value());
  if (raw) {
    EXPECT_TRUE(proto.ParseFromString(*raw));
  }
  return proto;
}

}  // namespace tkctl::record::testutil
