// The organization's kubectl access settings: `get kubesetting` shows them and `update
// kubesetting` changes the ones given on the command line. The update reads the current
// settings first and sends them back with only the given values changed, so that a
// setting the user did not name (secret access, session checks, validity periods) is never
// switched off as a side effect.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/services/documents/older.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/models/kube_setting_doc.h"
#include "pkg/services/printer/printer.h"
#include "pkg/governance/organization.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/url.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;

std::string SettingPath(const std::string& org) {
  return "/v2/ostrel/kubeconfig/organization/" + utils::PathSegment(org) + "/setting";
}

// The settings record of a reply; a reply that is not one fails as a failed read.
utils::Result<models::KubeSettingDoc> DecodeSetting(const std::string& reply) {
  auto setting = models::KubeSettingDoc::Read(reply);
  if (!setting)
    return utils::Fail(Sprintf("there was an error while getting kubesetting: %v", setting.error().Text()));
  return setting;
}

class GetKubeSettingsOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>&) override {
    auto& log = factory_.Logger();
    log.Debug(Sprintf("Start [%s]", cmd.CommandPath()));
    auto shown = Show(cmd);
    log.Debug(Sprintf("End [%s]", cmd.CommandPath()));
    return shown;
  }

 private:
  utils::Result<void> Show(cli::Command& cmd) {
    auto& cfg = factory_.Config();
    auto org = governance::GetOrganizationIdForPath(cfg.GetAppAuthProfile(),
                                                    governance::kOrganizationIdFailure);
    if (!org) return std::unexpected(org.error());
    auto reply = cfg.GetAppAuthProfile().AuthAndRequest(SettingPath(*org), "GET", std::nullopt);
    if (!reply) return utils::Fail(Sprintf("there was an error while getting kubesetting: %v", reply.error().Text()));
    auto& out = factory_.Call(cmd).Out;
    auto setting = DecodeSetting(*reply);
    if (!setting) {
      // What the platform sent may say why (a maintenance page, an error record): it is
      // shown, and the command fails, since no settings were read.
      documents::PrettyPrint(*reply, out);
      return std::unexpected(setting.error());
    }
    const std::string format = OutputFlag(cmd);
    if (format == "json" || format == "j") {
      auto json = setting->MarshalJSON();
      if (!json) return std::unexpected(json.error());
      auto value = utils::json::Parse(*json);
      if (!value) return std::unexpected(value.error());
      return printer::PrintRecord(printer::Form::kJson, *value, out).second;
    }
    if (format == "yaml" || format == "y") {
      out << setting->YAML();
      return {};
    }
    setting->Output(out);
    return {};
  }
};

// A decimal 64-bit integer, with the parser's own error texts.
utils::Result<int64_t> ParsePeriod(const std::string& text) {
  int64_t n = 0;
  const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), n);
  const char* why = ec == std::errc::result_out_of_range ? "value out of range" : "invalid syntax";
  if (ec != std::errc() || end != text.data() + text.size())
    return utils::Fail(Sprintf("strconv.ParseInt: parsing %s: %s", utils::gofmt::Quote(text), why));
  return n;
}

class KubeCTLSettingOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.BoolVar(&disable_cli_, "disablecli", "", false, "Disable Kubectl CLI Access (Terminal)");
    f.BoolVar(&disable_web_, "disableweb", "", false, "Disable Browser Kubectl Access");
    f.BoolVar(&kube_api_proxy_, "enablekubeapiproxy", "", false, "Enable Kube API Proxies");
    f.BoolVar(&session_, "enablesession", "", false, "Require console login before kubectl access");
    f.BoolVar(&admin_secret_, "enforceorgadminsecretaccess", "", false,
              "Allow only Organization Admin to access secret via Kubectl");
    f.StringVar(&validity_, "validityperiod", "", "", "Set Kubeconfig's validity period (Hours)");
    f.StringVar(&svc_validity_, "svcaccvalidityperiod", "", "",
                "Set Kubeconfig's service account validity period (Minutes)");
    f.BoolVar(&secret_policy_, "disablesecretpolicy", "", false, "Disable Default Read Only Roles Secret Policy");
    f.BoolVar(&pod_exec_policy_, "disablepodexecpolicy", "", false, "Disable Default Read Only Roles Pod Exec Policy");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>&) override {
    std::optional<int64_t> validity, svc_validity;
    if (!validity_.empty()) {
      auto n = ParsePeriod(validity_);
      if (!n) return utils::Fail(Sprintf("Error while converting validityperiod: %v", n.error().Text()));
      validity = *n * 3600;
    }
    if (!svc_validity_.empty()) {
      auto n = ParsePeriod(svc_validity_);
      if (!n) return utils::Fail(Sprintf("error while converting svcaccvalidityperiod: %v", n.error().Text()));
      svc_validity = *n * 60;
    }
    if (auto updated = Update(cmd, validity, svc_validity); !updated)
      return utils::Fail(Sprintf("Error while UpdateKubeSetting(): %v", updated.error().Text()));
    return {};
  }

 private:
  utils::Result<void> Update(const cli::Command& cmd, std::optional<int64_t> validity,
                             std::optional<int64_t> svc_validity) {
    auto& cfg = factory_.Config();
    auto org = governance::GetOrganizationIdForPath(cfg.GetAppAuthProfile(),
                                                    governance::kOrganizationIdFailure);
    if (!org) return std::unexpected(org.error());
    const auto profile = cfg.GetAppAuthProfile();
    auto current = profile.AuthAndRequest(SettingPath(*org), "GET", std::nullopt);
    if (!current) return utils::Fail(Sprintf("there was an error while getting kubesetting: %v", current.error().Text()));
    auto read = DecodeSetting(*current);
    if (!read) return std::unexpected(read.error());
    models::KubeSettingDoc& setting = *read;
    const auto& flags = cmd.Flags();
    auto given = [&](const char* flag, bool value) {
      return flags.Changed(flag) ? std::optional<bool>(value) : std::nullopt;
    };
    setting.Apply({.DisableCLIKubectl = given("disablecli", disable_cli_),
                   .DisableWebKubectl = given("disableweb", disable_web_),
                   .EnablePrivateRelay = given("enablekubeapiproxy", kube_api_proxy_),
                   .EnableSessionCheck = given("enablesession", session_),
                   .EnforceOrgAdminSecretAccess = given("enforceorgadminsecretaccess", admin_secret_),
                   .DisableSecretCheck = given("disablesecretpolicy", secret_policy_),
                   .DisablePodExecCheck = given("disablepodexecpolicy", pod_exec_policy_),
                   .ValiditySeconds = validity,
                   .SvcAccValiditySeconds = svc_validity});
    auto body = documents::RecordBody(setting);
    if (!body) return std::unexpected(body.error());
    auto sent = profile.AuthAndRequest(SettingPath(*org), "PUT", *body);
    if (!sent) return utils::Fail(Sprintf("there was an error while update kubesetting: %v", sent.error().Text()));
    return {};
  }

  bool disable_cli_ = false, disable_web_ = false, kube_api_proxy_ = false, session_ = false, admin_secret_ = false,
       secret_policy_ = false, pod_exec_policy_ = false;
  std::string validity_, svc_validity_;
};

TKCTL_REGISTER_OPTIONS(GetKubeSettingsOptions);
TKCTL_REGISTER_OPTIONS(KubeCTLSettingOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
