// The tables the typed road prints for the delivery kinds when no output format is asked
// for: one row per object, in the order given, with each kind's headers. Objects of another
// kind than the table's are left out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "pkg/hub/client/road/road.h"
#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "pkg/services/printer/view.h"

namespace tkctl::delivery {

using hub::client::road::Objects;

// The rows of each table (without the headers), for printing and for tests.
std::vector<std::vector<std::string>> AddonRows(const Objects& objects);
std::vector<std::vector<std::string>> BlueprintRows(const Objects& objects);
std::vector<std::vector<std::string>> NamespaceRows(const Objects& objects);
std::vector<std::vector<std::string>> WorkloadRows(const Objects& objects);
std::vector<std::vector<std::string>> WorkloadTemplateRows(const Objects& objects);
std::vector<std::vector<std::string>> CatalogRows(const Objects& objects);
std::vector<std::vector<std::string>> RepositoryRows(const Objects& objects);
std::vector<std::vector<std::string>> ContainerRegistryRows(const Objects& objects);
// Overrides of all three kinds, in the order given.
std::vector<std::vector<std::string>> ClusterOverrideRows(const Objects& objects);

void PrintV3Addons(const Objects& objects, std::ostream& out);
void PrintV3Blueprints(const Objects& objects, std::ostream& out);
void PrintNamespaceV3(const Objects& objects, std::ostream& out);
void PrintV3Workloads(const Objects& objects, std::ostream& out);
void PrintV3Workloadtemplates(const Objects& objects, std::ostream& out);
void PrintV3Catalogs(const Objects& objects, std::ostream& out);
void PrintV3Repositories(const Objects& objects, std::ostream& out);
void PrintV3ContainerRegistry(const Objects& objects, std::ostream& out);
void PrintV3ClusterOverrides(const Objects& objects, std::ostream& out);

// The labels whose keys do not begin with "corvane/", as a JSON object; "" without labels,
// "{}" when every label was left out.
std::string FilterTovikLabels(const std::map<std::string, std::string>& labels);

}  // namespace tkctl::delivery
