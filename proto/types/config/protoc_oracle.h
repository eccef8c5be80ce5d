// Test support: runs the protocol-buffers compiler as an independent oracle of the binary
// form of the config schema. `protoc --encode` turns text-form records into bytes and
// `protoc --decode` turns bytes back into text, by the .proto files alone, without any code
// of ours in between. The compiler runs through the record tests' process runner.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pkg/record/testing/testutil.h"

namespace tkctl::types::config::testing {

struct ProcessResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

inline ProcessResult RunProcess(const std::vector<std::string>& argv, std::string_view input) {
  ProcessResult result;
  result.out = record::testutil::Run(argv, input, &result.exit_code, &result.err);
  return result;
}

// Where the compiler and the schemas are; set by the module's CMakeLists.
inline std::vector<std::string> ProtocArgs() {
  return {TK_PROTOC, std::string("-I") + TK_PROTO_ROOT, std::string("-I") + TK_PROTOBUF_INCLUDE};
}

// The same for coding records: the schemas as the records' codec writes them (see
// record::testutil::ProtocSchemaRoot: imported Kubernetes records keep their zero scalars).
inline std::vector<std::string> ProtocCodingArgs() {
  return {TK_PROTOC, "-I" + record::testutil::ProtocSchemaRoot(), std::string("-I") + TK_PROTOBUF_INCLUDE};
}

// `protoc --encode=<full_name>` of a text-form record.
inline ProcessResult ProtocEncode(const std::string& proto_file, const std::string& full_name,
                                  std::string_view text) {
  auto args = ProtocCodingArgs();
  args.push_back("--encode=" + full_name);
  args.push_back(proto_file);
  return RunProcess(args, text);
}

// `protoc --decode=<full_name>` of bytes.
inline ProcessResult ProtocDecode(const std::string& proto_file, const std::string& full_name,
                                  std::string_view bytes) {
  auto args = ProtocCodingArgs();
  args.push_back("--decode=" + full_name);
  args.push_back(proto_file);
  return RunProcess(args, bytes);
}

// "0A 01 61" <-> bytes; blanks between bytes are optional.
inline std::string FromHex(std::string_view hex) { return record::testutil::Unhex(hex); }
inline std::string ToHex(std::string_view bytes) { return record::testutil::Hex(bytes); }

}  // namespace tkctl::types::config::testing
