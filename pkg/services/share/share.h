// Who owns a resource shown in the current project: its own ("self", with whom it is
// shared) or shared into it ("inherited", from which project), for the older REST records
// (projects by id, in text or number form) and the current kinds (projects by name); the
// printing of that pair, and the flag checks of the share commands.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "utils/error.h"

namespace tkctl::config {
struct Config;
}


namespace tkctl::share {

// A project id of an older record: its text (hash-id) form or its number; both forms of one
// id name the same project.
using ProjectID = std::variant<std::string, int64_t>;

struct Ownership {
  std::string ownership;  // "self", "inherited", or empty
  std::string details;
};

std::string GetOwnershipType(const ProjectID& current, const ProjectID& resource);

// Names are looked up on the platform through cfg; failed look-ups only drop names (or, for
// an inherited record, give "No access to the project").
Ownership GetOwnershipDetails(const config::Config& cfg, const ProjectID& current, const ProjectID& resource,
                              const std::string& share_mode, const std::vector<ProjectID>& shared);

// "OWNERSHIP:\t%s\n" and "DETAILS:\t%s\n" on standard output.
void PrintOwnershipDetails(const std::string& ownership, const std::string& details, std::ostream& out);

Ownership GetV3OwnershipDetails(const std::string& current_project, const std::string& resource_project,
                                const std::vector<std::string>& shared);

// "self" when sharing is off; otherwise the ownership seen from the current project.
std::string FindV3ResourceOwnership(bool sharing_enabled, const std::vector<std::string>& shared,
                                    const std::string& resource_project, const std::string& current_project);

// The names of the projects a current-kind record is shared with, in list order.
template <class Rec>
std::vector<std::string> V3SharedNames(const Rec& rec) {
  std::vector<std::string> names;
  if (rec.spec && rec.spec->sharing)
    for (const auto& p : rec.spec->sharing->projects) names.push_back(p.name);
  return names;
}

// The ownership cell of a current-kind record in a list: "self" unless it has sharing.
template <class Rec>
std::string V3OwnershipOf(const Rec& rec, const std::string& resource_project, const std::string& current_project) {
  if (!rec.spec || !rec.spec->sharing) return "self";
  return FindV3ResourceOwnership(rec.spec->sharing->enabled, V3SharedNames(rec), resource_project, current_project);
}

// Before the table of one current-kind record (none: one not known) the ownership lines, seen
// from the current project.
template <class Rec>
void PrintV3Ownership(const std::string& current_project, const Rec* rec, std::ostream& out) {
  std::vector<std::string> shared;
  std::string owner;
  if (rec != nullptr) {
    shared = V3SharedNames(*rec);
    if (rec->metadata) owner = rec->metadata->project;
  }
  auto owned = GetV3OwnershipDetails(current_project, owner, shared);
  PrintOwnershipDetails(owned.ownership, owned.details, out);
}

}  // namespace tkctl::share
