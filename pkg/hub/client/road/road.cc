#include "pkg/hub/client/road/road.h"
#include "pkg/hub/client/road/masked.h"
#include "pkg/hub/client/road/rows.h"

#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/schema/gvk.h"
#include "pkg/hub/shown.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/record.h"
#include "pkg/services/documents/masked.h"
#include "pkg/services/printer/printer.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/jsonpath/jsonpath.h"
#include "utils/yaml/yaml.h"

namespace tkctl::hub::client::road {
namespace {

using utils::gofmt::Sprintf;

const hub::codec::Codec& JSONCodec() {
  static const auto codec = hub::codec::NewJSONLCodec(hub::types::AllScheme());
  return *codec;
}

constexpr std::string_view kNoProject = "failed to determine the project name";

// A kind read through its API version's dynamic client rather than its kind client.
bool Dynamic(const KindRoad& kind) { return kind.reads == KindRoad::Reads::kByAPIVersion; }

// The client of a kind's reads: of its API version for a kind read through the dynamic
// client.
utils::Result<factory::TypedCall> ConnectFor(const factory::Connection& conn, const KindRoad& kind) {
  return Dynamic(kind) ? factory::Connect(conn, kind.facts->api_version) : factory::Connect(conn);
}

// The kind's table of the objects.
utils::Result<void> PrintTableOn(const KindRoad& kind, const Printing& printing, const Objects& objects) {
  if (kind.print.call_rows != nullptr && printing.run != nullptr) {
    auto table = kind.print.call_rows(*printing.run, objects.size());
    for (const hub::Hub* object : objects) table->Add(*object);
    return table->Print();
  }
  if (kind.print.call_table != nullptr && printing.run != nullptr) return kind.print.call_table(*printing.run, objects);
  if (kind.print.table != nullptr) kind.print.table(objects, printing.out);
  else PrintTable(kind, objects, printing.out);
  return {};
}

// The form a read prints in: none (the kind's table) for "table" where the row takes it so.
Printing FormOf(const KindRoad& kind, const Printing& printing) {
  if (kind.print.table_format && printing.format == "table") return {std::nullopt, printing.out, printing.run};
  return printing;
}

// A failed read's own text, when the kind has one.
utils::Result<void> OwnFailure(const utils::gofmt::CheckedFormat<std::string>& plain,
                               const utils::gofmt::CheckedFormat<std::string, std::string>& with_cause,
                               const std::string& subject, const utils::Error& error) {
  if (!with_cause.text.empty()) return utils::Fail(Sprintf(with_cause, subject, error.Text()));
  if (!plain.text.empty()) return utils::Fail(Sprintf(plain, subject));
  return std::unexpected(error);
}

// The JSON text of printed objects as they may be shown: the credentials the kind's own JSON
// mask blanks, then every field the schema marks secret. `items` are the printed objects: one
// for a single object, else the list's items in order. The text comes back as it came when
// nothing was blanked.
utils::Result<std::string> Shown(const KindRoad& kind, const std::string& encoded, std::span<hub::Hub* const> items,
                                 bool list) {
  if (kind.masks.unmasked) return encoded;
  if (kind.masks.json == nullptr) return hub::ShownJSON(encoded, items, list);
  auto doc = utils::json::Parse(encoded);
  if (!doc) return std::unexpected(doc.error());
  kind.masks.json(*doc);
  if (!hub::BlankSecretFields(*doc, items, list)) return doc->dump();
  return utils::json::Marshal(*doc);
}

// How a get of the kind prints a record whole (a document of the kind, as JSON): the steps of
// PrintOne for a record asked for as JSON.
documents::Printing PrintedWhole(const KindRoad& kind) {
  return [&kind](const utils::json::Value& document) -> std::optional<utils::json::Value> {
    auto text = utils::json::Marshal(document);
    if (!text) return std::nullopt;
    auto object = JSONCodec().Decode(*text);
    if (!object) return std::nullopt;
    if (kind.masks.masked && !Mask(kind, **object)) return std::nullopt;
    if (kind.print.plain_printer) {
      const auto* backed = dynamic_cast<const hub::RecordBacked*>(object->get());
      if (backed == nullptr) return std::nullopt;
      auto json = record::MarshalJSON(backed->RecordTable(), backed->RecordData());
      if (!json) return std::nullopt;
      auto value = utils::json::Parse(*json);
      return value ? std::optional<utils::json::Value>(std::move(*value)) : std::nullopt;
    }
    auto encoded = JSONCodec().Encode(**object, {});
    if (!encoded) return std::nullopt;
    hub::Hub* const one = object->get();
    auto shown = Shown(kind, *encoded, {&one, 1}, false);
    if (!shown) return std::nullopt;
    auto value = utils::json::Parse(*shown);
    return value ? std::optional<utils::json::Value>(std::move(*value)) : std::nullopt;
  };
}

// A kind printed through its view blanks every record it reads, whatever the form.
bool MasksAlways(const KindRoad& kind) { return kind.masks.masked && kind.view != nullptr; }

utils::Result<void> PrintOne(const KindRoad& view, const Printing& printing, hub::Hub& object) {
  const auto& format = printing.format;
  if (!format) {
    if (view.print.get_banner != nullptr && printing.run != nullptr) view.print.get_banner(*printing.run, object);
    return PrintTableOn(view, printing, {&object});
  }
  if (view.masks.masked && !MasksAlways(view)) {
    if (auto masked = Mask(view, object); !masked) return masked;
  }
  if (view.print.plain_printer) {
    // The record itself, as the plain writer prints any record: its JSON form, and the YAML
    // printout of its fields.
    const auto* backed = dynamic_cast<const hub::RecordBacked*>(&object);
    if (backed == nullptr) return utils::Fail("unexpected kind " + object.GetKind() + " to print");
    auto text = record::MarshalJSON(backed->RecordTable(), backed->RecordData());
    if (!text) return std::unexpected(text.error());
    auto json = utils::json::Parse(*text);
    if (!json) return std::unexpected(json.error());
    auto yaml = utils::yaml::Load(record::PrintYAML(backed->RecordTable(), backed->RecordData()));
    if (!yaml) return std::unexpected(yaml.error());
    const printer::Form shown_as = printer::ParseForm(*format, printer::Dialect::kWords);
    auto [handled, printed] =
        printer::PrintRecord(shown_as, printer::RecordForms{std::move(*json), std::move(*yaml)}, printing.out);
    if (!handled) return utils::Fail(printer::kUnsupportedFormat);
    return printed;
  }
  auto encoded = JSONCodec().Encode(object, {});
  if (!encoded) return std::unexpected(encoded.error());
  hub::Hub* const shown_object = &object;
  auto shown = Shown(view, *encoded, {&shown_object, 1}, false);
  if (!shown) return std::unexpected(shown.error());
  const printer::Form shown_as = printer::ParseForm(*format, printer::Dialect::kWords);
  auto [handled, printed] = printer::PrintObject(shown_as, *shown, printing.out);
  if (view.print.get_any_format) return {};
  if (!handled) return utils::Fail(printer::kUnsupportedFormat);
  return printed;
}

// The record of a kind read through its client, once the client is made.
utils::Result<std::unique_ptr<hub::Hub>> ReadWith(const factory::TypedCall& made, const KindRoad& kind,
                                                  const std::string& name, const std::string& project, bool status) {
  if (!kind.first_of.empty()) {
    utils::Result<std::unique_ptr<hub::Hub>> got = utils::Fail("no kind to read");
    for (const typed::KindFacts* facts : kind.first_of)
      if ((got = facts->get(made.context, *made.client, name, project))) break;
    return got;
  }
  if (!Dynamic(kind)) {
    const auto read = kind.reads == KindRoad::Reads::kStatus ? kind.facts->status : kind.facts->get;
    return read(made.context, *made.client, name, project);
  }
  auto bare = Minimal(kind, name, project);
  if (!bare) return std::unexpected(bare.error());
  auto& dynamic = *made.group->Dynamic();
  return status ? dynamic.Status(made.context, **bare) : dynamic.Get(made.context, **bare);
}

// The log lines of a get, for a kind that writes them.
void LogGot(const factory::Connection& conn, const KindRoad& kind,
            const utils::Result<std::unique_ptr<hub::Hub>>& got) {
  if (kind.texts.get_log.empty() || conn.logger == nullptr) return;
  std::string shown = "<nil>";
  if (got) {
    if (auto json = ToJSON(**got)) shown = json->dump();
  }
  conn.logger->Info(std::string(kind.texts.get_log) + "  " + std::string(kind.texts.get_log_object), shown);
}

utils::Result<void> GetOn(const factory::Connection& conn, const KindRoad& kind, const std::string& name,
                          const std::string& project, const Printing& asked, bool status) {
  const Printing printing = FormOf(kind, asked);
  if (kind.project.always && conn.project.empty()) return utils::Fail(std::string(kNoProject));
  auto made = ConnectFor(conn, kind);
  if (!made && kind.texts.get_error_covers_client) return utils::Fail(Sprintf(kind.texts.get_error, name));
  if (!made) return std::unexpected(made.error());
  auto got = ReadWith(*made, kind, name, project.empty() ? conn.project : project, status);
  if (got && MasksAlways(kind)) {
    if (auto masked = Mask(kind, **got); !masked) return masked;
  }
  LogGot(conn, kind, got);
  if (!got) {
    if (kind.texts.get_failure_line) Say(printing.out, "Error is not nil:  " + got.error().Text());
    return OwnFailure(kind.texts.get_error, kind.texts.get_error_cause, name, got.error());
  }
  if (printing.format && !kind.texts.get_log.empty() && conn.logger != nullptr)
    conn.logger->Info(std::string(kind.texts.get_log) + "  o", *printing.format);
  return PrintOne(kind, printing, **got);
}

utils::Result<Listed> ListOn(const factory::Connection& conn, const KindRoad& kind,
                             const options::ListOptions& options, const Printing& form, bool cut) {
  const Printing printing = FormOf(kind, form);
  const KindRoad& view = kind;
  options::ListOptions asked = options;
  if (asked.Project.empty()) asked.Project = conn.project;
  const bool refused = (kind.project.list || kind.project.always) && conn.project.empty();
  if (refused && (kind.project.first || kind.project.always)) return utils::Fail(std::string(kNoProject));
  auto made = ConnectFor(conn, kind);
  if (!made) return std::unexpected(made.error());
  if (refused) return utils::Fail(std::string(kNoProject));
  auto list = [&]() -> utils::Result<hub::codec::ListItems> {
    if (!Dynamic(kind)) return kind.facts->list(made->context, *made->client, asked);
    auto bare = Minimal(kind, "", asked.Project);
    if (!bare) return std::unexpected(bare.error());
    return made->group->Dynamic()->ListItems(made->context, **bare, asked.Limit, asked.Offset, asked.Order,
                                             asked.OrderBy);
  }();
  if (!list) {
    auto failed = OwnFailure(view.texts.list_error, view.texts.list_error_cause, asked.Project, list.error());
    return std::unexpected(failed.error());
  }
  const hub::codec::ListItems& listing = *list;
  size_t shown = listing.size();
  // A reply longer than the window asked for is cut to it.
  if (cut && asked.Limit > 0 && static_cast<long long>(shown) > asked.Limit) shown = static_cast<size_t>(asked.Limit);
  const auto* md = listing.Envelope().GetMetadata();
  Listed listed{.shown = shown, .count = md != nullptr ? md->count : static_cast<long long>(shown)};
  const auto& format = printing.format;
  // Kinds whose records are masked before any form, or whose JSON has a mask of its own, read
  // the whole list first; the others print item by item as the reply is read.
  const bool by_item = !MasksAlways(view) && view.masks.json == nullptr;
  if (by_item && format && view.print.list_output) {
    // Listed records are printed whole just as a single one is: the same secrets are masked.
    auto mask = [&](hub::Hub& item) -> utils::Result<void> { return view.masks.masked ? Mask(view, item) : utils::Result<void>(); };
    auto text = hub::codec::WriteListItems(listing, shown, mask, !view.masks.unmasked);
    if (!text) return std::unexpected(text.error());
    const printer::Form shown_as = printer::ParseForm(*format, printer::Dialect::kWords);
    if (auto printed = printer::PrintObjects(shown_as, {text->text, text->at, text->end, text->items}, printing.out);
        !printed)
      return std::unexpected(printed.error());
    return listed;
  }
  // Row by row: each item read, its row kept, the item dropped; every item is read before the
  // table is printed, so that one that cannot be read prints nothing.
  auto each_row = [&](const auto& add) -> utils::Result<void> {
    for (size_t i = 0; i < listing.size(); ++i) {
      auto item = listing.Item(i);
      if (!item) return std::unexpected(item.error());
      if (i < shown) add(**item);
    }
    *list = hub::codec::ListItems();  // the reply is read: only the rows are printed
    return {};
  };
  const bool table = by_item && !(format && view.print.list_output);
  if (table && view.print.call_rows != nullptr && printing.run != nullptr) {
    auto rows = view.print.call_rows(*printing.run, shown);
    if (auto read = each_row([&](const hub::Hub& item) { rows->Add(item); }); !read)
      return std::unexpected(read.error());
    if (auto printed = rows->Print(); !printed) return std::unexpected(printed.error());
    return listed;
  }
  if (table && view.print.list_row != nullptr && view.print.call_table == nullptr) {
    printer::ViewTable cells(*view.print.list_row);
    cells.Reserve(shown);
    auto read = each_row([&](const hub::Hub& item) {
      if (const auto* backed = dynamic_cast<const hub::RecordBacked*>(&item))
        cells.AddRecord({&backed->RecordTable(), backed->RecordData()});
    });
    if (!read) return std::unexpected(read.error());
    cells.Print(printing.out);
    return listed;
  }
  std::vector<std::unique_ptr<hub::Hub>> read;
  read.reserve(listing.size());
  for (size_t i = 0; i < listing.size(); ++i) {
    auto item = listing.Item(i);
    if (!item) return std::unexpected(item.error());
    read.push_back(std::move(*item));
  }
  std::vector<hub::Hub*> items;
  items.reserve(read.size());
  for (const auto& item : read) items.push_back(item.get());
  if (MasksAlways(view)) {
    for (hub::Hub* item : items)
      if (auto masked = Mask(view, *item); !masked) return std::unexpected(masked.error());
  }
  items.resize(shown);
  if (format && view.print.list_output) {
    // Listed records are printed whole just as a single one is: the same secrets are masked.
    if (view.masks.masked && !MasksAlways(view)) {
      for (hub::Hub* item : items)
        if (auto masked = Mask(view, *item); !masked) return std::unexpected(masked.error());
    }
    auto encoded = JSONCodec().EncodeList(items, {});
    if (!encoded) return std::unexpected(encoded.error());
    auto text = Shown(view, *encoded, items, true);
    if (!text) return std::unexpected(text.error());
    const printer::Form shown_as = printer::ParseForm(*format, printer::Dialect::kWords);
    if (auto printed = printer::PrintObjects(shown_as, {*text}, printing.out); !printed)
      return std::unexpected(printed.error());
    return listed;
  }
  if (auto printed = PrintTableOn(view, printing, Objects(items.begin(), items.end())); !printed)
    return std::unexpected(printed.error());
  return listed;
}

// Decodes a document with `decode`, announces it when the row says so, then applies it (with
// the row's banner and failure lines, when it has them, on `out`); the record applied comes
// back.
template <class Decode>
utils::Result<std::unique_ptr<hub::Hub>> ApplyDecoded(const factory::Connection& conn, const KindRoad& kind,
                                                      std::ostream& out, const Decode& decode) {
  const bool says = !kind.apply.banner.empty();
  if (says) Say(out, std::string(kind.apply.banner));
  auto object = decode();
  if (!object) {
    if (says) Say(out, "Err is not nil  " + object.error().Text());
    return std::unexpected(object.error());
  }
  SayDecoded(out, kind, **object);
  if (auto applied = Apply(conn, &kind, **object, out); !applied) {
    if (says) Say(out, "err is not nil " + applied.error().Text());
    return std::unexpected(applied.error());
  }
  return std::move(*object);
}

}  // namespace

utils::Result<void> Get(const context::Call& run, const KindRoad& kind, const std::string& name, std::string project) {
  return Get(factory::RunConnection(run, false, !kind.plain_context), kind, name, project,
             {run.Globals.GivenOutput(), run.Out, &run});
}

utils::Result<void> Get(const factory::Connection& conn, const KindRoad& kind, const std::string& name,
                        const std::string& project, const Printing& printing) {
  return GetOn(conn, kind, name, project, printing, false);
}

utils::Result<void> Status(const factory::Connection& conn, const KindRoad& kind, const std::string& name,
                           const std::string& project, const Printing& printing) {
  return GetOn(conn, kind, name, project, printing, true);
}

utils::Result<std::unique_ptr<hub::Hub>> Read(const factory::Connection& conn, const KindRoad& kind,
                                              const std::string& name, const std::string& project, bool status) {
  if (kind.project.always && conn.project.empty()) return utils::Fail(std::string(kNoProject));
  auto made = ConnectFor(conn, kind);
  if (!made) return std::unexpected(made.error());
  return ReadWith(*made, kind, name, project.empty() ? conn.project : project, status);
}

utils::Result<Listed> List(const context::Call& run, const KindRoad& kind, const Window& window) {
  return ListOn(factory::RunConnection(run, false, !kind.plain_context), kind,
                {.Project = "", .Limit = window.limit, .Offset = window.offset, .Order = "", .OrderBy = ""},
                {run.Globals.GivenOutput(), run.Out, &run}, true);
}

utils::Result<Listed> List(const factory::Connection& conn, const KindRoad& kind, const options::ListOptions& options,
                           const Printing& printing) {
  return ListOn(conn, kind, options, printing, false);
}

utils::Result<void> ListAll(const context::Call& run, const KindRoad& kind) {
  auto listed = List(run, kind);
  if (!listed) return std::unexpected(listed.error());
  return {};
}

void PrintTable(const KindRoad& kind, const Objects& objects, std::ostream& out) {
  // Each row is read from the object's record through the view's typed paths and record
  // columns: no JSON form of it is written and read back. The objects come as the road read
  // them, blanked already where the kind masks its records (MasksAlways).
  printer::ViewTable table(*kind.view);
  table.Reserve(objects.size());
  for (const hub::Hub* object : objects) {
    const auto* backed = dynamic_cast<const hub::RecordBacked*>(object);
    // An object without a record shows empty cells rather than none.
    table.AddRecord(backed != nullptr ? printer::RecordItem{&backed->RecordTable(), backed->RecordData()}
                                      : printer::RecordItem{});
  }
  table.Print(out);
}

std::vector<std::string_view> KindsOf(const KindRoad& kind) {
  std::vector<std::string_view> kinds;
  if (kind.facts != nullptr) kinds.push_back(kind.facts->kind);
  for (const typed::KindFacts* facts : kind.first_of) kinds.push_back(facts->kind);
  return kinds;
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeV3(const KindRoad& kind, const std::string& document_path,
                                                  std::string_view document) {
  return DecodeV3(kind.decode, KindsOf(kind), document_path, document);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeV3File(const KindRoad& kind, const std::string& path) {
  return DecodeV3File(kind.decode, KindsOf(kind), path);
}

utils::Result<void> Mask(const KindRoad& kind, hub::Hub& object) {
  if (kind.facts == nullptr || kind.facts->secrets == nullptr)
    return utils::Fail("unexpected kind " + object.GetKind() + " to mask");
  return kind.facts->secrets(object, [](hub::SecretField& field) -> utils::Result<void> {
    field.Secret = ::tkctl::config::MaskSecret(field.Secret);
    return {};
  });
}

utils::Result<utils::json::Value> ToJSON(const hub::Hub& object) {
  auto copy = object.Clone();
  auto text = JSONCodec().Encode(*copy, {});
  if (!text) return std::unexpected(text.error());
  return utils::json::Parse(*text);
}

void Say(std::ostream& out, const std::string& line) { out << line << '\n' << std::flush; }

utils::Result<std::unique_ptr<hub::Hub>> Minimal(const KindRoad& kind, const std::string& name,
                                                 const std::string& project, const std::string& description) {
  // The scheme's new object of the kind (as a document naming it is read into), with the
  // kind's own texts and the metadata set on it: nothing is written out and read back.
  auto [group, suffix, version] = hub::schema::ParseAPIVersion(kind.facts->api_version);
  auto object = hub::types::AllScheme().New({group, suffix, version, std::string(kind.facts->kind)});
  if (!object) return std::unexpected(object.error());
  hub::Hub& made = **object;
  made.SetApiVersion(std::string(kind.facts->api_version));
  made.SetKind(std::string(kind.facts->kind));
  hub::commonpb::Metadata metadata = made.GetMetadata() != nullptr ? *made.GetMetadata() : hub::commonpb::Metadata();
  metadata.name = name;
  metadata.project = project;
  if (!description.empty()) metadata.description = description;
  made.SetMetadata(metadata);
  return object;
}

utils::Result<void> Apply(const factory::Connection& conn, const KindRoad* kind, const hub::Hub& object,
                          std::ostream& out) {
  auto call = factory::Connect(conn, object.GetApiVersion());
  if (!call) return std::unexpected(call.error());
  // The kind's checks come after the client is made, so that a missing key is reported first.
  // The first of them: a record holding what the kind's get prints in place of a secret is
  // refused, whoever hands it (a caller without the row has the row of the record's kind).
  if (const KindRoad* printed = kind != nullptr ? kind : FindRow(object.GetKind())) {
    if (auto refused = RefuseMasked(*printed, object); !refused) return refused;
  }
  if (kind != nullptr && kind->apply.check != nullptr) {
    if (auto ok = kind->apply.check(object); !ok) return ok;
  }
  if (kind != nullptr && !kind->apply.version_required.empty()) {
    auto json = ToJSON(object);
    if (!json || utils::jsonpath::ValueText(*json, "spec.version").empty())
      return utils::Fail(std::string(kind->apply.version_required));
  }
  auto applied = call->group->Dynamic()->Apply(conn.context, object, false);
  if (!applied && kind != nullptr && kind->apply.failed != nullptr) kind->apply.failed(out, object, applied.error());
  if (kind != nullptr && kind->apply.after != nullptr) kind->apply.after(out, object);
  return applied;
}

utils::Result<void> ApplyV3(const context::Call& run, const hub::Hub& object, bool plain_context) {
  return Apply(factory::RunConnection(run, false, !plain_context), nullptr, object, run.Out);
}

void SayDecoded(std::ostream& out, const KindRoad& kind, const hub::Hub& object) {
  if (!kind.apply.say_decoded) return;
  const auto* md = object.GetMetadata();
  Say(out, object.GetKind() + " " + (md != nullptr ? md->name : std::string()));
}

utils::Result<void> ApplyFile(const factory::Connection& conn, const KindRoad& kind, const std::string& path,
                              std::ostream& out) {
  auto applied = ApplyDecoded(conn, kind, out, [&] { return DecodeV3File(kind, path); });
  if (!applied) return std::unexpected(applied.error());
  return {};
}

utils::Result<void> ApplyFile(const context::Call& run, const KindRoad& kind, const std::string& path,
                              bool plain_context) {
  return ApplyFile(factory::RunConnection(run, false, !plain_context), kind, path, run.Out);
}

utils::Result<std::unique_ptr<hub::Hub>> ApplyFileKept(const context::Call& run, const KindRoad& kind,
                                                       const std::string& path, bool plain_context) {
  return ApplyDecoded(factory::RunConnection(run, false, !plain_context), kind, run.Out,
                      [&] { return DecodeV3File(kind, path); });
}

utils::Result<void> ApplyDocument(const context::Call& run, const KindRoad& kind, const std::string& path,
                                  std::string_view document, bool plain_context) {
  auto applied = ApplyDecoded(factory::RunConnection(run, false, !plain_context), kind, run.Out,
                              [&] { return DecodeV3(kind, path, document); });
  if (!applied) return std::unexpected(applied.error());
  return {};
}

utils::Result<void> ApplyNamed(const factory::Connection& conn, const KindRoad& kind, const std::string& name,
                               const std::string& description, const std::string& project, std::ostream& out) {
  if (name.empty()) return utils::Fail("a name is needed to apply a " + std::string(kind.facts->kind) + " without a file");
  auto object = Minimal(kind, name, project, description);
  if (!object) return std::unexpected(object.error());
  return Apply(conn, &kind, **object, out);
}

utils::Result<void> Delete(const factory::Connection& conn, const KindRoad& kind, const std::string& name,
                           const std::string& project) {
  if (kind.project.always && conn.project.empty()) return utils::Fail(std::string(kNoProject));
  if (!Dynamic(kind)) {
    auto made = factory::Connect(conn);
    if (!made) return std::unexpected(made.error());
    auto deleted = kind.facts->del(made->context, *made->client, name, project.empty() ? conn.project : project);
    if (!deleted && !kind.deletes.error_cause.text.empty())
      return utils::Fail(Sprintf(kind.deletes.error_cause, name, deleted.error().Text()));
    return deleted;
  }
  auto call = factory::Connect(conn, kind.facts->api_version);
  if (!call) return std::unexpected(call.error());
  auto bare = Minimal(kind, name, project.empty() ? conn.project : project);
  if (!bare) return std::unexpected(bare.error());
  return call->group->Dynamic()->Delete(conn.context, **bare);
}

utils::Result<void> Delete(const context::Call& run, const KindRoad& kind, const std::string& name,
                           const std::string& project, bool plain_context) {
  const auto conn = factory::RunConnection(run, false, !plain_context);
  if (kind.deletes.reads_first) {
    if (auto got = Read(conn, kind, name, project, false); !got) return std::unexpected(got.error());
  }
  if (kind.deletes.older != nullptr) return DeleteOlder(run.Config, &run.Logger, kind, name, project);
  return Delete(conn, kind, name, project);
}

utils::Result<void> DeleteOlder(const config::Config& cfg, log::Logger* logger, const KindRoad& kind,
                                const std::string& name, const std::string& project) {
  return kind.deletes.older(cfg, logger, name, project.empty() ? cfg.ProjectName : project);
}

utils::Result<void> DeleteOlderFile(const config::Config& cfg, log::Logger* logger, const KindRoad& kind,
                                    const std::string& path) {
  auto object = DecodeV3File(kind, path);
  if (!object) return std::unexpected(object.error());
  const auto* md = (*object)->GetMetadata();
  const std::string name = md != nullptr ? md->name : "";
  const std::string project = md != nullptr ? md->project : "";
  return kind.deletes.older(cfg, logger, name, project);
}

KindRoad DeletingOlder(KindRoad row, decltype(DeleteRule::older) del, bool reads_first) {
  row.deletes.older = del;
  row.deletes.reads_first = reads_first;
  return row;
}

utils::Result<void> DeleteV3(const context::Call& run, hub::Hub& object, const std::string& fallback_project) {
  if (auto* md = object.GetMetadata(); md != nullptr && md->project.empty()) md->project = fallback_project;
  auto call = factory::Connect(factory::RunConnection(run), object.GetApiVersion());
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Delete(call->context, object);
}

utils::Result<void> RefuseMasked(const KindRoad& kind, const utils::json::Value& document) {
  if (kind.masks.unmasked) return {};
  return documents::RefuseMasked(document, PrintedWhole(kind));
}

utils::Result<void> RefuseMasked(const KindRoad& kind, const hub::Hub& object) {
  if (kind.masks.unmasked) return {};
  auto json = ToJSON(object);
  if (!json) return {};  // an object the codec cannot write is refused by the apply itself
  return RefuseMasked(kind, *json);
}

}  // namespace tkctl::hub::client::road
