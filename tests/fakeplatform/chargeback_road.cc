/*
 * Plays the generation of a chargeback report and the download of its file. Each scripted look-up
 * consumes one state from the stored record until a single state is left, so the order of requests
 * matters. Report records live under "cbreport/" and files under "cbfile/"; the two are linked
 * only by the URL that a test puts in the report.
 */
#include "tests/fakeplatform/chargeback_road.h"

#include "tests/fakeplatform/replies.h"

namespace tkctl::fakeplatform {

using nlohmann::json;

void InstallChargebackRoad(FakePlatform& server) {
  server.Route("GET", "/v2/config/organization/([^/]*)/chargebackgroup/([^/]+)/chargebackreportname/([^/]+)",
               [](FakePlatform& s, const Request&, const std::smatch& m) {
                 // The key comes from the chargebackgroup part of the path, unescaped to equal the
                 // plain name a test stored: "my%20group" reads "cbreport/my group". The last path
                 // part is only echoed in the reply.
                 const std::string key = "cbreport/" + PathUnescape(m[2].str());
                 auto report = s.Get(key);
                 if (!report) return roads::NoRows();
                 // A reply given whole answers every look-up as it is, whatever its shape.
                 if (report->contains("reply")) {
                   // The reply is sent as text and then labelled JSON, so it is never parsed and
                   // may even be malformed.
                   Response raw = Response::Text(200, (*report)["reply"].get<std::string>());
                   raw.content_type = "application/json";
                   return raw;
                 }
                 json states = (*report)["states"];
                 const std::string state = states.empty() ? "" : states.front().get<std::string>();
                 // With states A and B, the first look-up answers A and stores only B; later ones
                 // answer B, since the last state is not removed. An empty list answers an empty
                 // state.
                 if (states.size() > 1) {
                   states.erase(states.begin());
                   (*report)["states"] = states;
                   s.Put(key, *report);
                 }
                 return roads::Ok({{"metadata", {{"name", PathUnescape(m[3].str())}}},
                                   {"spec", {{"reportUrl", (*report)["url"]}}},
                                   {"status", {{"status", state}}}});
               });
  server.Route("GET", "/reports/(.+)", [](FakePlatform& s, const Request&, const std::smatch& m) {
    // The group also takes slashes, so a file name may contain folders.
    auto file = s.Get("cbfile/" + m[1].str());
    if (!file) return Response::Text(404, "no such report");
    Response r = Response::Text((*file)["status"].get<int>(), (*file)["body"].get<std::string>());
    r.content_type = "text/csv";
    if (file->contains("cut")) r.cut_body_after = (*file)["cut"].get<size_t>();
    return r;
  });
}

void PutChargebackReport(FakePlatform& server, const std::string& name, const std::vector<std::string>& states,
                         const std::string& report_url) {
  // Replaces the whole record, which restarts the script and drops a whole reply put earlier for
  // that name.
  server.Put("cbreport/" + name, {{"states", states}, {"url", report_url}});
}

void PutChargebackReportReply(FakePlatform& server, const std::string& name, const std::string& reply) {
  server.Put("cbreport/" + name, {{"reply", reply}});
}

void PutReportFile(FakePlatform& server, const std::string& file, int status, const std::string& body,
                   size_t cut_after) {
  json entry = {{"status", status}, {"body", body}};
  // The "cut" key is written only when a limit is given; without it the route sends the full body.
  if (cut_after != std::string::npos) entry["cut"] = cut_after;
  server.Put("cbfile/" + file, std::move(entry));
}

}  // namespace tkctl::fakeplatform
