// Every symbol name the generator prints comes from here, so that naming rules live in one
// place: C++ namespaces and types, member and getter names, table names, header paths.
#pragma once

#include <string>

#include <google/protobuf/descriptor.h>

namespace tkrec {

namespace pb = google::protobuf;

// Go-style member name: first letter upper case, "_x" -> "X", a lower-case letter after a digit
// upper case ("project_id" -> "ProjectId", "k8sKind" -> "K8SKind").
std::string CamelCase(const std::string& name);

// "tkctl::types::common" for "types/common/common.proto" unless the file says otherwise.
std::string Namespace(const pb::FileDescriptor* file);
// "proto/types/common/common.rec.h"
std::string HeaderPath(const pb::FileDescriptor* file);
std::string SourceName(const pb::FileDescriptor* file);  // "types/common/common.rec.cc"
std::string ChunkName(const pb::FileDescriptor* file, int i);  // "types/common/common.rec.chunk1.cc"
std::string HeaderName(const pb::FileDescriptor* file);  // "types/common/common.rec.h"
// The name the file is registered (and its embedded descriptor is named) under.
std::string RegisteredName(const pb::FileDescriptor* file);
// The name the embedded descriptors of importing files give the file (FileRules.import_name).
std::string ImportName(const pb::FileDescriptor* file);
// Name of the file's FileTable object.
std::string FileTableName(const pb::FileDescriptor* file);

// C++ type name within its namespace ("TovikMeta", "AwsCFStackError_ErrorDetail").
std::string TypeName(const pb::Descriptor* msg);
std::string TypeName(const pb::EnumDescriptor* e);
// Fully qualified ("::tkctl::types::common::TovikMeta").
std::string QualifiedName(const pb::Descriptor* msg);
std::string QualifiedName(const pb::EnumDescriptor* e);
std::string EnumTableName(const pb::EnumDescriptor* e);  // qualified
std::string EntryTableName(const pb::Descriptor* entry);  // file-local
// Record name in the codec's error texts.
std::string ErrorName(const pb::Descriptor* msg);
std::string DisplayType(const pb::Descriptor* msg);

// C++ member name of a field (the declared name; keywords get a trailing underscore).
std::string MemberName(const pb::FieldDescriptor* f);
// Go-style member name used in error texts and getters.
std::string GoMember(const pb::FieldDescriptor* f);
std::string JsonKey(const pb::FieldDescriptor* f);
// YAML key: the declared one, else the member name in lower case; empty for an embedded record
// without a declared key, whose fields stand at the holder's level.
std::string YamlKey(const pb::FieldDescriptor* f);
std::string ColumnName(const pb::FieldDescriptor* f);

bool IsTimestamp(const pb::Descriptor* msg);
// google.protobuf.Struct, Value, ListValue, Empty, Duration or a wrapper: records of
// pkg/runtime/record/wkt.h.
bool IsWellKnownRecord(const pb::Descriptor* msg);
// Struct, Value or ListValue: records with a plain and a tagged JSON form.
bool IsJsonValueRecord(const pb::Descriptor* msg);
bool IsSkippedImport(const pb::FileDescriptor* file);

}  // namespace tkrec
