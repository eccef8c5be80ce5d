/*
 * Lets a secret come from its own flag, a named environment variable or a file. Add defines the
 * three flags and remembers the target; once the command line is parsed, Resolve copies the chosen
 * source into the main flag and marks it as changed. After that, Given and Require treat the
 * secret like an ordinary flag.
 */
#include "pkg/commands/credentials/secret_flags.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::credentials {
namespace {

using utils::gofmt::Sprintf;

cli::Flag* Find(const cli::Command& cmd, const std::string& name) {
  if (auto* f = cmd.PersistentFlags().Lookup(name)) return f;
  return cmd.Flags().Lookup(name);
}

utils::Result<std::string> ReadSource(const std::string& path, std::istream& in) {
  std::string text;
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) return utils::Fail(Sprintf("cannot read secret file %s", path));
    std::ostringstream buf;
    buf << file.rdbuf();
    text = buf.str();
  }
  // Removes one line end only: "abc\n\n" becomes "abc\n". The two-character form is tested first,
  // or its "\r" would stay in the secret.
  if (text.ends_with("\r\n")) {
    text.resize(text.size() - 2);
  } else if (text.ends_with('\n')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

bool Given(const cli::Command& cmd, const std::string& name) {
  const cli::Flag* f = Find(cmd, name);
  return f != nullptr && f->changed;
}

void Require(cli::Command& cmd, const std::string& name) {
  if (cli::Flag* f = Find(cmd, name)) f->required = true;
}

void SecretFlags::Add(cli::Command& cmd, std::string* target, const std::string& name, const std::string& usage) {
  secrets_.push_back({name, target, "", ""});
  // The flags below keep pointers into this entry, so it must not move while they are in use.
  Secret& s = secrets_.back();
  auto& flags = cmd.PersistentFlags();
  flags.StringVar(target, name, "", "", usage);
  flags.StringVar(&s.env, name + "-env", "", "", Sprintf("Name of an environment variable holding the value of --%s", name));
  flags.StringVar(&s.file, name + "-file", "", "",
                  Sprintf("File holding the value of --%s (\"-\" reads standard input)", name));
}

utils::Result<void> SecretFlags::Resolve(cli::Command& cmd, std::istream& in, const utils::Environment& env) {
  bool stdin_taken = false;
  for (auto& s : secrets_) {
    const bool by_flag = Given(cmd, s.name), by_env = Given(cmd, s.name + "-env"),
               by_file = Given(cmd, s.name + "-file");
    if (int(by_flag) + int(by_env) + int(by_file) > 1)
      return utils::Fail(Sprintf("only one of --%s, --%s-env and --%s-file may be given", s.name, s.name, s.name));
    std::string value;
    if (by_env) {
      // An empty variable name counts as not set.
      auto v = s.env.empty() ? std::nullopt : env.Lookup(s.env);
      if (!v) return utils::Fail(Sprintf("environment variable %s named by --%s-env is not set", s.env, s.name));
      value = std::move(*v);
    } else if (by_file) {
      // The first reader takes the stream to its end. exchange returns the old value, so only a
      // second "-" fails.
      if (s.file == "-" && std::exchange(stdin_taken, true))
        return utils::Fail("standard input can hold only one secret");
      auto read = ReadSource(s.file, in);
      if (!read) return std::unexpected(read.error());
      value = std::move(*read);
    } else {
      continue;
    }
    cli::Flag* f = Find(cmd, s.name);
    // Setting the flag also writes the target bound in Add.
    if (auto set = f->Set(value); !set) return set;
    f->changed = true;
  }
  return {};
}

}  // namespace tkctl::commands::credentials
