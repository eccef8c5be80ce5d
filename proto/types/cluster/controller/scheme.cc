#include "proto/types/cluster/controller/scheme.h"

#include <fmt/format.h>

namespace tkctl::types::cluster::controller {

namespace {

GVK KindOf(std::string_view kind) { return GVK{std::string(kGroupName), std::string(kVersion), std::string(kind)}; }

template <class Record>
Scheme::Factory FactoryOf() {
  return [] { return std::make_unique<Object<Record>>(Record{}); };
}

// One registration step: a kind and its list, then the group version's meta kinds.
template <class Record, class List>
SchemeBuilder::Step KindStep(std::string_view kind) {
  return [kind](Scheme& scheme) -> utils::Result<void> {
    scheme.AddKnownType(KindOf(kind), FactoryOf<Record>());
    scheme.AddKnownType(KindOf(std::string(kind) + "List"), FactoryOf<List>());
    scheme.AddMetaKinds(kGroupName, kVersion);
    return {};
  };
}

}  // namespace

void Scheme::AddKnownType(const GVK& gvk, Factory factory) {
  auto [it, added] = types_.insert_or_assign(Key(gvk), std::move(factory));
  if (added) order_.push_back(gvk);
}

void Scheme::AddMetaKinds(std::string_view group, std::string_view version) {
  for (const char* kind : {"WatchEvent", "ListOptions", "GetOptions", "DeleteOptions", "CreateOptions",
                           "UpdateOptions", "PatchOptions"})
    AddKnownType(GVK{std::string(group), std::string(version), kind}, nullptr);
}

utils::Result<std::unique_ptr<RuntimeObject>> Scheme::New(const GVK& gvk) const {
  auto it = types_.find(Key(gvk));
  if (it == types_.end() || !it->second)
    return utils::Failf("no kind \"{}\" is registered for version \"{}/{}\"", gvk.kind, gvk.group, gvk.version);
  auto obj = it->second();
  obj->ObjectKind().kind = gvk.kind;
  obj->ObjectKind().apiVersion = gvk.group + "/" + gvk.version;
  return obj;
}

utils::Result<void> SchemeBuilder::AddToScheme(Scheme& scheme) const {
  for (const auto& step : steps_)
    if (auto r = step(scheme); !r) return r;
  return {};
}

const SchemeBuilder kSchemeBuilder({
    KindStep<Task, TaskList>("Task"),
    KindStep<Tasklet, TaskletList>("Tasklet"),
    KindStep<Namespace, NamespaceList>("Namespace"),
});

utils::Result<void> AddToScheme(Scheme& scheme) { return kSchemeBuilder.AddToScheme(scheme); }

}  // namespace tkctl::types::cluster::controller
