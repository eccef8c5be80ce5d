/*
 * Runs local command-line tools, turning their exit into a result, and builds the identifiers,
 * file-name parts and messages used around such runs. RunTool and ToolSucceeds both put the tool's
 * name ahead of its arguments and pass the list to utils::proc::Run; the first keeps the output,
 * the second reduces the run to yes or no. The state kept between calls belongs to UniqueID: a
 * machine id computed once and an atomic counter.
 */
#include "pkg/infra/clustercreate/cloud_tool.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <chrono>
#include <functional>
#include <random>

#include "utils/gofmt/gofmt.h"
#include "utils/proc.h"

namespace tkctl::clustercreate {
namespace {

std::string Combined(const utils::proc::Output& out) { return out.stdout_text + out.stderr_text; }

std::array<unsigned char, 3> MachineID() {
  // The zero fill and the byte held back keep the name terminated even when gethostname truncates
  // it.
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  const std::size_t h = std::hash<std::string_view>{}(std::string_view(host));
  return {static_cast<unsigned char>(h >> 16), static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h)};
}

}  // namespace

utils::Result<ToolRun> RunTool(const utils::Environment& inherited, const std::string& tool,
                               const std::vector<std::string>& args, std::vector<std::string> env) {
  std::vector<std::string> argv{tool};
  argv.insert(argv.end(), args.begin(), args.end());
  utils::proc::Options options;
  options.env = std::move(env);
  auto out = utils::proc::Run(argv, inherited, options);
  if (!out) return utils::Fail(utils::gofmt::Sprintf("%s ", out.error().Text()));
  std::string output = Combined(*out);
  if (out->exit_status != 0) {
    // A negative exit status selects the signal form, so a tool killed by signal 9 gives "signal:
    // 9".
    std::string failure = out->exit_status >= 0 ? utils::gofmt::Sprintf("exit status %d", out->exit_status)
                                                : utils::gofmt::Sprintf("signal: %d", out->signal);
    return utils::Fail(utils::gofmt::Sprintf("%s %s", failure, utils::proc::Tail(output)));
  }
  return ToolRun{std::move(output)};
}

bool ToolSucceeds(const utils::Environment& inherited, const std::string& tool, const std::vector<std::string>& args) {
  std::vector<std::string> argv{tool};
  argv.insert(argv.end(), args.begin(), args.end());
  auto out = utils::proc::Run(argv, inherited);
  // A tool that could not be run counts as not succeeded; the result is tested first because it
  // then holds no exit status.
  return out && out->exit_status == 0;
}

std::string DebugArgs(const std::vector<std::string>& args, const std::vector<std::string_view>& secret_options,
                      std::string_view mask) {
  std::string line;
  // Carries the match over to the next argument, so the option itself stays readable and just the
  // value after it is masked.
  bool blank_next = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) line += ' ';
    line += blank_next ? mask : std::string_view(args[i]);
    blank_next = false;
    for (auto opt : secret_options) blank_next = blank_next || args[i] == opt;
  }
  return line;
}

std::string ClusterFileDebugLine(std::string_view path, std::size_t size) {
  return "file is: " + std::string(path) + " (" + std::to_string(size) + " bytes)";
}

utils::Error LeftOnPlatform(const utils::Error& err, std::string_view name) {
  const std::string n(name);
  return utils::Error(utils::gofmt::Sprintf(
      "%s\nthe cluster %s was created on the platform and is left as it is; remove it with \"tkctl delete cluster %s\" "
      "if it is not wanted",
      err.Text(), n, n));
}

std::string UniqueID(utils::Clock& clock) {
  static const std::array<unsigned char, 3> machine = MachineID();
  // The random start separates processes that share the other bytes, and fetch_add gives
  // concurrent callers different values. The low 24 bits are used, so the counter part repeats
  // after 16,777,216 calls.
  static std::atomic<std::uint32_t> counter{std::random_device{}()};
  const auto secs = static_cast<std::uint32_t>(std::chrono::system_clock::to_time_t(clock.Now()));
  const auto pid = static_cast<std::uint32_t>(::getpid());
  const std::uint32_t n = counter.fetch_add(1);
  // Seconds come first with the high byte leading, and the alphabet below ascends in ASCII, so
  // comparing identifiers as text orders them by second.
  const unsigned char b[12] = {static_cast<unsigned char>(secs >> 24), static_cast<unsigned char>(secs >> 16),
                               static_cast<unsigned char>(secs >> 8),  static_cast<unsigned char>(secs),
                               machine[0],                            machine[1],
                               machine[2],                            static_cast<unsigned char>(pid >> 8),
                               static_cast<unsigned char>(pid),        static_cast<unsigned char>(n >> 16),
                               static_cast<unsigned char>(n >> 8),     static_cast<unsigned char>(n)};
  static const char kAlphabet[] = "0123456789abcdefghijklmnopqrstuv";
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned char byte : b) {
    // At most 4 bits wait from the previous byte, so 12 are pending at most, and older bits
    // shifted out of acc were already written. A first byte 0x66 (01100110) writes 01100 as "c"
    // and leaves 110 for the next round.
    acc = (acc << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      out += kAlphabet[(acc >> (bits - 5)) & 31];
      bits -= 5;
    }
  }
  // 96 bits make 19 full groups and leave one bit, which is padded on the right, so the last
  // character is "0" or "g".
  if (bits > 0) out += kAlphabet[(acc << (5 - bits)) & 31];
  return out;  // 96 bits: 20 characters
}

std::string NamePart(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  // Checked after the replacement, when no separator remains and dots matter only as the whole
  // name; empty text stays empty.
  if (out == "." || out == "..") out = "_";
  return out;
}

}  // namespace tkctl::clustercreate
