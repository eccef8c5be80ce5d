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

// One row per tag of each group, and one per association of each object, in the merged
// layout: a group's name is drawn once over its tags, and an association's name once over
// its entries; an empty value next to an empty resource shows one "-".
constexpr printer::ColumnConfig kCentred{printer::Align::kCenter, false};
constexpr printer::ColumnConfig kCentredMerged{printer::Align::kCenter, true};
constinit const printer::StaticViewRow kTagGroupView{[] {
  return printer::ViewRow{{{"", "metadata.name", {}, {}, "Tag-Group Name", kCentredMerged},
                           {"Tag-Key", "item.key", {}, {}, "Tags", kCentredMerged},
                           {"Tag-Value", "item.value", {}, {}, "Tags", kCentredMerged}},
                          "spec.tags",
                          true};
}};
constinit const printer::StaticViewRow kProjectTagsAssociationView{[] {
  return printer::ViewRow{{{"", "metadata.name", {}, {}, "Project-tag-association Name", kCentredMerged},
                           {"Tag-Assoc-Type", "item.tagType", {}, {}, "Tags-assoc", kCentred},
                           {"Tag-Key", "item.tagKey", {}, {}, "Tags-assoc", kCentred},
                           {"Tag-Value", "", OrDash("tagValue"), {}, "Tags-assoc"},
                           {"Resource Name", "", OrDash("resource"), {}, "Tags-assoc"}},
                          "spec.associations",
                          true};
}};

constinit const printer::StaticViewRow kSecretProviderClassView{[] {
  return printer::ViewRow{{{"SecretProviderClass name", "metadata.name"},
                           {"Provider", "spec.provider"},
                           {"Artifact Type", "spec.artifact.type"},
                           {"Artifact Files", "", ArtifactFiles},
                           {"Repository", "", ArtifactRepository}}};
}};
// The platform's own heading, spelling included.
constinit const printer::StaticViewRow kSecretSealerView{[] {
  return printer::ViewRow{{{"secret sealer name", "metadata.name"}, {"secrer sealer version", "spec.version"}}};
}};
constinit const printer::StaticViewRow kSecretGroupView{[] {
  return printer::ViewRow{{{"Secret Group Name", "metadata.name"}}};
}};

constinit const printer::StaticViewRow kAlertConfigurationView{[] {
  return printer::ViewRow{{{"Subscribed alerts", "", AlertSwitches}, {"Emails subscribed", "", AlertEmails}}};
}};

}  // namespace tkctl::governance
