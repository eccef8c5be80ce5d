// Workspace <-> the stored Workspace (icon and readme; the status is present or absent, never
// converted), and the collaborators: one collaborator <-> an identity WorkspaceUserRole, the add
// and delete requests <-> a list of identity WorkspaceUserDetails. The collaborator convertors
// have no stored metadata.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"

namespace tkctl::hub::storage::paas {
namespace workspace_parts {


// A request's spec: the user name of every stored user, in order (the role stays empty); the
// status is new and empty; the metadata is not touched.
template <class Spec, class H>
Result<void> toHubRequest(H& hub, const std::vector<ostrel::WorkspaceUserDetails>& users) {
  Spec spec;
  spec.Usernames = MapList<std::string>(users, [](const ostrel::WorkspaceUserDetails& u) { return u.username; });
  hub.spec = std::move(spec);
  hub.status = commonpb::Status{};
  return {};
}

// The stored list becomes one record per user name of the request, holding only the name.
template <class H>
Result<void> toSpokeRequest(const H& hub, std::vector<ostrel::WorkspaceUserDetails>& users) {
  auto spec = Need(hub.spec, "spec");
  if (!spec) return std::unexpected(spec.error());
  users = MapList<ostrel::WorkspaceUserDetails>((*spec)->Usernames, [](const std::string& n) {
    ostrel::WorkspaceUserDetails u;
    u.username = n;
    return u;
  });
  return {};
}

}  // namespace workspace_parts

Result<void> workspaceConvertor::To(paaspb::Workspace& hub, const StorageWorkspace& stored) {
  using namespace workspace_parts;
  const auto& s = *stored.Object;
  if (auto r = toHubMetadata(s.metadata, hub.metadata, {}); !r) return r;
  hub.spec = WhenPresent(s.spec, SameNamed<paaspb::WorkspaceSpec, workspace::WorkspaceSpec>);
  // The stored commonStatus is not carried: a present status gives an empty one.
  hub.status = WhenPresent(s.status, [](const workspace::WorkspaceStatus&) { return paaspb::WorkspaceStatus{}; });
  return {};
}

Result<void> workspaceConvertor::From(const paaspb::Workspace& hub, StorageWorkspace& stored) {
  using namespace workspace_parts;
  auto& s = *stored.Object;
  if (auto r = toSpokeMetadata(hub.metadata, s.metadata, MetadataForm::B); !r) return r;
  s.spec = WhenPresent(hub.spec, SameNamed<workspace::WorkspaceSpec, paaspb::WorkspaceSpec>);
  return {};
}

Result<void> workspaceCollaboratorConvertor::To(paaspb::WorkspaceCollaborator& hub,
                                                const StorageWorkspaceCollaborator& stored) {
  using namespace workspace_parts;
  const auto& s = *stored.Object;
  auto md = Need(hub.metadata, "metadata");
  if (!md) return std::unexpected(md.error());
  auto user = Need(s.user, "user");
  if (!user) return std::unexpected(user.error());
  auto role = Need(s.role, "role");
  if (!role) return std::unexpected(role.error());
  (*md)->name = (*user)->username;
  (*md)->displayName = (*user)->username;
  (*md)->id = (*user)->id;
  paaspb::WorkspaceCollaboratorSpec spec;
  CopySameNamed(**user, spec);  // the first and last name and the user type
  spec.email = (*user)->username;
  spec.role = (*role)->name;
  hub.spec = std::move(spec);
  hub.status = commonpb::Status{};
  return {};
}

Result<void> workspaceCollaboratorConvertor::From(const paaspb::WorkspaceCollaborator& hub,
                                                  StorageWorkspaceCollaborator& stored) {
  using namespace workspace_parts;
  auto spec = Need(hub.spec, "spec");
  if (!spec) return std::unexpected(spec.error());
  auto& s = *stored.Object;
  ostrel::WorkspaceRoleSpec role;
  role.name = (*spec)->role;
  role.scope = "PROJECT";
  s.role = std::move(role);
  ostrel::WorkspaceUserDetails user;
  CopySameNamed(**spec, user);  // the first and last name and the user type
  user.username = (*spec)->email;
  s.user = std::move(user);
  return {};
}

template <class Wrapper, class HubRec, class HubSpec>
Result<void> collaboratorsRequestConvertor<Wrapper, HubRec, HubSpec>::To(HubRec& hub, const Wrapper& stored) {
  return workspace_parts::toHubRequest<HubSpec>(hub, *stored.Object);
}

template <class Wrapper, class HubRec, class HubSpec>
Result<void> collaboratorsRequestConvertor<Wrapper, HubRec, HubSpec>::From(const HubRec& hub, Wrapper& stored) {
  return workspace_parts::toSpokeRequest(hub, *stored.Object);
}

template class collaboratorsRequestConvertor<StorageWorkspaceAddCollaborators, paaspb::WorkspaceAddCollaborators,
                                             paaspb::WorkspaceAddCollaboratorsSpec>;
template class collaboratorsRequestConvertor<StorageWorkspaceDeleteCollaborators,
                                             paaspb::WorkspaceDeleteCollaborators,
                                             paaspb::WorkspaceDeleteCollaboratorsSpec>;

}  // namespace tkctl::hub::storage::paas
