#include "pkg/services/models/kube_setting.h"

#include <sstream>

#include <gtest/gtest.h>

namespace tkctl::models {
namespace {

TEST(KubeSettingTest, EmptySettingsPrintNineLines) {
  std::ostringstream out;
  Output(KubeSetting{}, out);
  EXPECT_EQ(out.str(),
            "EnforceOrgAdminSecretAccess: false\n"
            "ValiditySeconds            : 0\n"
            "DisableCLIKubectl          : false\n"
            "DisableWebKubectl          : false\n"
            "EnablePrivateRelay         : false\n"
            "EnableSessionCheck         : false\n"
            "SvcAccValiditySeconds      : 0\n"
            "DisableSecretCheck         : false\n"
            "DisablePodExecCheck        : false\n");
}

TEST(KubeSettingTest, PrintsValuesInTheirOrder) {
  KubeSetting s;
  s.ValiditySeconds = 28800;
  s.DisableWebKubectl = true;
  s.EnforceOrgAdminSecretAccess = true;
  s.SvcAccValiditySeconds = -1;
  s.DisablePodExecCheck = true;
  std::ostringstream out;
  Output(s, out);
  EXPECT_EQ(out.str(),
            "EnforceOrgAdminSecretAccess: true\n"
            "ValiditySeconds            : 28800\n"
            "DisableCLIKubectl          : false\n"
            "DisableWebKubectl          : true\n"
            "EnablePrivateRelay         : false\n"
            "EnableSessionCheck         : false\n"
            "SvcAccValiditySeconds      : -1\n"
            "DisableSecretCheck         : false\n"
            "DisablePodExecCheck        : true\n");
}

}  // namespace
}  // namespace tkctl::models
