// `update apisetting`: how long the API keys of the organisation, or of one user, stay valid.
#include <charconv>

#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/governance/organization.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::commands::org {
namespace {

using utils::gofmt::Sprintf;

// A signed decimal 64-bit whole number: an optional sign, then digits only.
utils::Result<std::int64_t> ParseHours(const std::string& text) {
  // The sign is taken off by hand because from_chars accepts no sign for an unsigned type. A
  // second sign, as in "+-5", therefore reaches it and is refused as a syntax error.
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  std::uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  // The negative side reaches one further than the positive: -9223372036854775808 is accepted,
  // while 9223372036854775808 is out of range.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  // Syntax is tested before range. On overflow from_chars still moves past all the digits, so
  // "99999999999999999999" is out of range, but the same digits followed by "x" are a syntax
  // error. The empty test covers both an empty text and a lone sign.
  if (digits.empty() || ec == std::errc::invalid_argument || end != digits.data() + digits.size())
    return utils::Fail(Sprintf("strconv.ParseInt: parsing %q: invalid syntax", text));
  if (ec == std::errc::result_out_of_range || magnitude > limit)
    return utils::Fail(Sprintf("strconv.ParseInt: parsing %q: value out of range", text));
  // The negation is done in unsigned arithmetic, where it wraps instead of overflowing: 5 becomes
  // 2^64 - 5, which converts to -5, and 2^63 becomes the smallest 64-bit value.
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

class ApikeySettingOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().BoolVar(&NeverExpire, "neverexpire", "", false, "Set validity of API keys to never expire");
    cmd.Flags().StringVar(&ValidityHour, "validityperiod", "", "", "Set API Keys' validity period (Hours)");
    cmd.Flags().StringVar(&UserName, "username", "", "", "Set username (email-id) to apply settings for a user");
    cmd.Flags().BoolVar(&SSOUser, "ssouser", "", false, "Set this flag if user is a SSO User");
  }
  // Lets through exactly one of the two choices. It tests the values and not whether the flags
  // were given, so --neverexpire=false without a period is refused like no option at all.
  utils::Result<void> Validate(cli::Command&, const cli::Args&) override {
    if (NeverExpire && !ValidityHour.empty())
      return utils::Fail(Sprintf("Option - %s, is not applicable along with %s", "validityperiod", "neverexpire"));
    if (!NeverExpire && ValidityHour.empty())
      return utils::Fail(Sprintf("Choose atleast one option - %s or %s", "validityperiod", "neverexpire"));
    return {};
  }
  utils::Result<void> Run(cli::Command&, const cli::Args&) override {
    std::int64_t hours = 0;
    // With --neverexpire there is no period to parse, and hours stays 0 in the request.
    if (!ValidityHour.empty()) {
      auto parsed = ParseHours(ValidityHour);
      if (!parsed) return utils::Fail(Sprintf("Error while converting ValidityHour: %v", parsed.error().Text()));
      hours = *parsed;
    }
    if (auto set = UpdateApikeySetting(hours); !set)
      return utils::Fail(Sprintf("Error while UpdateApikeySetting(): %v", set.error().Text()));
    return {};
  }

 private:
  // A user name selects the per-user path; without one the setting goes to the whole organisation,
  // and --ssouser has no effect.
  utils::Result<void> UpdateApikeySetting(std::int64_t hours) {
    const config::Config& cfg = factory_.Config();
    std::string path;
    if (!UserName.empty()) {
      // The SSO flag must steer both the lookup and the query suffix below, so that the id and the
      // kind of user named in the request agree.
      auto id = SSOUser ? ::tkctl::org::GetSSOUserIDByName(cfg, UserName) : ::tkctl::org::GetUserIDByName(cfg, UserName);
      if (!id) return utils::Fail(Sprintf("there was an error while Getting the UserId: %v", id.error().Text()));
      path = Sprintf("/auth/v1/users/%s/setapikeysvalidity/", utils::PathSegment(*id)) +
             (SSOUser ? "?is_sso_user=true" : "");
    } else {
      auto org = governance::GetOrganizationIdForPath(cfg.GetAppAuthProfile(),
                                                      governance::kOrganizationIdFailure);
      if (!org) return std::unexpected(org.error());
      path = Sprintf("/auth/v1/organizations/%s/setapikeysvalidity/", utils::PathSegment(*org));
    }
    // Both fields are sent in either case; never_expire is true exactly when hours was not parsed
    // from the flag.
    auto sent = cfg.GetAppAuthProfile().AuthAndRequest(
        path, "POST", ::tkctl::org::Json{{"never_expire", NeverExpire}, {"validity_hour", hours}});
    if (!sent) return utils::Fail(Sprintf("there was an error while update apisetting: %v", sent.error().Text()));
    return {};
  }

  std::string ValidityHour;
  bool NeverExpire = false;
  std::string UserName;
  bool SSOUser = false;
};

TKCTL_REGISTER_OPTIONS(ApikeySettingOptions);

}  // namespace
}  // namespace tkctl::commands::org
