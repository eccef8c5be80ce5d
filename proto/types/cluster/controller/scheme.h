// The task controller's kinds as Kubernetes API objects: a small Kubernetes-style scheme that
// maps group, version and kind to a record type, the registration of Task, Tasklet, Namespace
// and their lists under cluster.corvane/v2, and deep copies (the records are values, so a copy
// shares nothing with its source: lists, bytes and referenced records are duplicated, absent
// ones stay absent, present empty lists stay present).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "proto/types/cluster/controller/accessor.h"
#include "proto/types/cluster/controller/cluster_controller.rec.h"
#include "utils/error.h"

namespace tkctl::types::cluster::controller {

inline constexpr std::string_view kGroupName = "cluster.corvane";
inline constexpr std::string_view kVersion = "v2";

// A Kubernetes runtime object: kind and API version through its type header, and a deep copy.
class RuntimeObject {
 public:
  virtual ~RuntimeObject() = default;
  virtual k8s::meta::v1::TypeMeta& ObjectKind() = 0;
  virtual std::unique_ptr<RuntimeObject> DeepCopyObject() const = 0;
};

// One of the six kinds held as a runtime object.
template <class Record>
class Object final : public RuntimeObject {
 public:
  explicit Object(Record record) : record(std::move(record)) {}
  k8s::meta::v1::TypeMeta& ObjectKind() override { return record.typeMeta; }
  std::unique_ptr<RuntimeObject> DeepCopyObject() const override { return std::make_unique<Object>(record); }
  Record record;
};

// Group, version and kind to a factory of empty objects; registration order is kept.
class Scheme {
 public:
  using Factory = std::function<std::unique_ptr<RuntimeObject>()>;
  // Registers a kind; a kind without a factory is known by name only (the meta kinds).
  void AddKnownType(const GVK& gvk, Factory factory);
  // The meta kinds every Kubernetes group version carries (WatchEvent and the option kinds).
  void AddMetaKinds(std::string_view group, std::string_view version);
  bool Recognizes(const GVK& gvk) const { return types_.contains(Key(gvk)); }
  // A new empty object of the kind, its type header set.
  utils::Result<std::unique_ptr<RuntimeObject>> New(const GVK& gvk) const;
  const std::vector<GVK>& Kinds() const { return order_; }

 private:
  static std::string Key(const GVK& gvk) { return gvk.group + "/" + gvk.version + "/" + gvk.kind; }
  std::map<std::string, Factory> types_;
  std::vector<GVK> order_;
};

// Registration steps applied in order; the first error ends the run.
class SchemeBuilder {
 public:
  using Step = std::function<utils::Result<void>(Scheme&)>;
  explicit SchemeBuilder(std::vector<Step> steps) : steps_(std::move(steps)) {}
  utils::Result<void> AddToScheme(Scheme& scheme) const;

 private:
  std::vector<Step> steps_;
};

// Task and TaskList, then Tasklet and TaskletList, then Namespace and NamespaceList, each step
// followed by the meta kinds of cluster.corvane/v2.
extern const SchemeBuilder kSchemeBuilder;
utils::Result<void> AddToScheme(Scheme& scheme);

// Deep copies of every record of the family.
template <class Record>
void DeepCopyInto(const Record& in, Record* out) {
  *out = in;
}
template <class Record>
std::unique_ptr<Record> DeepCopy(const Record* in) {
  return in ? std::make_unique<Record>(*in) : nullptr;
}
// For the six kinds: the copy as a runtime object; null for an absent record.
template <class Record>
std::unique_ptr<RuntimeObject> DeepCopyObject(const Record* in) {
  return in ? std::make_unique<Object<Record>>(*in) : nullptr;
}

}  // namespace tkctl::types::cluster::controller
