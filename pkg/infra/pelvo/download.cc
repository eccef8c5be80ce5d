// The bundle download: a plain GET with the server's certificate checked, a bound on time
// and tries, a 2xx status required, and the body streamed into the safe-file helper's
// temporary file (owner-only, renamed into place once complete), so that a bundle of any
// size takes little memory and an error page or a broken transfer never becomes the bundle.
#include <curl/curl.h>
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string_view>

#include "pkg/infra/pelvo/node_ops.h"
#include "utils/safefile.h"

namespace tkctl::pelvo {
namespace {

size_t Collect(char* data, size_t size, size_t n, void* user) {
  auto* append = static_cast<std::function<bool(std::string_view)>*>(user);
  return (*append)(std::string_view(data, size * n)) ? size * n : 0;
}

utils::Result<void> GetOnce(const OpsEnv& env, const std::string& url, const std::string& path) {
  std::unique_ptr<CURL, void (*)(CURL*)> h(curl_easy_init(), curl_easy_cleanup);
  if (!h) return utils::Fail("cannot create an HTTP session");
  auto file = utils::AtomicFileWriter::Create(path);
  if (!file) return std::unexpected(file.error());
  auto append = file->Appender();
  curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(h.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h.get(), CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(h.get(), CURLOPT_TIMEOUT, static_cast<long>(env.download_timeout.count()));
  curl_easy_setopt(h.get(), CURLOPT_CONNECTTIMEOUT, 60L);
  curl_easy_setopt(h.get(), CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h.get(), CURLOPT_SSL_VERIFYHOST, 2L);
  if (!env.ca_file.empty()) curl_easy_setopt(h.get(), CURLOPT_CAINFO, env.ca_file.c_str());
  curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &append);
  CURLcode rc = curl_easy_perform(h.get());
  if (file->WriteError()) return std::unexpected(*file->WriteError());
  if (rc != CURLE_OK) return utils::Failf("Get \"{}\": {}", url, curl_easy_strerror(rc));
  long status = 0;
  curl_easy_getinfo(h.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return utils::Failf("Get \"{}\": status {}", url, status);
  return file->Commit();
}

}  // namespace

utils::Result<void> DownloadFile(const OpsEnv& env, const std::string& url, const std::string& path) {
  utils::Result<void> got = utils::Fail("no try");
  for (int attempt = 1; attempt <= env.download_tries; ++attempt) {
    if (attempt > 1) env.node.Time().Sleep(std::chrono::seconds(5));
    got = GetOnce(env, url, path);
    if (got) break;
  }
  return got;
}

}  // namespace tkctl::pelvo
