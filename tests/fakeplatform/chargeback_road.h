// The chargeback report road of the fake platform: the look-up of a generated report by group
// and display name (its generation state moving through a scripted list, one state per
// look-up) and the report files themselves under /reports/, served without a signature as a
// storage bucket would (a test lets them through with the server's unsigned_paths).
#pragma once

#include <string>
#include <vector>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

void InstallChargebackRoad(FakePlatform& server);

// The states the look-ups of the reports of a report name answer with, in order (the last one
// stays), and the address the record gives for the file.
void PutChargebackReport(FakePlatform& server, const std::string& name, const std::vector<std::string>& states,
                         const std::string& report_url);
// The look-ups of the reports of a report name answer with this JSON text, as it is.
void PutChargebackReportReply(FakePlatform& server, const std::string& name, const std::string& reply);
// The reply of GET /reports/<file>; with cut_after, the transfer breaks after that many bytes.
void PutReportFile(FakePlatform& server, const std::string& file, int status, const std::string& body,
                   size_t cut_after = std::string::npos);

}  // namespace tkctl::fakeplatform
