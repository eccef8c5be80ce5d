// Start-up of the environment engine's records package: its seventeen files register in their
// file-name order with each file's imports of the package first, under their paths, with their
// records and enumerations under full names; compressed descriptors are made once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/eaas/types/v1/event.rec.h"
#include "proto/eaas/types/v1/resourcetemplate.rec.h"

namespace tkctl::eaas::types::v1 {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace registration_test {

namespace tu = record::testutil;
constexpr std::string_view kDir = "eaas/types/v1/";

// Files of the package that are not built yet: the order below is checked over the others.
// Empty once every file has landed.
const std::vector<std::string> kNotYetBuilt = {};

struct FileRow {
  const char* name;
  std::vector<std::string> enums;  // in declaration order
  uint16_t records;                // map entries included
  std::vector<std::string> imports;  // files of the package, in import order
};
const FileRow kFiles[] = {
    {"action", {"ActionType"}, 1, {"configcontext", "hook"}},
    {"agent", {"AgentHealthStatus"}, 5, {}},
    {"approval", {}, 7, {}},
    {"artifactrepository", {"RepositoryType"}, 9, {}},
    {"configcontext", {}, 5, {}},
    {"driver", {}, 7, {"configcontext"}},
    {"entityoverrides", {"AgentOverrideType", "AgentPoolOverrideType"}, 6, {"schedules"}},
    {"environment",
     {"EnvironmentState"},
     5,
     {"action", "environmentresources", "environmenttemplate", "event", "resourcetemplate", "schedules"}},
    {"environmentlabel", {}, 2, {}},
    {"environmentresources", {}, 2, {"event"}},
    {"environmenttemplate",
     {"ResourceType"},
     8,
     {"action", "configcontext", "entityoverrides", "environmentresources", "hook", "resource", "resourcetemplate",
      "schedules"}},
    {"event", {}, 8, {"resourcetemplate"}},
    {"hook", {"OnFailureCondition", "HookType"}, 5, {"driver"}},
    {"policy", {"PolicyType"}, 9, {}},
    {"resource", {}, 3, {}},
    {"resourcetemplate",
     {"ResourceProviderType", "SystemProviderKindType", "TerraformBackendType", "OpenTofuBackendType"},
     30,
     {"action", "configcontext", "driver", "entityoverrides", "hook"}},
    {"schedules", {"ScheduleType"}, 6, {"configcontext", "hook"}},
};

bool Built(const std::string& name) {
  return std::find(kNotYetBuilt.begin(), kNotYetBuilt.end(), name) == kNotYetBuilt.end();
}

// The package's files as the registry took them.
std::vector<std::string> RegisteredFiles() {
  std::vector<std::string> seen;
  for (const record::FileTable* f : record::Files())
    if (std::string_view(f->package) == "eaas.types.v1") {
      std::string_view path = f->proto_path;
      EXPECT_TRUE(path.starts_with(kDir) && path.ends_with(".proto")) << path;
      seen.emplace_back(path.substr(kDir.size(), path.size() - kDir.size() - 6));
    }
  return seen;
}

TEST(EaasRegistration, FilesRegisterAfterTheirImportsInFileNameOrder) {
  std::vector<std::string> want;
  for (const char* name : {"configcontext", "driver", "hook", "action", "agent", "approval", "artifactrepository",
                           "schedules", "entityoverrides", "resourcetemplate", "event", "environmentresources",
                           "resource", "environmenttemplate", "environment", "environmentlabel", "policy"})
    if (Built(name)) want.push_back(name);
  EXPECT_EQ(RegisteredFiles(), want);
  // A later look-up finds the same order: registration happens once.
  EXPECT_EQ(RegisteredFiles(), want);
  // The call for environment registers these five, in this order, before environment itself.
  auto seen = RegisteredFiles();
  auto at = std::find(seen.begin(), seen.end(), "resourcetemplate");
  ASSERT_NE(at, seen.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 6),
            (std::vector<std::string>{"resourcetemplate", "event", "environmentresources", "resource",
                                      "environmenttemplate", "environment"}));
}

// Each file under its path, with its counts, its enumerations under their full names and the
// files of the package it imports, as its descriptor stores them.
TEST(EaasRegistration, FilesByPathWithTheirTypes) {
  size_t enums = 0;
  for (const auto& row : kFiles) {
    if (!Built(row.name)) continue;
    std::string path = std::string(kDir) + row.name + ".proto";
    SCOPED_TRACE(path);
    for (auto which : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
      const record::FileTable* f = record::FindFile(path, which);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->message_count, row.records);
      ASSERT_EQ(f->enum_count, row.enums.size());
      for (size_t i = 0; i < row.enums.size(); ++i) {
        EXPECT_EQ(record::FindEnum("eaas.types.v1." + row.enums[i], which), f->enums[i]) << row.enums[i];
      }
      for (uint16_t i = 0; i < f->message_count; ++i)
        EXPECT_EQ(record::FindMessage(f->messages[i]->full_name(), which), f->messages[i]);
    }
    enums += row.enums.size();
    const record::FileTable& f = *record::FindFile(path);
    auto raw = record::Gunzip(record::CompressedDescriptor(f));
    ASSERT_TRUE(raw) << raw.error().Text();
    std::vector<std::string> imports;
    for (const auto& field : tu::SplitTopFields(*raw))
      if (field.number == 3 && field.value.starts_with(kDir))
        imports.emplace_back(field.value.substr(kDir.size(), field.value.size() - kDir.size() - 6));
    EXPECT_EQ(imports, row.imports);
  }
  if (kNotYetBuilt.empty()) {
    EXPECT_EQ(enums, 15u);
  }
}

// The resource-template file: its look-ups, the 34 types it adds, and its compressed descriptor
// made once and shared, also by threads asking at the same time.
TEST(EaasRegistration, ResourceTemplateFile) {
  EXPECT_EQ(record::FindMessage("eaas.types.v1.ResourceTemplate"), &ResourceTemplate::kTable);
  EXPECT_EQ(record::FindMessage("eaas.types.v1.ResourceTemplateStatus", record::Registry::kDescriptor),
            &ResourceTemplateStatus::kTable);
  EXPECT_EQ(record::FindEnum("eaas.types.v1.OpenTofuBackendType"), &OpenTofuBackendType_table);
  const auto* labels = record::FindMessage("eaas.types.v1.WorkflowDetails.LabelsEntry");
  ASSERT_NE(labels, nullptr);
  EXPECT_TRUE(labels->flags & record::kMapEntry);
  EXPECT_EQ(labels->file(), &kFile_event);
  const record::FileTable* f = record::FindFile("eaas/types/v1/resourcetemplate.proto");
  ASSERT_EQ(f, &kFile_resourcetemplate);
  size_t types = 0;
  for (uint16_t i = 0; i < f->enum_count; ++i) types += record::FindEnum(f->enums[i]->full_name) == f->enums[i];
  for (uint16_t i = 0; i < f->message_count; ++i)
    types += record::FindMessage(f->messages[i]->full_name()) == f->messages[i];
  EXPECT_EQ(types, 34u);

  std::string_view gz[4];
  std::vector<std::thread> threads;
  for (auto& slot : gz) threads.emplace_back([&slot] { slot = record::CompressedDescriptor(kFile_event); });
  for (auto& t : threads) t.join();
  for (const auto& g : gz) EXPECT_EQ(g.data(), gz[0].data());
  auto first = record::CompressedDescriptor(*f);
  auto second = record::CompressedDescriptor(*f);
  EXPECT_EQ(first.data(), second.data());
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(first[0]), 0x1f);  // a gzip stream
  EXPECT_EQ(static_cast<unsigned char>(first[1]), 0x8b);
  auto raw = record::Gunzip(first);
  ASSERT_TRUE(raw);
  EXPECT_EQ(*raw, std::string(reinterpret_cast<const char*>(f->descriptor), f->descriptor_size));
}

}  // namespace registration_test
}  // namespace tkctl::eaas::types::v1
