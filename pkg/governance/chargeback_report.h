// Chargeback group reports: asking the platform to generate one (an apply of the report
// object under a display name that tells runs apart), waiting until the platform reports the
// generation finished, and saving the finished CSV beside the user. The file's name comes
// from the report's name, so it is reduced to a base name of its own; the address comes from
// the platform, so only https (or http when the platform itself is reached over http) is
// fetched, only a 200 reply is kept, and the file appears whole or not at all.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pkg/governance/governance.h"
#include "pkg/services/authprofile/profile.h"
#include "utils/clock.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::governance {

// What the command asks of the download.
struct ReportDownload {
  bool download = false;       // --download stood on the line
  bool timeout_given = false;  // --download-ctx-timeout-min stood on the line
  std::string directory;       // "" or where the file goes
  std::int64_t minutes = 2;    // how long to wait for the generation
};

// Where the report run reaches the platform and writes its lines.
struct ReportRun {
  const Connection& conn;            // the typed road (apply)
  const authprofile::Profile& rest;  // the signed REST road (organisation and report look-ups)
  utils::Clock& clock;               // ticks and the display name's time
  std::ostream& out;                 // "chargeback report: <path>", the apply's lines
};

// "<name>-YYYYMMDD-HHMMSS" of the time in UTC.
std::string ReportDisplayName(const std::string& name, utils::Clock::TimePoint when);

// The apply step the chargeback kinds share: the typed apply with its info lines, which name
// the endpoint and never the key (the apply's own lines on `out`).
utils::Result<void> ApplyLogged(const Connection& conn, const hub::Hub& object, std::ostream& out);

// The apply of a chargeback group or share from a file or, without one, from the bare name
// of the first argument, with the info lines "<Kind>V3Apply <file>" and "<Kind>V3Apply last "
// before the apply step.
utils::Result<void> ApplyChargebackKind(const Connection& conn, const Kind& kind, const std::vector<std::string>& args,
                                        const std::string& file, std::ostream& out);

// Applies the report (from the file, else the minimal report the first argument names) under
// a fresh display name and, when asked, waits for it and saves its CSV.
utils::Result<void> ApplyChargebackGroupReport(const ReportRun& run, const std::vector<std::string>& args,
                                               const std::string& file, const ReportDownload& download);

// Saves the CSV at `url` to `path` (".csv" added when missing), streamed into the file as it
// arrives, so that a report of any size needs little memory: "empty file path ", "empty url
// ", a refused address, a reply other than 200, a broken transfer and a failed write leave
// no file. `http_ok` allows a plain-http address. The report host is not the platform, so
// its certificate is always checked. The reply cap, proxies and trust store are those of
// `env` (none set when null).
utils::Result<void> DownloadReportFile(const std::string& url, const std::string& path, bool http_ok,
                                       std::ostream& out, const utils::Environment* env);

}  // namespace tkctl::governance
