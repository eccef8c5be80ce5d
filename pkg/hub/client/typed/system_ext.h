// Sub-endpoint clients of the system group: assistant conversations (create, complete,
// message feedback) and the version listings of HOVU policies and rules. Each method
// sends one request through the dynamic client and returns the raw reply.
#pragma once

#include <memory>

#include "pkg/hub/client/dynamic/dynamic.h"
#include "pkg/hub/client/options/options.h"

namespace tkctl::hub::client::typed {

class AIConversationExtClient {
 public:
  explicit AIConversationExtClient(std::shared_ptr<dynamic::Client> dynamic) : dynamic_(std::move(dynamic)) {}
  utils::Result<options::ExtResponse> CompleteAIConversation(const options::Context& ctx, const options::ExtOptions& o) const;
  utils::Result<options::ExtResponse> CreateAIConversation(const options::Context& ctx, const options::ExtOptions& o) const;
  utils::Result<options::ExtResponse> MessageFeedbackAIConversation(const options::Context& ctx,
                                                                    const options::ExtOptions& o) const;

 private:
  std::shared_ptr<dynamic::Client> dynamic_;
};

class HOVUPolicyExtClient {
 public:
  explicit HOVUPolicyExtClient(std::shared_ptr<dynamic::Client> dynamic) : dynamic_(std::move(dynamic)) {}
  // "version" in UrlParams names the version.
  utils::Result<options::ExtResponse> GetHOVUPolicyVersion(const options::Context& ctx, const options::ExtOptions& o) const;
  utils::Result<options::ExtResponse> GetHOVUPolicyVersions(const options::Context& ctx, const options::ExtOptions& o) const;

 private:
  std::shared_ptr<dynamic::Client> dynamic_;
};

class HOVURuleExtClient {
 public:
  explicit HOVURuleExtClient(std::shared_ptr<dynamic::Client> dynamic) : dynamic_(std::move(dynamic)) {}
  utils::Result<options::ExtResponse> GetHOVURuleVersion(const options::Context& ctx, const options::ExtOptions& o) const;
  utils::Result<options::ExtResponse> GetHOVURuleVersions(const options::Context& ctx, const options::ExtOptions& o) const;

 private:
  std::shared_ptr<dynamic::Client> dynamic_;
};

AIConversationExtClient NewAIConversationExtClient(std::shared_ptr<dynamic::Client> dynamic);
HOVUPolicyExtClient NewHOVUPolicyExtClient(std::shared_ptr<dynamic::Client> dynamic);
HOVURuleExtClient NewHOVURuleExtClient(std::shared_ptr<dynamic::Client> dynamic);

}  // namespace tkctl::hub::client::typed
