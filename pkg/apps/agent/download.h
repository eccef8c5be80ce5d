// The files of a standalone Docker agent: written into a directory the user can write to,
// under the base names the platform gives them (a name that would leave the directory is
// refused), and optionally started with docker-compose, run from an argument vector through
// the one process runner.
#pragma once

#include <string>

#include "pkg/services/context/call.h"
#include "utils/error.h"

namespace tkctl::agent {

// The directory exists, is a directory and the current user can create a file in it. The
// probe is a new file of a unique name, removed again: no file of the user's is touched.
utils::Result<void> ValidateFileWritePermissionsIn(const std::string& dir);

// Downloads the artifact files of the Docker agent `name` of the configured project into
// output_dir. With run_compose the agent's docker-compose file is started ("docker-compose
// -f <file> up -d"); otherwise that command line is printed.
utils::Result<void> DownloadAgentFiles(const context::Call& run, const std::string& name,
                                       const std::string& output_dir, bool run_compose);

}  // namespace tkctl::agent
