// Secret stores (SecretStore of integrations.plexora/v3): decode, apply with an optional wait
// until the store's clusters are integrated (Vault or the AWS provider of the secrets-store
// CSI driver), get with the per-cluster integration state, list, delete, and the upgrade call
// of the older REST road. The Vault details a store reports hold the token reviewer JWT, a
// credential of the cluster: it is shown masked.
#pragma once

#include <ostream>
#include <string>

#include "pkg/governance/governance.h"
#include "pkg/services/authprofile/profile.h"
#include "utils/clock.h"

namespace tkctl::governance {

// The secret store's row (decoder, table); no governance listing holds it.
const Kind& SecretStoreKind();

// Decodes a secret store file ("unable to find secret store in file '%s'" for another kind).
utils::Result<std::unique_ptr<hub::Hub>> DecodeSecretStore(const std::string& path);

// How an apply waits for the store's clusters.
struct StoreWait {
  bool wait = false;  // --wait stood on the line
  utils::Clock* clock = nullptr;
};

// Applies a decoded store; with the wait, polls the store's status every 5 seconds until its
// Vault or CSI AWS clusters are integrated (the Vault wait at most as long as the cluster
// waits, 7201 seconds, the CSI AWS wait 20 polls); polls that run out are a time-out error.
// The wait runs even when the apply failed: the wait's error is returned, else the apply's.
// A cluster whose integration failed fails the apply. The multi-document apply calls it with
// the document it decoded. The apply's and the wait's lines go to `out`.
utils::Result<void> ApplySecretStore(const Connection& conn, const hub::Hub& store, const StoreWait& wait,
                                     std::ostream& out);
// DecodeSecretStore, then ApplySecretStore.
utils::Result<void> ApplySecretStoreFile(const Connection& conn, const std::string& path, const StoreWait& wait,
                                         std::ostream& out);

// One store of the project (empty: the configured project): JSON or YAML with `output`, else
// its row and, for a Vault store, each cluster's integration state.
utils::Result<void> GetSecretStore(const Connection& conn, const std::string& name, const std::string& project,
                                   const std::optional<std::string>& output, std::ostream& out);
// The stores of the project ("failed to get secretstore list" when the listing fails).
utils::Result<void> ListSecretStores(const Connection& conn, const std::string& project,
                                     const std::optional<std::string>& output, std::ostream& out);
// Deletes one store in the project (empty: the configured project).
utils::Result<void> DeleteSecretStore(const Connection& conn, const std::string& name, const std::string& project);

// PUT /v2/config/project/<project id>/secretStore/<name>/upgrade.
utils::Result<void> UpgradeSecretStore(const authprofile::Profile& rest, const std::string& name,
                                       const std::string& project_id);

}  // namespace tkctl::governance
