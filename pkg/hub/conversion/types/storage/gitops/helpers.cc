#include "pkg/hub/conversion/types/storage/gitops/helpers.h"

namespace tkctl::hub::storage::gitops {

void ToHubMeta(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md,
               std::initializer_list<std::string_view> drop) {
  md.name = s.name;
  md.id = s.ID;
  if (!s.labels.empty()) md.labels = s.labels;
  if (!s.annotations.empty()) {
    md.description = ValueOf(s.annotations, kDescriptionKey);
    md.annotations = Without(s.annotations, drop);
  }
  md.projectID = ProjectIDText(s.requestMeta.projectID);
  md.modifiedAt = ModifiedTime(s.modifiedAt, s.createdAt);
}

void FromHubMeta(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s) {
  s.name = md.name;
  s.labels = md.labels;
  s.annotations = md.annotations;
  if (!md.annotations.empty()) s.annotations[std::string(kDescriptionKey)] = md.description;
}

std::vector<gitopspb::KeyValue> ToKeyValues(const std::vector<infraprovisioner::KeyValue>& in) {
  return MapList<gitopspb::KeyValue>(in, [](const infraprovisioner::KeyValue& kv) {
    gitopspb::KeyValue out;
    out.key = kv.key;
    out.value = kv.value;
    out.type = kv.type == infraprovisioner::ValueType::SecureText ? "Secure" : "Plain";
    return out;
  });
}

std::vector<infraprovisioner::KeyValue> FromKeyValues(const std::vector<gitopspb::KeyValue>& in) {
  return MapList<infraprovisioner::KeyValue>(in, [](const gitopspb::KeyValue& kv) {
    infraprovisioner::KeyValue out;
    out.key = kv.key;
    out.value = kv.value;
    out.type = kv.type == "Secure" ? infraprovisioner::ValueType::SecureText : infraprovisioner::ValueType::PlainText;
    return out;
  });
}

commonpb::File NamedFile(const std::string& name) {
  commonpb::File f;
  f.name = name;
  return f;
}

}  // namespace tkctl::hub::storage::gitops
