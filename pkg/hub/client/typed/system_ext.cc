/*
 * Sends the system group's sub-endpoint requests: each method hands its kind, HTTP verb and path
 * suffix to ExtCall and returns that call's result unchanged. The methods differ only in these
 * constants; what varies per request comes from the caller's Context and ExtOptions. The factories
 * at the end move a shared dynamic client into a new ext client, so several ext clients can send
 * through one connection setup. The methods dereference dynamic_ without a check, so the pointer
 * given must not be null.
 */
#include "pkg/hub/client/typed/system_ext.h"

#include "pkg/hub/client/typed/kind.h"

namespace tkctl::hub::client::typed {
namespace {
// The ext clients hold only the dynamic client, so the API version goes along with each call.
constexpr const char* kSystem = "system.plexora/v3";
}

utils::Result<options::ExtResponse> AIConversationExtClient::CompleteAIConversation(const options::Context& ctx,
                                                                                    const options::ExtOptions& o) const {
  return ExtCall(*dynamic_, ctx, kSystem, "AIConversation", "POST", "/complete", o);
}
utils::Result<options::ExtResponse> AIConversationExtClient::CreateAIConversation(const options::Context& ctx,
                                                                                  const options::ExtOptions& o) const {
  return ExtCall(*dynamic_, ctx, kSystem, "AIConversation", "POST", "/create", o);
}
utils::Result<options::ExtResponse> AIConversationExtClient::MessageFeedbackAIConversation(
    const options::Context& ctx, const options::ExtOptions& o) const {
  return ExtCall(*dynamic_, ctx, kSystem, "AIConversation", "POST", "/message_feedback", o);
}

utils::Result<options::ExtResponse> HOVUPolicyExtClient::GetHOVUPolicyVersion(const options::Context& ctx,
                                                                              const options::ExtOptions& o) const {
  // The braces mark a placeholder, not literal path text: the caller's UrlParams must hold an
  // entry under exactly this name.
  return ExtCall(*dynamic_, ctx, kSystem, "HOVUPolicy", "GET", "/versions/{version}", o);
}
utils::Result<options::ExtResponse> HOVUPolicyExtClient::GetHOVUPolicyVersions(const options::Context& ctx,
                                                                               const options::ExtOptions& o) const {
  return ExtCall(*dynamic_, ctx, kSystem, "HOVUPolicy", "GET", "/versions", o);
}

utils::Result<options::ExtResponse> HOVURuleExtClient::GetHOVURuleVersion(const options::Context& ctx,
                                                                          const options::ExtOptions& o) const {
  // With version set to v2 in UrlParams, the suffix becomes /versions/v2.
  return ExtCall(*dynamic_, ctx, kSystem, "HOVURule", "GET", "/versions/{version}", o);
}
utils::Result<options::ExtResponse> HOVURuleExtClient::GetHOVURuleVersions(const options::Context& ctx,
                                                                           const options::ExtOptions& o) const {
  return ExtCall(*dynamic_, ctx, kSystem, "HOVURule", "GET", "/versions", o);
}

AIConversationExtClient NewAIConversationExtClient(std::shared_ptr<dynamic::Client> d) {
  return AIConversationExtClient(std::move(d));
}
HOVUPolicyExtClient NewHOVUPolicyExtClient(std::shared_ptr<dynamic::Client> d) { return HOVUPolicyExtClient(std::move(d)); }
HOVURuleExtClient NewHOVURuleExtClient(std::shared_ptr<dynamic::Client> d) { return HOVURuleExtClient(std::move(d)); }

}  // namespace tkctl::hub::client::typed
