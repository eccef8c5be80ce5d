#include "pkg/governance/chargeback_report.h"
#include "pkg/governance/organization.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>

#include "pkg/runtime/log/log.h"
#include "pkg/runtime/rerror/rerror.h"
#include "pkg/services/authprofile/http.h"
#include "utils/gofmt/gofmt.h"
#include "proto/types/config/config.rec.h"
#include "utils/safefile.h"
#include "utils/url.h"
#include "pkg/governance/facts.h"

namespace tkctl::governance {
namespace {

using utils::gofmt::Sprintf;

void ReportInfo(const Connection& conn, const std::string& text, const std::string& value) {
  if (conn.logger != nullptr) conn.logger->Info(text, value);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

using Report = types::config::ChargebackGroupReport;

// The stored report's generation state by its lower-cased name; "" when the reply carries
// no status (still waiting).
std::string ReportState(const Report& report) {
  return report.status ? Lower(types::config::String(report.status->status)) : std::string();
}

// GET /v2/config/organization/<org>/chargebackgroup/<report>/chargebackreportname/<display>,
// read as the stored report record: a reply of another shape is the look-up's failure.
utils::Result<Report> GetChargebackGroupReportForName(const authprofile::Profile& rest, const std::string& name,
                                                      const std::string& display, const std::string& org) {
  const std::string path = "/v2/config/organization/" + utils::PathSegment(org) + "/chargebackgroup/" +
                           utils::PathSegment(name) + "/chargebackreportname/" + utils::PathSegment(display);
  auto body = rest.AuthAndRequest(path, "GET", std::nullopt);
  if (!body) return utils::Fail(Sprintf("there was an error while fetching chargebackgroupreport: %v", body.error().Text()));
  Report report;
  if (!report.UnmarshalJSON(*body)) return utils::Fail(rerror::CrudErr{"chargebackgroupreport", "", "get", ""});
  return report;
}

// Polls the report once a second until it is completed (then saves it), failed, or the time
// limit has passed. The ticks go through the clock, so the limit counts ticks of one second.
utils::Result<void> GetChargebackReportCSV(const ReportRun& run, std::int64_t minutes, const std::string& name,
                                           const std::string& display, const std::string& org,
                                           const std::string& target) {
  const std::int64_t limit = std::clamp<std::int64_t>(minutes, 0, std::int64_t{1} << 40) * 60;
  Report record;
  for (std::int64_t tick = 1;; ++tick) {
    if (tick > limit) return utils::Fail("context deadline exceeded");
    run.clock.Sleep(std::chrono::seconds(1));
    // The deadline and the tick fall together: the deadline is taken.
    if (tick == limit) return utils::Fail("context deadline exceeded");
    auto got = GetChargebackGroupReportForName(run.rest, name, display, org);
    if (!got) return std::unexpected(got.error().Wrap("GetChargebackGroupReportForName error"));
    const std::string state = ReportState(*got);
    if (state == "failed")
      return utils::Fail(Sprintf("GetChargebackGroupReportForName error: Failed Summary Report Generation: %s", display));
    if (state == "completed") {
      record = std::move(*got);
      break;
    }
  }
  const bool http_ok = run.rest.URL.starts_with("http://");
  if (auto saved = DownloadReportFile(record.spec.reportUrl, target, http_ok, run.out, run.rest.Env); !saved)
    return std::unexpected(saved.error().Wrap("download CSV report error"));
  return {};
}

// The last path element of a name the platform or a user chose; a name that leaves no file
// name of its own is refused.
utils::Result<std::string> SafeReportFileName(const std::string& name) {
  std::string base = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
  const bool control = std::any_of(base.begin(), base.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  if (base.empty() || base == "." || base == ".." || control)
    return utils::Fail(Sprintf("report name %q does not make a file name", name));
  return base;
}

// The object of a resource file or, without one, the minimal object the first argument names
// (name and description); an empty name is refused before anything is sent.
utils::Result<std::unique_ptr<hub::Hub>> FileOrName(const Kind& kind, const std::vector<std::string>& args,
                                                    const std::string& file) {
  if (!file.empty()) return DecodeFile(kind, file);
  const std::string name = args.empty() ? "" : args.front();
  if (name.empty()) return utils::Fail("a name is needed to apply a " + std::string(kind.facts->kind) + " without a file");
  return hub::client::road::Minimal(kind, name, "", name);
}

}  // namespace

std::string ReportDisplayName(const std::string& name, utils::Clock::TimePoint when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  return name + "-" + stamp;
}

utils::Result<void> ApplyLogged(const Connection& conn, const hub::Hub& object, std::ostream& out) {
  // The key stays out of the lines: the endpoint tells which platform was addressed.
  ReportInfo(conn, "apply auth ", conn.endpoint);
  ReportInfo(conn, "apply client ", conn.endpoint);
  ReportInfo(conn, "apply ctx ", conn.context.Value("debug") == "true" ? "debug" : "background");
  auto applied = Apply(conn, object, out);
  ReportInfo(conn, "apply SystemV3() ", conn.endpoint);
  return applied;
}

utils::Result<void> ApplyChargebackKind(const Connection& conn, const Kind& kind, const std::vector<std::string>& args,
                                        const std::string& file, std::ostream& out) {
  const std::string op = std::string(kind.facts->kind) + "V3Apply";
  ReportInfo(conn, op + " " + file, "");
  auto object = FileOrName(kind, args, file);
  if (!object) return std::unexpected(object.error());
  // Kind and name only: the object itself is not repeated in the log.
  const auto* md = (*object)->GetMetadata();
  ReportInfo(conn, op + " last ", std::string(kind.facts->kind) + " " + (md != nullptr ? md->name : ""));
  return ApplyLogged(conn, **object, out);
}

utils::Result<void> DownloadReportFile(const std::string& url, const std::string& path, bool http_ok,
                                       std::ostream& out, const utils::Environment* env) {
  if (path.empty()) return utils::Fail("empty file path ");
  const std::string file = path.ends_with(".csv") ? path : path + ".csv";
  if (url.empty()) return utils::Fail("empty url ");
  // The address is the platform's word: only the schemes the platform itself is reached by.
  // The address may carry a signed query, so it is never repeated in a message.
  const auto colon = url.find("://");
  const std::string scheme = colon == std::string::npos ? "" : Lower(url.substr(0, colon));
  if (scheme != "https" && !(scheme == "http" && http_ok))
    return utils::Fail(Sprintf("the report address has the scheme %q; only https is fetched", scheme));
  // The platform's skip-certificate setting is about the platform: the report comes from
  // another host (a storage bucket), whose certificate is always checked.
  authprofile::Session session{.env = env};
  if (env != nullptr) session.max_reply_bytes = authprofile::MaxReplyBytes(*env);
  auto saved = utils::AtomicFileWriter::Create(file);
  if (!saved) return std::unexpected(saved.error());
  authprofile::HttpRequest request;
  request.method = "GET";
  request.url = url;
  request.body_writer = saved->Appender();
  auto reply = authprofile::Do(session, std::move(request));
  if (saved->WriteError()) return std::unexpected(*saved->WriteError());
  if (!reply) return utils::Fail("the report could not be fetched: " + reply.error().Text());
  if (reply->status != 200) return utils::Fail(Sprintf("the report could not be fetched: status %d", reply->status));
  if (auto committed = saved->Commit(); !committed) return committed;
  out << "chargeback report: " << file << '\n' << std::flush;
  return {};
}

utils::Result<void> ApplyChargebackGroupReport(const ReportRun& run, const std::vector<std::string>& args,
                                               const std::string& file, const ReportDownload& download) {
  if (download.timeout_given && !download.download)
    return utils::Fail("cannot use --download-ctx-timeout-min flag without --download flag");
  auto kind = RowOf(hub::client::typed::ChargebackGroupReportFacts);
  if (!kind) return std::unexpected(kind.error());
  const Connection& conn = run.conn;
  ReportInfo(conn, Sprintf("ChargebackGroupReportV3Apply %s", file), "");
  std::string words = "[";
  for (size_t i = 0; i < args.size(); ++i) words += (i ? " " : "") + args[i];
  ReportInfo(conn, Sprintf("ChargebackGroupReportV3Apply profileName %s", words + "]"), "");
  auto made = FileOrName(**kind, args, file);
  if (!made) return std::unexpected(made.error());
  std::unique_ptr<hub::Hub> object = std::move(*made);
  auto* md = object->GetMetadata();
  if (md == nullptr) return utils::Fail("the chargeback group report has no metadata");
  md->displayName = ReportDisplayName(md->name, run.clock.Now());
  if (auto applied = ApplyLogged(conn, *object, run.out); !applied) return applied;
  if (!download.download) return {};
  const std::string name = md->name, display = md->displayName;
  // The organisation names the look-up's path: without one nothing is looked up.
  auto org = GetOrganizationIdForPath(run.rest, kOrganizationIdFailure);
  if (!org) return std::unexpected(org.error());
  auto base = SafeReportFileName(display);
  if (!base) return std::unexpected(base.error());
  std::string target = *base;
  if (!download.directory.empty()) {
    std::error_code ec;
    auto st = std::filesystem::status(download.directory, ec);
    if (ec || !std::filesystem::exists(st))
      return utils::Fail(Sprintf("error accessing path: %v , err: %v", download.directory,
                                 ec ? ec.message() : std::string("no such file or directory")));
    if (!std::filesystem::is_directory(st)) return utils::Fail(Sprintf(" path: %v is not a directory", download.directory));
    // Joined as a path is joined: "./" and "out/" add no "./" or second slash to the name.
    target = (std::filesystem::path(download.directory) / *base).lexically_normal().string();
  }
  auto got = GetChargebackReportCSV(run, download.minutes, name, display, *org, target);
  if (!got) {
    if (conn.logger != nullptr) conn.logger->Error("getChargebackReportCSV error: " + got.error().Text());
    return utils::Fail(Sprintf("getChargebackReportCSV error:%v ", got.error().Text()));
  }
  ReportInfo(conn, "getChargebackReportCSV download completed successfully ", target);
  return {};
}

}  // namespace tkctl::governance
