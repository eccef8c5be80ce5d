#include "pkg/hub/client/typed/client.h"

// Every group client is made here.
#include "tk_hub_typed_group_headers.inc"

namespace tkctl::hub::client::typed {

Client::~Client() = default;

ClientOption WithInsecureSkipVerify(bool skip) {
  return [skip](ClientOptions& o) { o.InsecureSkipVerify = skip; };
}

ClientOption WithConnectionTimeout(std::chrono::milliseconds timeout) {
  return [timeout](ClientOptions& o) { o.ConnectionTimeout = timeout; };
}

ClientOption WithEnvironment(const utils::Environment* env) {
  return [env](ClientOptions& o) { o.Env = env; };
}

ClientOption WithClock(utils::Clock* clock) {
  return [clock](ClientOptions& o) { o.Clock = clock; };
}

ClientOption WithTraceFile(std::FILE* file) {
  return [file](ClientOptions& o) { o.TraceFile = file; };
}

utils::Result<std::unique_ptr<Client>> NewClientWithUserAgent(const std::string& endpoint, const std::string& api_key,
                                                              const std::string& user_agent,
                                                              const std::vector<ClientOption>& options) {
  ClientOptions o;
  for (const auto& opt : options) opt(o);
  dynamic::DynamicClientConfig cfg;
  cfg.Endpoint = endpoint;
  cfg.ApiKey = api_key;
  cfg.UserAgent = user_agent;
  cfg.Timeout = o.ConnectionTimeout.value_or(std::chrono::seconds(30));
  cfg.InsecureSkipVerify = o.InsecureSkipVerify;
  cfg.AdditionalHeaders = o.AdditionalHeaders;
  cfg.Env = o.Env;
  cfg.Clock = o.Clock;
  cfg.TraceFile = o.TraceFile;
  if (o.Configure) o.Configure(cfg);
  auto made = dynamic::NewClient(std::move(cfg));
  if (!made) return std::unexpected(made.error());
  std::shared_ptr<dynamic::Client> d = std::move(*made);

  auto c = std::unique_ptr<Client>(new Client());
#define TKCTL_TYPED_GROUP(Group, Accessor, member) \
  c->member = New##Group(d);                       \
  c->groups_.push_back(c->member.get());
#include "tk_hub_typed_groups.inc"
#undef TKCTL_TYPED_GROUP
  return c;
}

utils::Result<std::unique_ptr<Client>> NewClient(const std::string& endpoint, const std::string& api_key) {
  return NewClientWithUserAgent(endpoint, api_key, "dynamic-client/mirtalon");
}

}  // namespace tkctl::hub::client::typed
