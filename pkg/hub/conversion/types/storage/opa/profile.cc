// OPAProfile <-> the stored OPAProfile and one of its versions: the shared object steps, the
// version's Gatekeeper settings (installation parameters, synced objects, excluded namespaces)
// and the object's OPA version.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/opa/convertors.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::opa {
namespace {

// The stored OPA version "current" is shown as the release it stands for.
constexpr std::string_view kCurrent = "current";
constexpr std::string_view kCurrentRelease = "3.7.1";

}  // namespace

// Ten parameters share their names on both sides; the stored record's others have no hub field.
std::optional<opapb::InstallationParams> profileConvertor::toInstallationParam(const StorageProfile& w) {
  const auto* p = w.Snapshot ? w.Snapshot->spec->installationParams.get() : nullptr;
  if (p == nullptr) return std::nullopt;
  opapb::InstallationParams out;
  CopySameNamed(*p, out);
  return out;
}

Result<void> profileConvertor::To(opapb::OPAProfile& hub, StorageProfile& w) {
  MergeSameNamed(*w.Object, hub, NotCarried<profileConvertor>());
  auto& spec = *hub.spec.get();
  // The metadata, the modification time, the sharing; with a version its name, then its
  // settings and the object's OPA version.
  auto got = resourceutil::ToHubVersioned(w, *hub.metadata.get(), spec);
  if (!got) return std::unexpected(got.error());
  if (*got == nullptr) return {};
  const auto& vspec = **got;
  spec.excludedNamespaces =
      MapList<opapb::ExcludedNamespaces>(vspec.excludedNamespaces, [](const config::OPAExcludedNamespaces& e) {
        opapb::ExcludedNamespaces out;
        out.namespaces = MapList<commonpb::ResourceRef>(e.excludedNamespaces, [](const std::string& name) {
          commonpb::ResourceRef ref;
          ref.name = name;
          return ref;
        });
        out.processes = e.processes;
        return out;
      });
  if (auto p = toInstallationParam(w))
    spec.installationParams = std::move(*p);
  else
    spec.installationParams.reset();
  spec.syncObjects = CopyList<opapb::SyncObject>(vspec.syncObjects);
  const auto& opa_version = w.Object->spec.opaVersion;
  spec.opaVersion = opa_version == kCurrent ? std::string(kCurrentRelease) : opa_version;
  return {};
}

Result<void> profileConvertor::From(const opapb::OPAProfile& hub, StorageProfile& w) {
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  MergeSameNamed(hub, *w.Object, NotCarried<profileConvertor>());
  auto& version = resourceutil::ToSpokeVersioned(md, spec.version, w);
  auto& vspec = *version.spec.get();
  vspec.syncObjects = CopyList<config::OPASyncObject>(spec.syncObjects);
  vspec.excludedNamespaces =
      MapList<config::OPAExcludedNamespaces>(spec.excludedNamespaces, [](const opapb::ExcludedNamespaces& e) {
        config::OPAExcludedNamespaces out;
        out.excludedNamespaces =
            MapList<std::string>(e.namespaces, [](const commonpb::ResourceRef& ref) { return ref.name; });
        out.processes = e.processes;
        return out;
      });
  if (spec.installationParams) CopySameNamed(*spec.installationParams, vspec.installationParams.emplace());
  w.Object->spec.opaVersion = spec.opaVersion;
  resourceutil::ObjectFromSharing(spec.sharing.get(), md.projectID, *w.Object);
  return {};
}

}  // namespace tkctl::hub::storage::opa
