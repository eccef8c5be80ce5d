// `update idp`: the metadata of an identity provider from a URL or an uploaded XML file, or
// its configuration (type, domain, group attribute, encryption).
#include <sys/stat.h>

#include <cctype>

#include "pkg/commands/org/idp_args.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands::org {
namespace {

// The text from the last dot of the final path element (slash and backslash end one).
std::string IdpFileExtension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = base.rfind('.');
  return dot == std::string::npos ? "" : base.substr(dot);
}

// "okta" -> "Okta": the first letter of each word in upper case.
std::string TitleCase(std::string text) {
  bool start = true;
  for (auto& c : text) {
    if (start && std::isalpha(static_cast<unsigned char>(c))) c = static_cast<char>(std::toupper(c));
    start = std::isspace(static_cast<unsigned char>(c)) != 0;
  }
  return text;
}

class UpdateIDpOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { BindEncryptSaml(cmd, &EncryptSaml); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    const config::Config& cfg = factory_.Config();
    auto& out = factory_.Call(cmd).Out;
    switch (args.size()) {
      case 2:
        if (args[1].size() > 3 && args[1].starts_with("http"))
          return ::tkctl::org::UpdateIdpUsingURL(cfg, args[0], args[1], out);
        return utils::Fail("invalid URL");
      case 3: {
        if (args[1] != "upload") return utils::Fail("invalid command, please read help using <command> --help");
        struct stat st;
        if (::stat(args[2].c_str(), &st) != 0 || IdpFileExtension(args[2]) != ".xml")
          return utils::Fail("file does not Exist or wrong file format , Expected .xml format");
        return ::tkctl::org::UpdateIdpUsingUploadFile(cfg, args[0], args[2], out);
      }
      case 4: {
        if (auto ok = CheckIdpType(args[1]); !ok) return ok;
        if (auto ok = CheckIdpDomain(args[2]); !ok) return ok;
        return ::tkctl::org::UpdateIdpConfig(cfg,
                                             {.name = args[0], .type = TitleCase(args[1]), .domain = args[2], .admin = {},
                                              .group_attribute = args[3],
                                              .encrypt = EncryptSamlGiven(cmd, EncryptSaml)},
                                             out);
      }
      default:
        return {};
    }
  }

 private:
  bool EncryptSaml = false;
};

TKCTL_REGISTER_OPTIONS(UpdateIDpOptions);

}  // namespace
}  // namespace tkctl::commands::org
