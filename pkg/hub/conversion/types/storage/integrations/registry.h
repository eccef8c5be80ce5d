// The platform's older container registry record and its credential, with their JSON forms,
// and the table between the stored provider display names and the hub provider names. These stand alone (outside input: the fuzz target of the JSON
// reader links nothing else).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pkg/runtime/record/record.h"
#include "pkg/services/common/liblog.h"
#include "utils/error.h"

namespace tkctl::hub::storage::integrations {

using utils::Result;

// The access credential of a registry; which fields are used depends on the provider.
struct V1RegistryCredential {
  std::string service_principal_id;        // Azure service principal
  std::string service_principal_password;  // Azure service principal
  std::string username;                    // user and password
  std::string password;                    // user and password
  std::string aws_access_key_id;           // AWS access key
  std::string aws_secret_access_key;       // AWS access key
  std::string json_key_data;               // GCP service-account key (JSON text)

  // The fields as a JSON object (keys in field order, empty ones left out), that object's text
  // written as one JSON string.
  Result<std::string> MarshalJSON() const;
  // A value of more than two bytes is read as a JSON object with the keys above into a fresh
  // record, which replaces this one only when reading succeeded; a value of two bytes or fewer
  // ({}, "") leaves the record as it was. A JSON string (the writer's own form) is read as the
  // object its text holds. Its failure, and its success, are logged to `log` (never the text).
  Result<void> UnmarshalJSON(std::string_view raw, common::liblog::Logger& log);

  bool operator==(const V1RegistryCredential&) const = default;
};

// One registry as the platform stored it before the current records.
struct V1ContainerRegistryObject {
  std::string id;
  std::string project_id;
  record::Time created_at;
  std::optional<record::Time> modified_at;
  std::string name;
  std::string scheme;  // of the registry endpoint
  std::string registry_host;
  std::string registry_provider;  // the provider's display name ("AWS ECR")
  std::optional<V1RegistryCredential> credential;

  // Keys as the field names, every empty or absent one left out except created_at; times as
  // RFC 3339 text with the fraction digits needed.
  Result<std::string> MarshalJSON() const;
  // Reads the keys above; others are ignored, null leaves a field as it was (and drops the
  // credential). On failure the record may hold the fields read before the failing one. The
  // credential's reader logs to `log`.
  Result<void> UnmarshalJSON(std::string_view text, common::liblog::Logger& log);

  bool operator==(const V1ContainerRegistryObject&) const = default;
};

// The hub provider name of a stored display name ("AWS ECR" -> "ECR"); "" when not in the table
// (the names are compared exactly).
std::string HubProvider(std::string_view display_name);
// The stored display name of a hub provider name ("ECR" -> "AWS ECR"); "" when not in the table.
std::string StoredProvider(std::string_view hub_name);

}  // namespace tkctl::hub::storage::integrations
