// The older container registry records the registry tests start from: a credential with every
// field set, and a stored registry around a credential. The fuzz target of the registry reader
// writes them as its seeds, so that what the tests read and write is what the fuzzer starts from.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "pkg/hub/conversion/types/storage/integrations/registry.h"

namespace tkctl::hub::storage::integrations::registrytesting {

inline V1RegistryCredential AllFields() {
  V1RegistryCredential c;
  c.service_principal_id = "sp-id";
  c.service_principal_password = "sp-secret";
  c.username = "user";
  c.password = "pass-secret";
  c.aws_access_key_id = "key-id";
  c.aws_secret_access_key = "aws-secret";
  c.json_key_data = "{\"gcp\":\"secret\"}";
  return c;
}

inline V1ContainerRegistryObject Stored(std::string provider, std::optional<V1RegistryCredential> c) {
  V1ContainerRegistryObject s;
  s.id = "r1";
  s.project_id = "p1";
  s.created_at = record::Time::Unix(1000, 5);
  s.name = "reg";
  s.scheme = "HTTP";
  s.registry_host = "registry.example:5000";
  s.registry_provider = std::move(provider);
  s.credential = std::move(c);
  return s;
}

}  // namespace tkctl::hub::storage::integrations::registrytesting
