// The bundle download: a plain GET with the server's certificate checked, a bound on time
// and tries, a 2xx status required, and the file written whole through the safe-file
// helper (owner-only, renamed into place), so an error page never becomes the bundle.
#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>

#include "pkg/infra/pelvo/node_ops.h"
#include "utils/safefile.h"

namespace tkctl::pelvo {
namespace {

constexpr size_t kMaxBundle = size_t{1} << 30;

size_t Collect(char* data, size_t size, size_t n, void* user) {
  auto* body = static_cast<std::string*>(user);
  if (body->size() + size * n > kMaxBundle) return 0;
  body->append(data, size * n);
  return size * n;
}

utils::Result<std::string> GetOnce(const OpsEnv& env, const std::string& url) {
  std::unique_ptr<CURL, void (*)(CURL*)> h(curl_easy_init(), curl_easy_cleanup);
  if (!h) return utils::Fail("cannot create an HTTP session");
  std::string body;
  curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(h.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h.get(), CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(h.get(), CURLOPT_TIMEOUT, static_cast<long>(env.download_timeout.count()));
  curl_easy_setopt(h.get(), CURLOPT_CONNECTTIMEOUT, 60L);
  curl_easy_setopt(h.get(), CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h.get(), CURLOPT_SSL_VERIFYHOST, 2L);
  if (!env.ca_file.empty()) curl_easy_setopt(h.get(), CURLOPT_CAINFO, env.ca_file.c_str());
  curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &body);
  CURLcode rc = curl_easy_perform(h.get());
  if (rc != CURLE_OK) return utils::Failf("Get \"{}\": {}", url, curl_easy_strerror(rc));
  long status = 0;
  curl_easy_getinfo(h.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return utils::Failf("Get \"{}\": status {}", url, status);
  return body;
}

}  // namespace

utils::Result<void> DownloadFile(const OpsEnv& env, const std::string& url, const std::string& path) {
  utils::Result<std::string> body = utils::Fail("no try");
  for (int attempt = 1; attempt <= env.download_tries; ++attempt) {
    if (attempt > 1) env.node.Time().Sleep(std::chrono::seconds(5));
    body = GetOnce(env, url);
    if (body) break;
  }
  if (!body) return std::unexpected(body.error());
  return utils::WriteFileAtomic(path, *body);
}

}  // namespace tkctl::pelvo
