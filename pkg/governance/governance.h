// Typed clients of the governance kinds (access control, chargeback, profiles and policies,
// mesh and network rules, OPA, tags, secret provider classes, sealers and groups, alert
// configurations): decode a resource document into its kind, loading its "file://" artifacts
// from below the document's directory; apply it; get, list and delete objects of a kind; print
// them as JSON, YAML or the kind's table. The work is the typed road's
// (pkg/hub/client/road), over the kinds' rows; these are its calls in the words the
// governance and environment commands use. Every call takes plain values: the connection the
// command resolved and the writer to print on. Nothing here reads a command, its flags or a
// process-wide setting, and no decoder writes the document anywhere (documents such as cost
// profiles carry credentials).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "pkg/governance/views.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/hub/client/dynamic/dynamic.h"
#include "pkg/hub/client/factory/connection.h"
#include "pkg/hub/client/dynamic/options.h"
#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}
namespace tkctl::hub::client::typed {
class Client;
struct KindFacts;
}
namespace tkctl::hub::client::road {
class RowRegistration;
}

namespace tkctl::governance {

// What a command hands down to reach the platform (built by the typed-client factory).
using Connection = hub::client::factory::Connection;

// One governance kind: its row on the typed road (its name and API version, decoder, table,
// and the texts, logs and masks of its calls). The kinds are read through the dynamic client
// of their API version.
using Kind = hub::client::road::KindRoad;

// The row of a kind ("CustomRole"); null for a kind that is not a governance kind.
const Kind* FindKind(std::string_view kind);
// The row of a governance kind named by its facts (`typed::ProjectFacts`, facts.h), as a
// caller names the kind it serves; a kind that is not a governance kind is refused ("no
// governance row for Cluster").
utils::Result<const Kind*> RowOf(const hub::client::typed::KindFacts& kind);

// The registrations of the governance rows and of the secret store's (secretstore.h), which
// the program's list of registrations names (road/rows.h).
extern const hub::client::road::RowRegistration kGovernanceRows;
extern const hub::client::road::RowRegistration kSecretStoreRow;

// "unable to decode file '%s'" with the codec's cause, the kind's mismatch text, then the
// artifact texts ("unable to read artifact at '%s'", "unable to set artifact %s at path '%s'")
// for the kinds that carry "file://" artifacts. An artifact is read only from below the
// document's directory: "..", absolute paths and symbolic links that lead out are refused.
utils::Result<std::unique_ptr<hub::Hub>> Decode(const Kind& kind, const std::string& path, std::string_view document);
// The same after reading the file; a read error comes back unchanged.
utils::Result<std::unique_ptr<hub::Hub>> DecodeFile(const Kind& kind, const std::string& path);

// The kinds whose decoding roads once echoed the whole document (profiles and stores hold cloud
// credentials) print one line instead on `out`: "<kind> <name>". Nothing for the other kinds.
void SayDecoded(std::ostream& out, const hub::Hub& object);

// The road's calls over a kind's row, as they are: Apply(conn, kind, object, out) (create or
// update, fail-on-exists off, in the object's own project and API version, with the checks of
// the kind row, null: none, and its lines on `out`), ApplyFile (DecodeFile, SayDecoded, then
// Apply), ApplyNamed (the
// minimal object a bare name stands for: apiVersion, kind and metadata name, with the
// description and project when given; an empty name is refused), Minimal (that object, to
// complete before an apply), Delete (one object in `project`, empty: the configured project)
// and PrintTable (the kind's table of the objects, in order).
using hub::client::road::Apply;
using hub::client::road::ApplyFile;
using hub::client::road::ApplyNamed;
using hub::client::road::Delete;
using hub::client::road::Minimal;
using hub::client::road::PrintTable;

// Apply with the checks of the row of the object's kind, when it is a governance kind.
utils::Result<void> Apply(const Connection& conn, const hub::Hub& object, std::ostream& out);

// The JSON form of an object.
using hub::client::road::ToJSON;
// The JSON form of one object read by name in `project` (empty: the configured project), from
// its status path when `status` is set; nothing is printed.
utils::Result<Value> FetchJSON(const Connection& conn, const Kind& kind, const std::string& name,
                               const std::string& project, bool status);

// One object by name, in `project` (empty: the configured project; system-level kinds ignore
// it). With `output` given it is printed as JSON or YAML ("output value must be json or yaml"
// for another value, and nothing is printed); otherwise as a one-row table. `status` reads the
// object's status path instead (chargeback groups).
utils::Result<void> Get(const Connection& conn, const Kind& kind, const std::string& name, const std::string& project,
                        const std::optional<std::string>& output, std::ostream& out, bool status = false);

// The objects of the configured project, as one request with these options. With `output`
// given, the list as JSON or YAML (another value fails with "output value must be json or
// yaml" and prints nothing, as a get does: a script must not read success); otherwise the
// kind's table, on `out` as a get's.
utils::Result<void> List(const Connection& conn, const Kind& kind, const hub::client::options::ListOptions& options,
                         const std::optional<std::string>& output, std::ostream& out);


}  // namespace tkctl::governance
