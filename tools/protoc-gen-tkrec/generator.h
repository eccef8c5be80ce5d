// The code generator proper: one header and one source per schema file, holding plain structs,
// enums with name tables, getters and one static table per record (no codec code).
#pragma once

#include <string>
#include <vector>

#include <google/protobuf/compiler/code_generator.h>

namespace tkrec {

// Writes one output file of the run; false when the context could not write it.
bool WriteOutput(google::protobuf::compiler::GeneratorContext* ctx, const std::string& name, const std::string& text);

class Generator : public google::protobuf::compiler::CodeGenerator {
 public:
  bool Generate(const google::protobuf::FileDescriptor* file, const std::string& parameter,
                google::protobuf::compiler::GeneratorContext* ctx, std::string* error) const override;
  // Without a parameter: Generate per file. With "kinds=scheme" or "kinds=clients": the kind
  // rows of all files of the run (see kinds.h).
  bool GenerateAll(const std::vector<const google::protobuf::FileDescriptor*>& files, const std::string& parameter,
                   google::protobuf::compiler::GeneratorContext* ctx, std::string* error) const override;
  uint64_t GetSupportedFeatures() const override { return FEATURE_PROTO3_OPTIONAL; }
};

}  // namespace tkrec
