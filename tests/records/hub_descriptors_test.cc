// Every hub schema file linked into the program (every record library, whole): its embedded
// descriptor, as the platform publishes it, holds nothing of this build's own annotations (the
// import of tkctl/options.proto, its settings 79501 and 79502 in any options record), and a
// field keeps one OpenAPI v2 field schema (option 1042) at most, also where its API notes join
// the schema it declares itself.
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/table.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"

namespace tkctl::record {
namespace hub_descriptors_test {

namespace pb = ::google::protobuf;

// What an options record holds that the published descriptor must not: the build's settings,
// and a second OpenAPI v2 schema of a field.
template <typename Options>
void Check(const Options& options, const std::string& where, bool field, std::vector<std::string>* out) {
  int schemas = 0;
  const std::string bytes = options.SerializeAsString();
  for (const auto& entry : testutil::SplitTopFields(bytes)) {
    if (entry.number == 79501 || entry.number == 79502) out->push_back(where + " #" + std::to_string(entry.number));
    if (field && entry.number == 1042) ++schemas;
  }
  if (schemas > 1) out->push_back(where + " has " + std::to_string(schemas) + " OpenAPI field schemas");
}

void Findings(const pb::EnumDescriptorProto& e, const std::string& where, std::vector<std::string>* out) {
  Check(e.options(), where + e.name(), false, out);
  for (const auto& v : e.value()) Check(v.options(), where + e.name() + "." + v.name(), false, out);
}

void Findings(const pb::DescriptorProto& d, const std::string& where, std::vector<std::string>* out) {
  const std::string name = where + d.name();
  Check(d.options(), name, false, out);
  for (const auto& f : d.field()) Check(f.options(), name + "." + f.name(), true, out);
  for (const auto& f : d.extension()) Check(f.options(), name + "." + f.name(), true, out);
  for (const auto& o : d.oneof_decl()) Check(o.options(), name + "." + o.name(), false, out);
  for (const auto& n : d.nested_type()) Findings(n, name + ".", out);
  for (const auto& e : d.enum_type()) Findings(e, name + ".", out);
}

TEST(HubDescriptors, NoFileCarriesTheBuildsOwnAnnotations) {
  std::vector<std::string> findings;
  size_t hub_files = 0;
  for (const FileTable* file : Files()) {
    const std::string path = file->proto_path;
    if (!path.starts_with("types/hub/")) continue;
    ++hub_files;
    pb::FileDescriptorProto proto;
    auto raw = Gunzip(CompressedDescriptor(*file));
    ASSERT_TRUE(raw.has_value()) << path;
    ASSERT_TRUE(proto.ParseFromString(*raw)) << path;
    for (const auto& dep : proto.dependency())
      if (dep == "tkctl/options.proto") findings.push_back(path + ": imports " + dep);
    std::vector<std::string> found;
    Check(proto.options(), "file", false, &found);
    for (const auto& d : proto.message_type()) Findings(d, "", &found);
    for (const auto& e : proto.enum_type()) Findings(e, "", &found);
    for (const auto& f : proto.extension()) Check(f.options(), f.name(), true, &found);
    for (const auto& s : proto.service()) {
      Check(s.options(), s.name(), false, &found);
      for (const auto& m : s.method()) Check(m.options(), s.name() + "." + m.name(), false, &found);
    }
    for (const auto& f : found) findings.push_back(path + ": " + f);
  }
  // Every hub family is linked: the common, PaaS, infrastructure, environment-manager, GitOps,
  // system and dashboard schemas, and the rest.
  EXPECT_GT(hub_files, 100u);
  EXPECT_EQ(findings, std::vector<std::string>{});
}

}  // namespace hub_descriptors_test
}  // namespace tkctl::record
