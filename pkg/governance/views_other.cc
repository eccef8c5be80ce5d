// The tables of the tag, integration, GitOps and settings groups' governance kinds.
#include "pkg/governance/views.h"

namespace tkctl::governance {
namespace {

// An association's value and resource show "-" when empty.
Cell OrDash(std::string path) {
  return [path = std::move(path)](const Value& row) {
    auto item = row.find("item");
    std::string text;
    if (item != row.end() && item->is_object()) text = item->value(path, "");
    return text.empty() ? std::string("-") : text;
  };
}

}  // namespace

// One row per tag of each group, and one per association of each object.
const View kTagGroupView{
    {{"Tag-Group Name", "metadata.name"}, {"Tag-Key", "item.key"}, {"Tag-Value", "item.value"}}, "spec.tags"};
const View kProjectTagsAssociationView{{{"Project-tag-association Name", "metadata.name"},
                                        {"Tag-Assoc-Type", "item.tagType"},
                                        {"Tag-Key", "item.tagKey"},
                                        {"Tag-Value", "", OrDash("tagValue")},
                                        {"Resource Name", "", OrDash("resource")}},
                                       "spec.associations"};

const View kSecretProviderClassView{{{"SecretProviderClass name", "metadata.name"},
                                     {"Provider", "spec.provider"},
                                     {"Artifact Type", "spec.artifact.type"},
                                     {"Artifact Files", "", ArtifactFiles},
                                     {"Repository", "", ArtifactRepository}}};
// The platform's own heading, spelling included.
const View kSecretSealerView{{{"secret sealer name", "metadata.name"}, {"secrer sealer version", "spec.version"}}};
const View kSecretGroupView{{{"Secret Group Name", "metadata.name"}}};

const View kAlertConfigurationView{{{"Subscribed alerts", "", AlertSwitches}, {"Emails subscribed", "", AlertEmails}}};

}  // namespace tkctl::governance
