// protoc plugin entry: protoc --plugin=protoc-gen-tkrec=... --tkrec_out=DIR file.proto
#include <google/protobuf/compiler/plugin.h>

#include "tools/protoc-gen-tkrec/generator.h"

int main(int argc, char* argv[]) {
  tkrec::Generator generator;
  return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
