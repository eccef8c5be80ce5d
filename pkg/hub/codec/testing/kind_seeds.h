// Objects of every registered kind for the hub codec's fuzz targets' seeds: each kind's record
// with every field filled, once for each member of its widest oneof (HoldMember), so that the
// readers of every member of every choice are reached. The records whose JSON form is written by
// hand name the member they hold by a type text; the texts are those their readers take.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/kind.h"
#include "pkg/hub/scheme.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_ops.h"

namespace tkctl::hub::testing {

// The type text that names `member` in the records that hand code reads by a type text.
inline const char* HubMemberText(const record::MessageTable& t, const record::FieldInfo& member, uint32_t* field) {
  struct Named {
    std::string_view record, member, text;
    uint32_t field;
  };
  static constexpr Named kNamed[] = {
      {"corvane.hub.types.common.ArtifactSpec", "uploadedYAML", "Yaml", 1},
      {"corvane.hub.types.common.ArtifactSpec", "yamlInGitRepo", "Yaml", 1},
      {"corvane.hub.types.common.ArtifactSpec", "uploadedHelm", "Helm", 1},
      {"corvane.hub.types.common.ArtifactSpec", "helmInGitRepo", "Helm", 1},
      {"corvane.hub.types.common.ArtifactSpec", "helmInHelmRepo", "Helm", 1},
      {"corvane.hub.types.common.ArtifactSpec", "helmInCatalog", "Helm", 1},
      {"corvane.hub.types.common.ArtifactSpec", "managedAlertManger", "AlertManager", 1},
      {"corvane.hub.types.gitops.StageSpec", "approval", "Approval", 2},
      {"corvane.hub.types.gitops.StageSpec", "workload", "DeployWorkload", 2},
      {"corvane.hub.types.gitops.StageSpec", "workloadTemplate", "DeployWorkloadTemplate", 2},
      {"corvane.hub.types.gitops.StageSpec", "infraProvisioner", "InfraProvisioner", 2},
      {"corvane.hub.types.gitops.StageSpec", "systemSync", "SystemSync", 2},
      {"corvane.hub.types.gitops.TriggerSpec", "webhook", "Webhook", 1},
      {"corvane.hub.types.gitops.TriggerSpec", "cron", "Cron", 1},
      {"corvane.hub.types.gitops.InfraProvisionerConfig", "terraform", "Terraform", 1},
      {"corvane.hub.types.gitops.PreConditionSpec", "expression", "Expression", 1},
  };
  // A cluster's type, from the table its spec's JSON form reads and writes by.
  if (&t == &::tkctl::types::hub::infrapb::ClusterSpec::kTable) {
    for (const auto& [type, number] : ::tkctl::types::hub::infrapb::ClusterTypes()) {
      if (number != member.number) continue;
      for (uint16_t i = 0; i < t.field_count; ++i) {
        if (std::string_view(record::FieldName(t, t.fields()[i])) == "type") *field = t.fields()[i].number;
      }
      return type.data();  // the table's own text, whole
    }
    return nullptr;
  }
  const std::string_view record = t.full_name();
  const std::string_view name = record::FieldName(t, member);
  for (const auto& n : kNamed) {
    if (n.record == record && n.member == name) {
      *field = n.field;
      return n.text.data();
    }
  }
  return nullptr;
}

// The records that hold a JSON text of their own as bytes (an EKS configuration, a step's
// object), written as the value it is: a filled one holds a JSON object.
inline void MakeRawTextsWritable(const record::MessageTable& t, void* rec) {
  struct Raw {
    std::string_view record;
    uint32_t field;
  };
  static constexpr Raw kRaw[] = {{"corvane.hub.types.infra.ConfigObject", 1}, {"corvane.cluster.controller.v2.StepObject", 3}};
  record::testutil::EachRecord(t, rec, [](const record::MessageTable& rt, void* r) {
    for (const auto& raw : kRaw) {
      if (raw.record != rt.full_name()) continue;
      for (uint16_t i = 0; i < rt.field_count; ++i) {
        const record::FieldInfo& f = rt.fields()[i];
        if (f.number == raw.field && f.card == record::Card::kScalar && f.kind == record::Kind::kBytes)
          *reinterpret_cast<std::string*>(static_cast<char*>(r) + f.offset) = R"({"kind":"k","spec":{"n":[1,"v"]}})";
      }
    }
  });
}

// A kind and its objects, in the order the scheme registers the kinds.
struct FilledKind {
  std::string name;  // "<group>.<suffix>_<version>_<Kind>"
  std::vector<std::unique_ptr<Hub>> objects;
};

inline std::vector<FilledKind> FilledKinds(const Scheme& scheme) {
  namespace tu = record::testutil;
  std::vector<FilledKind> kinds;
  for (const auto& [gvk, type] : scheme.AllKnownHubs()) {
    FilledKind kind{gvk.Group + "." + gvk.GroupSuffix + "_" + gvk.Version + "_" + gvk.Kind, {}};
    size_t widest = 1;
    for (size_t k = 0; k < widest; ++k) {
      auto made = scheme.New(gvk);
      const auto* backed = made ? dynamic_cast<const RecordBacked*>(made->get()) : nullptr;
      if (backed == nullptr) {
        std::fprintf(stderr, "seeds: %s: %s\n", kind.name.c_str(),
                     made ? "the kind's object holds no record" : made.error().Text().c_str());
        std::abort();
      }
      const record::MessageTable& t = backed->RecordTable();
      void* rec = const_cast<void*>(backed->RecordData());
      widest = tu::WidestOneof(t);
      tu::Fill(t, rec, 3, true);
      tu::MakeWritable(t, rec);
      tu::HoldMember(t, rec, k, HubMemberText);
      MakeRawTextsWritable(t, rec);
      (*made)->SetApiVersion(gvk.APIVersion());
      (*made)->SetKind(gvk.Kind);
      kind.objects.push_back(std::move(*made));
    }
    kinds.push_back(std::move(kind));
  }
  return kinds;
}

}  // namespace tkctl::hub::testing
