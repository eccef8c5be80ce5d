#include "pkg/services/models/kube_setting.h"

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
