// The supported-versions document: one HTTPS GET of a YAML text, read through its JSON form.
// Any failure gives the built-in document, silently, as the version check expects a list.
#include <curl/curl.h>

#include <memory>

#include "proto/types/infra/v2/eksabmcommon/eksabm.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::types::infra::v2::eksabmcommon {

namespace {

// The document is a few lines; a reply past this is not one.
constexpr size_t kMaxMetadataBody = size_t{1} << 20;

size_t CollectMetadataBody(char* data, size_t size, size_t n, void* user) {
  auto* body = static_cast<std::string*>(user);
  if (body->size() + size * n > kMaxMetadataBody) return 0;
  body->append(data, size * n);
  return size * n;
}

utils::Result<std::string> FetchMetadataBody(const MetadataSource& source) {
  std::unique_ptr<CURL, void (*)(CURL*)> h(curl_easy_init(), curl_easy_cleanup);
  if (!h) return utils::Fail("cannot create an HTTP session");
  std::string body;
  curl_easy_setopt(h.get(), CURLOPT_URL, source.endpoint.c_str());
  // The address is a setting: only HTTPS, with the server's certificate checked, even across
  // redirects.
  curl_easy_setopt(h.get(), CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h.get(), CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(h.get(), CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h.get(), CURLOPT_SSL_VERIFYHOST, 2L);
  if (!source.ca_file.empty()) curl_easy_setopt(h.get(), CURLOPT_CAINFO, source.ca_file.c_str());
  curl_easy_setopt(h.get(), CURLOPT_TIMEOUT, static_cast<long>(source.timeout.count()));
  curl_easy_setopt(h.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, CollectMetadataBody);
  curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &body);
  if (CURLcode rc = curl_easy_perform(h.get()); rc != CURLE_OK) return utils::Fail(curl_easy_strerror(rc));
  long status = 0;
  curl_easy_getinfo(h.get(), CURLINFO_RESPONSE_CODE, &status);
  // An error page is not the document, even when it happens to read as YAML.
  if (status < 200 || status > 299) return utils::Failf("status {}", status);
  return body;
}

}  // namespace

EksaBmMetadata DefaultEksaBmMetadata() {
  EksaBmMetadata md;
  md.supportedK8sVersions = {"1.20", "1.21", "1.22", "1.23", "1.24"};
  md.eksctl.emplace() = Eksctl{.defaultReleaseNumber = "27", .defaultReleaseVersion = "0.14.0"};
  return md;
}

utils::Result<EksaBmMetadata> ParseEksaBmMetadata(std::string_view yaml) {
  auto value = utils::yaml::Load(yaml);
  if (!value) return std::unexpected(value.error());
  // An empty or null document yields no record, and the version check needs one.
  if (!value->is_object()) return utils::Fail("the supported-versions document is not a mapping");
  auto json = utils::json::Marshal(*value);
  if (!json) return std::unexpected(json.error());
  EksaBmMetadata md;
  if (auto r = md.UnmarshalJSON(*json); !r) return std::unexpected(r.error());
  return md;
}

EksaBmMetadata GetEksaBmMetadata(const MetadataSource& source) {
  if (source.endpoint.empty()) return DefaultEksaBmMetadata();
  auto body = FetchMetadataBody(source);
  if (!body) return DefaultEksaBmMetadata();
  auto md = ParseEksaBmMetadata(*body);
  return md ? *std::move(md) : DefaultEksaBmMetadata();
}

}  // namespace tkctl::types::infra::v2::eksabmcommon
