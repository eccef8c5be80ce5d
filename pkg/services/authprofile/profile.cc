/*
 * Turns a profile's calls into signed HTTP requests and their replies into a body or an error. The
 * calls that send fill a RequestOptions and pass it through SubProfile() to
 * KeyProfile::SendRequest, which settles the URL, body and headers, signs them and hands the
 * request to Do. Replies come back by one of two routes: SendSigned recognises known error texts
 * through MapReplyError, while PlainMapping reports the status and the quoted body. Signing has to
 * stay the last step before Do, because it works on the finished header list. Without a Clock no
 * request goes out, whereas a null Logger only silences the log.
 */
#include "pkg/services/authprofile/profile.h"

#include <openssl/rand.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "pkg/services/authprofile/signer.h"
#include "proto/models/httpresp/httpresp.rec.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/versioninfo/versioninfo.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"
#include "utils/quote.h"
#include "utils/url.h"

namespace tkctl::authprofile {
namespace {

// The comparison is exact, so "get" is refused; Do compares the method in upper case as well.
bool KnownMethod(const std::string& m) {
  return m == "GET" || m == "PUT" || m == "HEAD" || m == "POST" || m == "PATCH" || m == "DELETE" || m == "OPTIONS";
}

// The cast drops the fraction: 12.9 s after the epoch gives 12.
int64_t UnixSeconds(utils::Clock& clock) {
  return std::chrono::duration_cast<std::chrono::seconds>(clock.Now().time_since_epoch()).count();
}

// "open <path>: <reason>" for a file that could not be opened (errno of the attempt), the
// reason in lower case as the platform's other clients write it.
std::string OpenError(const std::string& path) {
  // errno is read before anything else here can overwrite it, so callers must come here straight
  // after the failed open.
  std::string reason = std::strerror(errno);
  // tolower is undefined for a negative char, hence the cast to unsigned char. "No such file"
  // becomes "no such file"; the rest of the reason keeps its case.
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return fmt::format("open {}: {}", path, reason);
}

// For names inside the quoted parameters of a Content-Disposition line, where a bare quote would
// end the parameter early. A name a"b\c comes out as a\"b\\c.
std::string EscapeQuotes(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

// Only the forward slash separates: "/tmp/a.yaml" gives "a.yaml", a path without a slash is
// returned whole, and one ending in a slash gives an empty name.
std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file contents are not searched for the boundary, so it has to be too random to occur in
// them. The 30 bytes become 60 hex digits, within the 70 characters a multipart boundary may have.
utils::Result<std::string> RandomBoundary() {
  unsigned char bytes[30];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return utils::Fail("no random bytes for the multipart boundary");
  std::string out;
  for (unsigned char b : bytes) out += fmt::format("{:02x}", b);
  return out;
}

// "url?query" with the given parameters merged in (replacing same-named ones), re-encoded
// with sorted keys.
std::string MergeQuery(const std::string& url, const std::multimap<std::string, std::string>& extra) {
  // Without a question mark q is npos, and substr then takes the whole URL as the base. Merging
  // b=3 into "/x?b=1&a=2" gives "/x?a=2&b=3".
  size_t q = url.find('?');
  std::string base = url.substr(0, q);
  std::multimap<std::string, std::string> values;
  if (q != std::string::npos) values = utils::ParseQuery(std::string_view(url).substr(q + 1));
  // All the old names are erased before any new value goes in. In a single loop, a second value
  // under one name in extra would erase the first one just added.
  for (const auto& [k, v] : extra) values.erase(k);
  for (const auto& [k, v] : extra) values.emplace(k, v);
  std::string encoded = utils::EncodeQuery(values);
  return encoded.empty() ? base : base + "?" + encoded;
}

}  // namespace

std::string GetUserAgent() {
  versioninfo::VersionInfo info = versioninfo::Get();
  return fmt::format("TKCTL/{} {}", info.Version, info.Arch);
}

utils::Result<std::string> EncodeJSON(const nlohmann::ordered_json& value) { return utils::json::Marshal(value); }

// Sends nothing and ignores the session: it only gives the key under its header name.
utils::Result<std::map<std::string, std::string>> KeyProfile::Auth(const Session&) const {
  if (Logger != nullptr) Logger->Info("creating headers");
  return std::map<std::string, std::string>{{"KEY", Key}};
}

// Settles URL and body, builds the multipart form if there are files, signs, then sends. An error
// result means that no reply was obtained; a reply of any status, 404 or 500 included, is returned
// as a success, so callers have to test Ok() themselves.
utils::Result<Reply> KeyProfile::SendRequest(const Session& session, const std::string& path,
                                             const std::string& method, RequestOptions options) const {
  // A name "." or ".." in the path, encoded or not, would reach another resource on a server
  // that decodes the segment first: refused before anything is sent.
  if (auto ok = utils::CheckPathSegments(path); !ok) return std::unexpected(ok.error());
  HttpRequest req;
  req.url = URL + path;
  std::string body;
  // A raw body wins over a JSON value when both are set, and the JSON is then not even encoded.
  if (options.raw_body) {
    body = std::move(*options.raw_body);
    options.raw_body.reset();
  } else if (options.json) {
    auto encoded = EncodeJSON(*options.json);
    if (!encoded) return std::unexpected(encoded.error());
    body = std::move(*encoded);
    options.json.reset();
  }
  if (!KnownMethod(method)) return utils::Fail("Unknown HTTP method");
  req.method = method;
  if (!options.query.empty()) req.url = MergeQuery(req.url, options.query);
  // Parsed for the host and port the signature needs. Doing it here also makes a malformed URL
  // fail before any file is read.
  auto url = utils::ParseURL(req.url);
  if (!url) return std::unexpected(url.error());

  if (options.files.empty()) {
    // Copied rather than moved: the signature and the log line below still read body.
    req.body = body;
  } else if (method == "POST") {
    auto boundary = RandomBoundary();
    if (!boundary) return std::unexpected(boundary.error());
    std::string form;
    for (size_t i = 0; i < options.files.size(); ++i) {
      const auto& f = options.files[i];
      std::ifstream in(f.path, std::ios::binary);
      if (!in) return utils::Fail(OpenError(f.path));
      std::ostringstream content;
      // An empty file inserts no characters, which sets the fail bit of content but nothing more:
      // str() is then "" and the part goes out with an empty body.
      content << in.rdbuf();
      std::string field = f.field_name;
      // The number is the position in the list, not a count of unnamed files: names "a", "" give
      // "a" and "file2", while a single unnamed file is just "file".
      if (field.empty()) field = options.files.size() == 1 ? "file" : fmt::format("file{}", i + 1);
      form += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"; filename=\"{}\"\r\n"
                          "Content-Type: application/octet-stream\r\n\r\n",
                          *boundary, EscapeQuotes(field), EscapeQuotes(BaseName(f.path)));
      form += content.str();
      // This line break belongs to the boundary that follows, not to the file: the receiver takes
      // it off, so the content arrives unchanged.
      form += "\r\n";
    }
    for (const auto& [k, v] : options.form) {
      form += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"\r\n\r\n{}\r\n", *boundary,
                          EscapeQuotes(k), v);
    }
    // The two hyphens after the boundary mark the end of the form; without them the receiver would
    // wait for another part.
    form += fmt::format("--{}--\r\n", *boundary);
    req.body = std::move(form);
    // Set, not Add: a type given by the caller must not remain beside this one, since the receiver
    // needs the boundary from it to split the body.
    options.headers.Set("Content-Type", "multipart/form-data; boundary=" + *boundary);
  }
  // The names are canonical already: the list is taken whole, in its order.
  req.headers = std::move(options.headers);
  req.user_agent = options.user_agent;
  req.body_writer = std::move(options.body_writer);
  // The digest covers the body bytes handed in, which for a multipart upload are empty.
  if (Clock == nullptr) return utils::Fail("no clock to sign the request with");
  // The signer gets host and port, body, key, secret and the time in whole seconds, but neither
  // path nor query. Anything that changes the headers has to come before this call, or the signer
  // will not have seen it.
  auto signed_ok = SignRequest(req.headers, url->HostPort(), body, Key, Secret, UnixSeconds(*Clock));
  if (!signed_ok) return std::unexpected(signed_ok.error());
  // Method, URL, status and size only: bodies and headers may carry credentials.
  if (Logger != nullptr) Logger->Debugf("%s %s [%d bytes]", method, req.url, body.size());
  // The profile's requests share the thread's connections; another profile's never do.
  Session pooled = session;
  // The line break keeps the two parts apart: URL "ab" with key "c" and URL "a" with key "bc"
  // would otherwise name the same pool. A pool chosen by the caller is left alone.
  if (pooled.pool.empty()) pooled.pool = URL + "\n" + Key;
  auto reply = Do(pooled, std::move(req));
  if (!reply) {
    if (Logger != nullptr) Logger->Debugf("http request error: %s", reply.error().Text());
  } else {
    if (Logger != nullptr) Logger->Debugf("http response: status %d, %d bytes", reply->status, reply->body.size());
  }
  return reply;
}

// Logger and Clock are copied as pointers, so both must outlive the result. AdditionalHeaders and
// the session settings are not carried over: SendSigned adds those headers itself, and the
// settings travel in the Session.
KeyProfile Profile::SubProfile() const {
  KeyProfile k;
  k.Name = Name;
  k.URL = URL;
  k.Key = Key;
  k.Secret = Secret;
  k.Logger = Logger;
  k.Clock = Clock;
  return k;
}

utils::Result<std::map<std::string, std::string>> Profile::Auth(const Session&) const {
  if (Logger != nullptr) Logger->Info("creating headers");
  return std::map<std::string, std::string>{{"KEY", Key}};
}

// The calls further down use SubProfile().SendRequest directly and so go out without these three
// build headers. They are added, not set: a value the caller already gave under the same name
// stays, ahead of the new one.
utils::Result<Reply> Profile::SendRequest(const Session& session, const std::string& path,
                                          const std::string& method, RequestOptions options) const {
  versioninfo::VersionInfo info = versioninfo::Get();
  options.headers.Add("cli-build-number", info.Version);
  options.headers.Add("cli-arch", info.Arch);
  options.headers.Add("cli-build-time", info.Time);
  if (Logger != nullptr) Logger->Debugf("Send request %s", path);
  return SubProfile().SendRequest(session, path, method, std::move(options));
}

// Texts of the body are quoted, never copied whole: a body may be huge or hold terminal
// escapes.
utils::Error MapReplyError(const Reply& reply) {
  // The text decides, not the status, and the first match wins: a 500 whose body holds "Failed to
  // get" anywhere is reported as a missing resource, even if it also mentions privileges.
  const std::string& body = reply.body;
  if (body.find("pg: no rows in result set") != std::string::npos || body.find("Failed to get") != std::string::npos) {
    return ErrResourceDoesNotExist;
  }
  if (body.find("method or route not allowed") != std::string::npos ||
      body.find("You do not have enough privileges") != std::string::npos) {
    return ErrOperationNotAllowed;
  }
  // Only a body that reads whole as the error record, with at least one entry of details,
  // gives its first detail: a body of another shape (a status code that is no number, a
  // detail that is no text, no JSON at all) gives the status and the whole body below.
  models::httpresp::HttpResp resp;
  if (auto read = resp.UnmarshalJSON(body); read && !resp.Details.empty()) {
    return utils::Error(fmt::format("server error: {}", utils::QuoteBody(resp.Details.front().Detail)));
  }
  return utils::Error(fmt::format("server error [return code: {}]: {}", reply.status, utils::QuoteBody(body)));
}

namespace {

// Shared by the calls that return a full reply and the download. Headers go in by rising
// precedence: the defaults, then extra, then the profile's AdditionalHeaders.
utils::Result<Reply> SendSigned(const Profile& profile, const std::string& path, const std::string& method,
                                const Profile::Body& body, const Headers& extra, Reply* reply_out,
                                BodyWriter writer) {
  log::Logger* logger = profile.Logger;
  RequestOptions options;
  if (logger != nullptr) logger->Info("creating headers");
  options.headers.Set("KEY", profile.Key);
  options.headers.Set("Content-Type", "application/json");
  // Set replaces, so a Content-Type in extra takes the place of application/json, and of two
  // values under one name in extra only the last is sent.
  for (const auto& [name, value] : extra.Entries()) options.headers.Set(name, value);
  for (const auto& [name, value] : profile.AdditionalHeaders) {
    // An empty value is skipped, as setting it would wipe out a default or a header from extra.
    if (!value.empty()) options.headers.Set(name, value);
  }
  options.user_agent = GetUserAgent();
  options.body_writer = std::move(writer);
  if (body) options.json = *body;
  auto reply = profile.SubProfile().SendRequest(profile.GetSession(), path, method, std::move(options));
  if (!reply) {
    if (logger != nullptr) logger->Debugf("Error in response from core: %s\n", reply.error().Text());
    return utils::Failf("error in response from core: {}\n", reply.error().Text());
  }
  // Filled before the status is tested, so that the caller can look at a refused reply too. When
  // no reply came at all, it keeps what it held.
  if (reply_out != nullptr) *reply_out = *reply;
  if (reply->Ok()) return reply;
  utils::Error mapped = MapReplyError(*reply);
  if (logger != nullptr) logger->Debugf("response not ok: status %d, %d bytes", reply->status, reply->body.size());
  return std::unexpected(mapped);
}

}  // namespace

utils::Result<Reply> Profile::AuthAndRequestWithHeadersFullResponse(const std::string& path,
                                                                    const std::string& method, const Body& body,
                                                                    const Headers& extra, Reply* reply_out) const {
  return SendSigned(*this, path, method, body, extra, reply_out, nullptr);
}

utils::Result<Reply> Profile::AuthAndDownloadWithHeaders(const std::string& path, const std::string& method,
                                                         const Body& body, const Headers& extra,
                                                         BodyWriter writer) const {
  // Only a 2xx body goes to the writer. The body of a refused reply is still collected in the
  // reply, where MapReplyError needs it.
  return SendSigned(*this, path, method, body, extra, nullptr, std::move(writer));
}

utils::Result<Reply> Profile::AuthAndRequestFullResponse(const std::string& path, const std::string& method,
                                                         const Body& body, Reply* reply_out) const {
  return AuthAndRequestWithHeadersFullResponse(path, method, body, Headers(), reply_out);
}

utils::Result<std::string> Profile::AuthAndRequest(const std::string& path, const std::string& method,
                                                   const Body& body) const {
  auto reply = AuthAndRequestFullResponse(path, method, body);
  if (!reply) return std::unexpected(reply.error());
  return std::move(reply->body);  // the body is held once: moved out, never copied
}

namespace {

// Takes the reply by value so that the body can be moved out to the caller. The flag only decides
// whether the text of a failed send ends in a line break; a refused reply gives the same text
// either way.
utils::Result<std::string> PlainMapping(utils::Result<Reply> reply, bool newline_on_transport_error,
                                        log::Logger* logger) {
  if (!reply) {
    return utils::Failf("error in response from core: {}{}", reply.error().Text(), newline_on_transport_error ? "\n" : "");
  }
  if (reply->Ok()) return std::move(reply->body);
  if (logger != nullptr) logger->Debugf("response not OK. [Status: %d] %d bytes", reply->status, reply->body.size());
  return utils::Failf("server error [return code: {}]: {}", reply->status, utils::QuoteBody(reply->body));
}

}  // namespace

utils::Result<std::string> Profile::AuthAndPostMultipartFile(const std::string& path, const std::string& file_path,
                                                             const std::string& field_name) const {
  // Opened only to report an unreadable file in this call's own words; SendRequest opens it again
  // to read it. Should the file vanish in between, the error reads "error in response from core:
  // open ..." instead.
  std::ifstream probe(file_path, std::ios::binary);
  if (!probe) {
    std::string reason = OpenError(file_path);
    if (Logger != nullptr) Logger->Debugf("error in reading the helm file: %s\n", reason);
    return utils::Failf("error in reading the helm file: {}", reason);
  }
  RequestOptions options;
  if (Logger != nullptr) Logger->Info("creating headers");
  options.headers.Set("KEY", Key);
  // An empty field_name is allowed: SendRequest then calls the field "file".
  options.files.push_back({file_path, field_name});
  options.user_agent = GetUserAgent();
  return PlainMapping(SubProfile().SendRequest(GetSession(), path, "POST", std::move(options)), false, Logger);
}

utils::Result<std::string> Profile::AuthAndPostMultipartFiles(const std::string& path,
                                                              const std::vector<std::string>& file_paths,
                                                              const std::vector<std::string>& field_names,
                                                              const std::string& order) const {
  // With no files SendRequest would take its plain-body branch and leave out the form, the order
  // field included.
  if (file_paths.empty()) return utils::Fail("no files passed as argument to upload");
  // Files and field names are paired by index in the loop below, which relies on equal lengths.
  if (file_paths.size() != field_names.size()) return utils::Fail("number of file keys and files don't match");
  RequestOptions options;
  // Every file is tried before anything is sent, so a missing third file fails the call without
  // the first two being uploaded.
  for (size_t i = 0; i < file_paths.size(); ++i) {
    std::ifstream probe(file_paths[i], std::ios::binary);
    if (!probe) {
      std::string reason = OpenError(file_paths[i]);
      if (Logger != nullptr) Logger->Debugf("error in reading the helm file: %s\n", reason);
      return utils::Failf("error in reading the helm file: {}\n", reason);
    }
    options.files.push_back({file_paths[i], field_names[i]});
  }
  if (Logger != nullptr) Logger->Info("creating headers");
  options.headers.Set("KEY", Key);
  // Passed on as given, without a check against the file list; form fields follow the file parts
  // in the body.
  options.form.emplace_back("valuesfileorder", order);
  options.user_agent = GetUserAgent();
  return PlainMapping(SubProfile().SendRequest(GetSession(), path, "POST", std::move(options)), true, Logger);
}

utils::Result<std::string> Profile::AuthAndPostData(const std::string& path, const std::string& method,
                                                    const std::string& content_type,
                                                    const std::map<std::string, std::string>& query,
                                                    const std::string& body) const {
  RequestOptions options;
  if (Logger != nullptr) Logger->Info("creating headers");
  options.headers.Set("KEY", Key);
  options.headers.Set("Content-Type", content_type);
  // These replace parameters of the same name already in path, as MergeQuery does the joining.
  for (const auto& [k, v] : query) options.query.emplace(k, v);
  // Sent byte for byte, with no JSON encoding; content_type has to describe it.
  options.raw_body = body;
  return PlainMapping(SubProfile().SendRequest(GetSession(), path, method, std::move(options)), true, Logger);
}

// The yaml flag changes only the declared type: the body is encoded as JSON text in both cases.
utils::Result<std::string> Profile::Request(const std::string& path, const std::string& method, const Body& body,
                                            bool yaml) const {
  RequestOptions options;
  if (Logger != nullptr) Logger->Info("creating headers");
  options.headers.Set("KEY", Key);
  options.headers.Set("Content-Type", yaml ? "application/yaml" : "application/json");
  if (body) options.json = *body;
  return PlainMapping(SubProfile().SendRequest(GetSession(), path, method, std::move(options)), true, Logger);
}

utils::Result<std::string> Profile::RequestFromFile(const std::string& path, const std::string& method,
                                                    const std::string& file_path) const {
  std::ifstream in(file_path, std::ios::binary);
  if (!in) return utils::Fail(OpenError(file_path));
  std::ostringstream text;
  text << in.rdbuf();
  // The extension is what follows the last dot of the last path element.
  std::string base = file_path;
  // The directory is cut off first, or a dot in it would count: "conf.d/app" would give ".d/app"
  // instead of no extension. Backslashes separate here too, unlike in BaseName.
  size_t sep = base.find_last_of("/\\");
  if (sep != std::string::npos) base = base.substr(sep + 1);
  size_t dot = base.rfind('.');
  std::string ext = dot == std::string::npos ? "" : base.substr(dot);
  // The match is case-sensitive, and whatever is not .yml or .yaml, a name without an extension
  // included, is read as JSON.
  utils::Result<nlohmann::ordered_json> value =
      (ext == ".yml" || ext == ".yaml") ? utils::yaml::Load(text.str()) : utils::json::Parse(text.str());
  if (!value) return std::unexpected(value.error());
  // A generic value goes out with its object keys in sorted order.
  nlohmann::json sorted = *value;
  // A file holding {"b":1,"a":2} goes out as {"a":2,"b":1}; arrays keep their order. What came
  // from YAML is sent as JSON as well, under the application/json type SendSigned sets.
  return AuthAndRequest(path, method, nlohmann::ordered_json(sorted));
}

utils::Result<std::string> Profile::PostRequestFromFile(const std::string& path, const std::string& file_path) const {
  return RequestFromFile(path, "POST", file_path);
}

}  // namespace tkctl::authprofile
