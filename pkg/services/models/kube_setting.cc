#include "pkg/services/models/kube_setting.h"

#include <memory>

#include "pkg/runtime/record/record.h"
#include "pkg/services/models/kube_setting_doc.h"

namespace tkctl::models {

void Output(const KubeSetting& s, std::ostream& out) {
  auto flag = [](bool b) { return b ? "true" : "false"; };
  out << "EnforceOrgAdminSecretAccess: " << flag(s.EnforceOrgAdminSecretAccess) << "\n"
      << "ValiditySeconds            : " << s.ValiditySeconds << "\n"
      << "DisableCLIKubectl          : " << flag(s.DisableCLIKubectl) << "\n"
      << "DisableWebKubectl          : " << flag(s.DisableWebKubectl) << "\n"
      << "EnablePrivateRelay         : " << flag(s.EnablePrivateRelay) << "\n"
      << "EnableSessionCheck         : " << flag(s.EnableSessionCheck) << "\n"
      << "SvcAccValiditySeconds      : " << s.SvcAccValiditySeconds << "\n"
      << "DisableSecretCheck         : " << flag(s.DisableSecretCheck) << "\n"
      << "DisablePodExecCheck        : " << flag(s.DisablePodExecCheck) << "\n";
}

}  // namespace tkctl::models

namespace tkctl::models {

KubeSettingDoc::KubeSettingDoc(std::unique_ptr<KubeSetting> setting) : setting_(std::move(setting)) {}
KubeSettingDoc::KubeSettingDoc(KubeSettingDoc&&) noexcept = default;
KubeSettingDoc& KubeSettingDoc::operator=(KubeSettingDoc&&) noexcept = default;
KubeSettingDoc::~KubeSettingDoc() = default;

utils::Result<KubeSettingDoc> KubeSettingDoc::Read(std::string_view reply) {
  auto setting = std::make_unique<KubeSetting>();
  if (auto read = setting->UnmarshalJSON(reply); !read) return std::unexpected(read.error());
  return KubeSettingDoc(std::move(setting));
}

utils::Result<std::string> KubeSettingDoc::MarshalJSON() const { return setting_->MarshalJSON(); }

std::string KubeSettingDoc::YAML() const { return record::PrintYAML(*setting_); }

void KubeSettingDoc::Output(std::ostream& out) const { models::Output(*setting_, out); }

void KubeSettingDoc::Apply(const KubeSettingChange& change) {
  KubeSetting& s = *setting_;
  auto set = [](const auto& given, auto& field) {
    if (given) field = *given;
  };
  set(change.DisableCLIKubectl, s.DisableCLIKubectl);
  set(change.DisableWebKubectl, s.DisableWebKubectl);
  set(change.EnablePrivateRelay, s.EnablePrivateRelay);
  set(change.EnableSessionCheck, s.EnableSessionCheck);
  set(change.EnforceOrgAdminSecretAccess, s.EnforceOrgAdminSecretAccess);
  set(change.DisableSecretCheck, s.DisableSecretCheck);
  set(change.DisablePodExecCheck, s.DisablePodExecCheck);
  set(change.ValiditySeconds, s.ValiditySeconds);
  set(change.SvcAccValiditySeconds, s.SvcAccValiditySeconds);
}

}  // namespace tkctl::models
