// The hub records whose JSON form is their own: Metadata in the canonical protocol-buffers
// mapping (strict and case-sensitive), the Time wrapper and the hub Timestamp as RFC 3339 text
// with whole seconds, BoolValue as a bare bool, and ArtifactSpec as {type, artifact, options}
// with the variant inferred from the members. Everything else of the hub records follows the
// general rule of the engine.
#include <array>
#include <chrono>
#include <set>

#include <fmt/format.h>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "utils/json/kind.h"
#include "pkg/runtime/record/timefmt.h"
#include "utils/json/json.h"
#include "proto/types/hub/commonpb/datatypes/datatypes.rec.h"
#include "proto/types/hub/commonpb/ops.h"
#include "proto/types/hub/commonpb/variant_json.h"

namespace tkctl::types::hub::commonpb {
namespace {

namespace json = record::json;
using record::JsonIn;
using record::JsonOut;
using utils::Error;
using utils::Result;

constexpr int64_t kNanosPerSecond = 1000000000;

// Seconds and nanos with nanos carried into 0..999999999.
std::pair<int64_t, int32_t> Normalise(int64_t seconds, int64_t nanos) {
  // Division truncates toward zero, so a negative remainder borrows one second: {5, -1} first
  // gives {5, -1} and then {4, 999999999}.
  seconds += nanos / kNanosPerSecond;
  nanos %= kNanosPerSecond;
  if (nanos < 0) {
    nanos += kNanosPerSecond;
    --seconds;
  }
  return {seconds, static_cast<int32_t>(nanos)};
}

// Formats the second alone; CanonicalTime adds the fraction itself, while the Time wrapper uses
// the text as it is.
Result<std::string> WholeSeconds(int64_t seconds) {
  return record::FormatRFC3339Seconds(record::Time::Unix(seconds));
}

// RFC 3339 in UTC with 0, 3, 6 or 9 fraction digits, as few as represent the nanos exactly.
Result<std::string> CanonicalTime(int64_t seconds, int32_t nanos) {
  auto text = WholeSeconds(seconds);
  if (!text) return text;
  text->pop_back();  // the "Z"
  if (nanos != 0) {
    // The coarsest unit that divides the nanos picks the width: 120000000 gives ".120", 1500000
    // gives ".001500" and 1500 gives ".000001500".
    if (nanos % 1000000 == 0) *text += fmt::format(".{:03}", nanos / 1000000);
    else if (nanos % 1000 == 0) *text += fmt::format(".{:06}", nanos / 1000);
    else *text += fmt::format(".{:09}", nanos);
  }
  return *text + "Z";
}


// A JSON string's text, or the reader's type error.
Result<std::string> StringValue(std::string_view raw) {
  // The empty test guards the index that follows it. A null is refused here as well, so callers
  // that accept null must test for it first.
  if (raw.empty() || raw[0] != '"') return utils::Failf("json: cannot unmarshal {} into Go value of type string", utils::json::KindName(raw));
  return json::Unquote(raw);
}

// RFC 3339 reading shared by the time forms: Unix seconds and nanos of the instant.
Result<std::pair<int64_t, int32_t>> ReadInstant(std::string_view raw) {
  // Nothing is stored on failure; the hooks that call this write to their record only after both
  // the string and the time have been read.
  auto text = StringValue(raw);
  if (!text) return std::unexpected(text.error());
  auto t = record::ParseRFC3339(*text);
  if (!t) return std::unexpected(t.error());
  return std::pair<int64_t, int32_t>{t->seconds, t->nanos};
}

// ----- Metadata ----------------------------------------------------------------------------


// Writes the members of the canonical form; `first` tracks the separators.
class CanonicalWriter {
 public:
  // Keeps a reference to the output, which must outlive the writer. The braces around the members
  // are the caller's to write.
  explicit CanonicalWriter(JsonOut& out) : out_(out) {}

  // An empty string counts as unset and is left out. The UTF-8 test runs before the key is
  // written, so a refused value leaves no dangling key.
  bool Text(const char* key, const std::string& v) {
    if (v.empty()) return true;
    if (!utils::json::ValidUtf8(v)) return out_.Fail(Error(fmt::format("metadata: field {} contains invalid UTF-8", key)));
    Key(key);
    out_.Quoted(v);
    return true;
  }
  // False is the default and is left out, so "true" is the only value that needs writing.
  bool Bool(const char* key, bool v) {
    if (!v) return true;
    Key(key);
    out_.Raw("true");
    return true;
  }
  // Entries come out in the map's sorted key order, which makes the text the same for equal maps.
  // An empty map is left out, and with it the difference between absent and present but empty
  // annotations.
  bool Map(const char* key, const std::map<std::string, std::string>& m) {
    if (m.empty()) return true;
    Key(key);
    out_.Raw("{");
    bool first = true;
    for (const auto& [k, v] : m) {
      if (!utils::json::ValidUtf8(k) || !utils::json::ValidUtf8(v))
        return out_.Fail(Error(fmt::format("metadata: field {} contains invalid UTF-8", key)));
      if (!first) out_.Raw(",");
      first = false;
      out_.Quoted(k);
      out_.Raw(":");
      out_.Quoted(v);
    }
    out_.Raw("}");
    return true;
  }
  // Out-of-range nanos are refused, not carried into the seconds as Normalise does: nanos of
  // 1000000000 is an error here. Everything is checked and formatted before the key goes out.
  bool Time(const char* key, const record::Ptr<record::Timestamp>& t) {
    if (!t) return true;
    if (t->seconds < timestamppb::kMinValidSeconds || t->seconds >= timestamppb::kMaxValidSecondsExclusive)
      return out_.Fail(Error(fmt::format("metadata: {}: timestamp seconds {} out of range", key, t->seconds)));
    if (t->nanos < 0 || t->nanos >= kNanosPerSecond)
      return out_.Fail(Error(fmt::format("metadata: {}: timestamp nanos {} out of range", key, t->nanos)));
    auto text = CanonicalTime(t->seconds, t->nanos);
    if (!text) return out_.Fail(text.error());
    Key(key);
    out_.Quoted(*text);
    return true;
  }
  // A present user with nothing set is still written, as {}, unlike an empty string or map.
  bool User(const char* key, const record::Ptr<UserMeta>& u) {
    if (!u) return true;
    Key(key);
    out_.Raw("{");
    // The nested object needs a writer of its own, since its first member must start without a
    // comma whatever the outer one has written.
    CanonicalWriter inner(out_);
    if (!inner.Text("id", u->id) || !inner.Bool("isSSOUser", u->isSSOUser) || !inner.Text("username", u->username))
      return false;
    out_.Raw("}");
    return true;
  }

 private:
  // Every member goes through here just before its value, which keeps commas right however many
  // empty members were skipped.
  void Key(const char* key) {
    if (!first_) out_.Raw(",");
    first_ = false;
    out_.Quoted(key);
    out_.Raw(":");
  }
  JsonOut& out_;
  bool first_ = true;
};

// Null means the default, an empty string. Other values must be JSON strings; numbers and bools
// are not converted.
Result<void> StrictText(std::string_view raw, std::string_view field, std::string& out) {
  if (raw == "null") {
    out.clear();
    return {};
  }
  if (raw.empty() || raw[0] != '"') return utils::Failf("metadata: invalid value for string field {}: {}", field, raw);
  auto s = json::Unquote(raw);
  if (!s) return std::unexpected(s.error());
  if (!utils::json::ValidUtf8(*s)) return utils::Failf("metadata: field {} contains invalid UTF-8", field);
  out = std::move(*s);
  return {};
}

// The map is filled in place, so a failure can leave it part filled; the caller, ReadMetadata,
// drops its whole local record in that case.
Result<void> StrictMap(std::string_view raw, std::string_view field, std::map<std::string, std::string>& out) {
  out.clear();
  if (raw == "null") return {};
  if (raw.empty() || raw[0] != '{') return utils::Failf("metadata: invalid value for map field {}: {}", field, raw);
  auto members = json::Members(raw);
  if (!members) return std::unexpected(members.error());
  for (const auto& [k, v] : *members) {
    // `out` was cleared at the start, so a key already in it can only be a repeat within this
    // text.
    if (out.contains(k)) return utils::Failf("metadata: duplicate map key \"{}\" in field {}", k, field);
    // A null entry value must be stopped here, because StrictText would take it as an empty
    // string.
    if (v.empty() || v[0] != '"') return utils::Failf("metadata: invalid value for string field {}[{}]: {}", field, k, v);
    std::string value;
    if (auto r = StrictText(v, field, value); !r) return r;
    out[k] = std::move(value);
  }
  return {};
}

// Fraction digits of an RFC 3339 text (0 when it has none).
size_t FractionDigits(std::string_view text) {
  // The date and time "2024-01-02T03:04:05" fill indexes 0 to 18, so a fraction starts with the
  // point at index 19; "2024-01-02T03:04:05.123Z" gives 3.
  if (text.size() <= 19 || text[19] != '.') return 0;
  size_t n = 0;
  for (size_t i = 20; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++n;
  return n;
}

Result<void> StrictTime(std::string_view raw, std::string_view field, record::Ptr<record::Timestamp>& out) {
  if (raw == "null") {
    out.reset();
    return {};
  }
  if (raw.empty() || raw[0] != '"') return utils::Failf("metadata: invalid value for timestamp field {}: {}", field, raw);
  auto text = json::Unquote(raw);
  if (!text) return std::unexpected(text.error());
  auto t = record::ParseRFC3339(*text);
  // The digits are counted apart from the parse because nanos hold at most nine; a tenth digit is
  // an error even where the parser accepts the text.
  if (!t || FractionDigits(*text) > 9) return utils::Failf("metadata: invalid {} value {}", field, raw);
  // The range is tested on the parsed instant, after any zone offset has been applied, with the
  // upper bound excluded.
  if (t->seconds < timestamppb::kMinValidSeconds || t->seconds >= timestamppb::kMaxValidSecondsExclusive)
    return utils::Failf("metadata: {} value {} out of range", field, raw);
  out = record::Timestamp{t->seconds, t->nanos};
  return {};
}

Result<void> StrictUser(std::string_view raw, std::string_view field, record::Ptr<UserMeta>& out) {
  if (raw == "null") {
    out.reset();
    return {};
  }
  if (raw.empty() || raw[0] != '{') return utils::Failf("metadata: invalid value for message field {}: {}", field, raw);
  auto members = json::Members(raw);
  if (!members) return std::unexpected(members.error());
  // Members are gathered in a local record and moved out at the end, so a failed read leaves `out`
  // as it was.
  UserMeta u;
  std::set<std::string> seen;
  for (const auto& [k, v] : *members) {
    // The name is recorded whatever its value, so {"id":null,"id":"a"} is refused as a duplicate
    // too.
    if (!seen.insert(k).second) return utils::Failf("metadata: duplicate field \"{}\" in {}", k, field);
    Result<void> r;
    if (k == "id") {
      r = StrictText(v, "id", u.id);
    } else if (k == "username") {
      r = StrictText(v, "username", u.username);
    } else if (k == "isSSOUser") {
      // The value is compared as raw text, so the quoted "true" is refused, as is the number 1.
      if (v == "null" || v == "false") u.isSSOUser = false;
      else if (v == "true") u.isSSOUser = true;
      else r = utils::Failf("metadata: invalid value for bool field isSSOUser: {}", v);
    } else {
      r = utils::Failf("metadata: unknown field \"{}\" in {}", k, field);
    }
    if (!r) return r;
  }
  out = std::move(u);
  return {};
}

Result<void> ReadMetadata(std::string_view raw, Metadata& out) {
  // The canonical mapping refuses a text that is not valid UTF-8, label keys included.
  json::BadUtf8Scope strict(json::BadUtf8::kRefuse);
  // A null document is accepted and leaves the record untouched, whereas null for a single member
  // resets that member.
  if (raw == "null") return {};
  if (raw.empty() || raw[0] != '{') return utils::Failf("metadata: invalid value for message: {}", raw);
  auto members = json::Members(raw);
  if (!members) return std::unexpected(members.error());
  // Reading replaces and does not merge: on success members missing from the text end up at their
  // defaults, and on failure `out` keeps its old content.
  Metadata m;
  std::set<std::string> seen;
  for (const auto& [k, v] : *members) {
    // Names are matched exactly, so "Name" after "name" is not a duplicate but an unknown field,
    // which is refused further down.
    if (!seen.insert(k).second) return utils::Failf("metadata: duplicate field \"{}\"", k);
    Result<void> r;
    if (k == "name") r = StrictText(v, k, m.name);
    else if (k == "description") r = StrictText(v, k, m.description);
    else if (k == "labels") r = StrictMap(v, k, m.labels);
    else if (k == "annotations") {
      r = StrictMap(v, k, m.annotations);
      record::SetPresent(m, 4, v != "null");  // {} gives present annotations without entries
    }
    else if (k == "project") r = StrictText(v, k, m.project);
    else if (k == "id") r = StrictText(v, k, m.id);
    else if (k == "modifiedAt") r = StrictTime(v, k, m.modifiedAt);
    else if (k == "projectID") r = StrictText(v, k, m.projectID);
    else if (k == "createdAt") r = StrictTime(v, k, m.createdAt);
    else if (k == "displayName") r = StrictText(v, k, m.displayName);
    else if (k == "createdBy") r = StrictUser(v, k, m.createdBy);
    else if (k == "modifiedBy") r = StrictUser(v, k, m.modifiedBy);
    else if (k == "workspace") r = StrictText(v, k, m.workspace);
    else if (k == "workspaceID") r = StrictText(v, k, m.workspaceID);
    else return utils::Failf("metadata: unknown field \"{}\"", k);
    if (!r) return r;
  }
  out = std::move(m);
  return {};
}

// ----- ArtifactSpec ------------------------------------------------------------------------


using Members = std::vector<std::pair<std::string, std::string_view>>;

// The raw value of a member by exact name (the last of a repeated one).
const std::string_view* Exact(const Members& members, std::string_view key) {
  // The result points into `members`, so that vector must stay alive and unchanged while the
  // pointer is in use; null means the key is absent.
  const std::string_view* found = nullptr;
  for (const auto& [k, v] : members)
    if (k == key) found = &v;
  return found;
}

// Which variant of the artifact group is set: 0 none, 1..7 in field order.
int ArtifactIndex(const ArtifactSpec& s) {
  // Should more than one member be set, the first in this order counts. The numbers index the
  // names in ArtifactVariantName and select the branches of WriteArtifactSpec, so all three must
  // change together.
  if (s.uploadedYAML) return 1;
  if (s.uploadedHelm) return 2;
  if (s.yamlInGitRepo) return 3;
  if (s.helmInGitRepo) return 4;
  if (s.helmInHelmRepo) return 5;
  if (s.managedAlertManger) return 6;
  if (s.helmInCatalog) return 7;
  return 0;
}

// Keeps at most one variant set when a new one is stored. The type and the options are not
// touched.
void ClearArtifact(ArtifactSpec& s) {
  s.uploadedYAML.reset();
  s.uploadedHelm.reset();
  s.yamlInGitRepo.reset();
  s.helmInGitRepo.reset();
  s.helmInHelmRepo.reset();
  s.managedAlertManger.reset();
  s.helmInCatalog.reset();
}

// Reads the kept artifact text into a variant by the general rule and sets it.
template <class T>
Result<void> ReadVariant(const std::string_view* raw, ArtifactSpec& spec, record::Ptr<T> ArtifactSpec::*member,
                         const char* wrap) {
  // A missing "artifact" member fails like the reading of an empty text; a member that is present
  // but null goes on to the record reader.
  if (!raw) return std::unexpected(Error("unexpected end of JSON input").Wrap(wrap));
  T v;
  if (auto r = json::ReadRecord(T::kTable, &v, *raw); !r) return std::unexpected(r.error().Wrap(wrap));
  // The old variant is cleared only once the new one has been read, so a failed read keeps it.
  ClearArtifact(spec);
  spec.*member = std::move(v);
  return {};
}

template <class T>
Result<void> ReadOptions(std::string_view raw, ArtifactSpec& spec, record::Ptr<T> ArtifactSpec::*member,
                         const char* wrap) {
  // Works like ReadVariant: the options are read aside first, then both option members are reset
  // so that only the one matching the type remains.
  T v;
  if (auto r = json::ReadRecord(T::kTable, &v, raw); !r) return std::unexpected(r.error().Wrap(wrap));
  spec.helmOptions.reset();
  spec.yamlOptions.reset();
  spec.*member = std::move(v);
  return {};
}

// Reads in two passes: the type and the keys of the artifact object select a variant, then that
// variant's record is read from the same raw text. The target is written along the way, so a
// failure can leave the new type or options beside the previous variant.
Result<void> ReadArtifactSpec(std::string_view raw, ArtifactSpec& s) {
  if (raw.empty() || raw[0] != '{')
    return std::unexpected(
        Error(fmt::format("json: cannot unmarshal {} into Go value of type struct", utils::json::KindName(raw))).Wrap("unable to get artifact type"));
  auto members = json::Members(raw);
  if (!members) return std::unexpected(members.error().Wrap("unable to get artifact type"));
  // The type, its member matched as the general reader matches names: exact, else folded.
  std::string type;
  // An exact "type" beats any other spelling. Without one, the first member that matches
  // regardless of case is used: {"Type":"Helm","TYPE":"Yaml"} is read as Helm.
  const std::string_view* type_raw = Exact(*members, "type");
  if (!type_raw)
    for (const auto& [k, v] : *members)
      if (json::EqualFold(k, "type")) {
        type_raw = &v;
        break;
      }
  // An absent or null type stays empty and is refused at the end as invalid artifact type ''.
  if (type_raw && *type_raw != "null") {
    if ((*type_raw)[0] != '"')
      return std::unexpected(Error(fmt::format("json: cannot unmarshal {} into Go struct field .type of type string",
                                               utils::json::KindName(*type_raw)))
                                 .Wrap("unable to get artifact type"));
    auto t = json::Unquote(*type_raw);
    if (!t) return std::unexpected(t.error().Wrap("unable to get artifact type"));
    type = std::move(*t);
  }
  s.type = type;
  // Unlike the type, these two names must match exactly; "Artifact" is passed over and counts as
  // missing.
  const std::string_view* artifact = Exact(*members, "artifact");
  const std::string_view* options = Exact(*members, "options");
  Members inner;
  // For an artifact that is not an object, or whose members cannot be split, `inner` stays empty.
  // No telling key is then found, and the uploaded variant's reader gets to judge the text.
  if (artifact && !artifact->empty() && (*artifact)[0] == '{') {
    auto m = json::Members(*artifact);
    if (m) inner = std::move(*m);
  }
  // Presence alone counts, so a key holding null or an empty string still selects its variant.
  auto has = [&](const char* key) { return Exact(inner, key) != nullptr; };

  if (type == "Helm") {
    if (options)
      if (auto r = ReadOptions(*options, s, &ArtifactSpec::helmOptions, "unable to unmarshal helm options"); !r) return r;
    // The order decides when keys overlap: an object with repository, chartPath and chartName is a
    // chart in a Git repository, as that pair is tested first.
    if (has("repository") && has("chartPath"))
      return ReadVariant(artifact, s, &ArtifactSpec::helmInGitRepo, "unable to unmarshal helm in git repo");
    if (has("repository") && has("chartName"))
      return ReadVariant(artifact, s, &ArtifactSpec::helmInHelmRepo, "unable to unmarshal helm in helm repo");
    if (has("catalog") && has("chartName"))
      return ReadVariant(artifact, s, &ArtifactSpec::helmInCatalog, "unable to unmarshal helm in catalog");
    // The uploaded chart has no telling keys of its own and takes whatever the pairs above did not
    // match.
    return ReadVariant(artifact, s, &ArtifactSpec::uploadedHelm, "unable to unmarshal uploaded helm");
  }
  if (type == "Yaml") {
    if (options)
      if (auto r = ReadOptions(*options, s, &ArtifactSpec::yamlOptions, "unable to unmarshal yaml options"); !r) return r;
    // Uploaded YAML holds "paths" as well, so it is "repository" that tells the two apart.
    if (has("paths") && has("repository"))
      return ReadVariant(artifact, s, &ArtifactSpec::yamlInGitRepo, "unable to unmarshal yaml in git repo");
    return ReadVariant(artifact, s, &ArtifactSpec::uploadedYAML, "unable to unmarshal uploaded yaml");
  }
  // There is only one variant for this type, and a member "options" is ignored.
  if (type == "AlertManager")
    return ReadVariant(artifact, s, &ArtifactSpec::managedAlertManger, "unable to unmarshal managed alertmanager");
  return std::unexpected(ErrInvalidArtifact().WithDetail("invalid artifact type '" + type + "'"));
}

template <class T>
bool WriteMember(JsonOut& out, const char* key, const T& rec) {
  // The leading comma relies on "type" having been written first. The key goes out unescaped, so
  // it must be a plain literal.
  out.Raw(",\"");
  out.Raw(key);
  out.Raw("\":");
  return json::WriteRecord(out, T::kTable, &rec);
}

// A member told apart by the keys its object holds, written with those keys even when empty.
template <class T, size_t N>
bool WriteTold(JsonOut& out, const T& rec, const std::array<std::string_view, N>& keys) {
  // Empty members would otherwise cost the variant its identity: a Helm-repository chart written
  // without "chartName" would be read back as an uploaded chart.
  auto text = WithTellingKeys(rec, keys);
  if (!text) return out.Fail(text.error());
  out.Raw(",\"artifact\":");
  out.Raw(*text);
  return true;
}

bool WriteArtifactSpec(const ArtifactSpec& s, JsonOut& out) {
  // These pairs mirror the key tests in ReadArtifactSpec. A change on one side needs the same
  // change on the other, or a written spec is read back as a different variant.
  static constexpr std::array<std::string_view, 2> kHelmInGit = {"repository", "chartPath"};
  static constexpr std::array<std::string_view, 2> kHelmInHelm = {"repository", "chartName"};
  static constexpr std::array<std::string_view, 2> kHelmInCatalog = {"catalog", "chartName"};
  static constexpr std::array<std::string_view, 2> kYamlInGit = {"paths", "repository"};
  int index = ArtifactIndex(s);
  // Used before `head`, so a type that does not fit its variant is refused before any of the
  // object is written.
  auto wrong = [&] { return out.Fail(ErrInvalidArtifact().WithDetail("got " + ArtifactVariantName(s))); };
  auto head = [&] {
    out.Raw("{\"type\":");
    out.Quoted(s.type);
  };
  bool ok = true;
  if (s.type == "Helm") {
    // Helm allows uploaded charts (2) and charts in a Git repository (4), a Helm repository (5) or
    // a catalog (7). No variant at all, 0, is refused as well.
    if (index != 2 && index != 4 && index != 5 && index != 7) return wrong();
    head();
    if (index == 2) ok = WriteMember(out, "artifact", *s.uploadedHelm);
    if (index == 4) ok = WriteTold(out, *s.helmInGitRepo, kHelmInGit);
    if (index == 5) ok = WriteTold(out, *s.helmInHelmRepo, kHelmInHelm);
    if (index == 7) ok = WriteTold(out, *s.helmInCatalog, kHelmInCatalog);
    // Only the options belonging to the type are written; yamlOptions set on a Helm spec do not
    // appear in the text.
    if (ok && s.helmOptions) ok = WriteMember(out, "options", *s.helmOptions);
  } else if (s.type == "Yaml") {
    if (index != 1 && index != 3) return wrong();
    head();
    ok = index == 1 ? WriteMember(out, "artifact", *s.uploadedYAML) : WriteTold(out, *s.yamlInGitRepo, kYamlInGit);
    if (ok && s.yamlOptions) ok = WriteMember(out, "options", *s.yamlOptions);
  } else if (s.type == "AlertManager") {
    // This type has no options in its JSON form, matching the reader, which ignores them.
    if (index != 6) return wrong();
    head();
    ok = WriteMember(out, "artifact", *s.managedAlertManger);
  } else {
    return out.Fail(ErrInvalidArtifact().WithDetail("invalid artifact type '" + s.type + "'"));
  }
  // A failure after `head` leaves an unclosed object in the output, so the caller must discard the
  // text when this returns false.
  if (!ok) return false;
  out.Raw("}");
  return true;
}

}  // namespace

const utils::Error& ErrInvalidArtifact() {
  // A function-local static is built on first use, so other static initialisers can call this, and
  // each call returns the same object.
  static const utils::Error e = utils::Error::Sentinel("invalid artifact");
  return e;
}

std::string ArtifactVariantName(const ArtifactSpec& s) {
  // The position in this list is the number ArtifactIndex returns: a spec with only helmInCatalog
  // set gives 7, the last name.
  static const char* const kNames[] = {"<nil>",
                                       "*commonpb.ArtifactSpec_UploadedYAML",
                                       "*commonpb.ArtifactSpec_UploadedHelm",
                                       "*commonpb.ArtifactSpec_YamlInGitRepo",
                                       "*commonpb.ArtifactSpec_HelmInGitRepo",
                                       "*commonpb.ArtifactSpec_HelmInHelmRepo",
                                       "*commonpb.ArtifactSpec_ManagedAlertManger",
                                       "*commonpb.ArtifactSpec_HelmInCatalog"};
  return kNames[ArtifactIndex(s)];
}

// ----- hooks -------------------------------------------------------------------------------

bool Metadata::JsonWrite(const void* msg, JsonOut& out) {
  const auto& m = *static_cast<const Metadata*>(msg);
  out.Raw("{");
  CanonicalWriter w(out);
  // The members appear in the order of this chain, and && stops at the first one that fails, so
  // later members are not written after an error.
  bool ok = w.Text("name", m.name) && w.Text("description", m.description) && w.Map("labels", m.labels) &&
            w.Map("annotations", m.annotations) && w.Text("project", m.project) && w.Text("id", m.id) &&
            w.Time("modifiedAt", m.modifiedAt) && w.Text("projectID", m.projectID) &&
            w.Time("createdAt", m.createdAt) && w.Text("displayName", m.displayName) &&
            w.User("createdBy", m.createdBy) && w.User("modifiedBy", m.modifiedBy) &&
            w.Text("workspace", m.workspace) && w.Text("workspaceID", m.workspaceID);
  if (!ok) return false;
  out.Raw("}");
  return true;
}
bool Metadata::JsonRead(void* msg, JsonIn& in) {
  auto r = ReadMetadata(in.raw(), *static_cast<Metadata*>(msg));
  return r ? true : in.Fail(r.error());
}
// A record with nothing set has a form of its own, {}, and is therefore not reported as empty.
bool Metadata::JsonIsEmpty(const void*) { return false; }

bool Time::JsonWrite(const void* msg, JsonOut& out) {
  const auto& t = *static_cast<const Time*>(msg);
  // An unset value is written as the Unix epoch, 1970-01-01T00:00:00Z. The carry matters even
  // though the fraction is dropped: {0, -1} belongs to the second before, 1969-12-31T23:59:59Z.
  auto [seconds, nanos] = t.value ? Normalise(t.value->seconds, t.value->nanos) : std::pair<int64_t, int32_t>{0, 0};
  (void)nanos;
  auto text = WholeSeconds(seconds);
  if (!text) return out.Fail(text.error());
  out.Quoted(*text);
  return true;
}
bool Time::JsonRead(void* msg, JsonIn& in) {
  // Null keeps whatever the record already holds; it does not unset the value.
  if (in.IsNull()) return true;
  auto t = ReadInstant(in.raw());
  if (!t) return in.Fail(t.error());
  auto& rec = *static_cast<Time*>(msg);
  // The record is reset only after the instant has been read, so a bad text leaves the old value
  // in place.
  rec = Time{};
  rec.value = record::Timestamp{t->first, t->second};
  return true;
}
// False even when no value is set, in line with JsonWrite, which has a text for that case too.
bool Time::JsonIsEmpty(const void*) { return false; }

bool ArtifactSpec::JsonWrite(const void* msg, JsonOut& out) {
  return WriteArtifactSpec(*static_cast<const ArtifactSpec*>(msg), out);
}
bool ArtifactSpec::JsonRead(void* msg, JsonIn& in) {
  // Null is accepted here without a change to the spec, before ReadArtifactSpec, which would
  // refuse it for not being an object.
  if (in.IsNull()) return true;
  auto r = ReadArtifactSpec(in.raw(), *static_cast<ArtifactSpec*>(msg));
  return r ? true : in.Fail(r.error());
}
bool ArtifactSpec::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::commonpb

namespace tkctl::types::hub::commonpb::timestamppb {

Timestamp Now(utils::Clock& clock) {
  // The count is split into whole seconds and the rest: 1500000000 nanoseconds give seconds 1 and
  // nanos 500000000.
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.Now().time_since_epoch()).count();
  Timestamp t;
  t.seconds = ns / 1000000000;
  t.nanos = static_cast<int32_t>(ns % 1000000000);
  return t;
}

// Null gives a default Timestamp. Otherwise the nanos are carried into 0..999999999 without a
// range check on the seconds: {10, 2500000000 - 1000000000} gives {11, 500000000}.
Timestamp AsTime(const Timestamp* t) {
  Timestamp out;
  if (!t) return out;
  int64_t seconds = t->seconds, nanos = t->nanos;
  seconds += nanos / 1000000000;
  nanos %= 1000000000;
  if (nanos < 0) {
    nanos += 1000000000;
    --seconds;
  }
  out.seconds = seconds;
  out.nanos = static_cast<int32_t>(nanos);
  return out;
}

// Makes the same tests as CheckValid in one expression, for callers that do not need to know which
// one failed; null is invalid.
bool IsValid(const Timestamp* t) {
  return t && t->seconds >= kMinValidSeconds && t->seconds < kMaxValidSecondsExclusive && t->nanos >= 0 &&
         t->nanos < 1000000000;
}

utils::Result<void> CheckValid(const Timestamp* t) {
  if (!t) return utils::Fail("proto: invalid nil Timestamp");
  // The seconds are tested before the nanos, so a timestamp wrong in both is reported for its
  // seconds.
  if (t->seconds < kMinValidSeconds) return utils::Failf("proto: timestamp ({}) before 0001-01-01", t->String());
  if (t->seconds >= kMaxValidSecondsExclusive)
    return utils::Failf("proto: timestamp ({}) after 9999-12-31", t->String());
  if (t->nanos < 0 || t->nanos >= 1000000000)
    return utils::Failf("proto: timestamp ({}) has out-of-range nanos", t->String());
  return {};
}

bool Timestamp::JsonWrite(const void* msg, record::JsonOut& out) {
  const auto& t = *static_cast<const Timestamp*>(msg);
  // The earliest valid instant, the start of 0001-01-01, is written as null. The comparison uses
  // the stored fields, before AsTime carries any nanos.
  if (t.seconds == kMinValidSeconds && t.nanos == 0) {
    out.Raw("null");
    return true;
  }
  Timestamp at = AsTime(&t);
  // The fraction is dropped, not rounded, so a value with nanos does not survive writing and
  // reading unchanged.
  auto text = record::FormatRFC3339Seconds(record::Time::Unix(at.seconds));
  if (!text) return out.Fail(text.error());
  out.Quoted(*text);
  return true;
}
bool Timestamp::JsonRead(void* msg, record::JsonIn& in) {
  // Null leaves the stored instant alone, so reading it into a record already in use keeps the
  // earlier time.
  if (in.IsNull()) return true;
  auto t = ReadInstant(in.raw());
  if (!t) return in.Fail(t.error());
  auto& rec = *static_cast<Timestamp*>(msg);
  rec.seconds = t->first;
  rec.nanos = t->second;
  return true;
}
// The null case is handled inside JsonWrite, so even that value is not reported as empty.
bool Timestamp::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::commonpb::timestamppb

namespace tkctl::types::hub::commonpb::datatypes {

bool BoolValue::JsonWrite(const void* msg, record::JsonOut& out) {
  out.Raw(static_cast<const BoolValue*>(msg)->value ? "true" : "false");
  return true;
}
// The raw text of the value, quotes included, must be one of the boolean tokens.
bool BoolValue::JsonRead(void* msg, record::JsonIn& in) {
  auto& b = *static_cast<BoolValue*>(msg);
  std::string_view raw = in.raw();
  // Null keeps the current value, unlike an invalid token, which sets it to false below.
  if (raw == "null") return true;
  // The tokens are compared with the raw text, so a bare 1 is true while the quoted "true" is
  // refused, its quotes being part of the text.
  for (const char* s : {"1", "t", "T", "TRUE", "true", "True"})
    if (raw == s) {
      b.value = true;
      return true;
    }
  for (const char* s : {"0", "f", "F", "FALSE", "false", "False"})
    if (raw == s) {
      b.value = false;
      return true;
    }
  // The value is overwritten even though the read fails, so a caller that ignores the error finds
  // false and not the earlier value.
  b.value = false;
  std::string quoted;
  // The raw text is quoted once more for the message, which keeps the quotes of a refused string
  // visible in escaped form.
  utils::json::AppendQuoted(quoted, raw, false);
  return in.Fail(utils::Error(fmt::format("parsing {} as bool: invalid syntax", quoted)));
}
// False has to be written as an explicit value, so it does not count as empty.
bool BoolValue::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::commonpb::datatypes
