#include "pkg/apps/workloadtemplate/convert.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "pkg/hub/client/road/local_files.h"
#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"
#include "utils/json/fields.h"

namespace tkctl::workloadtemplate {
namespace {

namespace fs = std::filesystem;
using utils::gofmt::Sprintf;
using utils::json::Value;

constexpr const char* kDirectTypes[] = {"NativeYaml", "HelmChart", "HelmRepo", "GitRepoWithNativeYAML",
                                        "GitRepoWithHelm"};

std::string Text(const Value* v, const char* key) {
  const Value* t = v ? utils::json::FindSet(*v, {key}) : nullptr;
  return t && t->is_string() ? t->get<std::string>() : std::string();
}

const Value& Entries(const Value* list) {
  static const Value empty = Value::array();
  return list && list->is_array() ? *list : empty;
}

struct Options {
  const Value* helm;  // spec.extra.helm
  const Value* yaml;  // spec.extra.yaml
  const Value* repo;  // spec.extra.repo
  const Value* git;
  const Value* chart;  // spec.extra.repo.helm
};

utils::Result<std::string> SelectType(const std::string& a, const Options& o) {
  std::string type;
  if (a == "Helm3") {
    if (!o.repo && o.helm) type = "HelmChart";
    else if (o.git && o.chart) return utils::Fail("more than one repository configurations found");
    else if (o.git && o.helm) type = "GitRepoWithHelm";
    else if (o.chart && o.helm) type = "HelmRepo";
  } else if (a == "NativeYaml") {
    if (!o.repo && o.yaml) type = "NativeYAML";
    else if (o.chart) return utils::Fail("invalid repository configuration found");
    else if (o.git && o.yaml) type = "GitRepoWithNativeYAML";
  } else if (std::find(std::begin(kDirectTypes), std::end(kDirectTypes), a) != std::end(kDirectTypes)) {
    type = a;
  } else {
    return utils::Fail(Sprintf("invalid artifact type %s found", a));
  }
  if (type.empty()) {
    std::string all;
    for (const char* t : kDirectTypes) all += (all.empty() ? "" : "|") + std::string(t);
    return utils::Fail(Sprintf("invalid artifactType %s, must one of [%s]", a, all));
  }
  return type;
}

// One artifact file, read from below the document's directory.
utils::Result<models::File> HandlePayloadFile(const std::string& dir, const Value& entry) {
  const std::string payload = Text(&entry, "payload");
  auto path = hub::client::road::ResolveLocalFile((fs::path(dir) / "_").string(), payload);
  if (!path) return std::unexpected(path.error());
  std::error_code ec;
  if (!fs::exists(*path, ec)) return utils::Fail(Sprintf("payload at path %s does not exist", *path));
  auto content = hub::client::road::ReadLocalFile(*path);
  if (!content) return utils::Fail(Sprintf("unable to read payload at path %s: %s", *path, content.error().Text()));
  models::File f;
  f.Name = fs::path(*path).filename().string();
  f.Payload = std::move(*content);
  f.FileType = Text(&entry, "fileType");
  if (const Value* n = utils::json::FindSet(entry, {"ordinal"}); n && n->is_number_integer()) f.Ordinal = n->get<int64_t>();
  return f;
}

// The fifteen Helm options of the document; waitForJobs is never taken from it.
utils::Result<void> SetHelmExtra(const Value& helm, models::ArtifactExtra& extra) {
  Value picked = Value::object();
  for (const char* key : {"atomic", "wait", "force", "noHooks", "maxHistory", "renderSubChartNotes", "resetValues",
                          "reuseValues", "set", "skipCRDs", "timeout", "cleanUpOnFail", "description",
                          "disableOpenAPIValidation", "keepHistory"})
    if (const Value* v = utils::json::FindSet(helm, {key})) picked[key] = *v;
  auto& h = extra.Helm.emplace();
  if (auto done = h.UnmarshalJSON(picked.dump()); !done) return std::unexpected(done.error().Wrap("spec.extra.helm"));
  return {};
}

void SetYamlExtra(const Value& yaml, models::ArtifactExtra& extra) {
  auto flag = [&](const char* key) {
    const Value* v = utils::json::FindSet(yaml, {key});
    return v && v->is_boolean() && v->get<bool>();
  };
  auto& y = extra.Yaml.emplace();
  y.Force = flag("force");
  y.DisableOpenAPIValidation = flag("disableOpenAPIValidation");
}

utils::Result<void> RepositoryRef(const Value& spec, models::WorkloadTemplateSpec& out) {
  out.RepositoryRef = Text(&spec, "repositoryRef");
  if (out.RepositoryRef.empty()) return utils::Fail("spec.repositoryRef cannot be empty");
  return {};
}

// The Git section of the two Git types; `key` is how their texts name it.
utils::Result<int> GitFiles(const Options& o, const char* key, bool helm, models::WorkloadTemplateSpec& out) {
  if (!o.repo) return utils::Fail("repository config cannot be empty");
  if (!o.git) return utils::Fail(helm ? "spec.extra.rep.git cannot be empty" : "spec.extra.repo.git cannot be empty");
  auto& git = out.Extra.Repo.emplace().Git.emplace();
  git.Revision = Text(o.git, "revision");
  if (git.Revision.empty()) return utils::Fail("spec.extra.rep.git.revision cannot be empty");
  const Value& files = Entries(utils::json::FindSet(*o.git, {"repoArtifactFiles"}));
  if (files.empty()) return utils::Fail("spec.extra.rep.git.repoArtifactFiles cannot be empty");
  int charts = 0;
  for (size_t k = 0; k < files.size(); ++k) {
    const std::string kind = Text(&files[k], "fileType");
    const bool chart = kind == "HelmChartFile";
    if (helm ? !(chart || kind == "HelmValuesFile") : kind != "K8sYAMLFile")
      return utils::Fail(Sprintf("unsupported fileType %s.[%d].fileType %s", key, k, kind));
    models::RepoFile f;
    f.Name = Text(&files[k], "name");
    f.RelPath = Text(&files[k], "relPath");
    f.FileType = kind;
    if (f.RelPath.empty()) return utils::Fail(Sprintf("empty relPath %s.[%d].relPath", key, k));
    if (f.Name.empty()) return utils::Fail(Sprintf("empty name %s.[%d].name", key, k));
    charts += chart;
    git.RepoArtifactFiles.push_back(std::move(f));
  }
  return charts;
}

utils::Result<void> Fill(const std::string& type, const Value& spec, const Options& o, const std::string& dir,
                         models::WorkloadTemplateSpec& out) {
  const Value& files = Entries(utils::json::FindSet(spec, {"artifactFiles"}));
  // Reads the entries of the given kinds, in order; the count is of `counted` entries.
  auto read = [&](std::initializer_list<const char*> kinds, const char* counted) -> utils::Result<int> {
    int n = 0;
    for (const auto& e : files) {
      const std::string kind = Text(&e, "fileType");
      if (std::find_if(kinds.begin(), kinds.end(), [&](const char* k) { return kind == k; }) == kinds.end()) continue;
      auto f = HandlePayloadFile(dir, e);
      if (!f) return std::unexpected(f.error());
      out.ArtifactFiles.push_back(std::move(*f));
      n += kind == counted;
    }
    return n;
  };
  if (type == "HelmChart") {
    if (files.empty()) return utils::Fail("no artifact files configured");
    auto charts = read({"HelmChartFile", "HelmValuesFile"}, "HelmChartFile");
    if (!charts) return std::unexpected(charts.error());
    if (*charts == 0) return utils::Fail("no helm chart file configured");
    if (*charts > 1) return utils::Fail("more than one helm chart file configured");
  } else if (type == "HelmRepo") {
    if (auto values = read({"HelmValuesFile"}, ""); !values) return std::unexpected(values.error());
    if (auto ref = RepositoryRef(spec, out); !ref) return ref;
    if (!o.repo) return utils::Fail("repository config cannot be empty");
    if (!o.chart) return utils::Fail("spec.extra.repo.helm cannot be empty");
    auto& chart = out.Extra.Repo.emplace().Helm.emplace();
    chart.ChartName = Text(o.chart, "chartName");
    chart.Tag = Text(o.chart, "tag");
    if (chart.ChartName.empty()) return utils::Fail("spec.extra.repo.helm.chartName cannot be empty");
  } else if (type == "NativeYAML") {
    if (files.empty()) return utils::Fail("no artifact files found");
    auto yamls = read({"K8sYAMLFile"}, "K8sYAMLFile");
    if (!yamls) return std::unexpected(yamls.error());
    if (*yamls == 0) return utils::Fail("no yaml file file configured");
  } else {
    const bool helm = type == "GitRepoWithHelm";
    if (auto ref = RepositoryRef(spec, out); !ref) return ref;
    auto charts = GitFiles(o, helm ? "spec.extra.rep.git.repoArtifactFiles" : "spec.extra.repo.git.repoArtifactFiles",
                           helm, out);
    if (!charts) return std::unexpected(charts.error());
    if (helm && *charts != 1) return utils::Fail("spec.extra.rep.git.repoArtifactFiles helm chart not configured");
  }
  const bool helm_type = type == "HelmChart" || type == "HelmRepo" || type == "GitRepoWithHelm";
  if (helm_type && o.helm) return SetHelmExtra(*o.helm, out.Extra);
  if (!helm_type && o.yaml) SetYamlExtra(*o.yaml, out.Extra);
  return {};
}

std::map<std::string, std::string> TextMap(const Value* v) {
  std::map<std::string, std::string> out;
  if (v && v->is_object())
    for (const auto& [k, x] : v->items()) out[k] = x.is_string() ? x.get<std::string>() : x.dump();
  return out;
}

}  // namespace

utils::Result<models::WorkloadTemplate> ConvertWorkloadTemplateYAMLToModel(const Value& document,
                                                                           const std::string& dir) {
  models::WorkloadTemplate t;
  const Value* md = utils::json::FindSet(document, {"metadata"});
  t.TovikMeta.Name = Text(md, "name");
  t.TovikMeta.DisplayName = t.TovikMeta.Name;
  t.TovikMeta.Labels = TextMap(md ? utils::json::FindSet(*md, {"labels"}) : nullptr);
  t.TovikMeta.Annotations = TextMap(md ? utils::json::FindSet(*md, {"annotations"}) : nullptr);
  static const Value none = Value::object();
  const Value* spec_ptr = utils::json::FindSet(document, {"spec"});
  const Value& spec = spec_ptr ? *spec_ptr : none;
  const Value* repo = utils::json::FindSet(spec, {"extra", "repo"});
  const Options o{utils::json::FindSet(spec, {"extra", "helm"}), utils::json::FindSet(spec, {"extra", "yaml"}), repo, repo ? utils::json::FindSet(*repo, {"git"}) : nullptr,
                  repo ? utils::json::FindSet(*repo, {"helm"}) : nullptr};
  auto type = SelectType(Text(&spec, "artifactType"), o);
  if (!type) return std::unexpected(type.error());
  t.WorkloadTemplateSpec.ArtifactType = *type;
  if (auto filled = Fill(*type, spec, o, dir, t.WorkloadTemplateSpec); !filled) return std::unexpected(filled.error());
  return t;
}

utils::Result<std::string> GetPathToConfig(const std::string& path) {
  std::error_code ec;
  fs::path p(path);
  if (p.is_relative()) {
    const fs::path cwd = fs::current_path(ec);
    if (ec) return utils::Fail(ec.message());
    p = cwd / p;
  }
  return p.lexically_normal().parent_path().string();
}

utils::Result<Value> ReadWorkloadTemplateDocument(const std::string& path) {
  auto text = hub::client::road::ReadLocalFile(path);
  if (!text) return std::unexpected(text.error());
  return utils::yaml::Load(*text);
}

}  // namespace tkctl::workloadtemplate
