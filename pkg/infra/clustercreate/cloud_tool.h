// Running the local cloud tools (az, gcloud, kubectl) for the cluster-creation roads, and
// the names of the files handed to them: a tool is found on the search path and run from an
// argv (no shell), its output is kept, and a failure becomes the error "<failure> <output>"
// with the tail of what the tool said. The files themselves are utils::PrivateTempFile.
// Also what the creation roads tell the user alike: a cluster file seen in a debug line, and
// a platform record that a failed creation leaves behind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "utils/clock.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::clustercreate {

struct ToolRun {
  std::string output;  // standard output, then standard error
};

// Runs the tool, found on the search path of `inherited` and inheriting it, with the arguments
// and the extra environment entries ("NAME=value"). A tool that cannot be started or exits
// non-zero gives "<failure> <output tail>" ("exit status 1 ERROR: ...").
utils::Result<ToolRun> RunTool(const utils::Environment& inherited, const std::string& tool,
                               const std::vector<std::string>& args, std::vector<std::string> env = {});
// The existence checks look only at whether the tool succeeded.
bool ToolSucceeds(const utils::Environment& inherited, const std::string& tool, const std::vector<std::string>& args);

// The arguments joined by single blanks for debug lines, with the value that follows each
// of the secret options replaced by mask.
std::string DebugArgs(const std::vector<std::string>& args, const std::vector<std::string_view>& secret_options = {},
                      std::string_view mask = "");

// The debug line of a cluster file read by a file road: its name and size, never its text,
// which may carry credentials.
std::string ClusterFileDebugLine(std::string_view path, std::size_t size);

// The error of a creation that failed after the platform made the cluster's record, which
// stays: the error, then a line saying so and how to remove it.
utils::Error LeftOnPlatform(const utils::Error& err, std::string_view name);

// A fresh 20-character identifier, unique across processes and machines and ordered by
// time: 4 bytes of Unix seconds, 3 of a machine id, 2 of the process id and 3 of a counter,
// in base32hex with lower-case letters. The seconds are those of `clock`.
std::string UniqueID(utils::Clock& clock);

// A part of a file name made from user input: path separators and NULs become "_", and "."
// and ".." alone become "_", so the name stays in its directory.
std::string NamePart(std::string_view text);

}  // namespace tkctl::clustercreate
