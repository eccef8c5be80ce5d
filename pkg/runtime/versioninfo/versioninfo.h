// The version record: release version, build time, architecture and build number,
// filled once by the entry point from the build settings and read everywhere after.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "utils/json/nlohmann.h"

namespace tkctl::versioninfo {

struct VersionInfo {
  std::string Version;  // "version"
  std::string Time;     // "build-time"
  std::string Arch;     // "arch"
  std::string Build;    // "build"

  // "VERSION: %s\nBUILD: %s\nBUILD-TIME: %s\nARCH: %s\n"
  std::string String() const;
  // String() followed by one newline, on `out`.
  void Output(std::FILE* out) const;
  nlohmann::ordered_json ToJson() const;
};

// Sets the process-wide record (the entry point calls this once).
void Init(std::string version, std::string time, std::string arch, std::string build);
// The process-wide record, or an empty one when none was set.
VersionInfo Get();
// "TKCTL/<version> <arch>" of the process-wide record.
std::string GetUserAgent();

// The operating system and processor of this build's target, "linux/amd64" style.
std::string DefaultArch();

// Forgets the record (tests).
void Reset();

}  // namespace tkctl::versioninfo
