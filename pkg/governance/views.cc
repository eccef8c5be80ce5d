#include "pkg/governance/views.h"

#include "pkg/runtime/record/record.h"
#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::governance {
namespace {

namespace commonpb = types::hub::commonpb;

// The list at a dotted path, or null when there is none.
const Value* ListAt(const Value& object, const std::string& path, Value& holder) {
  auto found = utils::jsonpath::Get(object, path);
  if (!found || !found->is_array()) return nullptr;
  holder = std::move(*found);
  return &holder;
}

std::string Text(const Value& v, const std::string& member) {
  auto it = v.find(member);
  if (it == v.end() || it->is_null()) return "";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// The object's spec.artifact read as the artifact record (empty when it has none).
commonpb::ArtifactSpec ArtifactOf(const Value& object) {
  commonpb::ArtifactSpec artifact;
  auto found = utils::jsonpath::Get(object, "spec.artifact");
  if (!found || !found->is_object()) return artifact;
  if (!record::UnmarshalJSON(commonpb::ArtifactSpec::kTable, &artifact, found->dump())) artifact = {};
  return artifact;
}

}  // namespace

Cell EachLine(std::string path, std::string member) {
  return [path = std::move(path), member = std::move(member)](const Value& object) {
    Value holder;
    const Value* list = ListAt(object, path, holder);
    std::string out;
    if (list != nullptr)
      for (const auto& item : *list) out += Text(item, member) + "\n";
    return out;
  };
}

Cell EachWithVersion(std::string path, std::string member, std::string second) {
  return [path = std::move(path), member = std::move(member), second = std::move(second)](const Value& object) {
    Value holder;
    const Value* list = ListAt(object, path, holder);
    std::string out;
    if (list != nullptr)
      for (const auto& item : *list) out += Text(item, member) + "(" + Text(item, second) + ")\n";
    return out;
  };
}

std::string ArtifactFiles(const Value& object) {
  const commonpb::ArtifactSpec artifact = ArtifactOf(object);
  if (artifact.type != "Yaml") return "";
  if (artifact.yamlInGitRepo) {
    const auto& paths = artifact.yamlInGitRepo->paths;
    return paths.empty() ? "" : paths.front().name;
  }
  return artifact.uploadedYAML ? artifact.uploadedYAML->String() : "<nil>";
}

std::string ArtifactRepository(const Value& object) {
  const commonpb::ArtifactSpec artifact = ArtifactOf(object);
  if (artifact.yamlInGitRepo) return artifact.yamlInGitRepo->repository;
  return "";
}

}  // namespace tkctl::governance
