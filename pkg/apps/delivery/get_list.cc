#include "pkg/apps/delivery/get_list.h"

#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/tables.h"
#include "pkg/apps/delivery/kinds.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/shown.h"
#include "pkg/hub/conversion/types/hub/integrations/integrations.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/services/printer/printer.h"
#include "pkg/runtime/record/record.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::delivery {
namespace {

using namespace kinds;  // NOLINT: the kind pickers

using utils::gofmt::Sprintf;
namespace typed = hub::client::typed;
using PrintFn = void (*)(const Objects&, std::ostream&);
using MaskFn = utils::Result<void> (*)(hub::Hub&);

const hub::codec::Codec& JSONCodec() {
  static const auto codec = hub::codec::NewJSONLCodec(hub::types::AllScheme());
  return *codec;
}

// What differs per kind on these two roads.
struct View {
  PrintFn print;
  utils::gofmt::CheckedFormat<std::string> get_error = {};   // "%s" the name; empty: the client's error
  utils::gofmt::CheckedFormat<std::string> list_error = {};  // "%s" the project name
  bool list_output = true;           // the list honours the output flag
  bool plain_printer = false;        // the plain JSON/YAML writer (catalogs, registries)
  MaskFn mask = nullptr;             // blanks the secrets of a record printed whole
};

utils::Result<void> PrintOne(const context::Call& run, const View& view, hub::Hub& object) {
  auto format = run.Globals.GivenOutput();
  if (!format) {
    view.print({&object}, run.Out);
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
        printer::PrintOutputJsonOrYaml(*format, printer::RecordForms{std::move(*json), std::move(*yaml)},
                                       run.Out);
    if (!handled) return utils::Fail(printer::kUnsupportedFormat);
    return printed;
  }
  auto encoded = JSONCodec().Encode(object, {});
  if (!encoded) return std::unexpected(encoded.error());
  hub::Hub* const shown_object = &object;
  auto shown = hub::ShownJSON(*encoded, {&shown_object, 1}, false);
  if (!shown) return std::unexpected(shown.error());
  auto [handled, printed] = printer::PrintOutputV3JsonOrYaml(*format, *shown, run.Out);
  if (!handled) return utils::Fail(printer::kUnsupportedFormat);
  return printed;
}

template <bool kStatus, class Pick>
utils::Result<void> Get(const context::Call& run, Pick pick, const View& view, const std::string& name, std::string project) {
  if (project.empty()) project = run.Config.ProjectName;
  auto made = hub::client::factory::GetV3ClientAndContext(run.Config, run.Globals.Debug);
  if (!made) return std::unexpected(made.error());
  auto& [ctx, client] = *made;
  auto kinds = pick(*client);
  auto got = [&] {
    if constexpr (kStatus) return kinds.Status(ctx, {.Name = name, .Project = project});
    else return kinds.Get(ctx, {.Name = name, .Project = project});
  }();
  if (!got) {
    if (view.get_error.text.empty()) return std::unexpected(got.error());
    return utils::Fail(Sprintf(view.get_error, name));
  }
  return PrintOne(run, view, **got);
}

template <class Pick>
utils::Result<Listed> List(const context::Call& run, Pick pick, const View& view, bool need_project = false,
                           const Window& window = {}) {
  const std::string project = run.Config.ProjectName;
  auto made = hub::client::factory::GetV3ClientAndContext(run.Config, run.Globals.Debug);
  if (!made) return std::unexpected(made.error());
  if (need_project && project.empty()) return utils::Fail("failed to determine the project name");
  auto& [ctx, client] = *made;
  auto list = pick(*client).List(
      ctx, {.Project = project, .Limit = window.limit, .Offset = window.offset, .Order = "", .OrderBy = ""});
  if (!list) {
    if (view.list_error.text.empty()) return std::unexpected(list.error());
    return utils::Fail(Sprintf(view.list_error, project));
  }
  std::vector<hub::Hub*> items = (*list)->GetHubs();
  // A reply longer than the window asked for is cut to it.
  if (window.limit > 0 && static_cast<long long>(items.size()) > window.limit)
    items.resize(static_cast<size_t>(window.limit));
  const auto* md = (*list)->GetMetadata();
  Listed listed{.shown = items.size(), .count = md != nullptr ? md->count : static_cast<long long>(items.size())};
  if (auto format = run.Globals.GivenOutput(); format && view.list_output) {
    // Listed records are printed whole just as a single one is: the same secrets are masked.
    if (view.mask != nullptr) {
      for (hub::Hub* item : items)
        if (auto masked = view.mask(*item); !masked) return std::unexpected(masked.error());
    }
    auto encoded = JSONCodec().EncodeList(items, {});
    if (!encoded) return std::unexpected(encoded.error());
    auto shown = hub::ShownJSON(*encoded, items, true);
    if (!shown) return std::unexpected(shown.error());
    if (auto printed = printer::PrintV3List(*shown, *format, run.Out); !printed)
      return std::unexpected(printed.error());
    return listed;
  }
  view.print(Objects(items.begin(), items.end()), run.Out);
  return listed;
}

utils::Result<void> Done(const utils::Result<Listed>& listed) {
  if (!listed) return std::unexpected(listed.error());
  return {};
}

const View kAddonView{PrintV3Addons};
const View kBlueprintView{PrintV3Blueprints, "failed to get blueprint: %s", "failed to get blueprint list for project: %s"};
const View kNamespaceView{PrintNamespaceV3, "failed to get namespace: %s", "failed to get namespace list for project: %s"};
const View kWorkloadView{PrintV3Workloads};
const View kTemplateView{PrintV3Workloadtemplates, "failed to get workload template: %s",
                         "failed to get workload template list for project: %s"};
const View kCatalogView{PrintV3Catalogs, {}, {}, false, true};
const View kRepositoryView{PrintV3Repositories, {}, {}, false, false, MaskSecrets<hub::integrations::Repository>};
const View kRegistryView{PrintV3ContainerRegistry, {}, {}, false, true,
                         MaskSecrets<hub::integrations::ContainerRegistry>};

}  // namespace

utils::Result<void> AddonV3Get(const context::Call& run, const std::string& name) {
  return Get<false>(run, Addons, kAddonView, name, "");
}
utils::Result<void> BlueprintV3Get(const context::Call& run, const std::string& name) {
  return Get<false>(run, Blueprints, kBlueprintView, name, "");
}
utils::Result<void> NamespaceV3Get(const context::Call& run, const std::string& name) {
  return Get<true>(run, Namespaces, kNamespaceView, name, "");
}
utils::Result<void> WorkloadV3Get(const context::Call& run, const std::string& name) {
  return Get<true>(run, Workloads, kWorkloadView, name, "");
}
utils::Result<void> WorkloadtemplateV3Get(const context::Call& run, const std::string& name) {
  return Get<false>(run, Templates, kTemplateView, name, "");
}
utils::Result<void> CatalogV3Get(const context::Call& run, const std::string& name, const std::string& project) {
  return Get<true>(run, Catalogs, kCatalogView, name, project);
}

utils::Result<void> RepositoryV3Get(const context::Call& run, const std::string& name) {
  return Get<false>(run, Repositories, kRepositoryView, name, "");
}
utils::Result<void> ContainerRegistryV3Get(const context::Call& run, const std::string& name) {
  return Get<false>(run, Registries, kRegistryView, name, "");
}

utils::Result<void> AddonV3List(const context::Call& run) { return Done(List(run, Addons, kAddonView)); }
utils::Result<void> BlueprintV3List(const context::Call& run) { return Done(List(run, Blueprints, kBlueprintView)); }
utils::Result<Listed> NamespaceV3List(const context::Call& run, const Window& window) {
  return List(run, Namespaces, kNamespaceView, true, window);
}
utils::Result<void> WorkloadV3List(const context::Call& run) { return Done(List(run, Workloads, kWorkloadView)); }
utils::Result<void> WorkloadtemplateV3List(const context::Call& run) { return Done(List(run, Templates, kTemplateView)); }
utils::Result<void> CatalogV3List(const context::Call& run) { return Done(List(run, Catalogs, kCatalogView)); }

utils::Result<void> RepositoryV3List(const context::Call& run) { return Done(List(run, Repositories, kRepositoryView)); }
utils::Result<void> ContainerRegistryV3List(const context::Call& run) { return Done(List(run, Registries, kRegistryView)); }

}  // namespace tkctl::delivery
