// The AKS pool editors: the same decisions applied to the pool's two stored forms, its
// cluster file (keys below spec.nodePools.0.properties.) and its parameters (keys below
// aks_nodepool_params.0.).
#include <functional>

#include "pkg/infra/nodegroup/nodegroup.h"
#include "utils/json/json.h"
#include "utils/jsonpath/edit.h"
#include "utils/yaml/yaml.h"

namespace tkctl::nodegroup {
namespace {

using Value = utils::json::Value;

// The member names of one form.
struct Form {
  // Ends in a dot so that a member name can be appended directly: "spec.nodePools.0.properties."
  // and "minCount" make one path. The index 0 means that only the first pool is edited.
  const char* prefix;
  const char* min_count;
  const char* max_count;
  const char* count;
  const char* scale_set;  // the switch of VM scale sets
  // Kept beside its key because the forms differ in both: the cluster file sets "type" to a
  // string, the parameters set "vmss_node_pool" to true.
  Value scale_set_value;
  const char* auto_scaling;
  const char* mode;
  // May itself be a path: the cluster file nests the value below upgradeSettings, the parameters
  // keep it flat.
  const char* surge;
  const char* where;  // "config" or "params"
};

// The form is built on first use and lives until the program ends, so the returned reference stays
// valid.
const Form& ConfigForm() {
  static const Form f{"spec.nodePools.0.properties.", "minCount", "maxCount", "count", "type",
                      Value("VirtualMachineScaleSets"), "enableAutoScaling", "mode", "upgradeSettings.maxSurge",
                      "config"};
  return f;
}
const Form& ParamsForm() {
  static const Form f{"aks_nodepool_params.0.", "min_count", "max_count", "count", "vmss_node_pool", Value(true),
                      "enable_auto_scaling", "mode", "upgrade_max_surge", "params"};
  return f;
}

// Edits doc in place and stops at the first failing step, leaving earlier changes in it. Both
// callers write the document out only after success, so a half-edited one is not returned.
utils::Result<void> Apply(Value& doc, const Form& f, const AKSNodePoolUpdateInfo& info) {
  const std::string where = std::string(" in ") + f.where;
  auto set = [&](const char* key, Value value, const char* what) -> utils::Result<void> {
    // A failure is wrapped with the step and the form, for example "error setting min count in
    // config".
    if (auto r = utils::jsonpath::Set(doc, std::string(f.prefix) + key, std::move(value)); !r)
      return std::unexpected(r.error().Wrap(what + where));
    return {};
  };
  auto remove = [&](const char* key, const char* what) -> utils::Result<void> {
    if (auto r = utils::jsonpath::Delete(doc, std::string(f.prefix) + key); !r)
      return std::unexpected(r.error().Wrap(what + where));
    return {};
  };
  // The steps capture locals by reference, which holds because they run before Apply returns.
  std::vector<std::function<utils::Result<void>()>> steps;
  // With minimum 1 and maximum 5, the pool gets limits 1 and 5, count 5 and autoscaling on; a
  // missing number becomes 0. A scaling type other than "auto" or "manual" leaves these members
  // untouched.
  if (info.ScalingType == "auto") {
    steps = {
        [&] { return set(f.min_count, info.MinCount.value_or(0), "error setting min count"); },
        [&] { return set(f.max_count, info.MaxCount.value_or(0), "error setting max count"); },
        // With autoscaling the pool starts at its maximum.
        [&] { return set(f.count, info.MaxCount.value_or(0), "error setting count"); },
        [&] { return set(f.scale_set, f.scale_set_value, "error enabling VM scale set"); },
        [&] { return set(f.auto_scaling, true, "error enabling autoscaling"); },
    };
  } else if (info.ScalingType == "manual") {
    // The limits are deleted rather than zeroed. With count 3, the pool keeps a count of 3 and
    // autoscaling is false; the scale set member is not changed.
    steps = {
        [&] { return remove(f.min_count, "error deleting min count"); },
        [&] { return remove(f.max_count, "error deleting max count"); },
        [&] { return set(f.count, info.Count.value_or(0), "error setting count"); },
        [&] { return set(f.auto_scaling, false, "error disabling autoscaling"); },
    };
  }
  // An empty mode, like an empty surge below, means that the stored value stays.
  if (!info.Mode.empty()) steps.push_back([&] { return set(f.mode, info.Mode, "error setting mode"); });
  if (!info.UpgradeMaximumSurge.empty()) {
    steps.push_back([&] {
      return set(f.surge, info.UpgradeMaximumSurge, "error setting maximum surge during upgrade");
    });
  }
  for (const auto& step : steps) {
    if (auto r = step(); !r) return r;
  }
  return {};
}

}  // namespace

utils::Result<std::string> updateAKSNodepoolConfig(const std::string& yaml_text, const AKSNodePoolUpdateInfo& info) {
  auto doc = utils::yaml::Load(yaml_text);
  if (!doc) return std::unexpected(doc.error());
  if (auto edited = Apply(*doc, ConfigForm(), info); !edited) return std::unexpected(edited.error());
  // Applies to the cluster file alone; the parameters have no matching step.
  if (auto r = utils::jsonpath::Delete(*doc, "spec.internal"); !r)
    return std::unexpected(r.error().Wrap("error deleting internal configuration"));
  return utils::yaml::Marshal(*doc);
}

// Takes and returns JSON where the cluster file uses YAML; the edits themselves are the same Apply
// with the other form.
utils::Result<std::string> updateAKSNodepoolParams(const std::string& json_text, const AKSNodePoolUpdateInfo& info) {
  auto doc = utils::json::Parse(json_text);
  if (!doc) return std::unexpected(doc.error());
  if (auto edited = Apply(*doc, ParamsForm(), info); !edited) return std::unexpected(edited.error());
  return utils::json::Marshal(*doc);
}

}  // namespace tkctl::nodegroup
