/*
 * Writes and reads the artifact records, and the spec that holds one of them, as JSON in which
 * empty texts, false flags, zero numbers and empty lists are left out. ArtifactSpecToJson checks
 * that the held variant fits the type text and then hands it to the matching ToJson.
 * ArtifactSpecFromJson goes the other way: it reads the type, looks at which members the artifact
 * has, picks a record and fills it through that record's FromJson. Failures travel up as results,
 * and the spec reader adds the step that failed. Because the choice rests on the members present,
 * a field left out when empty can change which variant is read back.
 */
#include "pkg/hub/commonpb/artifacts.h"

namespace tkctl::hub::commonpb {
namespace {

// Leaves the calling function with the failed result, so that function must return a type the
// result converts to. The do/while makes the macro one statement, which lets it stand under an if
// or a case label; the break written after it still leaves the switch.
#define TK_TRY(expr)                      \
  do {                                    \
    if (auto r_ = (expr); !r_) return r_; \
  } while (0)

// An empty text leaves no key at all, so after writing, an empty field and one that was never set
// look the same.
void Text(Json& j, const char* key, const std::string& v) {
  if (!v.empty()) j[key] = v;
}
// A false flag is dropped, so the record's own default has to stay false for the value to survive
// a round trip.
void Flag(Json& j, const char* key, bool v) {
  if (v) j[key] = true;
}
// Returns before creating the array, so an empty list gives no key instead of an empty array.
void Files(Json& j, const char* key, const std::vector<File>& v) {
  if (v.empty()) return;
  Json a = Json::array();
  for (const auto& f : v) a.push_back(ToJson(f));
  j[key] = std::move(a);
}
// Presence is decided by the optional alone: a File that is set but has nothing in it still gets
// its key.
void OneFile(Json& j, const char* key, const std::optional<File>& v) {
  if (v) j[key] = ToJson(*v);
}
void Ref(Json& j, const std::optional<OverrideRepoReference>& v) {
  if (v) j["valuesRef"] = ToJson(*v);
}

using jsondoc::MatchField;
using jsondoc::ReadBool;
using jsondoc::ReadString;

// The raw members of an object by exact name (the last of a repeated one).
const Json* Exact(const Json& obj, const char* key) {
  // The pointer leads into obj and must not outlive it. Null stands both for a missing member and
  // for an obj that is not an object; a member whose value is JSON null gives a non-null pointer.
  const Json* found = nullptr;
  if (!obj.is_object()) return nullptr;
  for (const auto& [k, v] : obj.items()) {
    if (k == key) found = &v;
  }
  return found;
}

// The names are indexed by the position of the held alternative, so they must stay in the order of
// the artifact variant in ArtifactSpec, with the empty state first. A HelmInGitRepo sits at index
// 4 and gives "*commonpb.ArtifactSpec_HelmInGitRepo". The texts end up in error messages that the
// tests compare word for word.
std::string VariantName(const ArtifactSpec& s) {
  static const char* const kNames[] = {"<nil>",
                                       "*commonpb.ArtifactSpec_UploadedYAML",
                                       "*commonpb.ArtifactSpec_UploadedHelm",
                                       "*commonpb.ArtifactSpec_YamlInGitRepo",
                                       "*commonpb.ArtifactSpec_HelmInGitRepo",
                                       "*commonpb.ArtifactSpec_HelmInHelmRepo",
                                       "*commonpb.ArtifactSpec_ManagedAlertManger",
                                       "*commonpb.ArtifactSpec_HelmInCatalog"};
  return kNames[s.artifact.index()];
}

Json VariantJson(const ArtifactSpec& s) {
  return std::visit(
      [](const auto& v) -> Json {
        // The compile-time branch is needed because monostate has no ToJson overload.
        // ArtifactSpecToJson turns down an empty variant before it comes here, so the null is not
        // written by that path.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
          return Json(nullptr);
        } else {
          return ToJson(v);
        }
      },
      s.artifact);
}

// Reads the kept artifact text into a variant record; absent text is the reader's end of input.
template <class T>
utils::Result<void> ReadVariant(const Json* raw, ArtifactSpec& spec, const char* wrap) {
  // A null pointer means that the artifact member is missing, which is an error; a member that is
  // present but null passes this check and yields an empty record.
  if (raw == nullptr) return std::unexpected(utils::Error("unexpected end of JSON input").Wrap(wrap));
  T v;
  if (!raw->is_null()) {
    if (auto r = FromJson(*raw, v); !r) return std::unexpected(r.error().Wrap(wrap));
  }
  // The record is stored only after it was read in full, so a failed read leaves the artifact that
  // spec held before.
  spec.artifact = std::move(v);
  return {};
}

}  // namespace

// The static is created once, on first use, and handed out by reference, so every caller compares
// against the same object. The details added with WithDetail do not hide it from Is.
const utils::Error& ErrInvalidArtifact() {
  static const utils::Error e = utils::Error::Sentinel("invalid artifact");
  return e;
}

// Keys appear in the output in the order of these calls, here and in the other writers, so moving
// a line changes the written text.
Json ToJson(const OverrideRepoReference& v) {
  Json j = Json::object();
  Text(j, "repository", v.repository);
  Text(j, "revision", v.revision);
  Files(j, "valuesPaths", v.valuesPaths);
  return j;
}
Json ToJson(const UploadedYAMLArtifact& v) {
  Json j = Json::object();
  Files(j, "paths", v.paths);
  return j;
}
Json ToJson(const UploadedHelmArtifact& v) {
  Json j = Json::object();
  OneFile(j, "chartPath", v.chartPath);
  Files(j, "valuesPaths", v.valuesPaths);
  return j;
}
// With only repository "r" and project "p" set, the result is {"repository":"r","project":"p"}:
// revision and paths vanish, and a reader sees no paths member.
Json ToJson(const YAMLInGitRepo& v) {
  Json j = Json::object();
  Text(j, "repository", v.repository);
  Text(j, "revision", v.revision);
  Files(j, "paths", v.paths);
  Text(j, "project", v.project);
  return j;
}
Json ToJson(const HelmInGitRepo& v) {
  Json j = Json::object();
  Text(j, "repository", v.repository);
  Text(j, "revision", v.revision);
  OneFile(j, "chartPath", v.chartPath);
  Files(j, "valuesPaths", v.valuesPaths);
  Ref(j, v.valuesRef);
  return j;
}
Json ToJson(const HelmInHelmRepo& v) {
  Json j = Json::object();
  Text(j, "repository", v.repository);
  Text(j, "chartName", v.chartName);
  Text(j, "chartVersion", v.chartVersion);
  Files(j, "valuesPaths", v.valuesPaths);
  Ref(j, v.valuesRef);
  return j;
}
Json ToJson(const HelmInCatalog& v) {
  Json j = Json::object();
  Text(j, "catalog", v.catalog);
  Text(j, "chartName", v.chartName);
  Text(j, "chartVersion", v.chartVersion);
  Files(j, "valuesPaths", v.valuesPaths);
  Ref(j, v.valuesRef);
  return j;
}
// With none of the four files set, this gives an empty object, which is still a valid artifact for
// the "AlertManager" type.
Json ToJson(const ManagedAlertManager& v) {
  Json j = Json::object();
  OneFile(j, "configmap", v.configmap);
  OneFile(j, "secret", v.secret);
  OneFile(j, "configuration", v.configuration);
  OneFile(j, "statefulset", v.statefulset);
  return j;
}
Json ToJson(const HelmOptions& v) {
  Json j = Json::object();
  Flag(j, "atomic", v.atomic);
  Flag(j, "wait", v.wait);
  Flag(j, "force", v.force);
  Flag(j, "noHooks", v.noHooks);
  // Zero counts as not set and is left out; any other number, negative ones too, is written.
  if (v.maxHistory) j["maxHistory"] = v.maxHistory;
  Flag(j, "renderSubChartNotes", v.renderSubChartNotes);
  Flag(j, "resetValues", v.resetValues);
  Flag(j, "reuseValues", v.reuseValues);
  if (!v.setString.empty()) j["setString"] = v.setString;
  Flag(j, "skipCRDs", v.skipCRDs);
  Text(j, "timeout", v.timeout);
  Flag(j, "cleanUpOnFail", v.cleanUpOnFail);
  Text(j, "description", v.description);
  Flag(j, "disableOpenAPIValidation", v.disableOpenAPIValidation);
  Flag(j, "keepHistory", v.keepHistory);
  Flag(j, "waitForJobs", v.waitForJobs);
  Flag(j, "waitForUninstall", v.waitForUninstall);
  return j;
}
Json ToJson(const YAMLOptions& v) {
  Json j = Json::object();
  Flag(j, "force", v.force);
  Flag(j, "disableOpenAPIValidation", v.disableOpenAPIValidation);
  return j;
}

// The readers share this pattern: the number that MatchField returns is the position of the name
// in the list and selects the case, so list and case labels must change together. Names that match
// nothing are skipped without an error. Reading stops at the first member that fails, and fields
// filled before it keep their new values.
utils::Result<void> FromJson(const Json& j, OverrideRepoReference& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.OverrideRepoReference"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"repository", "revision", "valuesPaths"})) {
      case 0: TK_TRY(ReadString(x, "repository", o, v.repository)); break;
      case 1: TK_TRY(ReadString(x, "revision", o, v.revision)); break;
      case 2: TK_TRY(ReadList(x, "valuesPaths", v.valuesPaths, o)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, UploadedYAMLArtifact& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.UploadedYAMLArtifact"));
  for (const auto& [k, x] : j.items()) {
    // With a single name in the list, 0 is the only position that can match, so no switch is
    // needed.
    if (MatchField(k, {"paths"}) == 0) TK_TRY(ReadList(x, "paths", v.paths, o));
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, UploadedHelmArtifact& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.UploadedHelmArtifact"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"chartPath", "valuesPaths"})) {
      case 0: TK_TRY(ReadRecord(x, v.chartPath, o)); break;
      case 1: TK_TRY(ReadList(x, "valuesPaths", v.valuesPaths, o)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, YAMLInGitRepo& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.YAMLInGitRepo"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"repository", "revision", "paths", "project"})) {
      case 0: TK_TRY(ReadString(x, "repository", o, v.repository)); break;
      case 1: TK_TRY(ReadString(x, "revision", o, v.revision)); break;
      case 2: TK_TRY(ReadList(x, "paths", v.paths, o)); break;
      case 3: TK_TRY(ReadString(x, "project", o, v.project)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, HelmInGitRepo& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.HelmInGitRepo"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"repository", "revision", "chartPath", "valuesPaths", "valuesRef"})) {
      case 0: TK_TRY(ReadString(x, "repository", o, v.repository)); break;
      case 1: TK_TRY(ReadString(x, "revision", o, v.revision)); break;
      // The chart is an optional single file and goes through ReadRecord, while valuesPaths is a
      // list and goes through ReadList; valuesRef is read as an optional record in the same way.
      case 2: TK_TRY(ReadRecord(x, v.chartPath, o)); break;
      case 3: TK_TRY(ReadList(x, "valuesPaths", v.valuesPaths, o)); break;
      case 4: TK_TRY(ReadRecord(x, v.valuesRef, o)); break;
      default: break;
    }
  }
  return {};
}
namespace {
// Serves the two chart sources that differ only in their first member. The caller passes that
// member's JSON name together with a reference to the field of v it fills, and the rest is reached
// through the field names both types share. The record name is passed on to the object check.
template <class T>
utils::Result<void> ReadChart(const Json& j, T& v, const ReadOptions& o, const char* record, const char* first,
                              std::string& first_field) {
  TK_TRY(jsondoc::ExpectObject(j, record));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {first, "chartName", "chartVersion", "valuesPaths", "valuesRef"})) {
      case 0: TK_TRY(ReadString(x, first, o, first_field)); break;
      case 1: TK_TRY(ReadString(x, "chartName", o, v.chartName)); break;
      case 2: TK_TRY(ReadString(x, "chartVersion", o, v.chartVersion)); break;
      case 3: TK_TRY(ReadList(x, "valuesPaths", v.valuesPaths, o)); break;
      case 4: TK_TRY(ReadRecord(x, v.valuesRef, o)); break;
      default: break;
    }
  }
  return {};
}
}  // namespace
utils::Result<void> FromJson(const Json& j, HelmInHelmRepo& v, const ReadOptions& o) {
  return ReadChart(j, v, o, "commonpb.HelmInHelmRepo", "repository", v.repository);
}
utils::Result<void> FromJson(const Json& j, HelmInCatalog& v, const ReadOptions& o) {
  return ReadChart(j, v, o, "commonpb.HelmInCatalog", "catalog", v.catalog);
}
utils::Result<void> FromJson(const Json& j, ManagedAlertManager& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.ManagedAlertManager"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"configmap", "secret", "configuration", "statefulset"})) {
      case 0: TK_TRY(ReadRecord(x, v.configmap, o)); break;
      case 1: TK_TRY(ReadRecord(x, v.secret, o)); break;
      case 2: TK_TRY(ReadRecord(x, v.configuration, o)); break;
      case 3: TK_TRY(ReadRecord(x, v.statefulset, o)); break;
      default: break;
    }
  }
  return {};
}
utils::Result<void> FromJson(const Json& j, HelmOptions& v, const ReadOptions& o) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.HelmOptions"));
  for (const auto& [k, x] : j.items()) {
    // The positions run from 0 for "atomic" to 16 for "waitForUninstall". A name inserted in the
    // middle shifts every case after it, so a new option is simplest to add at the end, with case
    // 17.
    switch (MatchField(k, {"atomic", "wait", "force", "noHooks", "maxHistory", "renderSubChartNotes", "resetValues",
                           "reuseValues", "setString", "skipCRDs", "timeout", "cleanUpOnFail", "description",
                           "disableOpenAPIValidation", "keepHistory", "waitForJobs", "waitForUninstall"})) {
      case 0: TK_TRY(ReadBool(x, "atomic", v.atomic)); break;
      case 1: TK_TRY(ReadBool(x, "wait", v.wait)); break;
      case 2: TK_TRY(ReadBool(x, "force", v.force)); break;
      case 3: TK_TRY(ReadBool(x, "noHooks", v.noHooks)); break;
      case 4: TK_TRY(jsondoc::ReadInt32(x, "maxHistory", v.maxHistory)); break;
      case 5: TK_TRY(ReadBool(x, "renderSubChartNotes", v.renderSubChartNotes)); break;
      case 6: TK_TRY(ReadBool(x, "resetValues", v.resetValues)); break;
      case 7: TK_TRY(ReadBool(x, "reuseValues", v.reuseValues)); break;
      case 8: TK_TRY(ReadList(x, "setString", v.setString, o)); break;
      case 9: TK_TRY(ReadBool(x, "skipCRDs", v.skipCRDs)); break;
      case 10: TK_TRY(ReadString(x, "timeout", o, v.timeout)); break;
      case 11: TK_TRY(ReadBool(x, "cleanUpOnFail", v.cleanUpOnFail)); break;
      case 12: TK_TRY(ReadString(x, "description", o, v.description)); break;
      case 13: TK_TRY(ReadBool(x, "disableOpenAPIValidation", v.disableOpenAPIValidation)); break;
      case 14: TK_TRY(ReadBool(x, "keepHistory", v.keepHistory)); break;
      case 15: TK_TRY(ReadBool(x, "waitForJobs", v.waitForJobs)); break;
      case 16: TK_TRY(ReadBool(x, "waitForUninstall", v.waitForUninstall)); break;
      default: break;
    }
  }
  return {};
}
// Takes no use of the read options, since both members are booleans and ReadBool has no such
// parameter. Helm-only names such as "atomic" are passed over like unknown ones.
utils::Result<void> FromJson(const Json& j, YAMLOptions& v, const ReadOptions&) {
  TK_TRY(jsondoc::ExpectObject(j, "commonpb.YAMLOptions"));
  for (const auto& [k, x] : j.items()) {
    switch (MatchField(k, {"force", "disableOpenAPIValidation"})) {
      case 0: TK_TRY(ReadBool(x, "force", v.force)); break;
      case 1: TK_TRY(ReadBool(x, "disableOpenAPIValidation", v.disableOpenAPIValidation)); break;
      default: break;
    }
  }
  return {};
}

utils::Result<Json> ArtifactSpecToJson(const ArtifactSpec& s) {
  // Builds the error only when a branch needs it, naming the variant that was found; an empty one
  // reads "invalid artifact: got <nil>".
  auto wrong = [&]() { return std::unexpected(ErrInvalidArtifact().WithDetail("got " + VariantName(s))); };
  Json j = Json::object();
  if (s.type == "Helm") {
    // Any of the four Helm sources will do, since the JSON does not say which one it is. The check
    // comes before the first key is written.
    if (!s.GetUploadedHelm() && !s.GetHelmInGitRepo() && !s.GetHelmInHelmRepo() && !s.GetHelmInCatalog()) return wrong();
    j["type"] = s.type;
    j["artifact"] = VariantJson(s);
    // Options of the other kind are left out without an error: a "Helm" spec holding YAMLOptions
    // is written with no options key.
    if (const auto* h = s.GetHelmOptions()) j["options"] = ToJson(*h);
    return j;
  }
  if (s.type == "Yaml") {
    if (!s.GetYamlInGitRepo() && !s.GetUploadedYAML()) return wrong();
    j["type"] = s.type;
    j["artifact"] = VariantJson(s);
    if (const auto* y = s.GetYamlOptions()) j["options"] = ToJson(*y);
    return j;
  }
  // This type has no options in its JSON form, so any that the spec holds are not written.
  if (s.type == "AlertManager") {
    if (!s.GetManagedAlertManger()) return wrong();
    j["type"] = s.type;
    j["artifact"] = VariantJson(s);
    return j;
  }
  return std::unexpected(ErrInvalidArtifact().WithDetail("invalid artifact type '" + s.type + "'"));
}

utils::Result<void> ArtifactSpecFromJson(const Json& value, ArtifactSpec& s) {
  // The type, matched as the general reader matches names.
  std::string type;
  // JSON null, lists and scalars all stop here, before s is touched.
  if (!value.is_object()) {
    return std::unexpected(
        utils::Error(fmt::format("json: cannot unmarshal {} into value of type struct", jsondoc::TypeName(value)))
            .Wrap("unable to get artifact type"));
  }
  // The loop runs to the end instead of stopping at the first match, so with a repeated type each
  // one is read into the same text. Matching here accepts "TYPE" as well, unlike the lookup of
  // artifact and options below.
  for (const auto& [k, x] : value.items()) {
    if (MatchField(k, {"type"}) != 0) continue;
    if (auto r = ReadString(x, "type", {}, type); !r) return std::unexpected(r.error().Wrap("unable to get artifact type"));
  }
  // Stored before the type is checked, so after an error s.type already holds the text that was
  // read, even an unsupported one.
  s.type = type;
  // These two names must match exactly: a member spelled "Artifact" is not found and counts as
  // missing.
  const Json* artifact = Exact(value, "artifact");
  const Json* options = Exact(value, "options");
  // Stays null when the artifact is missing, null or not an object. No member is then found, and
  // the type's fallback record goes to ReadVariant, which tells those cases apart.
  const Json* members = artifact != nullptr && artifact->is_object() ? artifact : nullptr;
  // Asks whether the member is there, not whether it has a value, so
  // {"repository":null,"chartPath":{...}} still counts as a chart in a Git repository.
  auto has = [&](const char* key) { return members != nullptr && Exact(*members, key) != nullptr; };

  if (type == "Helm") {
    // Options are read before the artifact, so their error is the one reported when both are bad.
    // Null options set a default HelmOptions, which would be written back as an empty object; a
    // missing member leaves s.options as it was.
    if (options != nullptr) {
      HelmOptions h;
      if (!options->is_null()) {
        if (auto r = FromJson(*options, h); !r) return std::unexpected(r.error().Wrap("unable to unmarshal helm options"));
      }
      s.options = std::move(h);
    }
    // The order of these tests settles artifacts that fit more than one source. One with
    // repository, chartName and catalog becomes a Helm repository chart, and one with repository,
    // chartPath and chartName becomes a Git chart; the members the chosen record does not know are
    // skipped.
    if (has("repository") && has("chartPath")) return ReadVariant<HelmInGitRepo>(artifact, s, "unable to unmarshal helm in git repo");
    if (has("repository") && has("chartName")) return ReadVariant<HelmInHelmRepo>(artifact, s, "unable to unmarshal helm in helm repo");
    if (has("catalog") && has("chartName")) return ReadVariant<HelmInCatalog>(artifact, s, "unable to unmarshal helm in catalog");
    // The fallback for whatever fits none of the pairs, including an empty object. A Git chart
    // with an empty repository was written without that key, so it arrives here and reads back as
    // an uploaded chart.
    return ReadVariant<UploadedHelmArtifact>(artifact, s, "unable to unmarshal uploaded helm");
  }
  if (type == "Yaml") {
    if (options != nullptr) {
      YAMLOptions y;
      if (!options->is_null()) {
        if (auto r = FromJson(*options, y); !r) return std::unexpected(r.error().Wrap("unable to unmarshal yaml options"));
      }
      s.options = std::move(y);
    }
    // Both members are required. A repository without paths reads as uploaded YAML with no files,
    // and the repository is skipped.
    if (has("paths") && has("repository")) return ReadVariant<YAMLInGitRepo>(artifact, s, "unable to unmarshal yaml in git repo");
    return ReadVariant<UploadedYAMLArtifact>(artifact, s, "unable to unmarshal uploaded yaml");
  }
  if (type == "AlertManager") return ReadVariant<ManagedAlertManager>(artifact, s, "unable to unmarshal managed alertmanager");
  // Type texts are compared exactly, so "helm" ends here, and so does a missing type, which is
  // reported as ''.
  return std::unexpected(ErrInvalidArtifact().WithDetail("invalid artifact type '" + type + "'"));
}

}  // namespace tkctl::hub::commonpb
