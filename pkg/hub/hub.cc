/*
 * Builds the display name of a type entry and holds the value classes behind the two
 * extension-call interfaces. The factories move their arguments into an object that owns its
 * strings, and callers see it only through the interface.
 */
#include "pkg/hub/hub.h"

namespace tkctl::hub {

std::string TypeInfo::DisplayName() const {
  std::string out = "*";
  // The dot belongs to the package: "Cluster" in "infrapb" gives "*infrapb.Cluster", without a
  // package just "*Cluster".
  if (!package.empty()) {
    out += package;
    out += ".";
  }
  out += name;
  return out;
}

namespace {

class hubExtRequest : public HubExtRequest {
 public:
  hubExtRequest(std::string path, std::string body, std::string method)
      : path_(std::move(path)), body_(std::move(body)), method_(std::move(method)) {}
  // The accessors return references into this object, so they must not be used after it is
  // destroyed.
  const std::string& Body() const override { return body_; }
  const std::string& GetMethod() const override { return method_; }
  const std::string& GetPath() const override { return path_; }

 private:
  std::string path_, body_, method_;
};

class hubExtResponse : public HubExtResponse {
 public:
  hubExtResponse(std::string body, std::string content_type, int status)
      : body_(std::move(body)), content_type_(std::move(content_type)), status_(status) {}
  const std::string& Body() const override { return body_; }
  const std::string& ContentType() const override { return content_type_; }
  int Status() const override { return status_; }

 private:
  std::string body_, content_type_;
  int status_;
};

}  // namespace

std::unique_ptr<HubExtRequest> NewHubExtRequest(std::string path, std::string body, std::string method) {
  return std::make_unique<hubExtRequest>(std::move(path), std::move(body), std::move(method));
}

std::unique_ptr<HubExtResponse> NewHubExtResponse(std::string body, std::string content_type, int status) {
  return std::make_unique<hubExtResponse>(std::move(body), std::move(content_type), status);
}

}  // namespace tkctl::hub
