// Printing namespaces of the REST road: the namespace table, the two detail lines of one
// namespace, and the id and table layout read from the older namespace list reply.
#pragma once

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/services/printer/view.h"
#include "pkg/runtime/record/record.h"
#include "proto/models/namespace.rec.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::namespace_ {

// Name, Type, CreatedAt, DeployedClusters, SYNCED IN UNMANAGED MODE ON CLUSTERS, ID, and
// the labels and annotations of a list of one namespace (empty cells for longer lists).
void PrintNamespaces(const std::vector<models::Namespace>& namespaces, std::ostream& out);

// One namespace from its JSON.
utils::Result<models::Namespace> NewNamespace(std::string_view json);

// "Name: %s" and "Created-at: %s" (RFC 1123) of one namespace's JSON.
utils::Result<void> Print(std::string_view json, std::ostream& out);

// The id of the namespace whose metadata name is the reference among the reply's items,
// else of the member of its results whose id is the reference; names and ids are compared
// as values. "Failed to find a match with %s" when neither finds exactly one.
utils::Result<std::string> Ref(log::Logger& logger, std::string_view reply, const std::string& reference);

// NAME and TYPE of each of the "$.metadata.count" items.
printer::ViewRow NewNamespaceListSpec(log::Logger& logger, const utils::json::Value& reply);

}  // namespace tkctl::namespace_
