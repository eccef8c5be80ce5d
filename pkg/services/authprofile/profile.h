// The signed REST transport of the platform's older resource families: a Profile (one
// REST target with its credentials) sends JSON, multipart and raw requests signed with
// the API key and secret, and maps failed replies to the errors callers test for.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "utils/json/nlohmann.h"

#include "pkg/services/authprofile/headers.h"
#include "pkg/services/authprofile/http.h"
#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::authprofile {

// Compared by identity (Is) through any wrapping.
inline const utils::Error ErrResourceDoesNotExist = utils::Error::Sentinel("resource does not exist");
inline const utils::Error ErrOperationNotAllowed = utils::Error::Sentinel("operation not allowed");

// "TKCTL/<version> <arch>" of the version record.
std::string GetUserAgent();

// Options of one request.
struct RequestOptions {
  struct File {
    std::string path;        // local file
    std::string field_name;  // form field
  };
  Headers headers;
  std::optional<nlohmann::ordered_json> json;  // sent as compact JSON
  std::optional<std::string> raw_body;         // sent as is
  std::vector<File> files;                     // multipart form (POST)
  std::vector<std::pair<std::string, std::string>> form;  // form fields after the files
  std::multimap<std::string, std::string> query;         // merged into the URL's query
  std::string user_agent;
  BodyWriter body_writer;  // takes a 2xx reply's body instead of the reply (see HttpRequest)
};

class AuthIf {
 public:
  virtual ~AuthIf() = default;
  // One entry: "KEY" mapped to the API key.
  virtual utils::Result<std::map<std::string, std::string>> Auth(const Session& session) const = 0;
  virtual utils::Result<Reply> SendRequest(const Session& session, const std::string& path,
                                           const std::string& method, RequestOptions options) const = 0;
};

// The signing identity of one request.
class KeyProfile : public AuthIf {
 public:
  std::string Name;
  std::string URL;
  std::string Key;
  std::string Secret;
  // Where the requests are noted (method, URL, status, sizes; never bodies or headers);
  // none: nowhere.
  log::Logger* Logger = nullptr;
  // Whose time a request is signed with; none: no request is sent.
  utils::Clock* Clock = nullptr;

  utils::Result<std::map<std::string, std::string>> Auth(const Session& session) const override;
  // Builds, signs and sends one request; the reply comes back whatever its status.
  utils::Result<Reply> SendRequest(const Session& session, const std::string& path, const std::string& method,
                                   RequestOptions options) const override;
};

class Profile : public AuthIf {
 public:
  std::string Name;
  std::string URL;
  std::string Key;
  std::string Secret;
  std::string Username;
  std::string Password;
  bool SkipServerCertValid = false;
  std::map<std::string, std::string> AdditionalHeaders;
  // Where the requests are noted; none: nowhere. Passed on to the key profile.
  log::Logger* Logger = nullptr;
  // The environment the sessions read (reply cap, proxies, trust store); none: no
  // variable is set.
  const utils::Environment* Env = nullptr;
  // Whose time the requests are signed with; passed on to the key profile.
  utils::Clock* Clock = nullptr;

  using Body = std::optional<nlohmann::ordered_json>;

  // JSON request with the extra headers; a reply outside 2xx is mapped to an error. When
  // reply_out is given it receives the reply also on a mapped error.
  utils::Result<Reply> AuthAndRequestWithHeadersFullResponse(const std::string& path, const std::string& method,
                                                             const Body& body, const Headers& extra,
                                                             Reply* reply_out = nullptr) const;
  utils::Result<Reply> AuthAndRequestFullResponse(const std::string& path, const std::string& method,
                                                  const Body& body, Reply* reply_out = nullptr) const;
  // The same request with the body of a 2xx reply handed to the writer as it arrives (a
  // download of any size in bounded memory); the reply returned then has an empty body. A
  // reply outside 2xx is mapped to an error as above.
  utils::Result<Reply> AuthAndDownloadWithHeaders(const std::string& path, const std::string& method,
                                                  const Body& body, const Headers& extra,
                                                  BodyWriter writer) const;
  // The reply body on success.
  utils::Result<std::string> AuthAndRequest(const std::string& path, const std::string& method,
                                            const Body& body) const;
  utils::Result<std::string> AuthAndPostMultipartFile(const std::string& path, const std::string& file_path,
                                                      const std::string& field_name) const;
  utils::Result<std::string> AuthAndPostMultipartFiles(const std::string& path,
                                                       const std::vector<std::string>& file_paths,
                                                       const std::vector<std::string>& field_names,
                                                       const std::string& order) const;
  utils::Result<std::string> AuthAndPostData(const std::string& path, const std::string& method,
                                             const std::string& content_type,
                                             const std::map<std::string, std::string>& query,
                                             const std::string& body) const;
  utils::Result<std::string> Request(const std::string& path, const std::string& method, const Body& body,
                                     bool yaml) const;

  // Sends the value read from a file: ".yml" and ".yaml" (exactly, lower case) are read
  // as YAML, anything else as JSON.
  utils::Result<std::string> RequestFromFile(const std::string& path, const std::string& method,
                                             const std::string& file_path) const;
  utils::Result<std::string> PostRequestFromFile(const std::string& path, const std::string& file_path) const;

  KeyProfile SubProfile() const;
  utils::Result<std::map<std::string, std::string>> Auth(const Session& session) const override;
  // Adds the Cli-Build-Number, Cli-Arch and Cli-Build-Time headers, then sends through the
  // key profile.
  utils::Result<Reply> SendRequest(const Session& session, const std::string& path, const std::string& method,
                                   RequestOptions options) const override;

  Session GetSession() const {
    Session s{.skip_server_cert_check = SkipServerCertValid, .env = Env};
    if (Env != nullptr) s.max_reply_bytes = MaxReplyBytes(*Env);
    return s;
  }
};

// The error for a reply outside 2xx, by the body's texts: "pg: no rows in result set" or
// "Failed to get" -> ErrResourceDoesNotExist; "method or route not allowed" or "You do not
// have enough privileges" -> ErrOperationNotAllowed; a body that reads as the error record
// (models::httpresp::HttpResp) with details -> "server error: <first detail>"; otherwise
// "server error [return code: <status>]: <body>".
utils::Error MapReplyError(const Reply& reply);

// Compact JSON of a body value, with <, > and & escaped.
utils::Result<std::string> EncodeJSON(const nlohmann::ordered_json& value);

}  // namespace tkctl::authprofile
