// What the GitOps convertors share: the sharing rules, the key-value rule, name-only records and
// the Terraform settings of provisioners and provisioner stages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/conversion/types/storage/gitops/gitops.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"
#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/gitopspb/terraform.rec.h"

namespace tkctl::hub::storage::gitops {

namespace commonpb = ::tkctl::types::hub::commonpb;
namespace gitopspb = ::tkctl::types::hub::gitopspb;

// The annotation the platform keeps pipeline bookkeeping in; never shown on the hub.
inline constexpr std::string_view kPipelineMetaKey = "corvane/pipelineMeta";

// Hub sharing to the stored share mode and rows of a pipeline (resourceutil::FromSharing): none
// leaves both as they were; a disabled sharing adds the owner's row only. Rows are appended
// after those the record holds.
template <class Mode, class Row>
void FromPipelineSharing(const commonpb::SharingSpec* sharing, const std::string& owner, Mode& mode,
                         std::vector<Row>& rows) {
  auto m = static_cast<config::ShareMode>(mode);
  resourceutil::FromSharing(sharing, owner, m, rows);
  mode = static_cast<Mode>(m);
}

// The same for agents and pools, whose rule differs: without hub sharing the owner's row is
// still added (the share mode left as it was); with it the mode is CUSTOM whatever `enabled`
// says, ALL with no row for a project named "*", else a row per project and the owner's.
template <class Row>
void FromAgentSharing(const commonpb::SharingSpec* sharing, const std::string& owner, config::ShareMode& mode,
                      std::vector<Row>& rows) {
  auto add = [&rows](const std::string& id) {
    Row r{};
    r.projectID = id;
    rows.push_back(std::move(r));
  };
  if (sharing != nullptr) {
    mode = config::ShareMode::CUSTOM;
    for (const auto& p : sharing->projects) {
      if (p.name == "*") {
        mode = config::ShareMode::ALL;
        return;
      }
    }
    for (const auto& p : sharing->projects) add(p.id);
  }
  add(owner);
}

// The key-value rule: key and value copied; SecureText is "Secure", anything else "Plain"; only
// "Secure" exactly is SecureText.
std::vector<gitopspb::KeyValue> ToKeyValues(const std::vector<infraprovisioner::KeyValue>& in);
std::vector<infraprovisioner::KeyValue> FromKeyValues(const std::vector<gitopspb::KeyValue>& in);

// A hub file that only names a path.
commonpb::File NamedFile(const std::string& name);

// Records that hold only a name (agents, targets, resources, files), one per name, and back.
template <class T>
std::vector<T> Named(const std::vector<std::string>& names) {
  return MapList<T>(names, [](const std::string& n) {
    T t;
    t.name = n;
    return t;
  });
}
template <class T>
std::vector<std::string> NamesOf(const std::vector<T>& in) {
  return MapList<std::string>(in, [](const T& t) { return t.name; });
}


// Stored Terraform settings into a hub record with the provisioner's field names (the
// provisioner's TerraformConfig or a stage's TerraformInfraAction): version and secret groups,
// the variables file when named, input and environment variables and, when the backend is
// present, its variables and its file when named.
template <class HubTerraform>
void ToTerraform(const infraprovisioner::TerraformConfig& s, HubTerraform& h) {
  h.version = s.version;
  if (!s.secretGroups.empty()) h.secretGroups = s.secretGroups;
  if (!s.tfvarsFile.empty()) h.tfVarsFilePath = NamedFile(s.tfvarsFile);
  h.inputVars = ToKeyValues(s.inputVars);
  h.envVars = ToKeyValues(s.envVars);
  if (const auto* b = s.backendConfig.get()) {
    h.backendVars = ToKeyValues(b->keyValues);
    if (!b->file.empty()) h.backendFilePath = NamedFile(b->file);
  }
}

// The other way: a new stored configuration whose backend is always present.
template <class HubTerraform>
infraprovisioner::TerraformConfig FromTerraform(const HubTerraform& h) {
  infraprovisioner::TerraformConfig s;
  s.version = h.version;
  s.secretGroups = h.secretGroups;
  if (h.tfVarsFilePath) s.tfvarsFile = h.tfVarsFilePath->name;
  s.inputVars = FromKeyValues(h.inputVars);
  s.envVars = FromKeyValues(h.envVars);
  auto& backend = s.backendConfig.emplace();
  backend.keyValues = FromKeyValues(h.backendVars);
  if (h.backendFilePath) backend.file = h.backendFilePath->name;
  return s;
}

}  // namespace tkctl::hub::storage::gitops
