/*
 * Works out whether a resource belongs to the current project or is shared into it, and words the
 * details. Older records carry project ids as text or number, which are brought to one form before
 * comparing, and their details need name look-ups through cfg. Current kinds carry project names,
 * so plain string comparison is enough and nothing is looked up.
 */
#include "pkg/services/share/share.h"

#include <ostream>

#include "pkg/services/config/config.h"
#include "pkg/services/hashid/hashid.h"
#include "utils/gofmt/gofmt.h"
#include "utils/strings.h"

namespace tkctl::share {
namespace {

std::string HashFromInt64(int64_t id) {
  auto text = hashid::Encoder().Encode({id});
  return text ? *text : std::string();
}

// The name of a project by id; nothing when the look-up fails.
std::optional<std::string> NameOf(const config::Config& cfg, const ProjectID& id) {
  // The look-up takes the text form, so a number is encoded first.
  const std::string text = std::holds_alternative<std::string>(id) ? std::get<std::string>(id)
                                                                    : HashFromInt64(std::get<int64_t>(id));
  auto name = config::GetProjectNameById(cfg, text);
  if (!name) return std::nullopt;
  return *name;
}

}  // namespace

std::string GetOwnershipType(const ProjectID& current, const ProjectID& resource) {
  bool same = false;
  // Ids of the same form compare directly; otherwise the resource's id is converted to the form of
  // the current one.
  if (current.index() == resource.index()) {
    same = current == resource;
  } else if (std::holds_alternative<std::string>(resource)) {
    // Text that does not decode counts as -1, so against a current id of 42 it gives "inherited".
    auto n = hashid::IDFromString(std::get<std::string>(resource));
    same = (n ? *n : -1) == std::get<int64_t>(current);
  } else {
    same = HashFromInt64(std::get<int64_t>(resource)) == std::get<std::string>(current);
  }
  return same ? "self" : "inherited";
}

Ownership GetOwnershipDetails(const config::Config& cfg, const ProjectID& current, const ProjectID& resource,
                              const std::string& share_mode, const std::vector<ProjectID>& shared) {
  Ownership out{GetOwnershipType(current, resource), ""};
  if (out.ownership == "self") {
    std::vector<std::string> names;
    for (const auto& id : shared) {
      if (std::holds_alternative<std::string>(current) && id == current) continue;
      if (auto name = NameOf(cfg, id)) names.push_back(*name);
    }
    // Order matters: "ALL" wins over any names found, and "not shared" needs "CUSTOM" with no name
    // left. With mode "NONE" and only failed look-ups, details stay empty.
    if (share_mode == "ALL") out.details = "shared with all projects";
    else if (!names.empty()) out.details = "shared with " + utils::JoinFromFirstText(names, ",");
    else if (share_mode == "CUSTOM") out.details = "not shared";
    return out;
  }
  auto name = NameOf(cfg, resource);
  out.details = name ? "inherited from " + *name : "No access to the project";
  return out;
}

void PrintOwnershipDetails(const std::string& ownership, const std::string& details, std::ostream& out) {
  out << "OWNERSHIP:\t" << ownership << "\n" << "DETAILS:\t" << details << "\n";
  out.flush();
}

Ownership GetV3OwnershipDetails(const std::string& current_project, const std::string& resource_project,
                                const std::vector<std::string>& shared) {
  if (current_project == resource_project) {
    if (shared.empty()) return {"self", "not shared"};
    // "*" means all projects only as the sole entry here; {"p2", "*"} prints as "shared with
    // p2,*".
    if (shared.size() == 1 && shared[0] == "*") return {"self", "shared with all projects"};
    return {"self", "shared with " + utils::JoinFromFirstText(shared, ",")};
  }
  bool named = false;
  for (const auto& s : shared) named = named || s == current_project;
  if (named || (!shared.empty() && shared[0] == "*")) return {"inherited", "inherited from " + resource_project};
  // Neither owner nor shared with: both strings are empty, which callers must expect besides
  // "self" and "inherited".
  return {};
}

std::string FindV3ResourceOwnership(bool sharing_enabled, const std::vector<std::string>& shared,
                                    const std::string& resource_project, const std::string& current_project) {
  // With sharing off the projects are not compared, so "other" seen from "alpha" is still "self".
  if (!sharing_enabled) return "self";
  return GetV3OwnershipDetails(current_project, resource_project, shared).ownership;
}

}  // namespace tkctl::share
