// The one road of the typed kinds: a kind's row says how one record and a list are read (by
// its kind client, by Get or by Status for the kinds that report one; or, for a kind that has
// no kind client, through the dynamic client of its API version by an object naming it), with
// the kind's own texts, logs, masks and view; get, list, apply and delete of any kind go
// through it, printing JSON or YAML when the call's output flag was given, otherwise the
// kind's table. Each operation gets a fresh connection from the typed-client factory (the
// configuration's key, an impersonated user's included), or works on the connection a caller
// was handed.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "pkg/hub/client/factory/connection.h"
#include "pkg/hub/client/dynamic/options.h"
#include "pkg/hub/client/road/decode.h"
#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/facts.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/call.h"
#include "pkg/services/printer/view.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::hub::client::road {

// Credentials and secret values (passwords, keys, Terraform values typed "Secure") are never
// shown: a record printed whole has every field its kind's secret visit reaches masked
// ("********" for a value that is not empty).

// A window of a list: at most `limit` records (0: no limit) from `offset` on.
struct Window {
  long long limit = 0;
  long long offset = 0;
};
// What a windowed list printed: how many records, and how many the project holds as the
// reply counts them.
struct Listed {
  size_t shown = 0;
  long long count = 0;
};

// The objects a table prints.
using Objects = std::vector<const hub::Hub*>;

// A kind's table that needs the call, filled one object at a time: only what each object's
// row needs is kept, so that a list's items may be read and dropped one after the other.
class RowTable {
 public:
  virtual ~RowTable() = default;
  // Keeps the object's row (an object of another kind has none).
  virtual void Add(const hub::Hub& object) = 0;
  // The table of the rows kept; a table that cannot be printed whole fails the call.
  virtual utils::Result<void> Print() = 0;
};

// The named parts of a kind's row (KindRoad, below).
// Its own texts of a failed read, and the lines a get writes.
struct KindTexts {
  // Replaces a failed get ("%s" the name) or list ("%s" the project name); empty: the
  // client's error comes back.
  utils::gofmt::CheckedFormat<std::string> get_error = {};
  utils::gofmt::CheckedFormat<std::string> list_error = {};
  // The same with the client's error after them (a second "%s"), for kinds whose texts keep
  // the cause.
  utils::gofmt::CheckedFormat<std::string, std::string> get_error_cause = {};
  utils::gofmt::CheckedFormat<std::string, std::string> list_error_cause = {};
  // The get's own text also replaces a failure to make the client.
  bool get_error_covers_client = false;
  // A get writes two info lines on the connection's logger, "<get_log>  <get_log_object>"
  // followed by the record's JSON ("<nil>" when the read failed) and, with an output form,
  // "<get_log>  o" followed by it.
  std::string_view get_log = {};
  std::string_view get_log_object = {};
  // A get prints its failure on its output too ("Error is not nil: ", a blank and the error
  // text).
  bool get_failure_line = false;
};
// How its records are printed.
struct PrintOptions {
  // Prints the table of a kind read through its kind client.
  void (*table)(const Objects&, std::ostream&) = nullptr;
  // Prints the table with the call (its configured project) in place of `table`; a table
  // that cannot be printed whole fails the call.
  utils::Result<void> (*call_table)(const ::tkctl::context::Call&, const Objects&) = nullptr;
  // The same, the table kept row by row, made for the call and the number of objects to
  // come; a list's items are read one after another and dropped once their rows are kept.
  std::unique_ptr<RowTable> (*call_rows)(const ::tkctl::context::Call&, size_t count) = nullptr;
  // Printed before the table of one record got by name (its ownership, say).
  void (*get_banner)(const ::tkctl::context::Call&, const hub::Hub&) = nullptr;
  // The table of a list, when it is this row of the records' fields: built row by row as the
  // items are read (a long list is never held decoded whole); unset, `table` gets them all.
  const printer::StaticViewRow* list_row = nullptr;
  // The list honours the output flag (else it always prints the table). Kinds whose list
  // honours it hand a bad value to the list printer, which reports it and succeeds.
  bool list_output = true;
  // A record printed whole goes through the plain JSON/YAML writer.
  bool plain_printer = false;
  // A record asked for in a form other than JSON or YAML prints nothing, and that is no
  // failure.
  bool get_any_format = false;
  // A given output form "table" prints the kind's table, as no output flag does.
  bool table_format = false;
};
// How the secrets of its records are kept from being shown.
struct Masks {
  // Blanks the secrets of a record printed whole (Mask). For a kind printed through its
  // view, every record read is blanked before it is printed in any form (table, JSON, YAML,
  // log line), and a failure to blank ends the call with nothing shown.
  bool masked = false;
  // A record printed whole is its JSON as the codec writes it, without blanking the fields
  // the schema marks secret.
  bool unmasked = false;
  // Blanks the credentials a record's JSON may hold before it is printed as JSON or YAML
  // (for secrets the record's own mask does not reach).
  void (*json)(utils::json::Value& json) = nullptr;
};
// When a call refuses to run without a configured project.
struct ProjectRule {
  // The list refuses to run without a configured project ("failed to determine the project
  // name"), before any request: once the client is made, so that a missing key is reported
  // first, or with `first` before that.
  bool list = false;
  bool first = false;
  // Get, list and delete all refuse to run without a configured project, before the client
  // is made, rather than address an empty project segment.
  bool always = false;
};
// What an apply says, checks and runs beside its request.
struct ApplyHooks {
  // An apply from a file prints this line on its output first, and its failures there ("Err
  // is not nil " for a decode error, "err is not nil" for an apply error, each then a blank and
  // the error text).
  std::string_view banner = {};
  // A decoded document is announced on the apply's output as "<kind> <name>" (in place of the
  // whole document, which may hold cloud credentials).
  bool say_decoded = false;
  // A check of a record to apply, after the client is made and before any request.
  utils::Result<void> (*check)(const hub::Hub& object) = nullptr;
  // An apply refuses a record whose spec names no version, with this text.
  std::string_view version_required = {};
  // Run after the apply request, whatever its outcome, with the stream the apply prints on.
  void (*after)(std::ostream& out, const hub::Hub&) = nullptr;
  // Run when the apply request fails, with that stream and the error.
  void (*failed)(std::ostream& out, const hub::Hub&, const utils::Error&) = nullptr;
};
// How a record is deleted when not through its client as a read is.
struct DeleteRule {
  // A delete made by the platform's older REST request in place of a kind client, given the
  // run's logger (null: none), the name and the project's name (by name, the configured one
  // when none is given; from a file, the file's own, see DeleteOlderFile). It needs the
  // configuration: a delete over a connection alone does not take it.
  utils::Result<void> (*older)(const config::Config&, log::Logger*, const std::string& name,
                               const std::string& project) = nullptr;
  // A delete over the run first reads the record by name; one that cannot be read is not
  // deleted.
  bool reads_first = false;
  // A failed delete through the kind client is told with this text: the name, then the
  // client's error.
  utils::gofmt::CheckedFormat<std::string, std::string> error_cause = {};
};

// A kind on the typed road: its facts as the generator prints them from its schema, and the
// kind's own texts and print options, attached by its kind. The few switches a kind sets are
// gathered into named parts (its texts, its print options, its masks, its project rule, its
// apply hooks, its delete rule), with presets below for kinds that behave alike; a row
// registers itself (rows.h) and is found by its kind's name.
struct KindRoad {
  // The kind's name and API version, its kind client's get, status, list and delete, and the
  // walk over its secret fields (<group>.clients.h, `<Kind>Facts`).
  const typed::KindFacts* facts = nullptr;
  // How a record and a list are read: by an object of the kind naming the record, through the
  // dynamic client of its API version (its table is then its view's, over the objects' JSON
  // forms), or through its kind client, by name or from its status path. Deletes go the same
  // way.
  enum class Reads { kByAPIVersion, kByName, kStatus };
  Reads reads = Reads::kByAPIVersion;
  // The decoder of its documents (it takes the row's kinds: its facts', or those of
  // `first_of`) and its view.
  DecodeSpec decode = {};
  const printer::StaticViewRow* view = nullptr;
  // A row that stands for several kinds reads by name the first of them that has the record,
  // in this order; when none has it, the last one's error.
  std::span<const typed::KindFacts* const> first_of = {};
  KindTexts texts = {};
  PrintOptions print = {};
  Masks masks = {};
  ProjectRule project = {};
  ApplyHooks apply = {};
  DeleteRule deletes = {};
  // The reads of a run carry no debug value (else the run's debug switch).
  bool plain_context = false;
};

// The presets of kinds that behave alike.
// Its secrets are blanked before a record is shown; or not blanked at all.
inline constexpr Masks kMasked{.masked = true};
inline constexpr Masks kUnmasked{.unmasked = true};
// Its list needs a configured project, asked for after the client is made; or before it.
inline constexpr ProjectRule kListNeedsProject{.list = true};
inline constexpr ProjectRule kListNeedsProjectFirst{.list = true, .first = true};
// Its list always prints the table, whatever the output flag says.
inline constexpr PrintOptions TableList(void (*table)(const Objects&, std::ostream&)) {
  return {.table = table, .list_output = false};
}
// Its decoded documents are announced by kind and name, never echoed whole.
inline constexpr ApplyHooks kSaysDecoded{.say_decoded = true};

// The kinds a row's decoder takes and its name stands for: its facts' kind, then those of
// `first_of`.
std::vector<std::string_view> KindsOf(const KindRoad& kind);
// The row's decoder (DecodeV3 and DecodeV3File of decode.h) over the row's kinds.
utils::Result<std::unique_ptr<hub::Hub>> DecodeV3(const KindRoad& kind, const std::string& document_path,
                                                  std::string_view document);
utils::Result<std::unique_ptr<hub::Hub>> DecodeV3File(const KindRoad& kind, const std::string& path);

// Blanks the secrets of an object of the row's kind, or of an item of its list, through the
// kind's secret walk (its facts'); an object of another kind, or of a kind without one, is
// refused.
utils::Result<void> Mask(const KindRoad& kind, hub::Hub& object);

// A table item (named as a type: a function of the printer shares the name).
using TableItem = struct ::tkctl::printer::RecordItem;

// The table items of the objects whose records are of one of the types Rs, in order; other
// objects are left out.
template <class... Rs>
std::vector<TableItem> RecordItems(const Objects& objects) {
  std::vector<TableItem> items;
  for (const hub::Hub* h : objects) {
    const auto* backed = dynamic_cast<const hub::RecordBacked*>(h);
    if (backed == nullptr) continue;
    const TableItem item{&backed->RecordTable(), backed->RecordData()};
    if ((... || (item.As<Rs>() != nullptr))) items.push_back(item);
  }
  return items;
}

// Where a read prints: in the form the output flag names (absent: the kind's table) on `out`.
// `run`, when there is one, serves the kinds whose table or banner needs the call.
struct Printing {
  std::optional<std::string> format;
  std::ostream& out;
  const ::tkctl::context::Call* run = nullptr;
};

// One record in `project` (empty: the configured project), printed as JSON or YAML when the
// call's output flag was given, otherwise as the kind's table.
utils::Result<void> Get(const ::tkctl::context::Call& run, const KindRoad& kind, const std::string& name,
                        std::string project = "");
// The same over a connection. A form other than JSON or YAML fails with "output value must be
// json or yaml" and prints nothing.
utils::Result<void> Get(const factory::Connection& conn, const KindRoad& kind, const std::string& name,
                        const std::string& project, const Printing& printing);
// The same, the record read from its status path (for a kind with a kind client, its get says
// which path it reads).
utils::Result<void> Status(const factory::Connection& conn, const KindRoad& kind, const std::string& name,
                           const std::string& project, const Printing& printing);
// The record itself, read by name (from its status path when `status` is set); nothing is
// printed.
utils::Result<std::unique_ptr<hub::Hub>> Read(const factory::Connection& conn, const KindRoad& kind,
                                              const std::string& name, const std::string& project, bool status);

// The configured project's records in the window asked for (by default unpaged); a reply
// longer than the window is cut to it.
utils::Result<Listed> List(const ::tkctl::context::Call& run, const KindRoad& kind, const Window& window = {});
// The same, unpaged, keeping only the outcome.
utils::Result<void> ListAll(const ::tkctl::context::Call& run, const KindRoad& kind);
// The records of `options.Project` (empty: the configured project) over a connection, as one
// request with these options, printed as the reply holds them.
utils::Result<Listed> List(const factory::Connection& conn, const KindRoad& kind, const options::ListOptions& options,
                           const Printing& printing);

// The kind's table of the objects, in order, on `out`, each row read from the object's record.
// The objects are as the road reads them: a kind printed through its view that masks has them
// blanked already, once, as they were read.
void PrintTable(const KindRoad& kind, const Objects& objects, std::ostream& out);

// The JSON form of an object.
utils::Result<utils::json::Value> ToJSON(const hub::Hub& object);

// A line on `out`, flushed at once.
void Say(std::ostream& out, const std::string& line);

// A new object of a kind read through its API version: apiVersion, kind and metadata name
// and project, with the description when given (empty: left out); no spec.
utils::Result<std::unique_ptr<hub::Hub>> Minimal(const KindRoad& kind, const std::string& name,
                                                 const std::string& project, const std::string& description = "");

// Create or update (fail-on-exists off) in the object's own project and API version, with the
// checks and texts of the kind's row (null: none), its lines printed on `out`.
utils::Result<void> Apply(const factory::Connection& conn, const KindRoad* kind, const hub::Hub& object,
                          std::ostream& out);
// Apply with fail-on-exists off over the run's connection. `plain_context`: the calls carry no
// debug value.
utils::Result<void> ApplyV3(const ::tkctl::context::Call& run, const hub::Hub& object, bool plain_context = false);
// Decodes the file with the kind's decoder, announces it when the row says so, then applies it
// (with the row's banner and failure lines, when it has them), the lines on `out`.
utils::Result<void> ApplyFile(const factory::Connection& conn, const KindRoad& kind, const std::string& path,
                              std::ostream& out);
// The same over the run's connection, the lines on the run's output. `plain_context`: the
// calls carry no debug value.
utils::Result<void> ApplyFile(const ::tkctl::context::Call& run, const KindRoad& kind, const std::string& path,
                              bool plain_context = false);
// Decodes a document given as text (its file's path for the texts) with the kind's decoder,
// then applies it as ApplyFile does.
utils::Result<void> ApplyDocument(const ::tkctl::context::Call& run, const KindRoad& kind, const std::string& path,
                                  std::string_view document, bool plain_context = false);
// ApplyFile over the run's connection, handing back the record as it was decoded (not the
// platform's reply).
utils::Result<std::unique_ptr<hub::Hub>> ApplyFileKept(const ::tkctl::context::Call& run, const KindRoad& kind,
                                                       const std::string& path, bool plain_context = false);
// The same, the record as its kind's class; a record of another class is the decoder's
// mismatch.
template <class KindClass>
utils::Result<std::unique_ptr<KindClass>> ApplyFileAs(const ::tkctl::context::Call& run, const KindRoad& kind,
                                                      const std::string& path) {
  auto object = ApplyFileKept(run, kind, path);
  if (!object) return std::unexpected(object.error());
  auto* typed = dynamic_cast<KindClass*>(object->get());
  if (typed == nullptr) return utils::Fail(MismatchText(kind.decode, path));
  object->release();
  return std::unique_ptr<KindClass>(typed);
}
// Apply of the minimal object a bare name stands for (Minimal); an empty name is refused.
utils::Result<void> ApplyNamed(const factory::Connection& conn, const KindRoad& kind, const std::string& name,
                               const std::string& description, const std::string& project, std::ostream& out);

// "<kind> <name>" on `out`, for a kind whose row says so.
void SayDecoded(std::ostream& out, const KindRoad& kind, const hub::Hub& object);

// Deletes one record of a kind read through its API version, in `project` (empty: the
// configured project).
utils::Result<void> Delete(const factory::Connection& conn, const KindRoad& kind, const std::string& name,
                           const std::string& project);
// The same over the run's connection. `plain_context`: the call carries no debug value.
utils::Result<void> Delete(const ::tkctl::context::Call& run, const KindRoad& kind, const std::string& name,
                           const std::string& project, bool plain_context = false);
// The older delete of a kind whose row has one (`del_older`), in `project` (empty: the
// configured project).
utils::Result<void> DeleteOlder(const config::Config& cfg, log::Logger* logger, const KindRoad& kind,
                                const std::string& name, const std::string& project);
// The same of the record a file names: decoded with the kind's decoder, its metadata's name
// in the project it names as written. A file that names no project is looked up as the
// project of the empty name, which fails: a delete from a file never reaches the configured
// project in place of one the file does not name.
utils::Result<void> DeleteOlderFile(const config::Config& cfg, log::Logger* logger, const KindRoad& kind,
                                    const std::string& path);
// The row of a kind whose deletes are the older delete `del` (reading the record first with
// `reads_first`), made from the reads, decoder and prints of `row`: a family whose delete sits
// above the family that reads the kind makes the kind's one row so, and registers it in place
// of `row` (rows.h). Made on first use, since `row` lives in another unit, whose rows may not
// be made yet while this one's are.
KindRoad DeletingOlder(KindRoad row, decltype(DeleteRule::older) del, bool reads_first = false);
// An older delete by the project's id, looked up by the project's name.
template <auto DeleteById>
utils::Result<void> OlderById(const config::Config& cfg, log::Logger*, const std::string& name,
                              const std::string& project) {
  auto id = config::GetProjectIdByNameInConfig(cfg, project);
  if (!id) return std::unexpected(id.error());
  return DeleteById(cfg, name, *id);
}
// Delete of the object's name in its project, or in `fallback_project` when it names none.
utils::Result<void> DeleteV3(const ::tkctl::context::Call& run, hub::Hub& object, const std::string& fallback_project);

}  // namespace tkctl::hub::client::road
