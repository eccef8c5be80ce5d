// Who owns a resource shown in the current project: its own ("self", with whom it is
// shared) or shared into it ("inherited", from which project), for the older REST records
// (projects by id, in text or number form) and the current kinds (projects by name); the
// printing of that pair, and the flag checks of the share commands.
#pragma once

#include <cstdint>
#include <iosfwd>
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

}  // namespace tkctl::share
