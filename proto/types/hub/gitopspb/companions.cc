/*
 * Collects the values of variables marked Secure in a provisioner or a pipeline, pairing each
 * one's address with a dotted path that names it. Both SecretSlots overloads step through optional
 * records, skip what is absent and hand the variable lists to AddSecure. The addresses point into
 * the caller's record, so they hold only while its lists are not resized or destroyed.
 */
#include "proto/types/hub/gitopspb/companions.h"

#include <string>

#include "pkg/runtime/record/json.h"

namespace tkctl::types::hub::gitopspb {

// Letter case is ignored, so "secure" counts too.
bool IsSecure(const KeyValue& variable) { return record::json::EqualFold(variable.type, "Secure"); }

namespace {

void AddSecure(std::vector<KeyValue>& variables, std::string_view prefix, commonpb::SecretSlots& out) {
  for (KeyValue& v : variables)
    if (IsSecure(v)) out.push_back({std::string(prefix) + v.key, &v.value});
}

}  // namespace

commonpb::SecretSlots SecretSlots(InfraProvisioner& provisioner) {
  commonpb::SecretSlots out;
  InfraProvisionerSpec* spec = provisioner.spec.get();
  TerraformConfig* tf = spec ? spec->terraform.get() : nullptr;
  if (tf == nullptr) return out;
  AddSecure(tf->inputVars, "config.inputVars.", out);
  AddSecure(tf->envVars, "config.envVars.", out);
  AddSecure(tf->backendVars, "config.backendVars.", out);
  return out;
}

commonpb::SecretSlots SecretSlots(Pipeline& pipeline) {
  commonpb::SecretSlots out;
  PipelineSpec* spec = pipeline.spec.get();
  if (spec == nullptr) return out;
  for (StageSpec& stage : spec->stages) {
    InfraProvisionerConfig* config = stage.infraProvisioner.get();
    TerraformInfraAction* tf = config ? config->terraform.get() : nullptr;
    if (tf == nullptr) continue;
    // Stage "dev" with input variable "token" gives "stages.dev.config.action.inputVars.token".
    const std::string prefix = "stages." + stage.name + ".config.action.";
    AddSecure(tf->inputVars, prefix + "inputVars.", out);
    AddSecure(tf->envVars, prefix + "envVars.", out);
    AddSecure(tf->backendVars, prefix + "backendVars.", out);
  }
  return out;
}

}  // namespace tkctl::types::hub::gitopspb
