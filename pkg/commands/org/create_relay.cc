// `create relay`: a relay network with its two hosts and clusters, self-signed or with custom
// certificates. Keys and passwords can come from a flag, a file or the environment, so that
// they need not stand on a command line (where process listings and shell histories keep
// them); they are sent to the platform only, never printed or logged.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {
namespace {

using utils::gofmt::Sprintf;

// One certificate input: the flag "<name>", the flag "<name>-file" and, for keys and
// passwords, an environment variable.
struct RelaySecret {
  const char* flag;
  const char* usage;
  // Only keys and passwords name a variable. Certificates leave this null, so Set and Read test it
  // before each lookup.
  const char* env;  // null: no environment source
  std::string value;
  std::string file;

  // The flags write into this object's own fields, so it must stay at the same address for as long
  // as the command can parse.
  void Bind(cli::Command& cmd) {
    cmd.Flags().StringVar(&value, flag, "", "", usage);
    cmd.Flags().StringVar(&file, std::string(flag) + "-file", "", "",
                          env == nullptr ? Sprintf("Read the value of --%s from this file", flag)
                                         : Sprintf("Read the value of --%s from this file (or set %s)", flag, env));
  }
  // A flag counts as set even with an empty value, but an environment variable counts only when it
  // is not empty.
  bool Set(const cli::Command& cmd, const utils::Environment& vars) const {
    return cmd.Flags().Changed(flag) || cmd.Flags().Changed(std::string(flag) + "-file") ||
           (env != nullptr && !vars.Get(env).empty());
  }
  // Looks at the flag first, then the file, then the environment, so an explicit flag overrides a
  // variable. Giving both flags is an error rather than a silent choice. With no source at all the
  // result is an empty string, not a failure, so callers may read optional parts without asking
  // Set first.
  utils::Result<std::string> Read(const cli::Command& cmd, const utils::Environment& vars) const {
    if (cmd.Flags().Changed(flag) && cmd.Flags().Changed(std::string(flag) + "-file"))
      return utils::Fail(Sprintf("cannot use --%s and --%s-file together", flag, flag));
    if (cmd.Flags().Changed(flag)) return value;
    if (cmd.Flags().Changed(std::string(flag) + "-file")) {
      // Binary mode keeps the bytes exactly as they are in the file.
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      // Streaming a buffer that yields no characters sets the fail bit, so an empty file is
      // refused here like one that cannot be opened.
      if (!in || !(text << in.rdbuf())) return utils::Fail(Sprintf("cannot read the file of --%s", flag));
      return text.str();
    }
    if (env != nullptr) return vars.Get(env);
    return std::string();
  }
};

// Builds a relay request from the words and up to six certificate inputs, three for the cluster
// side and three for the user side. Validate makes sure the inputs of each side fit together, and
// Run relies on that when it looks only at the certificate to decide whether a side is custom.
class CreateRelayOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    for (auto* s : All()) s->Bind(cmd);
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    for (const auto* side : {&clusterCustomCert, &userCustomCert}) {
      const auto* key = side == &clusterCustomCert ? &clusterCustomKey : &userCustomKey;
      const auto* password = side == &clusterCustomCert ? &clusterCustomPassword : &userCustomPassword;
      // The two checks form a chain from password to key to certificate. --user-key alone fails
      // here, and --user-password alone fails on the next line. A key found only in the
      // environment counts too, so a leftover variable without a certificate flag is refused.
      if (key->Set(cmd, factory_.Env()) && !side->Set(cmd, factory_.Env())) return utils::Fail("cannot provide key without cert");
      if (password->Set(cmd, factory_.Env()) && !key->Set(cmd, factory_.Env())) return utils::Fail("cannot provide password without key");
    }
    // Run reads the name and both hosts by index and depends on this minimum.
    return cli::MinimumNArgs(3)(cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto relay = ::tkctl::org::NewRelayNetwork(args[0]);
    auto& spec = relay.RelayNetworkSpec;
    spec.Clusterhost = args[1];
    // Both sides start as self-signed, and the loop below turns this off for a side that has its
    // own certificate.
    spec.Clusterselfsigned = true;
    spec.Userhost = args[2];
    spec.Userselfsigned = true;
    // Words after the third are clusters: five words add args[3] and args[4], and three add none.
    for (size_t i = 3; i < args.size(); ++i) ::tkctl::org::AddRelayCluster(relay, args[i]);
    // Ties the inputs of one side to the places they fill in the request. It holds references and
    // pointers into `spec`, so writing through it changes `relay` directly.
    struct Side {
      const RelaySecret &cert, &key, &password;
      bool& self_signed;
      std::string *cert_out, *key_out, *password_out;
    };
    const Side sides[] = {
        {clusterCustomCert, clusterCustomKey, clusterCustomPassword, spec.Clusterselfsigned, &spec.Clustercert,
         &spec.Clusterkey, &spec.Clusterpassword},
        {userCustomCert, userCustomKey, userCustomPassword, spec.Userselfsigned, &spec.Usercert, &spec.Userkey,
         &spec.Userpassword},
    };
    for (const auto& side : sides) {
      // Without a certificate the side keeps its self-signed setting and its key and password are
      // not read, as Validate has already refused them.
      if (!side.cert.Set(cmd, factory_.Env())) continue;
      side.self_signed = false;
      const std::pair<const RelaySecret*, std::string*> parts[] = {
          {&side.cert, side.cert_out}, {&side.key, side.key_out}, {&side.password, side.password_out}};
      for (const auto& [secret, out] : parts) {
        auto value = secret->Read(cmd, factory_.Env());
        // A failed read, such as an unreadable file, ends the command before the relay is created.
        if (!value) return std::unexpected(value.error());
        *out = std::move(*value);
      }
    }
    auto created = ::tkctl::org::CreateRelay(factory_.Config(), relay);
    if (!created) return std::unexpected(created.error());
    // The name is taken from the service's reply, not from the word the user typed.
    cmd.Printf("relay network %s created successfully", created->TovikMeta.Name);
    return {};
  }

 private:
  // Used to bind the flags. The pointers lead to members of this object, so an input missing from
  // this list would have no flags.
  std::vector<RelaySecret*> All() {
    return {&clusterCustomCert, &clusterCustomKey, &clusterCustomPassword,
            &userCustomCert,    &userCustomKey,    &userCustomPassword};
  }

  RelaySecret clusterCustomCert{"cluster-cert", "Provide a custom certificate for cluster certificate", nullptr, {}, {}};
  RelaySecret clusterCustomKey{"cluster-key", "Provide a key for cluster certificate", "TKCTL_RELAY_CLUSTER_KEY", {}, {}};
  RelaySecret clusterCustomPassword{"cluster-password", "Provide a password for cluster key",
                                    "TKCTL_RELAY_CLUSTER_PASSWORD", {}, {}};
  RelaySecret userCustomCert{"user-cert", "Provide a custom certificate for user certificate", nullptr, {}, {}};
  RelaySecret userCustomKey{"user-key", "Provide a key for user certificate", "TKCTL_RELAY_USER_KEY", {}, {}};
  RelaySecret userCustomPassword{"user-password", "Provide a password for user key", "TKCTL_RELAY_USER_PASSWORD", {}, {}};
};

TKCTL_REGISTER_OPTIONS(CreateRelayOptions);

}  // namespace
}  // namespace tkctl::commands::org
