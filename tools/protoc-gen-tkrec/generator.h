// The code generator proper: one header and one source per schema file, holding plain structs,
// enums with name tables, getters and one static table per record (no codec code).
#pragma once

#include <string>

#include <google/protobuf/compiler/code_generator.h>

namespace tkrec {

class Generator : public google::protobuf::compiler::CodeGenerator {
 public:
  bool Generate(const google::protobuf::FileDescriptor* file, const std::string& parameter,
                google::protobuf::compiler::GeneratorContext* ctx, std::string* error) const override;
  uint64_t GetSupportedFeatures() const override { return FEATURE_PROTO3_OPTIONAL; }
};

}  // namespace tkrec
