// Test support of the kinds' audit details: an audited request's scope whose name, body,
// project and URL parameters a test sets; every other fact is empty.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pkg/hub/hub.h"
#include "utils/clock.h"

namespace tkctl::hub::testing {

// An audited request's scope in which every fact is empty; a test's scope overrides the few it
// sets. Its diagnostics go to `diagnostics`, stamped by `clock` (the epoch until a test moves it).
class EmptyAuditScope : public AuditScope {
 public:
  mutable std::ostringstream diagnostics;
  mutable utils::FakeClock clock;
  std::ostream& GetDiagnostics() const override { return diagnostics; }
  utils::Clock& GetClock() const override { return clock; }
  long long GetAccountID() const override { return 0; }
  std::string GetBody() const override { return ""; }
  std::vector<std::string> GetGroups() const override { return {}; }
  std::string GetID() const override { return ""; }
  bool GetIgnoreProject() const override { return false; }
  bool GetIsOrgAdmin() const override { return false; }
  bool GetIsPartnerAdmin() const override { return false; }
  bool GetIsReadonlyOrgAdmin() const override { return false; }
  bool GetIsSSOUser() const override { return false; }
  bool GetIsSuperAdmin() const override { return false; }
  std::string GetName() const override { return ""; }
  long long GetOrganizationID() const override { return 0; }
  long long GetPartnerID() const override { return 0; }
  long long GetProjectID() const override { return 0; }
  std::string GetProjectName() const override { return ""; }
  std::string GetRequestSource() const override { return ""; }
  std::map<std::string, std::string> GetURLParams() const override { return {}; }
  std::string GetUserAgent() const override { return ""; }
  std::string GetUsername() const override { return ""; }
};

class Scope : public EmptyAuditScope {
 public:
  std::string name = "c";
  std::string project = "p";
  std::string body;
  std::map<std::string, std::string> params;
  std::string GetBody() const override { return body; }
  std::string GetName() const override { return name; }
  std::string GetProjectName() const override { return project; }
  std::map<std::string, std::string> GetURLParams() const override { return params; }
};

}  // namespace tkctl::hub::testing
