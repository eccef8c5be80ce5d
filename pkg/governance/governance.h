// Typed clients of the governance kinds (access control, chargeback, profiles and policies,
// mesh and network rules, OPA, tags, secret provider classes, sealers and groups, alert
// configurations): decode a resource document into its kind, loading its "file://" artifacts
// from below the document's directory; apply it; get, list and delete objects of a kind; print
// them as JSON, YAML or the kind's table. Every call takes plain values: the connection the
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

#include "pkg/hub/client/road/decode.h"
#include "pkg/governance/views.h"
#include "pkg/hub/client/dynamic/dynamic.h"
#include "pkg/hub/client/factory/connection.h"
#include "pkg/hub/client/options/options.h"
#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::log {
class Logger;
}
namespace tkctl::hub::client::typed {
class Client;
}

namespace tkctl::governance {

// What a command hands down to reach the platform (built by the typed-client factory).
using Connection = hub::client::factory::Connection;

// One governance kind: its name and API version, its decoder and its table.
struct Kind {
  std::string_view kind;
  std::string_view api_version;
  hub::client::road::DecodeSpec decode;
  const printer::ViewRow* view;
  // Get, list and delete refuse to run without a configured project ("failed to determine the
  // project name") rather than address an empty project segment.
  bool needs_project = false;
  // Apply refuses an object whose spec names no version, with this text.
  std::string_view version_required = {};
  // Get writes two info lines, "<get_log>  <get_log_object>" followed by the fetched object's
  // JSON ("<nil>" when the call failed) and, with an output format, "<get_log>  o" followed by
  // it.
  std::string_view get_log = {};
  std::string_view get_log_object = {};
  // ApplyFile prints this line on standard output first, and its failures there ("Err is not
  // nil " for a decode error, "err is not nil" for an apply error, each then a blank and the
  // error text).
  std::string_view apply_banner = {};
  // Get prints a failure on standard output ("Error is not nil: ", a blank and the error text).
  bool get_failure_line = false;
  // Blanks the secrets of an object before it is printed in any form (table, JSON, YAML); its
  // error ends the print and nothing is shown.
  utils::Result<void> (*mask)(hub::Hub& object) = nullptr;
  // A check of an object to apply, after the client is built and before any request.
  utils::Result<void> (*apply_check)(const hub::Hub& object) = nullptr;
  // Blanks the credentials an object's JSON may hold before it is printed as JSON or YAML
  // (for secrets the record's own mask does not reach).
  void (*mask_json)(Value& json) = nullptr;
};

// The row of a kind ("CustomRole"); null for a kind that is not a governance kind.
const Kind* FindKind(std::string_view kind);

// "unable to decode file '%s'" with the codec's cause, the kind's mismatch text, then the
// artifact texts ("unable to read artifact at '%s'", "unable to set artifact %s at path '%s'")
// for the kinds that carry "file://" artifacts. An artifact is read only from below the
// document's directory: "..", absolute paths and symbolic links that lead out are refused.
utils::Result<std::unique_ptr<hub::Hub>> Decode(const Kind& kind, const std::string& path, std::string_view document);
// The same after reading the file; a read error comes back unchanged.
utils::Result<std::unique_ptr<hub::Hub>> DecodeFile(const Kind& kind, const std::string& path);

// The kinds whose decoding roads once echoed the whole document (profiles and stores hold cloud
// credentials) print one line instead on the connection's standard output: "<kind> <name>".
// Nothing for the other kinds.
void SayDecoded(const Connection& conn, const hub::Hub& object);

// Create or update (fail-on-exists off) in the object's own project and API version.
utils::Result<void> Apply(const Connection& conn, const hub::Hub& object);
// The same with the checks of the given kind row (null: none).
utils::Result<void> Apply(const Connection& conn, const Kind* kind, const hub::Hub& object);

// DecodeFile, SayDecoded, then Apply.
utils::Result<void> ApplyFile(const Connection& conn, const Kind& kind, const std::string& path);

// Apply of the minimal object a bare name stands for: apiVersion, kind and metadata name, with
// the description and project when given (empty: left out); no spec. An empty name is refused.
utils::Result<void> ApplyNamed(const Connection& conn, const Kind& kind, const std::string& name,
                               const std::string& description, const std::string& project);

// The minimal object a bare name stands for (as ApplyNamed sends it), to complete before an
// apply.
utils::Result<std::unique_ptr<hub::Hub>> Minimal(const Kind& kind, const std::string& name,
                                                 const std::string& description, const std::string& project);

// The JSON form of an object.
utils::Result<Value> ToJSON(const hub::Hub& object);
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
// kind's table.
utils::Result<void> List(const Connection& conn, const Kind& kind, const hub::client::options::ListOptions& options,
                         const std::optional<std::string>& output, std::ostream& out);

// Deletes one object in `project` (empty: the configured project).
utils::Result<void> Delete(const Connection& conn, const Kind& kind, const std::string& name, const std::string& project);

// The kind's table of the objects, in order. Get and List print a merged table on the
// connection's standard output when it has one, whatever writer they are given.
void PrintTable(const Kind& kind, const std::vector<const hub::Hub*>& objects, std::ostream& out);

}  // namespace tkctl::governance
