// Test support of the two inventory kinds (the PaaS one and the system one share their shape):
// an inventory holding a credential in every place its secret walk and text form know of.
#pragma once

namespace tkctl::hub::testing {

// An inventory of type Inv whose SSH key, passphrase, host-cluster kubeconfig and node key are
// "PRIVATE-KEY-TEXT", "PASSPHRASE-TEXT", "KUBECONFIG-TEXT" and "NODE-KEY-TEXT", its SSH user "root".
template <class Inv>
Inv InventoryWithCredentials() {
  Inv inv;
  auto& ssh = inv.spec.emplace().sshConfig.emplace();
  ssh.sshKey = "PRIVATE-KEY-TEXT";
  ssh.passphrase = "PASSPHRASE-TEXT";
  ssh.sshUser = "root";
  auto& status = inv.status.emplace();
  status.hostClusters.emplace().items.emplace_back().kubeConfig = "KUBECONFIG-TEXT";
  status.nodes.emplace_back().spec.emplace().sshKey = "NODE-KEY-TEXT";
  return inv;
}

}  // namespace tkctl::hub::testing
