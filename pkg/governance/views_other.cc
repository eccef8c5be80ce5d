// The tables of the tag, integration, GitOps and settings groups' governance kinds.
#include "pkg/governance/views.h"
#include "proto/types/hub/tagspb/project_tag_association.rec.h"

namespace tkctl::governance {
namespace {

using types::hub::tagspb::TagAssociation;

// An association's value and resource show "-" when empty.
std::string OrDash(const std::string& text) { return text.empty() ? std::string("-") : text; }
std::string TagValueCell(const TagAssociation& a) { return OrDash(a.tagValue); }
std::string ResourceCell(const TagAssociation& a) { return OrDash(a.resource); }

}  // namespace

// One row per tag of each group, and one per association of each object, in the merged
// layout: a group's name is drawn once over its tags, and an association's name once over
// its entries (their cells read from each entry's record); an empty value next to an empty
// resource shows one "-".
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
                           {"Tag-Value", "", nullptr, printer::RecordColumn<&TagValueCell>("").record_cell, "Tags-assoc"},
                           {"Resource Name", "", nullptr, printer::RecordColumn<&ResourceCell>("").record_cell, "Tags-assoc"}},
                          "spec.associations",
                          true};
}};

constinit const printer::StaticViewRow kSecretProviderClassView{[] {
  return printer::ViewRow{{NameColumn("SecretProviderClass name"),
                           {"Provider", "spec.provider"},
                           {"Artifact Type", "", nullptr, ArtifactTypeCell},
                           {"Artifact Files", "", nullptr, ArtifactFiles},
                           {"Repository", "", nullptr, ArtifactRepository}}};
}};
// The platform's own heading, spelling included.
constinit const printer::StaticViewRow kSecretSealerView{[] {
  return printer::ViewRow{{NameColumn("secret sealer name"), {"secrer sealer version", "spec.version"}}};
}};
constinit const printer::StaticViewRow kSecretGroupView{[] {
  return printer::ViewRow{{NameColumn("Secret Group Name")}};
}};

constinit const printer::StaticViewRow kAlertConfigurationView{[] {
  return printer::ViewRow{{{"Subscribed alerts", "", nullptr, AlertSwitches}, {"Emails subscribed", "", nullptr, AlertEmails}}};
}};

}  // namespace tkctl::governance
