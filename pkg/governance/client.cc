// The governance calls on the typed road: each forwards to the road's own, over the kind's
// row.
#include "pkg/governance/governance.h"

namespace tkctl::governance {
namespace {

namespace road = hub::client::road;

}  // namespace

utils::Result<std::unique_ptr<hub::Hub>> Decode(const Kind& kind, const std::string& path, std::string_view document) {
  return road::DecodeV3(kind, path, document);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeFile(const Kind& kind, const std::string& path) {
  return road::DecodeV3File(kind, path);
}

// An object whose kind has no governance row prints nothing and raises no error, since FindKind
// gives null for it and the road's call needs a row to refer to.
void SayDecoded(std::ostream& out, const hub::Hub& object) {
  if (const Kind* kind = FindKind(object.GetKind())) road::SayDecoded(out, *kind, object);
}

// The row is passed on even when FindKind gives null, so an object of another kind still goes out,
// without a row's checks; SayDecoded stops there instead.
utils::Result<void> Apply(const Connection& conn, const hub::Hub& object, std::ostream& out) {
  return road::Apply(conn, FindKind(object.GetKind()), object, out);
}

utils::Result<Value> FetchJSON(const Connection& conn, const Kind& kind, const std::string& name,
                               const std::string& project, bool status) {
  // A failed read goes back unchanged; past that check, one star unwraps the result and the other
  // the object it points to.
  auto got = road::Read(conn, kind, name, project, status);
  if (!got) return std::unexpected(got.error());
  return road::ToJSON(**got);
}

utils::Result<void> Get(const Connection& conn, const Kind& kind, const std::string& name, const std::string& project,
                        const std::optional<std::string>& output, std::ostream& out, bool status) {
  if (status) return road::Status(conn, kind, name, project, {output, out});
  return road::Get(conn, kind, name, project, {output, out});
}

utils::Result<void> List(const Connection& conn, const Kind& kind, const hub::client::options::ListOptions& options,
                         const std::optional<std::string>& output, std::ostream& out) {
  // The road prints on `out` itself, so its value is dropped here and its error alone reaches the
  // caller.
  auto listed = road::List(conn, kind, options, {output, out});
  if (!listed) return std::unexpected(listed.error());
  return {};
}

}  // namespace tkctl::governance
