/*
 * Prints a configuration as a two-column table or as a list that gives each value's source, and
 * builds the JSON form with sources. Each form takes the key and secret from the copy that Masked
 * returns. The two printed forms first turn the project id into a name; when that fails, a message
 * goes to the same stream, a marker stands in the project's place, and printing goes on.
 */
#include <ostream>

#include <fmt/format.h>

#include "pkg/services/config/config.h"

namespace tkctl::config {

std::string MaskSecret(const std::string& secret) { return secret.empty() ? "" : "********"; }

// The run of eight stars is fixed, so it doesn't tell the key's length: "abcdefghijkl" (12
// characters) gives "********ijkl".
std::string MaskKey(const std::string& key) {
  if (key.empty()) return "";
  // Short keys are hidden entirely: four characters of them would give too much away.
  if (key.size() < 12) return "********";
  return "********" + key.substr(key.size() - 4);
}

Config Config::Masked() const {
  Config c = *this;
  c.APIKey = MaskKey(APIKey);
  c.APISecret = MaskSecret(APISecret);
  return c;
}

void Config::Output(std::ostream& out) const {
  std::string project;
  // Asked of the unmasked record, because the look-up sends its request through the auth profile
  // taken from this config.
  if (auto name = GetProjectNameById(*this, ProjectID)) {
    project = *name;
  } else {
    out << "Failed to verify project referred by the config. Please make sure API is valid and/or use \"tkctl config "
           "set project <project name>\" to set valid Project.\n";
    project = "[Error: invalid]";
  }
  Config m = Masked();
  // Pads but doesn't cut: a value over 64 characters makes its row wider.
  auto line = [&](const char* label, const std::string& value) { out << fmt::format("{:<39} {:>64}\n", label, value); };
  line("Profile:", m.Profile);
  line("REST Endpoint:", m.RESTEndpoint);
  line("OPS Endpoint:", m.OPSEndpoint);
  line("API Key:", m.APIKey);
  line("API Secret:", m.APISecret);
  line("Skip Server Certificate Validation:", m.SkipServerCertValid);
  line("Project:", project);
  line("Organization:", m.OrganizationName);
  out.flush();
}

nlohmann::ordered_json ConfigTracker::MaskedJSON() const {
  nlohmann::ordered_json j = config.Masked().ToJSON();
  j["source"] = Source.ToJSON();
  return j;
}

void ConfigTracker::Output(std::ostream& out) const {
  std::string project;
  if (auto name = GetProjectNameById(config, config.ProjectID)) {
    project = *name;
  } else {
    out << "Project referred by the config doesn't exist or you don't have access to it. Please use \"tkctl config "
           "set project <project name>\" to set valid Project.\n";
    project = "[Error: invalid]";
  }
  Config m = config.Masked();
  // Arguments fill the placeholders by position, source before value, so a new entry needs the
  // same place in both lists. The project pairs the id's source with the looked-up name.
  out << fmt::format(
      "Profile:\n  From:    {}\n  Value:   {}\n\nREST Endpoint:\n  From:    {}\n  Value:   {}\n\nOPS Endpoint:\n  "
      "From:    {}\n  Value:   {}\n\nAPI Key:\n  From:    {}\n  Value:   {}\n\nAPI Secret:\n  From:    {}\n  Value:   "
      "{}\n\nSkip Server Certificate Validation:\n  From:    {}\n  Value:   {}\n\nProject:\n  From:    {}\n  Value:   "
      "{}\n",
      Source.Profile, m.Profile, Source.RESTEndpoint, m.RESTEndpoint, Source.OPSEndpoint, m.OPSEndpoint, Source.APIKey,
      m.APIKey, Source.APISecret, m.APISecret, Source.SkipServerCertValid, m.SkipServerCertValid, Source.ProjectID,
      project);
  out.flush();
}

}  // namespace tkctl::config
