/*
 * Hands the secrets of variables, environment variables, files, maps and texts to a visit function
 * and stores back what it leaves. WalkSecrets in the header picks one of the detail functions for
 * a site, and that function builds the path, calls the visit function and assigns the result.
 * Wrappers made by Prefixed extend the path on the way out, so a leaf needs no knowledge of where
 * its record sits. Masks are set before the visit and write-back follows a successful one, an
 * order to keep when changing a walk. The tables at the end apply this to config contexts.
 */
#include "pkg/hub/conversion/types/hub/eaas/secrets.h"

#include <array>

namespace tkctl::hub::eaas {

// The returned function owns its copies of both arguments, so it may outlive the caller's.
// Wrappers nest from the inside out: a leaf "" behind {"variables", "0"} becomes "variables.0.",
// and an outer {"contexts", "2"} then makes it "contexts.2.variables.0.".
VisitFn Prefixed(VisitFn visit, std::vector<std::string> segments) {
  return [visit = std::move(visit), segments = std::move(segments)](SecretField& f) -> utils::Result<void> {
    std::string path;
    for (const std::string& s : segments) path += s + ".";
    f.FieldName = path + f.FieldName;
    return visit(f);
  };
}

namespace {

// Reports one value under an empty leaf name and writes back what the visit function left.
utils::Result<void> VisitValue(std::string& value, const VisitFn& visit) {
  SecretField f{"", value};
  if (auto r = visit(f); !r) return r;
  // Assigned only after success; the early return above leaves the caller's value alone.
  value = std::move(f.Secret);
  return {};
}

// A file flagged only by itself and holding no data is secret under kContext, but not under
// kAction (wrong flag) or kOverride (no data).
bool FileIsSecret(const commonpb::File& f, FileRule rule) {
  bool by_options = f.options && f.options->sensitive;
  switch (rule) {
    case FileRule::kContext:
      return f.sensitive || by_options;
    case FileRule::kAction:
      return by_options && !f.data.empty();
    case FileRule::kOverride:
      return (f.sensitive || by_options) && !f.data.empty();
  }
  return false;
}

// Clears the mask of an item whose options are present, required and sensitive.
template <class Options>
void UnmaskRequired(record::Ptr<Options>& options, bool unmask_required) {
  if (unmask_required && options && options->required && options->sensitive) options.get()->mask = false;
}

}  // namespace

utils::Result<void> VisitVariable(eaaspb::Variable* v, const VisitFn& visit) {
  if (!v || !v->options || !v->options->sensitive) return {};
  // The mask is set ahead of the visit, so it stays set when the visit fails. An empty value is
  // still reported, with its mask unchanged.
  if (!v->value.empty()) v->options.get()->mask = true;
  return VisitValue(v->value, visit);
}

utils::Result<void> VisitEnvData(eaaspb::EnvData* e, const VisitFn& visit) {
  if (!e) return {};
  bool secret = e->sensitive || (e->options && e->options->sensitive);
  if (!secret) return {};
  // The entry's own flag can make it secret without options, so emplace supplies the object that
  // carries the mask.
  if (!e->value.empty()) e->options.emplace().mask = true;
  return VisitValue(e->value, visit);
}

namespace detail {

// mark may dereference the options because VisitMarked calls it only for entries that passed
// secret, which requires them.
constexpr MarkedEntry<eaaspb::Variable> kVariable{
    .secret = [](const eaaspb::Variable& v) { return v.options && v.options->sensitive; },
    .value = [](eaaspb::Variable& v) -> std::string& { return v.value; },
    .mark = [](eaaspb::Variable& v) { v.options.get()->mask = true; },
};

utils::Result<void> VisitVariables(std::vector<eaaspb::Variable>& list, const char* segment, bool unmask_required,
                                   const VisitFn& visit) {
  // The leaf of a variable reports an empty name after its position.
  void (*unmask)(eaaspb::Variable&) = [](eaaspb::Variable& v) { UnmaskRequired(v.options, true); };
  return VisitMarked(list, segment, ".", kVariable, visit, unmask_required ? unmask : nullptr);
}

utils::Result<void> VisitEnvs(std::vector<eaaspb::EnvData>& list, const char* segment, ItemName name,
                              bool unmask_required, const VisitFn& visit) {
  for (size_t i = 0; i < list.size(); ++i) {
    std::vector<std::string> segs;
    if (name == ItemName::kKey) {
      // The segment is ignored here: an entry with key TOKEN reports "TOKEN.", and two entries
      // with the same key report the same path.
      segs = {list[i].key};
    } else {
      segs = {segment, std::to_string(i)};
    }
    if (auto r = VisitEnvData(&list[i], Prefixed(visit, std::move(segs))); !r) return r;
    UnmaskRequired(list[i].options, unmask_required);
  }
  return {};
}

// No flag is consulted: each value is reported, empty ones too, in key order. A changed FieldName
// never renames the key.
utils::Result<void> VisitEntries(TextMap& map, const char* segment, const VisitFn& visit) {
  for (auto& [key, value] : map) {
    SecretField f{std::string(segment) + "." + key, value};
    if (auto r = visit(f); !r) return r;
    value = std::move(f.Secret);
  }
  return {};
}

utils::Result<void> VisitTexts(std::vector<std::string>& list, const char* segment, const VisitFn& visit) {
  for (size_t i = 0; i < list.size(); ++i) {
    SecretField f{std::string(segment) + "." + std::to_string(i), list[i]};
    if (auto r = visit(f); !r) return r;
    list[i] = std::move(f.Secret);
  }
  return {};
}

utils::Result<void> VisitText(std::string& text, const char* segment, const VisitFn& visit) {
  SecretField f{segment, text};
  if (auto r = visit(f); !r) return r;
  text = std::move(f.Secret);
  return {};
}

utils::Result<void> VisitFiles(std::vector<commonpb::File>& list, FileRule rule, bool unmask_required,
                               const VisitFn& visit) {
  for (size_t k = 0; k < list.size(); ++k) {
    commonpb::File& file = list[k];
    if (FileIsSecret(file, rule)) {
      if (!file.data.empty()) file.options.emplace().mask = true;
      SecretField f{"files." + std::to_string(k), file.data};
      if (auto r = visit(f); !r) return r;
      file.data = std::move(f.Secret);
    }
    // Looks at the data after the write-back: a required, sensitive file that the visit function
    // emptied keeps its mask.
    if (!file.data.empty()) UnmaskRequired(file.options, unmask_required);
  }
  return {};
}

}  // namespace detail

namespace {

using Inline = eaaspb::ConfigContextInline;
using Spec = eaaspb::ConfigContextSpec;

// A config context's lists, inline or in its spec: variables by index, environment variables
// by their key, files by index.
template <class R>
constexpr std::array<SecretSite<R>, 3> ContextSites() {
  // Only the variables site needs a segment: VisitEnvs ignores it for kKey, and VisitFiles writes
  // "files." itself.
  SecretSite<R> vars{.segment = "variables"};
  vars.variables = [](R& r) { return &r.variables; };
  SecretSite<R> envs{.name = ItemName::kKey};
  envs.envs = [](R& r) { return &r.envs; };
  SecretSite<R> files;
  files.files = [](R& r) { return &r.files; };
  return {vars, envs, files};
}

constexpr auto kInlineSites = ContextSites<Inline>();
constexpr auto kSpecSites = ContextSites<Spec>();

}  // namespace

utils::Result<void> VisitSecretField(Inline* inline_data, const VisitFn& visit) {
  if (!inline_data) return {};
  return WalkSecrets<Inline>(*inline_data, kInlineSites, visit);
}

utils::Result<void> VisitSecretField(eaaspb::ConfigContextCompoundRef* ref, const VisitFn& visit) {
  return ref ? VisitSecretField(ref->data.get(), visit) : utils::Result<void>{};
}

utils::Result<void> VisitSecretField(eaaspb::ConfigContext* cc, const VisitFn& visit) {
  if (!cc || !cc->spec) return {};
  return WalkSecrets<Spec>(*cc->spec.get(), kSpecSites, visit);
}

}  // namespace tkctl::hub::eaas
