// The snapshot archive of a published workload or add-on version: a zip archive, held in
// memory, of the artifact files and a "metadata.json" member that gives each file its type,
// ordinal and original path. Extract turns it back into the ordered stored files. The
// archives come from the platform, but the bytes are outside input all the same: the reader
// caps the number of members and the inflated bytes, and refuses member names that would
// leave the archive (absolute, with a ".." element or a drive letter). Names stay data:
// nothing here touches a file system.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "proto/types/config/config.rec.h"
#include "utils/error.h"

namespace tkctl::archive {

struct Limits {
  // Members of the archive's directory, "metadata.json" and directories included.
  size_t max_members = 10000;
  // Bytes of all members together once inflated.
  uint64_t max_inflated_bytes = uint64_t{256} << 20;
};

// One member of a zip archive: its name as written and its bytes.
struct Member {
  std::string name;
  std::string data;
};

// Every member of a zip archive (stored or deflated), in the order of its directory. Errors:
// "zip: not a valid zip file", "zip: unsupported compression algorithm", "zip: checksum
// error", "zip: insecure file path: <name>", and the two limits ("zip: more than <n>
// members", "zip: members inflate to more than <n> bytes").
utils::Result<std::vector<Member>> ReadZip(std::string_view bytes, const Limits& limits = {});

// The artifact files of a snapshot archive: every member but a root "metadata.json", with the
// type, ordinal and original path its metadata entry gives (untouched files keep type 0,
// ordinal 0 and no path), stably sorted by ordinal. Errors of the zip reader and of the
// metadata's JSON reader are returned as they are.
utils::Result<std::vector<::tkctl::types::config::File>> Extract(std::string_view bytes, const Limits& limits = {});

}  // namespace tkctl::archive
