/*
 * Adds labels to, or removes them from, a list of add-ons by reading each one, changing its label
 * map and sending the record back with a PUT. The two public functions give a shared loop their
 * map change and their texts. An add-on that cannot be read is noted and the loop goes on, while a
 * failed encoding or PUT ends the run and leaves earlier add-ons changed. Unreadable add-ons
 * appear only in the printed list, not in the result.
 */
#include "pkg/apps/addon/labels.h"

#include "utils/json/nlohmann.h"

#include "pkg/apps/addon/records.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::addon {
namespace {

using utils::gofmt::Sprintf;

// Why an add-on could not be read: a managed add-on has no labels to change.
std::string Reason(const config::Config& cfg, const utils::Error& err, const std::string& name,
                   const std::string& project_id, const char* operation) {
  // Asks for a managed add-on of the same name. If that read fails too, its error is the reason
  // given; the first error is used only when the read succeeds with another kind.
  auto managed = GetManagedAddon(cfg, name, project_id);
  if (!managed) return managed.error().Text();
  if (managed->TovikTypeMeta.Kind == "ManagedAddon") return Sprintf("Cannot %s labels to a Managed addon", operation);
  return err.Text();
}

void PrintFailures(const std::map<std::string, std::string>& failed, std::ostream& out) {
  out << "------------";
  out << "\n List of Addons, FAILED to update labels \n";
  for (const auto& [name, reason] : failed) out << Sprintf("\n Addon Name : %v :: Reason : %s\n", name, reason);
  out << "------------";
}

template <class Change>
utils::Result<void> ChangeLabels(const config::Config& cfg, const std::vector<std::string>& names,
                                 const std::string& project_id, const char* operation, Change change,
                                 const std::string& put_failure, const char* success, std::ostream& out) {
  // Keyed by name, so failures print in name order, and a name given twice is listed once.
  std::map<std::string, std::string> failed;
  for (const auto& name : names) {
    auto addon = GetAddon(cfg, name, project_id);
    if (!addon) {
      failed[name] = Reason(cfg, addon.error(), name, project_id, operation);
      continue;
    }
    // Edits the map of the record just read, so labels the caller did not mention go back with it.
    change(addon->Metadata.Labels);
    auto body = documents::RecordBody(*addon);
    if (!body) return std::unexpected(body.error());
    auto put = cfg.GetAppAuthProfile().AuthAndRequest(
        "/v2/config/project/" + utils::PathSegment(project_id) + "/addon/" + utils::PathSegment(name), "PUT", *body);
    // The name is formatted in only where the text has a place for it: the update's has one, the
    // deletion's has none.
    if (!put) return utils::Fail(put_failure.find("%s") == std::string::npos ? put_failure : Sprintf(utils::gofmt::Runtime(put_failure), name));
  }
  // An empty list of names also ends here and prints the success text.
  if (failed.empty()) out << success;
  else PrintFailures(failed, out);
  return {};
}

}  // namespace

utils::Result<void> UpdateAddonLabel(const config::Config& cfg, const std::vector<std::string>& names,
                                     const std::string& project_id, const Labels& labels, std::ostream& out) {
  return ChangeLabels(
      cfg, names, project_id, "associate",
      [&](Labels& have) {
        // A label already there is overwritten: env=dev becomes env=prod when env=prod is given.
        for (const auto& [k, v] : labels) have[k] = v;
      },
      " \n Something went wrong, please try in sometime for addon %s .. \n", "Label updation successful...", out);
}

utils::Result<void> DeleteAddonLabel(const config::Config& cfg, const std::vector<std::string>& names,
                                     const std::string& project_id, const Labels& labels, std::ostream& out) {
  return ChangeLabels(
      cfg, names, project_id, "disassociate",
      [&](Labels& have) {
        // Key and value must both match, so asking to remove env=prod leaves env=dev alone. A pair
        // that is not there is no failure, and the PUT is still sent.
        for (const auto& [k, v] : labels)
          if (auto it = have.find(k); it != have.end() && it->second == v) have.erase(it);
      },
      " \n Something went wrong during PUT call, please try in sometime... \n", "Label deletion successful...", out);
}

}  // namespace tkctl::addon
