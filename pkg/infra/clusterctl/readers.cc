#include "pkg/infra/clusterctl/readers.h"

#include "utils/yaml/yaml.h"

namespace tkctl::clusterctl {

utils::Result<Doc> FirstDocument(std::string_view document) {
  std::vector<utils::yaml::PlainTexts> texts;
  utils::yaml::LoadOptions options;
  options.plain_texts = &texts;
  auto doc = utils::yaml::Load(document, options);
  if (!doc) return utils::Fail(doc.error().Wrap("invalid resource: Error parsing config file"));
  if (!doc->is_null() && !doc->is_object()) {
    return utils::Fail(
        utils::Error("the document is not a mapping").Wrap("invalid resource: Error parsing config file"));
  }
  return Doc{std::move(*doc), texts.empty() ? utils::yaml::PlainTexts{} : std::move(texts[0])};
}

// The section under key; null when absent or null. A section that is not a mapping is a
// parse error, as a typed decoder would refuse it.
utils::Result<const Value*> Section(const Value& doc, const char* key) {
  if (!doc.is_object()) return nullptr;
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return nullptr;
  if (!it->is_object()) {
    return utils::Fail(utils::Error(std::string("cannot read ") + key + " as a mapping")
                           .Wrap("invalid resource: Error parsing config file"));
  }
  return &*it;
}

// A scalar member (at the JSON pointer `where` + key) as text; empty when absent or null.
std::string Text(const Doc& doc, const Value* section, std::string_view where, const char* key) {
  if (section == nullptr) return {};
  auto it = section->find(key);
  if (it == section->end() || it->is_null() || it->is_object() || it->is_array()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (const std::string* written = doc.texts.ValueAt(utils::yaml::PointerTo(where, key))) return *written;
  return it->dump();
}

utils::Result<std::map<std::string, std::string>> Labels(const Doc& doc, const Value* metadata) {
  std::map<std::string, std::string> out;
  if (metadata == nullptr) return out;
  auto labels = Section(*metadata, "labels");
  if (!labels) return std::unexpected(labels.error());
  if (*labels == nullptr) return out;
  for (auto it = (*labels)->begin(); it != (*labels)->end(); ++it)
    out[it.key()] = Text(doc, *labels, "/metadata/labels", it.key().c_str());
  return out;
}

namespace {

utils::Result<const Value*> Spec(const Value& doc) {
  auto spec = Section(doc, "spec");
  if (!spec) return std::unexpected(spec.error());
  if (*spec == nullptr) return utils::Fail("invalid resource: No spec found");
  return *spec;
}

utils::Result<std::string> SpecText(std::string_view document, const char* key) {
  auto doc = FirstDocument(document);
  if (!doc) return std::unexpected(doc.error());
  auto spec = Spec(doc->value);
  if (!spec) return std::unexpected(spec.error());
  return Text(*doc, *spec, "/spec", key);
}

}  // namespace

utils::Result<std::string> findProjectIDFromConfigFileBytes(const config::Config& config, std::string_view document) {
  auto doc = FirstDocument(document);
  if (!doc) return std::unexpected(doc.error());
  auto md = Section(doc->value, "metadata");
  if (!md) return std::unexpected(md.error());
  if (*md == nullptr) return utils::Fail("invalid resource: No metadata found");
  std::string project = Text(*doc, *md, "/metadata", "project");
  if (project.empty()) return utils::Fail("invalid resource: No project specified in metadata");
  return config::GetProjectIdByNameInConfig(config, project);
}

utils::Result<std::string> findClusterTypeFromConfigFileBytes(std::string_view document) {
  auto type = SpecText(document, "type");
  if (!type) return type;
  if (type->empty()) return utils::Fail(std::string(kNoType));
  return type;
}

utils::Result<std::pair<std::string, std::string>> findClusterTemplateFromConfigFileBytes(std::string_view document) {
  auto doc = FirstDocument(document);
  if (!doc) return std::unexpected(doc.error());
  auto spec = Spec(doc->value);
  if (!spec) return std::unexpected(spec.error());
  auto ref = Section(**spec, "clusterTemplateRef");
  if (!ref) return std::unexpected(ref.error());
  return std::make_pair(Text(*doc, *ref, "/spec/clusterTemplateRef", "name"),
                        Text(*doc, *ref, "/spec/clusterTemplateRef", "version"));
}

utils::Result<std::string> getGatewayName(std::string_view document) { return SpecText(document, "gatewayName"); }

utils::Result<std::string> getGatewayID(std::string_view document) { return SpecText(document, "gatewayID"); }

}  // namespace tkctl::clusterctl
