/*
 * Saves workload data from the platform to local files and turns a workload record's placement
 * policy into the text fields of a definition. A config download checks the file name first, then
 * streams the reply to a temporary file that takes the final name only after the request and its
 * writes have succeeded. WriteNewFile is the counterpart for data already in memory. Both ways of
 * writing refuse to replace an existing file.
 */
#include "pkg/apps/workload/download.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pkg/runtime/exit/exit.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"
#include "utils/url.h"

namespace tkctl::workload {

// Creates the file (it must not exist), writes the data and sets the exact bits; on any
// failure after creating it, the file is removed.
utils::Result<void> WriteNewFile(const std::string& file, const std::string& data, mode_t mode) {
  // O_EXCL makes the existence check and the creation one step, so no other process can slip a
  // file in between; it also refuses a symbolic link at that name.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) {
    if (errno == EEXIST) return utils::Fail("open " + file + ": file exists, not overwritten");
    return utils::Fail("open " + file + ": " + std::strerror(errno));
  }
  // The mode given to open is reduced by the umask (0666 under umask 022 becomes 0644), so the
  // bits are set again on the descriptor.
  bool ok = ::fchmod(fd, mode) == 0;
  // A write may take only part of the data: done advances by what was taken, and an interrupted
  // call is repeated from the same offset.
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  // Kept before close and unlink, which may overwrite errno.
  const int saved = errno;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(file.c_str());
    return utils::Fail("write " + file + ": " + std::strerror(saved ? saved : EIO));
  }
  return {};
}


// Returns the name unchanged if it is a single path component. A separator would let it leave the
// directory it is joined to, and a NUL would cut it short in C calls.
utils::Result<std::string> LocalFileName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
    return utils::Fail("refusing to write a file named \"" + name + "\": not a plain file name");
  return name;
}

// An empty file name means nothing is wanted: it succeeds without a request. The suffix goes into
// the path unescaped, so it can carry a query string, and the caller must pass it ready for a URL.
utils::Result<void> DownloadResponseAsFile(const authprofile::Profile& profile, const std::string& project_id,
                                           const std::string& workload_id, const std::string& action,
                                           const std::string& suffix, const authprofile::Headers& headers,
                                           const std::string& file, mode_t mode) {
  if (file.empty()) return {};
  const std::string path = "/config/v1/projects/" + utils::PathSegment(project_id) + "/workloads/" +
                           utils::PathSegment(workload_id) + "/" + utils::PathSegment(action) + "/" + suffix;
  // A payload (a chart archive) may be large: it is streamed into a temporary file beside the
  // target, which takes the name only once complete and only when no file has it.
  auto saved = utils::AtomicFileWriter::Create(file);
  if (!saved) return std::unexpected(saved.error());
  auto reply = profile.AuthAndDownloadWithHeaders(path, "GET", std::nullopt, headers, saved->Appender());
  // Checked before the reply, so a local write failure is reported even when the request failed
  // too.
  if (saved->WriteError()) return std::unexpected(*saved->WriteError());
  if (!reply) return std::unexpected(reply.error());
  return saved->CommitNew(mode);
}

utils::Result<void> DownloadV1Config(const std::string& dir, const std::string& project_id,
                                     const std::string& workload_id, const std::string& name,
                                     const authprofile::Profile& profile) {
  // Gives each failure below the same message and exit code 1.
  auto fail = [&](const utils::Error& err) -> utils::Result<void> {
    return std::unexpected(
        exit::WithExit(err, 1, utils::gofmt::Sprintf("Failed to GET workload config for workload:  %s", name)));
  };
  auto base = LocalFileName(name + ".yaml");
  if (!base) return fail(base.error());
  authprofile::Headers headers;
  headers.Set("Accept", "application/yaml");
  const std::string file = dir.empty() ? *base : dir + "/" + *base;
  // The file is created only by a successful request and removed by the write itself when
  // it fails, so a failure never takes away a file that was there before.
  auto done = DownloadResponseAsFile(profile, project_id, workload_id, "workload_info", "?&extended=true", headers,
                                     file, 0644);
  if (!done) return fail(done.error());
  return {};
}

// Leaves the definition untouched unless there is at least one selector object. Exactly one field
// is set, chosen by the last selector's key: two corvane/clusterName selectors with values a and b
// give Clusters "a,b", while a lone env selector with value prod gives Labels "env=prod".
void DecodePlacementPolicyForMetaFile(const utils::json::Value& record, models::Workload& definition) {
  if (!record.is_object() || !record.contains("placement_policy")) return;
  const auto& policy = record["placement_policy"];
  if (!policy.is_object() || !policy.contains("label_selectors") || !policy["label_selectors"].is_array()) return;
  std::vector<std::pair<std::string, std::string>> selectors;
  for (const auto& s : policy["label_selectors"]) {
    if (!s.is_object()) continue;
    // A missing or non-string member reads as empty text, so the selector still counts.
    auto text = [&](const char* key) {
      return s.contains(key) && s[key].is_string() ? s[key].get<std::string>() : std::string();
    };
    selectors.emplace_back(text("key"), text("value"));
  }
  if (selectors.empty()) return;
  const std::string& kind = selectors.back().first;
  std::string joined;
  for (const auto& [key, value] : selectors) {
    if (!joined.empty()) joined += ",";
    joined += (kind == "corvane/clusterName" || kind == "corvane/clusterLocation") ? value : key + "=" + value;
  }
  if (kind == "corvane/clusterName") definition.Clusters = joined;
  else if (kind == "corvane/clusterLocation") definition.Locations = joined;
  else definition.Labels = joined;
}

}  // namespace tkctl::workload
