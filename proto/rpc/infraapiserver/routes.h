// The HTTP bindings of the infrastructure API's services (Cluster, DebugClusterProvision and
// InspectCluster of cluster.proto, Gateway of gateway.proto): 82 bindings of 71 methods, eleven
// of which have a second (additional) binding right after their first, compiled on first use.
// A binding without a whole-request body whose request keeps fields outside the path has a
// query-parameter filter over the fields its path sets (an empty one when it sets none).
//
// This program serves none of the routes; the client formats the paths it calls itself.
#pragma once

#include <span>

#include "pkg/runtime/route/route.h"

namespace tkctl::rpc::infraapiserver {

// The bindings in the order their patterns are built (row n of the table is element n - 1):
// services in declaration order, methods in declaration order, a method's primary binding
// before its additional one. Rows 1 to 67 belong to cluster.proto.
std::span<const route::Binding> Bindings();

// The compiled table (built once; an invalid row would end the program).
const route::RouteTable& Routes();

}  // namespace tkctl::rpc::infraapiserver
