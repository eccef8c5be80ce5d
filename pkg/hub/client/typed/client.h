// The combined typed client: one dynamic client per endpoint and API key, and over it
// fifteen group clients, one per API group and version. Every kind client of every group
// shares that one dynamic client. Kind accessors join their group client as the kinds'
// records arrive with the resource schemas.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pkg/hub/client/dynamic/dynamic.h"
#include "pkg/hub/client/typed/group_client.h"
#include "pkg/hub/client/typed/kind.h"

namespace tkctl::hub::client::typed {

// The group clients are only declared here: a source includes the header of the groups it
// uses (pkg/hub/client/typed/<group>.h, or the generated <group>.clients.h), so it does not
// parse every group's record headers. The list of groups is the generator's, one line per
// group: TKCTL_TYPED_GROUP(class, accessor, member).
#define TKCTL_TYPED_GROUP(Group, Accessor, member) class Group;
#include "tk_hub_typed_groups.inc"
#undef TKCTL_TYPED_GROUP

// Settings gathered by the options before the dynamic client is built.
struct ClientOptions {
  bool InsecureSkipVerify = false;
  std::map<std::string, std::string> AdditionalHeaders;
  std::optional<std::chrono::milliseconds> ConnectionTimeout;  // absent: 30 s
  // The environment the dynamic client reads its trust-store overrides in; none: unset.
  const utils::Environment* Env = nullptr;
  // The clock the dynamic client stamps its debug lines with; none: unstamped.
  utils::Clock* Clock = nullptr;
  // The stream the dynamic client writes its debug lines on; none: they are not written.
  std::FILE* TraceFile = nullptr;
  // Completes the dynamic client's settings just before it is built (tests hand in
  // their own schemes and trace sink here).
  std::function<void(dynamic::DynamicClientConfig&)> Configure;
};
using ClientOption = std::function<void(ClientOptions&)>;

ClientOption WithInsecureSkipVerify(bool skip);
ClientOption WithConnectionTimeout(std::chrono::milliseconds timeout);
ClientOption WithEnvironment(const utils::Environment* env);
ClientOption WithClock(utils::Clock* clock);
ClientOption WithTraceFile(std::FILE* file);

class Client {
 public:
  ~Client();
#define TKCTL_TYPED_GROUP(Group, Accessor, member) \
  const Group& Accessor() const { return *member; }
#include "tk_hub_typed_groups.inc"
#undef TKCTL_TYPED_GROUP
  // Every group client, in the generator's order.
  const std::vector<const GroupClient*>& Groups() const { return groups_; }

 private:
  friend utils::Result<std::unique_ptr<Client>> NewClientWithUserAgent(const std::string&, const std::string&,
                                                                       const std::string&,
                                                                       const std::vector<ClientOption>&);
#define TKCTL_TYPED_GROUP(Group, Accessor, member) std::unique_ptr<Group> member;
#include "tk_hub_typed_groups.inc"
#undef TKCTL_TYPED_GROUP
  std::vector<const GroupClient*> groups_;
};

// "empty endpoint" / "empty api key" come back unchanged and no client is made.
utils::Result<std::unique_ptr<Client>> NewClientWithUserAgent(const std::string& endpoint, const std::string& api_key,
                                                              const std::string& user_agent,
                                                              const std::vector<ClientOption>& options = {});
// User agent "dynamic-client/mirtalon", certificates checked, 30 s.
utils::Result<std::unique_ptr<Client>> NewClient(const std::string& endpoint, const std::string& api_key);

}  // namespace tkctl::hub::client::typed
