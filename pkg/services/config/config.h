// The configuration: the record (endpoint, credentials, project, organisation), its JSON
// file, the process-wide tracker that merges file, environment and built-in profile values
// while remembering where each came from, the check run before commands, the REST profiles
// built from it, and the project look-ups by name and id.
#pragma once

#include <cstdio>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/json/nlohmann.h"

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/context/context.h"
#include "utils/clock.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::config {

struct Config {
  std::string Profile;              // profile
  std::string SkipServerCertValid;  // skip_server_cert_check: exactly "true" turns the check off
  std::string RESTEndpoint;         // rest_endpoint
  std::string OPSEndpoint;          // ops_endpoint
  std::string APIKey;               // api_key
  std::string APISecret;            // api_secret
  std::string ProjectID;            // project_id
  std::string ProjectName;          // project_name
  std::string OrganizationName;     // organization_name

  // Not a setting: the logger of the run that uses this configuration, where the REST
  // profiles made from it and the look-ups through them report (none: they report
  // nothing). The command layer sets it from its factory; it is never compared, written
  // or read from a file.
  log::Logger* Logger = nullptr;
  // Not a setting either: the environment of that run, which the REST profiles made from
  // it read (reply cap, proxies, trust store; none: no variable is set). Set like Logger.
  const utils::Environment* Env = nullptr;
  // Nor is the clock of that run, whose time the REST profiles made from it sign their
  // requests with and the typed clients stamp their debug lines with. Set like Logger.
  utils::Clock* Clock = nullptr;
  // Nor is the stream of that run that the typed clients made from it write their debug lines
  // on (none: they are not written). Set like Logger.
  std::FILE* TraceFile = nullptr;

  // Every setting equal.
  bool operator==(const Config& other) const;

  // The JSON object, empty values left out, keys in field order.
  nlohmann::ordered_json ToJSON() const;
  // Reads any JSON object: unknown keys are ignored, missing ones stay empty; a known key
  // holding something other than a text, or a value that Validate refuses, is an error.
  static utils::Result<Config> FromJSON(const nlohmann::json& j);

  // Reads the file at path into this record. The error names the file: it cannot be
  // opened, is not valid JSON, or holds a value FromJSON refuses.
  utils::Result<void> Load(const std::string& path);
  // The record of a file's text, with Load's errors after the file's name: "invalid JSON: "
  // and the JSON reader's error, or FromJSON's.
  static utils::Result<Config> Read(std::string_view text);
  // CheckSetting of every value, named by its key.
  utils::Result<void> Validate() const;
  // Writes the file form to path (owner-only directory and file, written atomically).
  utils::Result<void> Save(const std::string& path) const;
  // Compact JSON, and the file form (three-space indentation, newline at the end).
  std::string Write() const;
  std::string WriteReadable() const;
  // Compact JSON with the API key and secret blanked: the only form that goes to logs.
  std::string Redacted() const;
  // Info- and debug-level log line: the prefix followed by Redacted().
  void Log(log::Logger& logger, const std::string& prefix) const;
  void DLog(log::Logger& logger, const std::string& prefix) const;

  // The form `config show` prints: a set secret as eight asterisks, the API key as
  // asterisks and its last four characters (enough to tell keys apart).
  Config Masked() const;
  // The text form of `config show`: eight aligned lines; the project's name is looked up
  // by its id.
  void Output(std::ostream& out) const;

  // profile name not defined / unknown profile name / api key not defined.
  utils::Result<void> MiniCheck() const;

  authprofile::Profile GetAppAuthProfile() const;
  authprofile::Profile GetOpsAuthProfile() const;
  // Header set for the typed road: X-TOVIK-API-KEYID = API key.
  authprofile::Headers OpenAPIAuthInfo() const;
};

// The configuration file's keys, in file order ("profile", "skip_server_cert_check", ...).
std::vector<std::string_view> ConfigKeys();

// The value texts of the tracker's sources.
inline constexpr const char* kSourceEnvironment = "Environment variable";
inline constexpr const char* kSourceDefault = "Default";
std::string FileSource(const std::string& path);        // "File <path>"
std::string ProfileSource(const std::string& profile);  // "Profile <name> default"

struct ConfigTracker {
  Config config;  // the merged values
  Config Source;  // per key, where its value came from
  // The file's own values as loaded, if a file was read: what `config set project` writes
  // back (values from the environment or the built-in profiles never reach the disk).
  std::optional<Config> file;

  // Key by key: a key takes the incoming value when its value is empty, or when override
  // is on and the incoming value is not. The project id decides for id and name; the
  // organisation gets no source.
  void Merge(const Config& incoming, const std::string& source, bool override);
  // The merged values with a "source" object.
  nlohmann::ordered_json ToJSON() const;
  // What `config set project` writes back: the file's own values (none when no file was
  // read) with the given project.
  Config FileRecordWithProject(const std::string& project_id, const std::string& project_name) const;
  // The same with the key and secret masked, as `config show --source` prints it.
  nlohmann::ordered_json MaskedJSON() const;
  // The text form of `config show --source`: per key its source and (masked) value.
  void Output(std::ostream& out) const;
};

// The built-in profile records: prod, staging, dev (empty), opdev; none for other names.
Config NewProductionConfig();
Config NewStageConfig();
Config NewOpDevConfig();
std::optional<Config> NewDefaultConfig(const std::string& profile);

// Masking of `config show`.
std::string MaskSecret(const std::string& secret);
std::string MaskKey(const std::string& key);

// Checks one setting's value by its file key: the API key, secret and organisation go
// into request headers and the OPS endpoint into the Host header, so none may hold a
// control character; the REST endpoint must also be written host[:port] (no scheme, path
// or user). An empty value passes. The error names the setting as shown_name and never
// repeats a header value.
utils::Result<void> CheckSetting(std::string_view key, std::string_view shown_name, std::string_view value);

// "http://host" for an endpoint on port 80, "https://<endpoint>" otherwise.
std::string EndpointURL(const std::string& endpoint);

// Loads and merges file, environment (the variables of env) and profile defaults into the
// process-wide tracker. The lines naming missing settings are printed on out.
utils::Result<void> InitConfig(const context::CliContext& ctx, const utils::Environment& env, std::ostream& out);
// MiniCheck of the process-wide configuration.
utils::Result<void> MiniCheck();
// The process-wide configuration, with the impersonation key and secret put in place.
Config& GetConfig();
ConfigTracker& GetTracker();
// The key and secret of the user `apply` acts as; they stay in memory only.
void SetImpersonation(const std::string& api_key, const std::string& api_secret);
// Back to an empty tracker and no impersonation (tests).
void ResetForTest();

// Project look-ups through the signed transport of cfg; their notes go to its logger.
utils::Result<std::string> GetProjectIdByNameInConfig(const Config& cfg, const std::string& name);
utils::Result<std::string> GetProjectNameById(const Config& cfg, const std::string& id);
// Their readers of the platform's replies: the id of the one project of the search reply
// whose name is `name` (the notes of a refused match to the logger, when there is one), and
// the name in the reply about the project `id`. A reply that is no JSON text fails with the
// JSON reader's error.
utils::Result<std::string> ProjectIdInReply(std::string_view body, const std::string& name, log::Logger* logger);
utils::Result<std::string> ProjectNameInReply(std::string_view body, const std::string& id);

// The project a command names: the project name its `project` flag gives (resolved through
// the platform), or else, when it gives none and fall_back_to_config is set, the configured
// project id. An unknown name carries the exit record "Project not found"; no project at
// all fails with the text that says how to choose one.
utils::Result<std::string> ResolveProjectId(const Config& cfg, const std::string& name, bool fall_back_to_config);

}  // namespace tkctl::config
