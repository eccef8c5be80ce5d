#include "pkg/apps/addon/version.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "pkg/apps/delivery/reply_name.h"
#include "utils/json/nlohmann.h"

#include "pkg/apps/addon/records.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/services/documents/older.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"
#include "utils/strings.h"

namespace tkctl::addon {
namespace {

namespace fs = std::filesystem;
using utils::gofmt::Sprintf;

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

std::string AddonPath(const std::string& project_id, const char* collection, const std::string& name) {
  return "/v2/config/project/" + utils::PathSegment(project_id) + "/" + collection + "/" + utils::PathSegment(name);
}

struct Values {
  std::string text;                // the list without blanks, as upload errors name it
  std::vector<std::string> paths;  // resolved, in order
  std::string order;               // base names joined by ","
};

utils::Result<Values> ResolveValues(log::Logger& logger, const utils::Environment& env, const std::string& list,
                                    const AddonVersionInput& in, const std::string& type) {
  Values v;
  if (list.empty()) return v;
  v.text = list;
  std::erase(v.text, ' ');
  auto resolved = documents::ProcessValueFiles(v.text, env);
  if (!resolved) return utils::Fail(Sprintf("supplied path to values file has error %s", resolved.error().Text()));
  if (!in.repository_ref.empty() && type != "HelmRepo") {
    logger.Debugf("Invalid version configuration: only HelmInHelm type addons can upload values.yaml file");
    return utils::Fail("supplied configuration invalid: uploading values file not supported for addon type");
  }
  size_t start = 0;
  for (size_t comma; start <= resolved->size(); start = comma + 1) {
    comma = resolved->find(',', start);
    if (comma == std::string::npos) comma = resolved->size();
    if (comma > start) v.paths.push_back(resolved->substr(start, comma - start));
  }
  for (const auto& p : v.paths) v.order += (v.order.empty() ? "" : ",") + fs::path(p).filename().string();
  return v;
}

utils::Error UploadError(const std::string& name) { return rerror::FileUploadErr{name}; }

}  // namespace

utils::Result<void> CreateAddonVersion(log::Logger& logger, const config::Config& cfg, const utils::Environment& env,
                                       const AddonVersionInput& in) {
  auto addon = GetAddon(cfg, in.addon, in.project_id);
  if (!addon) return std::unexpected(addon.error());
  // The version is published under the name of the add-on's record.
  if (auto named = delivery::NameFromReply(addon->Metadata.Name, "add-on", in.addon); !named)
    return std::unexpected(named.error());
  const std::string type = addon->Spec.ArtifactType;
  if (IsFile(in.payload) == !in.repository_ref.empty()) {
    logger.Debugf("Invalid version configuration: either a payload or a repository ref expected");
    return utils::Fail("supplied configuration invalid: either a payload or a repository ref expected");
  }
  auto values = ResolveValues(logger, env, in.values, in, type);
  if (!values) return std::unexpected(values.error());
  if ((type == "HelmChart" || type == "HelmRepo"))
    for (const auto& p : values->paths)
      if (!IsFile(p)) return utils::Fail(Sprintf("supplied path to values file (%s) does not exist", p));
  const auto profile = cfg.GetAppAuthProfile();
  const std::string upload = AddonPath(in.project_id, "addon", in.addon) + "/upload";
  const std::vector<std::string> fields_for_values(values->paths.size(), "payload");
  if (!in.repository_ref.empty()) {
    addon->Spec.RepositoryRef = in.repository_ref;
    addon->Spec.Extra.Repo = in.repo_artifact_meta;
    addon->Spec.ValueRepositoryRef = in.value_repository_ref;
    addon->Spec.AdditionalReference = in.additional_reference;
    auto body = documents::RecordBody(*addon);
    if (!body) return std::unexpected(body.error());
    auto put = profile.AuthAndRequest(AddonPath(in.project_id, "addon", in.addon), "PUT", *body);
    if (!put) return std::unexpected(put.error());
    if (!values->text.empty() && type == "HelmRepo") {
      if (!profile.AuthAndPostMultipartFiles(upload, values->paths, fields_for_values, values->order))
        return std::unexpected(UploadError(values->text));
    }
  } else {
    const std::string lower = utils::ToLowerAscii(type);
    if (lower.find("yaml") != std::string::npos) {
      if (!profile.AuthAndPostMultipartFile(upload, in.payload, "payload")) return std::unexpected(UploadError(in.payload));
    } else if (lower.find("helm") != std::string::npos) {
      std::vector<std::string> files{in.payload};
      files.insert(files.end(), values->paths.begin(), values->paths.end());
      if (!profile.AuthAndPostMultipartFiles(upload, files, std::vector<std::string>(files.size(), "payload"),
                                             values->order))
        return std::unexpected(UploadError(values->text));
    }
  }
  auto published = PublishAddon(cfg, addon->Metadata.Name, in.version, in.description, in.project_id);
  if (!published) return std::unexpected(published.error());
  return {};
}

utils::Result<models::ManagedAddon> CreateManagedAddonVersion(log::Logger& logger, const config::Config& cfg,
                                                              const std::string& addon,
                                                              const std::string& version,
                                                              const std::string& description,
                                                              const ManagedAddonTexts& texts,
                                                              const std::string& project_id) {
  if (addon.empty()) return utils::Fail("addonName cannot be empty");
  if (version.empty()) return utils::Fail("versionName cannot be empty");
  auto record = GetManagedAddon(cfg, addon, project_id);
  if (!record) {
    logger.Debugf("Addon %s might be missing. Creating addon...", addon);
    record = CreateManagedAddon(cfg, addon, project_id);
    if (!record) return std::unexpected(record.error());
  }
  const std::pair<const char*, const std::string*> roles[] = {{"alertmanager-configmap", &texts.configmap},
                                                              {"alertmanager-secret", &texts.secret},
                                                              {"alertmanager-configuration", &texts.configuration},
                                                              {"alertmanager-statefulset", &texts.statefulset}};
  for (auto& component : record->ManagedAddonSpec.ManagedAddonComponents)
    for (const auto& [name, text] : roles)
      if (component.TovikMeta.Name == name && !text->empty()) component.Content = *text;
  auto body = documents::RecordBody(*record);
  if (!body) return std::unexpected(body.error());
  const auto profile = cfg.GetAppAuthProfile();
  const std::string path = AddonPath(project_id, "managedAddon", addon);
  auto put = profile.AuthAndRequest(path, "PUT", *body);
  if (!put) return std::unexpected(put.error());
  auto published = profile.AuthAndRequest(path + "/publish", "POST",
                                          nlohmann::ordered_json{{"version", version}, {"description", description}});
  if (!published) return std::unexpected(published.error());
  models::ManagedAddon reply;
  if (auto decoded = reply.UnmarshalJSON(*published); !decoded) return std::unexpected(decoded.error());
  return reply;
}

}  // namespace tkctl::addon
