// The calls of the environment-manager kinds over the generic typed-kind calls, and the deploy
// and destroy sub-endpoints of environments.
#include "pkg/environment/environment.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/conversion/types/hub/eaas/eaas.h"
#include "proto/types/hub/eaaspb/eaas.clients.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::environment {
namespace {

using utils::gofmt::Sprintf;

// One named sub-endpoint of the environment kind, with no parameters and no body.
utils::Result<void> EnvironmentCall(const Connection& conn, std::string_view endpoint, const std::string& name) {
  auto client = hub::client::factory::NewTypedClient(conn);
  if (!client) return std::unexpected(client.error());
  auto reply = (*client)->EaasV1().Environment().ExtApi().Call(hub::client::options::Context::Background(), endpoint,
                                                                 {.Name = name, .Project = conn.project});
  if (!reply) return std::unexpected(reply.error());
  return {};
}

}  // namespace

utils::Result<void> ApplyFileOrName(const Connection& conn, const Kind& kind, const std::vector<std::string>& args,
                                    const std::string& path, std::ostream& out) {
  if (!path.empty()) {
    auto object = governance::DecodeFile(kind, path);
    if (!object) return std::unexpected(object.error());
    return governance::Apply(conn, &kind, **object, out);
  }
  // Without a file the first word names a bare object; with neither (an empty -f value) the
  // empty name is refused and nothing is sent.
  const std::string name = args.empty() ? "" : args.front();
  return governance::ApplyNamed(conn, kind, name, name, conn.project, out);
}

utils::Result<void> ApplyDocument(const Connection& conn, const Kind& kind, const std::string& file_name,
                                  std::string_view document, std::ostream& out) {
  auto object = governance::Decode(kind, file_name, document);
  if (!object) return std::unexpected(object.error());
  return governance::Apply(conn, &kind, **object, out);
}

utils::Result<void> Delete(const Connection& conn, const Kind& kind, const std::string& name) {
  // Drivers are never deleted from an unnamed project; the other kinds leave it to the platform.
  if (kind.facts->kind == "Driver" && conn.project.empty()) return utils::Fail("failed to determine the project name");
  return governance::Delete(conn, kind, name, conn.project);
}

utils::Result<void> Get(const Connection& conn, const Kind& kind, const std::string& name,
                        const std::optional<std::string>& output, std::ostream& out) {
  return governance::Get(conn, kind, name, conn.project, output, out);
}

utils::Result<void> List(const Connection& conn, const Kind& kind, long long limit, long long offset,
                         const std::optional<std::string>& output, std::ostream& out) {
  if (limit < 0 || offset < 0)
    return utils::Fail(Sprintf("provided limit (%d) or offset (%d) cannot be negative", limit, offset));
  return governance::List(conn, kind, {.Project = conn.project, .Limit = limit, .Offset = offset}, output, out);
}

utils::Result<void> EnvironmentV1Deploy(const Connection& conn, const std::string& name) {
  return EnvironmentCall(conn, "Deploy", name);
}
utils::Result<void> EnvironmentV1Destroy(const Connection& conn, const std::string& name) {
  return EnvironmentCall(conn, "Destroy", name);
}

}  // namespace tkctl::environment
