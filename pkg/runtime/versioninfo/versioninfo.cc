/*
 * Holds one version record for the whole process and renders it as text, JSON and a user-agent
 * string. Init replaces the record as a whole and Reset empties it; readers go through Get, which
 * returns a copy. There is no locking, so neither may run while another thread reads.
 */
#include "pkg/runtime/versioninfo/versioninfo.h"

#include <cstdio>

#include <fmt/format.h>

namespace tkctl::versioninfo {
namespace {

// A local static is built on first use, so the record is ready even for a caller that runs during
// static initialization.
std::optional<VersionInfo>& Record() {
  static std::optional<VersionInfo> record;
  return record;
}

}  // namespace

std::string VersionInfo::String() const {
  return fmt::format("VERSION: {}\nBUILD: {}\nBUILD-TIME: {}\nARCH: {}\n", Version, Build, Time, Arch);
}

void VersionInfo::Output(std::FILE* out) const {
  // String already ends its last line, so this newline leaves a blank line after the text.
  std::string text = String() + "\n";
  std::fwrite(text.data(), 1, text.size(), out);
}

nlohmann::ordered_json VersionInfo::ToJson() const {
  // The ordered type keeps this key order in the output.
  return {{"version", Version}, {"build-time", Time}, {"arch", Arch}, {"build", Build}};
}

void Init(std::string version, std::string time, std::string arch, std::string build) {
  Record() = VersionInfo{.Version = std::move(version), .Time = std::move(time), .Arch = std::move(arch),
                         .Build = std::move(build)};
}

VersionInfo Get() { return Record().value_or(VersionInfo{}); }

std::string GetUserAgent() {
  VersionInfo v = Get();
  return fmt::format("TKCTL/{} {}", v.Version, v.Arch);
}

// Preprocessor tests choose both parts, so the result names the build target, not the machine it
// runs on.
std::string DefaultArch() {
#if defined(_WIN32)
  const char* os = "windows";
#elif defined(__APPLE__)
  const char* os = "darwin";
#else
  const char* os = "linux";
#endif
#if defined(__x86_64__) || defined(_M_X64)
  const char* cpu = "amd64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  const char* cpu = "arm64";
#elif defined(__i386__)
  const char* cpu = "386";
#elif defined(__arm__)
  const char* cpu = "arm";
#else
  const char* cpu = "unknown";
#endif
  return fmt::format("{}/{}", os, cpu);
}

void Reset() { Record().reset(); }

}  // namespace tkctl::versioninfo
