#include "pkg/hub/client/road/road.h"

#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/shown.h"
#include "pkg/runtime/record/record.h"
#include "pkg/services/printer/printer.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::hub::client::road {
namespace {

using utils::gofmt::Sprintf;

const hub::codec::Codec& JSONCodec() {
  static const auto codec = hub::codec::NewJSONLCodec(hub::types::AllScheme());
  return *codec;
}

// The kind's table of the objects.
void PrintTable(const context::Call& run, const KindRoad& view, const Objects& objects) {
  if (view.print_call != nullptr) view.print_call(run, objects);
  else view.print(objects, run.Out);
}

// A failed read's own text, when the kind has one.
utils::Result<void> OwnFailure(const utils::gofmt::CheckedFormat<std::string>& plain,
                               const utils::gofmt::CheckedFormat<std::string, std::string>& with_cause,
                               const std::string& subject, const utils::Error& error) {
  if (!with_cause.text.empty()) return utils::Fail(Sprintf(with_cause, subject, error.Text()));
  if (!plain.text.empty()) return utils::Fail(Sprintf(plain, subject));
  return std::unexpected(error);
}

utils::Result<void> PrintOne(const context::Call& run, const KindRoad& view, hub::Hub& object) {
  auto format = run.Globals.GivenOutput();
  if (!format) {
    if (view.get_banner != nullptr) view.get_banner(run, object);
    PrintTable(run, view, {&object});
    return {};
  }
  if (view.mask != nullptr) {
    if (auto masked = view.mask(object); !masked) return masked;
  }
  if (view.plain_printer) {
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
    auto [handled, printed] =
        printer::PrintOutputJsonOrYaml(*format, printer::RecordForms{std::move(*json), std::move(*yaml)}, run.Out);
    if (!handled) return utils::Fail(printer::kUnsupportedFormat);
    return printed;
  }
  auto encoded = JSONCodec().Encode(object, {});
  if (!encoded) return std::unexpected(encoded.error());
  hub::Hub* const shown_object = &object;
  auto shown = view.unmasked ? utils::Result<std::string>(*encoded) : hub::ShownJSON(*encoded, {&shown_object, 1}, false);
  if (!shown) return std::unexpected(shown.error());
  auto [handled, printed] = printer::PrintOutputV3JsonOrYaml(*format, *shown, run.Out);
  if (view.get_any_format) return {};
  if (!handled) return utils::Fail(printer::kUnsupportedFormat);
  return printed;
}

}  // namespace

utils::Result<void> Get(const context::Call& run, const KindRoad& kind, const std::string& name, std::string project) {
  if (project.empty()) project = run.Config.ProjectName;
  auto made = factory::Connect(factory::RunConnection(run));
  if (!made && kind.get_error_covers_client) return utils::Fail(Sprintf(kind.get_error, name));
  if (!made) return std::unexpected(made.error());
  auto got = kind.get(made->context, *made->client, name, project);
  if (!got) return OwnFailure(kind.get_error, kind.get_error_cause, name, got.error());
  return PrintOne(run, kind, **got);
}

utils::Result<Listed> List(const context::Call& run, const KindRoad& kind, const Window& window) {
  const KindRoad& view = kind;
  const std::string project = run.Config.ProjectName;
  const bool refused = kind.need_project && project.empty();
  if (refused && kind.project_first) return utils::Fail("failed to determine the project name");
  auto made = factory::Connect(factory::RunConnection(run));
  if (!made) return std::unexpected(made.error());
  if (refused) return utils::Fail("failed to determine the project name");
  auto list =
      kind.list(made->context, *made->client,
                {.Project = project, .Limit = window.limit, .Offset = window.offset, .Order = "", .OrderBy = ""});
  if (!list) {
    auto failed = OwnFailure(view.list_error, view.list_error_cause, project, list.error());
    return std::unexpected(failed.error());
  }
  const hub::codec::ListItems& listing = *list;
  size_t shown = listing.size();
  // A reply longer than the window asked for is cut to it.
  if (window.limit > 0 && static_cast<long long>(shown) > window.limit) shown = static_cast<size_t>(window.limit);
  const auto* md = listing.Envelope().GetMetadata();
  Listed listed{.shown = shown, .count = md != nullptr ? md->count : static_cast<long long>(shown)};
  if (auto format = run.Globals.GivenOutput(); format && view.list_output) {
    // Listed records are printed whole just as a single one is: the same secrets are masked.
    auto mask = [&](hub::Hub& item) -> utils::Result<void> { return view.mask ? view.mask(item) : utils::Result<void>(); };
    auto text = hub::codec::WriteListItems(listing, shown, mask, !view.unmasked);
    if (!text) return std::unexpected(text.error());
    if (auto printed = printer::PrintV3ListItems(text->text, text->at, text->end, text->items, *format, run.Out);
        !printed)
      return std::unexpected(printed.error());
    return listed;
  }
  if (view.list_row != nullptr && view.print_call == nullptr) {
    // Row by row: each item read, its cells kept, the item dropped; every item is read before
    // the table is printed, so that one that cannot be read prints nothing.
    printer::ViewTable table(*view.list_row);
    table.Reserve(shown);
    for (size_t i = 0; i < listing.size(); ++i) {
      auto item = listing.Item(i);
      if (!item) return std::unexpected(item.error());
      const auto* backed = dynamic_cast<const hub::RecordBacked*>(item->get());
      if (i < shown && backed != nullptr) table.AddRecord({&backed->RecordTable(), backed->RecordData()});
    }
    *list = hub::codec::ListItems();  // the reply is read: only the cells are printed
    table.Print(run.Out);
    return listed;
  }
  std::vector<std::unique_ptr<hub::Hub>> items;
  items.reserve(listing.size());
  for (size_t i = 0; i < listing.size(); ++i) {
    auto item = listing.Item(i);
    if (!item) return std::unexpected(item.error());
    if (i < shown) items.push_back(std::move(*item));
  }
  Objects objects;
  objects.reserve(items.size());
  for (const auto& item : items) objects.push_back(item.get());
  PrintTable(run, view, objects);
  return listed;
}

utils::Result<void> ListAll(const context::Call& run, const KindRoad& kind) {
  auto listed = List(run, kind);
  if (!listed) return std::unexpected(listed.error());
  return {};
}

utils::Result<void> ApplyV3(const context::Call& run, const hub::Hub& object, bool plain_context) {
  auto call = factory::Connect(factory::RunConnection(run, false, !plain_context), object.GetApiVersion());
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Apply(call->context, object, false);
}

utils::Result<void> DeleteV3(const context::Call& run, hub::Hub& object, const std::string& fallback_project) {
  if (auto* md = object.GetMetadata(); md != nullptr && md->project.empty()) md->project = fallback_project;
  auto call = factory::Connect(factory::RunConnection(run), object.GetApiVersion());
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Delete(call->context, object);
}

}  // namespace tkctl::hub::client::road
