#include "pkg/services/config/config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include <fmt/format.h>

#include "pkg/runtime/log/log.h"
#include "utils/json/json.h"
#include "utils/safefile.h"

namespace tkctl::config {
namespace {

struct Key {
  const char* json;
  std::string Config::*field;
};

// File and JSON order of the keys.
constexpr Key kKeys[] = {
    {"profile", &Config::Profile},
    {"skip_server_cert_check", &Config::SkipServerCertValid},
    {"rest_endpoint", &Config::RESTEndpoint},
    {"ops_endpoint", &Config::OPSEndpoint},
    {"api_key", &Config::APIKey},
    {"api_secret", &Config::APISecret},
    {"project_id", &Config::ProjectID},
    {"project_name", &Config::ProjectName},
    {"organization_name", &Config::OrganizationName},
};

// The record holds texts only, so writing it cannot fail.
std::string Dump(const nlohmann::ordered_json& j, int indent) {
  return utils::json::Marshal(j, {.indent = indent}).value_or("{}");
}

// The host machine's name, for the profile that talks to a platform on this machine.
std::string LocalHostName() {
  char buf[256] = {0};
  if (gethostname(buf, sizeof buf - 1) != 0) return "localhost";
  return buf;
}

}  // namespace

std::vector<std::string_view> ConfigKeys() {
  std::vector<std::string_view> keys;
  for (const auto& k : kKeys) keys.emplace_back(k.json);
  return keys;
}

nlohmann::ordered_json Config::ToJSON() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& k : kKeys) {
    const std::string& v = this->*k.field;
    if (!v.empty()) j[k.json] = v;
  }
  return j;
}

utils::Result<Config> Config::FromJSON(const nlohmann::json& j) {
  if (!j.is_object()) return utils::Fail("json: cannot unmarshal non-object into the configuration");
  Config c;
  for (const auto& k : kKeys) {
    auto it = j.find(k.json);
    if (it == j.end() || it->is_null()) continue;
    if (!it->is_string()) {
      return utils::Failf("json: cannot unmarshal {} into Go struct field Config.{} of type string", it->type_name(),
                          k.json);
    }
    c.*k.field = it->get<std::string>();
  }
  if (auto valid = c.Validate(); !valid) return std::unexpected(valid.error());
  return c;
}

utils::Result<void> Config::Validate() const {
  for (const auto& k : kKeys) {
    if (auto r = CheckSetting(k.json, k.json, this->*k.field); !r) return r;
  }
  return {};
}

utils::Result<void> Config::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return utils::Failf("open {}: {}", path, std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  auto c = Read(text.str());
  if (!c) return utils::Failf("{}: {}", path, c.error().Text());
  *this = *c;
  return {};
}

utils::Result<Config> Config::Read(std::string_view text) {
  auto parsed = utils::json::Parse<nlohmann::json>(text);
  if (!parsed) return utils::Failf("invalid JSON: {}", parsed.error().Text());
  return FromJSON(*parsed);
}

std::string Config::Write() const { return Dump(ToJSON(), 0) + "\n"; }

std::string Config::WriteReadable() const { return Dump(ToJSON(), 3) + "\n"; }

std::string Config::Redacted() const {
  Config copy = *this;
  copy.APIKey.clear();
  copy.APISecret.clear();
  return Dump(copy.ToJSON(), 0);
}

bool Config::operator==(const Config& other) const {
  auto settings = [](const Config& c) {
    return std::tie(c.Profile, c.SkipServerCertValid, c.RESTEndpoint, c.OPSEndpoint, c.APIKey, c.APISecret,
                    c.ProjectID, c.ProjectName, c.OrganizationName);
  };
  return settings(*this) == settings(other);
}
void Config::Log(log::Logger& logger, const std::string& prefix) const {
  if (logger.Enabled(log::Level::kInfo)) logger.Info(prefix + Redacted());
}
void Config::DLog(log::Logger& logger, const std::string& prefix) const { logger.Debug(prefix + Redacted()); }

utils::Result<void> Config::Save(const std::string& path) const {
  std::filesystem::path dir = std::filesystem::path(path).parent_path();
  if (!dir.empty()) {
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
      if (auto made = utils::MakePrivateDirs(dir.string()); !made) {
        return utils::Failf(
            "TKCTL config director path [{}] doesn't exist and attempt to create it failed with error [{}]",
            dir.string(), made.error().Text());
      }
    }
  }
  return utils::WriteFileAtomic(path, WriteReadable());
}

utils::Result<void> Config::MiniCheck() const {
  if (Profile.empty()) return utils::Fail("profile name not defined");
  if (!NewDefaultConfig(Profile)) return utils::Fail("unknown profile name");
  if (APIKey.empty()) return utils::Fail("api key not defined");
  return {};
}

std::string EndpointURL(const std::string& endpoint) {
  // A host and the port 80 means plain HTTP, without the port; anything else is HTTPS.
  size_t colon = endpoint.rfind(':');
  if (colon != std::string::npos && endpoint.substr(colon + 1) == "80") {
    std::string host = endpoint.substr(0, colon);
    bool bracketed = host.size() >= 2 && host.front() == '[' && host.back() == ']';
    if (bracketed || host.find(':') == std::string::npos) return "http://" + host;
  }
  return "https://" + endpoint;
}

authprofile::Profile Config::GetAppAuthProfile() const {
  authprofile::Profile p;
  p.Name = "app";
  p.URL = EndpointURL(RESTEndpoint);
  p.Key = APIKey;
  p.Secret = APISecret;
  p.SkipServerCertValid = SkipServerCertValid == "true";
  p.AdditionalHeaders["X-ORGANIZATION-ID"] = OrganizationName;
  p.Logger = Logger;
  p.Env = Env;
  p.Clock = Clock;
  return p;
}

authprofile::Profile Config::GetOpsAuthProfile() const {
  authprofile::Profile p = GetAppAuthProfile();
  p.Name = "ops";
  p.URL = EndpointURL(OPSEndpoint);
  return p;
}

authprofile::Headers Config::OpenAPIAuthInfo() const {
  authprofile::Headers h;
  h.Set("X-TOVIK-API-KEYID", APIKey);
  return h;
}

std::string FileSource(const std::string& path) { return fmt::format("File {}", path); }
std::string ProfileSource(const std::string& profile) { return fmt::format("Profile {} default", profile); }

void ConfigTracker::Merge(const Config& in, const std::string& source, bool override) {
  auto take = [&](std::string Config::*field) {
    const std::string& mine = config.*field;
    const std::string& theirs = in.*field;
    if (mine.empty() || (override && !theirs.empty())) {
      config.*field = theirs;
      Source.*field = source;
    }
  };
  take(&Config::Profile);
  take(&Config::RESTEndpoint);
  take(&Config::OPSEndpoint);
  take(&Config::APIKey);
  take(&Config::APISecret);
  if (config.ProjectID.empty() || (override && !in.ProjectID.empty())) {
    config.ProjectID = in.ProjectID;
    config.ProjectName = in.ProjectName;
    Source.ProjectID = source;
  }
  take(&Config::SkipServerCertValid);
  if (config.OrganizationName.empty() || (override && !in.OrganizationName.empty())) {
    config.OrganizationName = in.OrganizationName;
  }
}

Config ConfigTracker::FileRecordWithProject(const std::string& project_id, const std::string& project_name) const {
  Config c = file.value_or(Config{});
  c.ProjectID = project_id;
  c.ProjectName = project_name;
  return c;
}

nlohmann::ordered_json ConfigTracker::ToJSON() const {
  nlohmann::ordered_json j = config.ToJSON();
  j["source"] = Source.ToJSON();
  return j;
}

namespace {

// A built-in profile: its name and endpoints, the server's certificate checked.
Config BuiltInConfig(std::string profile, std::string rest, std::string ops) {
  Config c;
  c.Profile = std::move(profile);
  c.SkipServerCertValid = "false";
  c.RESTEndpoint = std::move(rest);
  c.OPSEndpoint = std::move(ops);
  return c;
}

}  // namespace

Config NewProductionConfig() { return BuiltInConfig("prod", "console.tovik.io", "ops.tovik.io"); }

Config NewStageConfig() { return BuiltInConfig("staging", "console.stage.tovik.io", "ops.stage.tovik.io"); }

Config NewOpDevConfig() {
  std::string endpoint = LocalHostName() + ":80";
  return BuiltInConfig("opdev", endpoint, endpoint);
}

std::optional<Config> NewDefaultConfig(const std::string& profile) {
  if (profile == "prod") return NewProductionConfig();
  if (profile == "staging") return NewStageConfig();
  if (profile == "dev") return Config{};
  if (profile == "opdev") return NewOpDevConfig();
  return std::nullopt;
}

}  // namespace tkctl::config
