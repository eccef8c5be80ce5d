// Passwords, key passphrases and client secrets travel in the JSON and binary forms unchanged,
// but the one-line text form (shown in table cells and debug output) masks them.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/infrapb/cluster_aks_spec.rec.h"
#include "proto/types/hub/infrapb/cluster_eksabm_spec.rec.h"
#include "proto/types/hub/infrapb/cluster_pelvo_spec.rec.h"

namespace tkctl::types::hub::infrapb {
namespace {

template <class R>
void ExpectMasked(const R& rec, const std::string& secret) {
  std::string text = rec.String();
  EXPECT_EQ(text.find(secret), std::string::npos) << text;
  EXPECT_NE(text.find("*****"), std::string::npos) << text;
  auto json = rec.MarshalJSON();
  ASSERT_TRUE(json.has_value());
  EXPECT_NE(json->find(secret), std::string::npos) << *json;
}

TEST(SecretTextForm, MasksPasswordsPassphrasesAndClientSecrets) {
  TinkerbellHardwareConfig hw;
  hw.hostname = "bm-1";
  hw.bmcPassword = "hunter2-bmc";
  ExpectMasked(hw, "hunter2-bmc");

  PelvoClusterSshConfig ssh;
  ssh.username = "ops";
  ssh.passphrase = "cluster-pass";
  ExpectMasked(ssh, "cluster-pass");

  PelvoNodeSshConfig node_ssh;
  node_ssh.passphrase = "node-pass";
  ExpectMasked(node_ssh, "node-pass");

  Serviceprincipalprofile sp;
  sp.clientId = "app-1";
  sp.secret = "sp-secret-value";
  ExpectMasked(sp, "sp-secret-value");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
