// Hub-level rows of the current resource kinds that schema files declare with (tkctl.kind):
// the registration rows (Kind and KindList adapters, defaulters, the group's AddToScheme) and
// the typed client rows (kind client aliases, the group client with one accessor per kind).
// Printed as outputs of their own, one per API group, so that record libraries never depend
// on the hub.
#pragma once

#include <string>
#include <vector>

#include <google/protobuf/compiler/code_generator.h>
#include <google/protobuf/descriptor.h>

namespace tkrec {

// The parts of an API version "<group>.<suffix>/<version>"; false (and the parts untouched) for
// any other text.
struct APIVersionParts {
  std::string group, suffix, version;
};
bool SplitAPIVersion(const std::string& api_version, APIVersionParts* out);

// `parameter` is "kinds=scheme" or "kinds=clients". Writes <dir>/<group>.kinds.{h,cc} or
// <dir>/<group>.clients.{h,cc} next to the first file's generated records.
bool GenerateKindRows(const std::vector<const google::protobuf::FileDescriptor*>& files, const std::string& parameter,
                      google::protobuf::compiler::GeneratorContext* ctx, std::string* error);

}  // namespace tkrec
