// The create, get and delete commands of tag groups and project tag associations, from a file
// or a bare name. Their reads (and the tag group's delete) use the typed client's own user
// agent and carry the command's debug switch.
#include "pkg/commands/governance/samples.h"
#include "pkg/commands/governance/typed_family.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::governance {
namespace {

constexpr Road kTagPlainRoad{.plain_client = true, .debug_context = true};

constexpr CreateMember kCreateTagGroup{.kind = "TagGroup",
                                       .noun = "tag-group",
                                       .sample = samples::kTagGroup,
                                       .named_description = false};
constexpr CreateMember kCreateProjectTagsAssociation{
    .kind = "ProjectTagsAssociation",
    .noun = "project tag assoc",
    .sample = samples::kProjectTagsAssociation};

constexpr GetMember kGetTagGroup{.kind = "TagGroup", .road = kTagPlainRoad};
constexpr GetMember kGetProjectTagsAssociation{.kind = "ProjectTagsAssociation", .road = kTagPlainRoad};

constexpr DeleteMember kDeleteTagGroup{
    .kind = "TagGroup",
    .usage = "Use this flag to delete a taggroup using a YAML file",
    .refusal = "please provide config file or name to delete a taggroup. See examples: \n%s",
    .sample = samples::kTagGroup,
    .file_project = true,
    .road = kTagPlainRoad};
constexpr DeleteMember kDeleteProjectTagsAssociation{
    .kind = "ProjectTagsAssociation",
    .usage = "Use this flag to delete project tag association using a YAML file",
    .refusal = "please provide config file or name to delete project tag assoc. See examples: \n%s",
    .sample = samples::kProjectTagsAssociation,
    .file_project = true,
    .road = {.debug_context = true}};

using CreateTagGroupOptions = OfKind<CreateTypedOptions, kCreateTagGroup>;
using CreateProjTagAssocOptions = OfKind<CreateTypedOptions, kCreateProjectTagsAssociation>;
using GetTagGroupOptions = OfKind<GetTypedOptions, kGetTagGroup>;
using GetProjTagAssocOptions = OfKind<GetTypedOptions, kGetProjectTagsAssociation>;
using DeleteTagGroupOptions = OfKind<DeleteTypedOptions, kDeleteTagGroup>;
using DeleteProjTagAssocOptions = OfKind<DeleteTypedOptions, kDeleteProjectTagsAssociation>;

TKCTL_REGISTER_OPTIONS(CreateTagGroupOptions);
TKCTL_REGISTER_OPTIONS(CreateProjTagAssocOptions);
TKCTL_REGISTER_OPTIONS(GetTagGroupOptions);
TKCTL_REGISTER_OPTIONS(GetProjTagAssocOptions);
TKCTL_REGISTER_OPTIONS(DeleteTagGroupOptions);
TKCTL_REGISTER_OPTIONS(DeleteProjTagAssocOptions);

}  // namespace
}  // namespace tkctl::commands::governance
