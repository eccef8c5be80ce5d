// Condition helpers of the v2 cluster and gateway records: small function objects that build one
// condition, test a condition list for a type in a status, and read a condition's reason or
// last-update time, for the conditions of clusters, node pools, machine health checks, firewalls
// and gateways; and the fixed set of named helpers made from them.
//
// Every comparison is of numbers (a type or status outside its enumeration compares like any
// other); every walk follows the list's stored order and changes nothing. The named helpers are
// constant objects, so they cost nothing at start-up; each behaves as its factory applied to its
// one type (and status).
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pkg/runtime/record/local_time.h"
#include "pkg/runtime/record/record.h"
#include "proto/types/infra/v2/cluster.rec.h"
#include "proto/types/infra/v2/gateway.rec.h"
#include "utils/clock.h"

namespace tkctl::types::infra::v2 {

using ConditionStatus = common::TovikConditionStatus;

// Where each holder keeps the conditions the helpers walk: a cluster and a gateway in their
// status, node pools, health checks and firewalls in the list given.
inline const std::vector<ClusterCondition>& ConditionsOf(const Cluster& c) { return c.status.conditions; }
// Returns a reference into the gateway's own record, so no condition is copied and the result
// lives only as long as `g`. The function objects below call ConditionsOf without knowing the
// holder; overload resolution picks the cluster, gateway or list form, and a further kind of
// holder needs its own overload in this namespace.
inline const std::vector<GatewayCondition>& ConditionsOf(const Gateway& g) { return g.status.conditions; }
// Lets a bare condition list act as its own holder, so node pools, health checks and firewalls go
// through the same function objects as clusters and gateways. Cond is deduced from the vector's
// element type, so a Cluster or Gateway argument cannot match this template and goes to its own
// overload.
template <class Cond>
const std::vector<Cond>& ConditionsOf(const std::vector<Cond>& list) {
  // The caller's list comes back by reference, not as a copy. A reference obtained from a
  // temporary list must not be kept past the full expression that made it; the operators below
  // finish their walk inside the call.
  return list;
}

namespace conditions_detail {

// True when one condition matches one of `types` and `status` in the same condition.
template <class Cond, class Type>
bool Has(const std::vector<Cond>& conds, std::span<const Type> types, ConditionStatus status) {
  // Type and status must agree on one and the same element. With the list [ClusterUpgraded Failed,
  // ClusterDeleted Success], asking for ClusterUpgraded in Success gives false, although that type
  // and that status both occur. The nesting of the two loops does not affect the answer here,
  // since only existence is asked; in Reason below it does.
  for (const auto& c : conds)
    for (Type t : types)
      if (c.type == t && c.status == status) return true;
  // Reached when no pair matched, and also when the condition list or the type list is empty. A
  // false answer therefore covers both a type that is absent and a type that is present in some
  // other status.
  return false;
}

// The reason of the first condition in `status`, trying the types in their order first.
template <class Cond, class Type>
std::string Reason(const std::vector<Cond>& conds, std::span<const Type> types, ConditionStatus status) {
  // The types are the outer loop, so an earlier type wins over an earlier list position. With
  // types {ClusterDeleted, ClusterUpgraded} and a list holding ClusterUpgraded Pending "a" and
  // then ClusterDeleted Pending "b", the result for Pending is "b". A type found only in another
  // status is passed over and the next type is tried. Swapping the loops would return "a" instead.
  for (Type t : types)
    for (const auto& c : conds)
      if (c.type == t && c.status == status) return c.reason;
  // Empty text means no match, but a matching condition whose own reason is empty gives the same
  // result. A caller that has to tell the two apart must ask the corresponding test as well.
  return {};
}

}  // namespace conditions_detail

// A builder: (clock, status, reason[, duration]) gives a new condition of the captured type
// stamped with the clock's time in the local zone; nothing is checked. Gateway conditions have
// no duration.
template <class Cond, class Type>
struct ConditionBuilder {
  // The lone data member, filled by aggregate initialisation from `{t}` in the factories and from
  // the braces of the named constants. A member placed before it would receive that value instead,
  // and one added after it without an initialiser at the call would silently be value-initialised.
  Type type;
  // Takes part in overload resolution only when Cond has a `duration` member. Its constraint is
  // the exact opposite of the one on the other operator, so each condition type has one callable
  // form, and a call with the wrong number of arguments is rejected at compile time. Both texts
  // are taken by value so they can be moved into the result.
  Cond operator()(utils::Clock& clock, ConditionStatus status, std::string reason, std::string duration) const
    requires requires(Cond c) { c.duration; }
  {
    // A fresh object for each call, so one constant builder can serve any number of conditions
    // without carrying anything over. Fields of Cond that are not assigned below keep whatever
    // default initialisation gives them.
    Cond c;
    // The type comes from the builder and not from the call, which is what lets a named builder
    // promise its type: a caller chooses the status and the texts but cannot change which
    // condition is made.
    c.type = type;
    // Stored as given. A status cast from a number outside the enumeration is kept too, and a
    // later test for that same number would match it.
    c.status = status;
    // The clock is read on each call and not when the builder is made, so two conditions from the
    // same builder carry their own times. Passing the clock in leaves the choice of time source to
    // the caller.
    c.lastUpdated = record::LocalNow(clock);
    // The parameter is this call's own copy, so its text can be handed over without another copy.
    // Nothing may read `reason` after this line.
    c.reason = std::move(reason);
    // The duration is text supplied by the caller. It is not worked out from lastUpdated or from
    // an earlier condition, so keeping it consistent with the times is the caller's part.
    c.duration = std::move(duration);
    // The condition is returned by value and added to no list. It becomes visible to the tests and
    // readers only once the caller stores it in the holder's conditions.
    return c;
  }
  // The form for condition types without a `duration` member. Giving such a record a duration
  // field later would switch its builders to the four-argument operator, and the existing
  // three-argument calls would stop compiling instead of leaving the new field unset.
  Cond operator()(utils::Clock& clock, ConditionStatus status, std::string reason) const
    requires(!requires(Cond c) { c.duration; })
  {
    // Repeats the steps of the four-argument operator apart from the duration. A change to how
    // conditions are filled or stamped has to be made in both bodies, or conditions with and
    // without a duration will differ.
    Cond c;
    c.type = type;
    c.status = status;
    // Same source of time as in the other operator, so times of gateway conditions and of the rest
    // can be compared when they were made with the same clock.
    c.lastUpdated = record::LocalNow(clock);
    c.reason = std::move(reason);
    // As above, the caller owns the result and decides where it goes. Neither operator looks for
    // an existing condition of the same type, so appending the result blindly can leave two
    // entries of one type in a list.
    return c;
  }
};

// A test of one type in one status (the named helpers and the success tests).
template <class Holder, class Type>
struct OneConditionTest {
  // Held by value and not in a vector, which keeps the whole object free of heap storage. That is
  // what allows the named tests to be constexpr constants.
  Type type;
  // Second in the aggregate, matching the `{type, status}` order in the constants and factories.
  // Type and status are different enumerations, so a swapped pair does not compile.
  ConditionStatus status;
  // Const, as it must be to be called on a constexpr object. It keeps nothing between calls, so
  // the answer reflects the holder as it stands at each call, and a status changed in between
  // shows up in the next one.
  bool operator()(const Holder& h) const {
    // Views the single member as a list of length 1, so that this test and the list test share one
    // matching rule in Has. The span points into this object and is used only during the call, so
    // nothing is allocated.
    return conditions_detail::Has(ConditionsOf(h), std::span<const Type>(&type, 1), status);
  }
};

// A test of any of a list of types in one status (the list factories' result; the list is the
// function's own copy).
template <class Holder, class Type>
struct ConditionTest {
  // Order makes no difference to a test, and a repeated type only costs an extra comparison. An
  // empty list makes the test false for every holder, including one that has conditions in the
  // wanted status.
  std::vector<Type> types;
  // One status applies to all the types in the list. A question such as one type in Success or
  // another in Failed takes two tests joined by the caller.
  ConditionStatus status;
  // Takes the holder by reference, so a null holder cannot be passed here; of the function objects
  // in this header, only ConditionLastUpdated accepts a pointer.
  bool operator()(const Holder& h) const {
    // The span covers the member vector without copying it. The vector belongs to this object, so
    // the test stays usable after the list given to the factory is gone.
    return conditions_detail::Has(ConditionsOf(h), std::span<const Type>(types), status);
  }
};

// The reason of the first condition of one type in one status; empty text when none.
template <class Holder, class Type>
struct OneConditionReason {
  // As in OneConditionTest, a plain value keeps the object constexpr, so a reader for a fixed type
  // can be a named constant.
  Type type;
  // Part of the match and not only a filter on the result: the reason of a condition of this type
  // in another status is never returned.
  ConditionStatus status;
  // Returns its own copy of the text, so the result stays valid after the holder is changed or
  // destroyed.
  std::string operator()(const Holder& h) const {
    // With a single type the ranking by type has no effect, and the result is the reason of the
    // earliest matching entry in the holder's list.
    return conditions_detail::Reason(ConditionsOf(h), std::span<const Type>(&type, 1), status);
  }
};

// The same over a list of types: the types' order ranks the matches before the list's order.
template <class Holder, class Type>
struct ConditionReason {
  // Here the order is significant, unlike in ConditionTest: put the type whose reason matters most
  // first. Sorting the list or turning it into a set would change which reason is returned. An
  // empty list gives empty text.
  std::vector<Type> types;
  // The same status is asked of every type before the search gives up; there is no falling back to
  // another status.
  ConditionStatus status;
  std::string operator()(const Holder& h) const {
    // Reason gets the types in the stored order, so the ranking fixed when the object was made
    // holds for each call.
    return conditions_detail::Reason(ConditionsOf(h), std::span<const Type>(types), status);
  }
};

// The last-update time of the first condition of the captured type, whatever its status; the
// zero time when none matches or there is no holder.
template <class Holder, class Type>
struct ConditionLastUpdated {
  // There is no status beside it on purpose of the match: the reader compares the type alone, so
  // the time it gives may belong to a failed or pending condition as well as to a successful one.
  Type type;
  // Walks the list from the front and stops at the first entry of the type. If a list holds the
  // type twice, say Pending at 10:00 and then Success at 10:05, the result is 10:00; it is the
  // first stored and not the latest time.
  record::Time operator()(const Holder* h) const {
    // Must come before ConditionsOf(*h), which would otherwise dereference a null pointer. This
    // lets a caller pass on an optional holder without a check of its own.
    if (h == nullptr) return {};
    for (const auto& c : ConditionsOf(*h))
      if (c.type == type) return c.lastUpdated;
    // The zero time stands for no holder, for an empty list and for a type that does not occur. A
    // condition whose lastUpdated was left at the zero time looks the same, so a caller should
    // treat that value as unknown and not as a real moment.
    return {};
  }
  // The reference form forwards the address to the pointer overload, so both share one walk. The
  // address of a referenced object is not null, so the early return is not taken from here.
  record::Time operator()(const Holder& h) const { return (*this)(&h); }
};

using NodePoolConditionList = std::vector<NodePoolCondition>;
using MachineHealthCheckConditionList = std::vector<MachineHealthCheckCondition>;
using FirewallConditionList = std::vector<FirewallCondition>;

using ClusterConditionBuilder = ConditionBuilder<ClusterCondition, ClusterConditionType>;
using ClusterConditionIs = OneConditionTest<Cluster, ClusterConditionType>;
using ClusterConditionReason = OneConditionReason<Cluster, ClusterConditionType>;
using ClusterConditionLastUpdated = ConditionLastUpdated<Cluster, ClusterConditionType>;
using NodePoolConditionBuilder = ConditionBuilder<NodePoolCondition, NodePoolConditionType>;
using NodePoolConditionIs = OneConditionTest<NodePoolConditionList, NodePoolConditionType>;
using NodePoolConditionLastUpdated = ConditionLastUpdated<NodePoolConditionList, NodePoolConditionType>;
using MachineHealthCheckConditionBuilder = ConditionBuilder<MachineHealthCheckCondition, MachineHealthCheckConditionType>;
using MachineHealthCheckConditionIs = OneConditionTest<MachineHealthCheckConditionList, MachineHealthCheckConditionType>;
using MachineHealthCheckConditionLastUpdated =
    ConditionLastUpdated<MachineHealthCheckConditionList, MachineHealthCheckConditionType>;
using FirewallConditionBuilder = ConditionBuilder<FirewallCondition, FirewallConditionType>;
using FirewallConditionIs = OneConditionTest<FirewallConditionList, FirewallConditionType>;
using FirewallConditionLastUpdated = ConditionLastUpdated<FirewallConditionList, FirewallConditionType>;
using GatewayConditionBuilder = ConditionBuilder<GatewayCondition, GatewayConditionType>;
using GatewayConditionIs = OneConditionTest<Gateway, GatewayConditionType>;

// Factories.
constexpr ClusterConditionBuilder newClusterCondition(ClusterConditionType t) { return {t}; }
// Makes a test for several types at once, for example isClusterCondition({ClusterDeleted,
// ClusterTerminated}, Success), which is true when either type is in Success. It is inline and not
// constexpr like its neighbours because the result holds a vector.
inline ConditionTest<Cluster, ClusterConditionType> isClusterCondition(std::vector<ClusterConditionType> types,
                                                                       ConditionStatus s) {
  // The list was taken by value, so moving it gives the test sole ownership. A caller passing a
  // named vector keeps that vector unchanged, and one passing a temporary pays for no second copy.
  return {std::move(types), s};
}
// Shorthand for the commonest question about one type. The result is the small constexpr form, so
// it can initialise a constant, as it does for two of the cluster tests further down.
constexpr ClusterConditionIs isClusterConditionSuccess(ClusterConditionType t) { return {t, ConditionStatus::Success}; }
// Makes a reader that returns one reason for several types. Give the types in order of preference:
// with {ClusterUpgraded, ClusterNodesScaled} and Failed, a failed upgrade is reported before a
// failed scaling even if the scaling entry comes first in the cluster's list.
inline ConditionReason<Cluster, ClusterConditionType> getClusterConditionReason(std::vector<ClusterConditionType> types,
                                                                                ConditionStatus s) {
  // Moving keeps the order of the elements, which the reader depends on for its ranking.
  return {std::move(types), s};
}
// Takes no status, since the reader ignores it. The result accepts a Cluster by reference or by
// pointer, and a null pointer gives the zero time.
constexpr ClusterConditionLastUpdated getClusterConditionLastUpdatedTime(ClusterConditionType t) { return {t}; }

// The builder for a type chosen at run time; for a type known in advance the named builders below
// do the same. Making a builder reads no clock, so one made early and used later stamps the time
// of its use.
constexpr NodePoolConditionBuilder newNodePoolCondition(NodePoolConditionType t) { return {t}; }
// Differs from the cluster and node pool factories only in the record it fills. Each enumeration
// has its own builder type, so a node pool condition type passed here does not compile.
constexpr MachineHealthCheckConditionBuilder newMachineHealthCheckCondition(MachineHealthCheckConditionType t) {
  return {t};
}
// The condition it builds is meant for a list of FirewallCondition, which is separate from the
// firewall entries among the cluster's own condition types, such as ClusterFirewallCreated.
constexpr FirewallConditionBuilder newFirewallCondition(FirewallConditionType t) { return {t}; }
// Its result takes clock, status and reason only. This factory also accepts GatewayIgnored, for
// which there is no named builder.
constexpr GatewayConditionBuilder newGatewayCondition(GatewayConditionType t) { return {t}; }
// The test it returns is called with the vector of conditions itself and not with a node pool,
// because the holder type here is the list.
inline ConditionTest<NodePoolConditionList, NodePoolConditionType> isNodePoolCondition(
    std::vector<NodePoolConditionType> types, ConditionStatus s) {
  // The result owns its types and nothing else. The condition list to search is supplied at each
  // call, so one test can be reused for many node pools.
  return {std::move(types), s};
}
// As for node pools, the holder is the condition list. An empty list of conditions gives false for
// any status, NotSet included.
inline ConditionTest<MachineHealthCheckConditionList, MachineHealthCheckConditionType> isMachineHealthCheckCondition(
    std::vector<MachineHealthCheckConditionType> types, ConditionStatus s) {
  // The types are moved in and the status copied, in the order the aggregate declares them.
  return {std::move(types), s};
}
// Use it for the status combinations that have no named firewall test, for example
// isFirewallCondition({FirewallCreate}, Failed).
inline ConditionTest<FirewallConditionList, FirewallConditionType> isFirewallCondition(
    std::vector<FirewallConditionType> types, ConditionStatus s) {
  // After this the test no longer depends on any storage of the caller, so it can be returned or
  // kept.
  return {std::move(types), s};
}
// Takes a whole Gateway, as the cluster test takes a whole Cluster; the conditions are reached
// through the gateway's status. Most questions about gateways go through here, since only two
// gateway tests have names.
inline ConditionTest<Gateway, GatewayConditionType> isGatewayCondition(std::vector<GatewayConditionType> types,
                                                                       ConditionStatus s) {
  // Same ownership as in the other list factories: the returned test holds the only copy made for
  // it.
  return {std::move(types), s};
}
// True only when the gateway holds the type with Success. A list fresh from
// DefaultGatewayConditions, where each entry is NotSet, therefore gives false for each type.
constexpr GatewayConditionIs isGatewayConditionSuccess(GatewayConditionType t) { return {t, ConditionStatus::Success}; }
// Works on the list of conditions, by reference or by pointer. The spelling with a small p in
// Nodepool differs from the type names and is part of the name callers use.
constexpr NodePoolConditionLastUpdated getNodepoolConditionLastUpdatedTime(NodePoolConditionType t) { return {t}; }
// The reader takes the first entry of the type in whatever status, so to learn when a check
// succeeded, ask the matching Success test too and make sure the list holds the type once.
constexpr MachineHealthCheckConditionLastUpdated getMachineHealthCheckConditionLastUpdatedTime(
    MachineHealthCheckConditionType t) {
  // Only the type is stored; the reader has no link to a particular list until it is called.
  return {t};
}
// Callers must use the name exactly as spelled here. The reader behaves like those for node pools
// and health checks, over a list of firewall conditions.
constexpr FirewallConditionLastUpdated getFirwallConditionLastUpdatedTime(FirewallConditionType t) { return {t}; }

// The conditions of a new gateway: one per gateway condition type, 0 upward while the type has
// a name, each NotSet with the reason "pending", stamped when first asked for, with the time of
// the clock of that call in the local zone (the same list for every call after it).
const std::vector<GatewayCondition>& DefaultGatewayConditions(utils::Clock& clock);

// Builders and last-updated readers: every cluster condition type but ClusterProvisioned and
// ClusterFailed.
inline constexpr ClusterConditionBuilder NewClusterInitializedCondition{ClusterConditionType::ClusterInitialized};
// Being inline constexpr, each constant is a single object shared by all the files that include
// this header, and is initialised at compile time. No order of static initialisation has to be
// observed, so the constants can be used from the constructors of other static objects.
inline constexpr ClusterConditionBuilder NewClusterBootstrapNodeInitializedCondition{ClusterConditionType::ClusterBootstrapNodeInitialized};
// The constant's name and the enumerator in its braces are tied together only by spelling. When
// adding a builder, check both, because a copied line with the wrong enumerator still compiles and
// would stamp conditions of another type.
inline constexpr ClusterConditionBuilder NewClusterProviderInfraInitializedCondition{ClusterConditionType::ClusterProviderInfraInitialized};
inline constexpr ClusterConditionBuilder NewClusterSpecAppliedCondition{ClusterConditionType::ClusterSpecApplied};
inline constexpr ClusterConditionBuilder NewClusterControlPlaneReadyCondition{ClusterConditionType::ClusterControlPlaneReady};
// This builder makes entries for ClusterCNISpecApplied only; ClusterSpecApplied and
// ClusterOperatorSpecApplied are types of their own. Recording one of the three does not satisfy a
// test for another.
inline constexpr ClusterConditionBuilder NewClusterCNISpecAppliedCondition{ClusterConditionType::ClusterCNISpecApplied};
inline constexpr ClusterConditionBuilder NewClusterOperatorSpecAppliedCondition{ClusterConditionType::ClusterOperatorSpecApplied};
// Each use gives a separate condition. To move a cluster from InProgress to Success, the caller
// builds a second condition and decides whether it replaces the stored one or is appended.
inline constexpr ClusterConditionBuilder NewClusterHealthyCondition{ClusterConditionType::ClusterHealthy};
inline constexpr ClusterConditionBuilder NewClusterPivotedCondition{ClusterConditionType::ClusterPivoted};
inline constexpr ClusterConditionBuilder NewClusterBootstrapNodeDeletedCondition{ClusterConditionType::ClusterBootstrapNodeDeleted};
// ClusterDeleted and ClusterBootstrapNodeDeleted are matched separately, so a cluster can hold the
// second in Success while the first is still Pending.
inline constexpr ClusterConditionBuilder NewClusterDeletedCondition{ClusterConditionType::ClusterDeleted};
inline constexpr ClusterConditionBuilder NewClusterActiveCondition{ClusterConditionType::ClusterActive};
inline constexpr ClusterConditionBuilder NewClusterUpgradedCondition{ClusterConditionType::ClusterUpgraded};
inline constexpr ClusterConditionBuilder NewClusterNodesScaledCondition{ClusterConditionType::ClusterNodesScaled};
// The ClusterNodePool types from here on are entries in the cluster's own list. They use
// ClusterConditionType, and the node pool builders further down fill a different record, so the
// two kinds cannot be mixed in one list.
inline constexpr ClusterConditionBuilder NewClusterNodePoolAddedCondition{ClusterConditionType::ClusterNodePoolAdded};
inline constexpr ClusterConditionBuilder NewClusterNodePoolDeletedCondition{ClusterConditionType::ClusterNodePoolDeleted};
inline constexpr ClusterConditionBuilder NewClusterNodePoolUpgradedCondition{ClusterConditionType::ClusterNodePoolUpgraded};
inline constexpr ClusterConditionBuilder NewClusterNodePoolScaledCondition{ClusterConditionType::ClusterNodePoolScaled};
// The status and reason are free at each call. For example, the same constant serves for a Pending
// condition at the start of the step and a Failed one with an explanatory reason at its end.
inline constexpr ClusterConditionBuilder NewClusterConfigCreatedCondition{ClusterConditionType::ClusterConfigCreated};
inline constexpr ClusterConditionBuilder NewClusterHardwareCSVCreatedCondition{ClusterConditionType::ClusterHardwareCSVCreated};
inline constexpr ClusterConditionBuilder NewClusterEKSCTLInstalledCondition{ClusterConditionType::ClusterEKSCTLInstalled};
inline constexpr ClusterConditionBuilder NewClusterWorkerNodeGroupsReadyCondition{ClusterConditionType::ClusterWorkerNodeGroupsReady};
// A condition of this type says something only together with its status. The type being present in
// the list does not mean that the status is Success, which is why the tests below always compare
// both.
inline constexpr ClusterConditionBuilder NewClusterMigrationNeededCondition{ClusterConditionType::ClusterMigrationNeeded};
inline constexpr ClusterConditionBuilder NewClusterUpdatedCondition{ClusterConditionType::ClusterUpdated};
inline constexpr ClusterConditionBuilder NewClusterNodePoolUpdatedCondition{ClusterConditionType::ClusterNodePoolUpdated};
// ClusterTerminated is a condition type, whereas ConditionStatus::Terminated is a status that
// other types can have. This builder fixes the type; passing Terminated as its status is possible
// but is a separate choice.
inline constexpr ClusterConditionBuilder NewClusterTerminatedCondition{ClusterConditionType::ClusterTerminated};
// The ClusterMHC entries live in the cluster's list, beside the MachineHealthCheck conditions that
// have a record and a list of their own. Updating one does not update the other.
inline constexpr ClusterConditionBuilder NewClusterMHCAddedCondition{ClusterConditionType::ClusterMHCAdded};
inline constexpr ClusterConditionBuilder NewClusterMHCDeletedCondition{ClusterConditionType::ClusterMHCDeleted};
inline constexpr ClusterConditionBuilder NewClusterMHCUpdatedCondition{ClusterConditionType::ClusterMHCUpdated};
// Likewise for firewalls: these three builders make cluster entries, while
// NewFirewallCreateCondition and its neighbours make entries for a firewall's own list.
inline constexpr ClusterConditionBuilder NewClusterFirewallCreatedCondition{ClusterConditionType::ClusterFirewallCreated};
inline constexpr ClusterConditionBuilder NewClusterFirewallDeletedCondition{ClusterConditionType::ClusterFirewallDeleted};
inline constexpr ClusterConditionBuilder NewClusterFirewallUpdatedCondition{ClusterConditionType::ClusterFirewallUpdated};
// From here on the constants read times. They mirror the builders above type for type, in the same
// order, so a new builder has an obvious place for its reader.
inline constexpr ClusterConditionLastUpdated GetClusterInitializedLastUpdatedTime{ClusterConditionType::ClusterInitialized};
// Called with a cluster that has no entry of this type, the reader returns the zero time and does
// not fail. Subtracting two such times without checking for zero first would give a meaningless
// span.
inline constexpr ClusterConditionLastUpdated GetClusterBootstrapNodeInitializedLastUpdatedTime{ClusterConditionType::ClusterBootstrapNodeInitialized};
inline constexpr ClusterConditionLastUpdated GetClusterProviderInfraInitializedLastUpdatedTime{ClusterConditionType::ClusterProviderInfraInitialized};
inline constexpr ClusterConditionLastUpdated GetClusterSpecAppliedLastUpdatedTime{ClusterConditionType::ClusterSpecApplied};
// The time is that of the stored entry, whatever stage it records. If the control plane entry was
// replaced on moving from InProgress to Success, the earlier time is gone, since a list keeps no
// history unless old entries are left in it.
inline constexpr ClusterConditionLastUpdated GetClusterControlPlaneReadyLastUpdatedTime{ClusterConditionType::ClusterControlPlaneReady};
inline constexpr ClusterConditionLastUpdated GetClusterCNISpecAppliedLastUpdatedTime{ClusterConditionType::ClusterCNISpecApplied};
inline constexpr ClusterConditionLastUpdated GetClusterOperatorSpecAppliedLastUpdatedTime{ClusterConditionType::ClusterOperatorSpecApplied};
// Gives the time at which the entry was stamped, which is not necessarily a recent check. A caller
// judging how fresh the health entry is has to compare it with the present time itself.
inline constexpr ClusterConditionLastUpdated GetClusterHealthyLastUpdatedTime{ClusterConditionType::ClusterHealthy};
inline constexpr ClusterConditionLastUpdated GetClusterPivotedLastUpdatedTime{ClusterConditionType::ClusterPivoted};
inline constexpr ClusterConditionLastUpdated GetClusterBootstrapNodeDeletedLastUpdatedTime{ClusterConditionType::ClusterBootstrapNodeDeleted};
// The reader accepts a pointer to the cluster as well, so it can be applied to the result of a
// lookup that may be null.
inline constexpr ClusterConditionLastUpdated GetClusterDeletedLastUpdatedTime{ClusterConditionType::ClusterDeleted};
inline constexpr ClusterConditionLastUpdated GetClusterActiveLastUpdatedTime{ClusterConditionType::ClusterActive};
inline constexpr ClusterConditionLastUpdated GetClusterUpgradedLastUpdatedTime{ClusterConditionType::ClusterUpgraded};
// Covers ClusterNodesScaled. Scaling recorded under ClusterNodePoolScaled has its own reader
// below, and neither looks at the other's entry.
inline constexpr ClusterConditionLastUpdated GetClusterNodesScaledLastUpdatedTime{ClusterConditionType::ClusterNodesScaled};
inline constexpr ClusterConditionLastUpdated GetClusterNodePoolAddedLastUpdatedTime{ClusterConditionType::ClusterNodePoolAdded};
inline constexpr ClusterConditionLastUpdated GetClusterNodePoolDeletedLastUpdatedTime{ClusterConditionType::ClusterNodePoolDeleted};
inline constexpr ClusterConditionLastUpdated GetClusterNodePoolUpgradedLastUpdatedTime{ClusterConditionType::ClusterNodePoolUpgraded};
inline constexpr ClusterConditionLastUpdated GetClusterNodePoolScaledLastUpdatedTime{ClusterConditionType::ClusterNodePoolScaled};
// These readers share one class and differ only in the stored type, so a change to
// ConditionLastUpdated reaches all of them, and those of node pools, health checks and firewalls
// too.
inline constexpr ClusterConditionLastUpdated GetClusterConfigCreatedLastUpdatedTime{ClusterConditionType::ClusterConfigCreated};
inline constexpr ClusterConditionLastUpdated GetClusterHardwareCSVCreatedLastUpdatedTime{ClusterConditionType::ClusterHardwareCSVCreated};
inline constexpr ClusterConditionLastUpdated GetClusterEKSCTLInstalledLastUpdatedTime{ClusterConditionType::ClusterEKSCTLInstalled};
inline constexpr ClusterConditionLastUpdated GetClusterWorkerNodeGroupsReadyLastUpdatedTime{ClusterConditionType::ClusterWorkerNodeGroupsReady};
// Use this together with a status test when the outcome matters: the time alone does not say
// whether a migration is pending, done or not set.
inline constexpr ClusterConditionLastUpdated GetClusterMigrationNeededLastUpdatedTime{ClusterConditionType::ClusterMigrationNeeded};
inline constexpr ClusterConditionLastUpdated GetClusterUpdatedLastUpdatedTime{ClusterConditionType::ClusterUpdated};
inline constexpr ClusterConditionLastUpdated GetClusterNodePoolUpdatedLastUpdatedTime{ClusterConditionType::ClusterNodePoolUpdated};
inline constexpr ClusterConditionLastUpdated GetClusterTerminatedLastUpdatedTime{ClusterConditionType::ClusterTerminated};
// Reads the cluster's entry. The time in a health check's own list comes from
// GetMachineHealthCheckAddedLastUpdatedTime and can differ, because each condition is stamped when
// it is built.
inline constexpr ClusterConditionLastUpdated GetClusterMHCAddedLastUpdatedTime{ClusterConditionType::ClusterMHCAdded};
inline constexpr ClusterConditionLastUpdated GetClusterMHCDeletedLastUpdatedTime{ClusterConditionType::ClusterMHCDeleted};
inline constexpr ClusterConditionLastUpdated GetClusterMHCUpdatedLastUpdatedTime{ClusterConditionType::ClusterMHCUpdated};
// Reads the first ClusterFirewallCreated entry, so with several entries of that type the later
// ones are not seen here.
inline constexpr ClusterConditionLastUpdated GetClusterFirewallCreatedLastUpdatedTime{ClusterConditionType::ClusterFirewallCreated};
inline constexpr ClusterConditionLastUpdated GetClusterFirewallDeletedLastUpdatedTime{ClusterConditionType::ClusterFirewallDeleted};
inline constexpr ClusterConditionLastUpdated GetClusterFirewallUpdatedLastUpdatedTime{ClusterConditionType::ClusterFirewallUpdated};

// Tests, one per condition type and status.
inline constexpr ClusterConditionIs IsClusterBootstrapNodeInitializedPending{ClusterConditionType::ClusterBootstrapNodeInitialized, ConditionStatus::Pending};
// Each test stands for one pair, so for a list with one entry per type at most one of these is
// true. When the entry is absent all of them are false, and none of them can be used to conclude
// that another holds.
inline constexpr ClusterConditionIs IsClusterBootstrapNodeInitializedInProgress{ClusterConditionType::ClusterBootstrapNodeInitialized, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeInitializedSuccess{ClusterConditionType::ClusterBootstrapNodeInitialized, ConditionStatus::Success};
// Failed and Retry are separate statuses here. A step marked Retry does not satisfy the Failed
// test, so code that wants either has to ask both.
inline constexpr ClusterConditionIs IsClusterBootstrapNodeInitializedFailed{ClusterConditionType::ClusterBootstrapNodeInitialized, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeInitializedRetry{ClusterConditionType::ClusterBootstrapNodeInitialized, ConditionStatus::Retry};
// Submitted and ResumeSubmitted are compared as distinct values, so the test for one is false for
// the other.
inline constexpr ClusterConditionIs IsClusterBootstrapNodeInitializedSubmitted{ClusterConditionType::ClusterBootstrapNodeInitialized, ConditionStatus::Submitted};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeInitializedPaused{ClusterConditionType::ClusterBootstrapNodeInitialized, ConditionStatus::Paused};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeInitializedResume{ClusterConditionType::ClusterBootstrapNodeInitialized, ConditionStatus::Resume};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeInitializedRollingback{ClusterConditionType::ClusterBootstrapNodeInitialized, ConditionStatus::Rollingback};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeInitializedResumeSubmitted{ClusterConditionType::ClusterBootstrapNodeInitialized, ConditionStatus::ResumeSubmitted};
// This type has tests for the same ten statuses as the bootstrap node above: Pending, InProgress,
// Success, Failed, Retry, Submitted, Paused, Resume, Rollingback and ResumeSubmitted.
inline constexpr ClusterConditionIs IsClusterProviderInfraInitializedPending{ClusterConditionType::ClusterProviderInfraInitialized, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterProviderInfraInitializedInProgress{ClusterConditionType::ClusterProviderInfraInitialized, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterProviderInfraInitializedSuccess{ClusterConditionType::ClusterProviderInfraInitialized, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterProviderInfraInitializedFailed{ClusterConditionType::ClusterProviderInfraInitialized, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterProviderInfraInitializedRetry{ClusterConditionType::ClusterProviderInfraInitialized, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterProviderInfraInitializedSubmitted{ClusterConditionType::ClusterProviderInfraInitialized, ConditionStatus::Submitted};
// Paused and Resume are separate statuses. An entry replaced by one in Resume no longer answers
// true here, so a caller interested in both phases has to ask both tests.
inline constexpr ClusterConditionIs IsClusterProviderInfraInitializedPaused{ClusterConditionType::ClusterProviderInfraInitialized, ConditionStatus::Paused};
inline constexpr ClusterConditionIs IsClusterProviderInfraInitializedResume{ClusterConditionType::ClusterProviderInfraInitialized, ConditionStatus::Resume};
inline constexpr ClusterConditionIs IsClusterProviderInfraInitializedRollingback{ClusterConditionType::ClusterProviderInfraInitialized, ConditionStatus::Rollingback};
inline constexpr ClusterConditionIs IsClusterProviderInfraInitializedResumeSubmitted{ClusterConditionType::ClusterProviderInfraInitialized, ConditionStatus::ResumeSubmitted};
inline constexpr ClusterConditionIs IsClusterControlPlaneReadyPending{ClusterConditionType::ClusterControlPlaneReady, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterControlPlaneReadyInProgress{ClusterConditionType::ClusterControlPlaneReady, ConditionStatus::InProgress};
// Negating this test does not mean that the control plane failed. It is false for Pending, for
// Failed and for a cluster without the entry alike; use IsClusterControlPlaneReadyFailed for a
// failure.
inline constexpr ClusterConditionIs IsClusterControlPlaneReadySuccess{ClusterConditionType::ClusterControlPlaneReady, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterControlPlaneReadyFailed{ClusterConditionType::ClusterControlPlaneReady, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterControlPlaneReadyRetry{ClusterConditionType::ClusterControlPlaneReady, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterControlPlaneReadySubmitted{ClusterConditionType::ClusterControlPlaneReady, ConditionStatus::Submitted};
inline constexpr ClusterConditionIs IsClusterControlPlaneReadyPaused{ClusterConditionType::ClusterControlPlaneReady, ConditionStatus::Paused};
inline constexpr ClusterConditionIs IsClusterControlPlaneReadyResume{ClusterConditionType::ClusterControlPlaneReady, ConditionStatus::Resume};
inline constexpr ClusterConditionIs IsClusterControlPlaneReadyRollingback{ClusterConditionType::ClusterControlPlaneReady, ConditionStatus::Rollingback};
inline constexpr ClusterConditionIs IsClusterControlPlaneReadyResumeSubmitted{ClusterConditionType::ClusterControlPlaneReady, ConditionStatus::ResumeSubmitted};
// The same ten statuses again. For a question across them, such as still in hand, the caller
// combines tests, because isClusterCondition widens the types and not the statuses.
inline constexpr ClusterConditionIs IsClusterCNISpecAppliedPending{ClusterConditionType::ClusterCNISpecApplied, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterCNISpecAppliedInProgress{ClusterConditionType::ClusterCNISpecApplied, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterCNISpecAppliedSuccess{ClusterConditionType::ClusterCNISpecApplied, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterCNISpecAppliedFailed{ClusterConditionType::ClusterCNISpecApplied, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterCNISpecAppliedRetry{ClusterConditionType::ClusterCNISpecApplied, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterCNISpecAppliedSubmitted{ClusterConditionType::ClusterCNISpecApplied, ConditionStatus::Submitted};
inline constexpr ClusterConditionIs IsClusterCNISpecAppliedPaused{ClusterConditionType::ClusterCNISpecApplied, ConditionStatus::Paused};
inline constexpr ClusterConditionIs IsClusterCNISpecAppliedResume{ClusterConditionType::ClusterCNISpecApplied, ConditionStatus::Resume};
inline constexpr ClusterConditionIs IsClusterCNISpecAppliedRollingback{ClusterConditionType::ClusterCNISpecApplied, ConditionStatus::Rollingback};
inline constexpr ClusterConditionIs IsClusterCNISpecAppliedResumeSubmitted{ClusterConditionType::ClusterCNISpecApplied, ConditionStatus::ResumeSubmitted};
// Matches ClusterOperatorSpecApplied alone. To ask whether any of several spec steps failed, use
// isClusterCondition with those types and Failed instead of three separate walks.
inline constexpr ClusterConditionIs IsClusterOperatorSpecAppliedPending{ClusterConditionType::ClusterOperatorSpecApplied, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterOperatorSpecAppliedInProgress{ClusterConditionType::ClusterOperatorSpecApplied, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterOperatorSpecAppliedSuccess{ClusterConditionType::ClusterOperatorSpecApplied, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterOperatorSpecAppliedFailed{ClusterConditionType::ClusterOperatorSpecApplied, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterOperatorSpecAppliedRetry{ClusterConditionType::ClusterOperatorSpecApplied, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterOperatorSpecAppliedSubmitted{ClusterConditionType::ClusterOperatorSpecApplied, ConditionStatus::Submitted};
inline constexpr ClusterConditionIs IsClusterOperatorSpecAppliedPaused{ClusterConditionType::ClusterOperatorSpecApplied, ConditionStatus::Paused};
inline constexpr ClusterConditionIs IsClusterOperatorSpecAppliedResume{ClusterConditionType::ClusterOperatorSpecApplied, ConditionStatus::Resume};
inline constexpr ClusterConditionIs IsClusterOperatorSpecAppliedRollingback{ClusterConditionType::ClusterOperatorSpecApplied, ConditionStatus::Rollingback};
inline constexpr ClusterConditionIs IsClusterOperatorSpecAppliedResumeSubmitted{ClusterConditionType::ClusterOperatorSpecApplied, ConditionStatus::ResumeSubmitted};
// Pending here is the status of the health entry and says nothing about other types in the list,
// since the match needs both parts on one entry.
inline constexpr ClusterConditionIs IsClusterHealthyPending{ClusterConditionType::ClusterHealthy, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterHealthyInProgress{ClusterConditionType::ClusterHealthy, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterHealthySuccess{ClusterConditionType::ClusterHealthy, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterHealthyFailed{ClusterConditionType::ClusterHealthy, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterHealthyRetry{ClusterConditionType::ClusterHealthy, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterHealthySubmitted{ClusterConditionType::ClusterHealthy, ConditionStatus::Submitted};
inline constexpr ClusterConditionIs IsClusterHealthyPaused{ClusterConditionType::ClusterHealthy, ConditionStatus::Paused};
inline constexpr ClusterConditionIs IsClusterHealthyResume{ClusterConditionType::ClusterHealthy, ConditionStatus::Resume};
inline constexpr ClusterConditionIs IsClusterHealthyRollingback{ClusterConditionType::ClusterHealthy, ConditionStatus::Rollingback};
inline constexpr ClusterConditionIs IsClusterHealthyResumeSubmitted{ClusterConditionType::ClusterHealthy, ConditionStatus::ResumeSubmitted};
// The ten statuses once more for ClusterPivoted. The tests hold no link to each other, so the
// header puts no constraint on which status may follow which.
inline constexpr ClusterConditionIs IsClusterPivotedPending{ClusterConditionType::ClusterPivoted, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterPivotedInProgress{ClusterConditionType::ClusterPivoted, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterPivotedSuccess{ClusterConditionType::ClusterPivoted, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterPivotedFailed{ClusterConditionType::ClusterPivoted, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterPivotedRetry{ClusterConditionType::ClusterPivoted, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterPivotedSubmitted{ClusterConditionType::ClusterPivoted, ConditionStatus::Submitted};
inline constexpr ClusterConditionIs IsClusterPivotedPaused{ClusterConditionType::ClusterPivoted, ConditionStatus::Paused};
inline constexpr ClusterConditionIs IsClusterPivotedResume{ClusterConditionType::ClusterPivoted, ConditionStatus::Resume};
inline constexpr ClusterConditionIs IsClusterPivotedRollingback{ClusterConditionType::ClusterPivoted, ConditionStatus::Rollingback};
inline constexpr ClusterConditionIs IsClusterPivotedResumeSubmitted{ClusterConditionType::ClusterPivoted, ConditionStatus::ResumeSubmitted};
// Besides the ten statuses of the groups above, this type has a test for Terminated, eleven in
// all.
inline constexpr ClusterConditionIs IsClusterSpecAppliedPending{ClusterConditionType::ClusterSpecApplied, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterSpecAppliedInProgress{ClusterConditionType::ClusterSpecApplied, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterSpecAppliedSuccess{ClusterConditionType::ClusterSpecApplied, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterSpecAppliedFailed{ClusterConditionType::ClusterSpecApplied, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterSpecAppliedRetry{ClusterConditionType::ClusterSpecApplied, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterSpecAppliedSubmitted{ClusterConditionType::ClusterSpecApplied, ConditionStatus::Submitted};
inline constexpr ClusterConditionIs IsClusterSpecAppliedPaused{ClusterConditionType::ClusterSpecApplied, ConditionStatus::Paused};
inline constexpr ClusterConditionIs IsClusterSpecAppliedResume{ClusterConditionType::ClusterSpecApplied, ConditionStatus::Resume};
inline constexpr ClusterConditionIs IsClusterSpecAppliedRollingback{ClusterConditionType::ClusterSpecApplied, ConditionStatus::Rollingback};
inline constexpr ClusterConditionIs IsClusterSpecAppliedResumeSubmitted{ClusterConditionType::ClusterSpecApplied, ConditionStatus::ResumeSubmitted};
// Terminated is asked here as a status of the spec step. It is independent of the
// ClusterTerminated type, whose own tests stand further down.
inline constexpr ClusterConditionIs IsClusterSpecAppliedTerminated{ClusterConditionType::ClusterSpecApplied, ConditionStatus::Terminated};
// Seven statuses for this type: the usual six from Pending to Submitted, and Paused. For Resume or
// Rollingback a test can be made with isClusterCondition({ClusterBootstrapNodeDeleted}, status).
inline constexpr ClusterConditionIs IsClusterBootstrapNodeDeletedPending{ClusterConditionType::ClusterBootstrapNodeDeleted, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeDeletedInProgress{ClusterConditionType::ClusterBootstrapNodeDeleted, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeDeletedSuccess{ClusterConditionType::ClusterBootstrapNodeDeleted, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeDeletedFailed{ClusterConditionType::ClusterBootstrapNodeDeleted, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeDeletedRetry{ClusterConditionType::ClusterBootstrapNodeDeleted, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeDeletedSubmitted{ClusterConditionType::ClusterBootstrapNodeDeleted, ConditionStatus::Submitted};
inline constexpr ClusterConditionIs IsClusterBootstrapNodeDeletedPaused{ClusterConditionType::ClusterBootstrapNodeDeleted, ConditionStatus::Paused};
// From Pending to Submitted the six common statuses, then Terminated. An upgrade entry that
// reached Terminated is neither Success nor Failed to these tests, so a wait for an end state has
// to include all three.
inline constexpr ClusterConditionIs IsClusterUpgradedPending{ClusterConditionType::ClusterUpgraded, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterUpgradedInProgress{ClusterConditionType::ClusterUpgraded, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterUpgradedSuccess{ClusterConditionType::ClusterUpgraded, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterUpgradedFailed{ClusterConditionType::ClusterUpgraded, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterUpgradedRetry{ClusterConditionType::ClusterUpgraded, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterUpgradedSubmitted{ClusterConditionType::ClusterUpgraded, ConditionStatus::Submitted};
inline constexpr ClusterConditionIs IsClusterUpgradedTerminated{ClusterConditionType::ClusterUpgraded, ConditionStatus::Terminated};
// The same seven statuses as for ClusterUpgraded. The reason that goes with the Pending status can
// be read with GetClusterNodesScaledPendingReason.
inline constexpr ClusterConditionIs IsClusterNodesScaledPending{ClusterConditionType::ClusterNodesScaled, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterNodesScaledInProgress{ClusterConditionType::ClusterNodesScaled, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterNodesScaledSuccess{ClusterConditionType::ClusterNodesScaled, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterNodesScaledFailed{ClusterConditionType::ClusterNodesScaled, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterNodesScaledRetry{ClusterConditionType::ClusterNodesScaled, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterNodesScaledSubmitted{ClusterConditionType::ClusterNodesScaled, ConditionStatus::Submitted};
inline constexpr ClusterConditionIs IsClusterNodesScaledTerminated{ClusterConditionType::ClusterNodesScaled, ConditionStatus::Terminated};
// NotSet matches an entry that is stored with that status. A cluster with no ClusterInitialized
// entry at all gives false here, so this is not a test for absence; a zero last-updated time is a
// closer sign of that.
inline constexpr ClusterConditionIs IsClusterInitializedNotSet{ClusterConditionType::ClusterInitialized, ConditionStatus::NotSet};
inline constexpr ClusterConditionIs IsClusterInitializedPending{ClusterConditionType::ClusterInitialized, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterInitializedInProgress{ClusterConditionType::ClusterInitialized, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterInitializedSuccess{ClusterConditionType::ClusterInitialized, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterInitializedFailed{ClusterConditionType::ClusterInitialized, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterInitializedRetry{ClusterConditionType::ClusterInitialized, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterInitializedSubmitted{ClusterConditionType::ClusterInitialized, ConditionStatus::Submitted};
// Seven statuses, NotSet and the six common ones, a pattern shared by the groups down to
// ClusterMHCUpdated.
inline constexpr ClusterConditionIs IsClusterMigrationNeededNotSet{ClusterConditionType::ClusterMigrationNeeded, ConditionStatus::NotSet};
inline constexpr ClusterConditionIs IsClusterMigrationNeededPending{ClusterConditionType::ClusterMigrationNeeded, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterMigrationNeededInProgress{ClusterConditionType::ClusterMigrationNeeded, ConditionStatus::InProgress};
// Success belongs to the migration entry as recorded. The name of the type alone might suggest
// that migration is still needed, so callers should decide by the status they mean and not by the
// presence of the entry.
inline constexpr ClusterConditionIs IsClusterMigrationNeededSuccess{ClusterConditionType::ClusterMigrationNeeded, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterMigrationNeededFailed{ClusterConditionType::ClusterMigrationNeeded, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterMigrationNeededRetry{ClusterConditionType::ClusterMigrationNeeded, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterMigrationNeededSubmitted{ClusterConditionType::ClusterMigrationNeeded, ConditionStatus::Submitted};
// ClusterUpdated and ClusterUpgraded are different types with similar names. Their status sets
// differ too: this one has NotSet, and the upgrade group has Terminated.
inline constexpr ClusterConditionIs IsClusterUpdatedNotSet{ClusterConditionType::ClusterUpdated, ConditionStatus::NotSet};
inline constexpr ClusterConditionIs IsClusterUpdatedPending{ClusterConditionType::ClusterUpdated, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterUpdatedInProgress{ClusterConditionType::ClusterUpdated, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterUpdatedSuccess{ClusterConditionType::ClusterUpdated, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterUpdatedFailed{ClusterConditionType::ClusterUpdated, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterUpdatedRetry{ClusterConditionType::ClusterUpdated, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterUpdatedSubmitted{ClusterConditionType::ClusterUpdated, ConditionStatus::Submitted};
// Looks at the cluster's entry for node pool updates. The entry has no part in the match beyond
// type and status, so the test cannot tell which node pool was updated.
inline constexpr ClusterConditionIs IsClusterNodePoolUpdatedNotSet{ClusterConditionType::ClusterNodePoolUpdated, ConditionStatus::NotSet};
inline constexpr ClusterConditionIs IsClusterNodePoolUpdatedPending{ClusterConditionType::ClusterNodePoolUpdated, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterNodePoolUpdatedInProgress{ClusterConditionType::ClusterNodePoolUpdated, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterNodePoolUpdatedSuccess{ClusterConditionType::ClusterNodePoolUpdated, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterNodePoolUpdatedFailed{ClusterConditionType::ClusterNodePoolUpdated, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterNodePoolUpdatedRetry{ClusterConditionType::ClusterNodePoolUpdated, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterNodePoolUpdatedSubmitted{ClusterConditionType::ClusterNodePoolUpdated, ConditionStatus::Submitted};
// Takes a Cluster, whereas IsMachineHealthCheckAddedNotSet takes a list of health check
// conditions. The parameter types differ, so using one for the other fails to compile.
inline constexpr ClusterConditionIs IsClusterMHCAddedNotSet{ClusterConditionType::ClusterMHCAdded, ConditionStatus::NotSet};
inline constexpr ClusterConditionIs IsClusterMHCAddedPending{ClusterConditionType::ClusterMHCAdded, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterMHCAddedInProgress{ClusterConditionType::ClusterMHCAdded, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterMHCAddedSuccess{ClusterConditionType::ClusterMHCAdded, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterMHCAddedFailed{ClusterConditionType::ClusterMHCAdded, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterMHCAddedRetry{ClusterConditionType::ClusterMHCAdded, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterMHCAddedSubmitted{ClusterConditionType::ClusterMHCAdded, ConditionStatus::Submitted};
// Deletion has its own type, so a successful ClusterMHCAdded entry may still stand in the list
// when ClusterMHCDeleted succeeds. The tests do not weigh one entry against another.
inline constexpr ClusterConditionIs IsClusterMHCDeletedNotSet{ClusterConditionType::ClusterMHCDeleted, ConditionStatus::NotSet};
inline constexpr ClusterConditionIs IsClusterMHCDeletedPending{ClusterConditionType::ClusterMHCDeleted, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterMHCDeletedInProgress{ClusterConditionType::ClusterMHCDeleted, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterMHCDeletedSuccess{ClusterConditionType::ClusterMHCDeleted, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterMHCDeletedFailed{ClusterConditionType::ClusterMHCDeleted, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterMHCDeletedRetry{ClusterConditionType::ClusterMHCDeleted, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterMHCDeletedSubmitted{ClusterConditionType::ClusterMHCDeleted, ConditionStatus::Submitted};
// The last group with a NotSet test among the cluster types. For the others that question is put
// through isClusterCondition with ConditionStatus::NotSet.
inline constexpr ClusterConditionIs IsClusterMHCUpdatedNotSet{ClusterConditionType::ClusterMHCUpdated, ConditionStatus::NotSet};
inline constexpr ClusterConditionIs IsClusterMHCUpdatedPending{ClusterConditionType::ClusterMHCUpdated, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterMHCUpdatedInProgress{ClusterConditionType::ClusterMHCUpdated, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterMHCUpdatedSuccess{ClusterConditionType::ClusterMHCUpdated, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterMHCUpdatedFailed{ClusterConditionType::ClusterMHCUpdated, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterMHCUpdatedRetry{ClusterConditionType::ClusterMHCUpdated, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterMHCUpdatedSubmitted{ClusterConditionType::ClusterMHCUpdated, ConditionStatus::Submitted};
// From here to the firewall groups each type has the six common statuses: Pending, InProgress,
// Success, Failed, Retry and Submitted.
inline constexpr ClusterConditionIs IsClusterDeletedPending{ClusterConditionType::ClusterDeleted, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterDeletedInProgress{ClusterConditionType::ClusterDeleted, ConditionStatus::InProgress};
// True when the stored entry says the deletion succeeded. The cluster record still has to be at
// hand for the question to be asked, and a record without the entry answers false.
inline constexpr ClusterConditionIs IsClusterDeletedSuccess{ClusterConditionType::ClusterDeleted, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterDeletedFailed{ClusterConditionType::ClusterDeleted, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterDeletedRetry{ClusterConditionType::ClusterDeleted, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterDeletedSubmitted{ClusterConditionType::ClusterDeleted, ConditionStatus::Submitted};
// If entries of earlier additions are left in the list, any one of them in Pending makes this
// true, even when a later entry is in Success. Has does not restrict itself to the newest.
inline constexpr ClusterConditionIs IsClusterNodePoolAddedPending{ClusterConditionType::ClusterNodePoolAdded, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterNodePoolAddedInProgress{ClusterConditionType::ClusterNodePoolAdded, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterNodePoolAddedSuccess{ClusterConditionType::ClusterNodePoolAdded, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterNodePoolAddedFailed{ClusterConditionType::ClusterNodePoolAdded, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterNodePoolAddedRetry{ClusterConditionType::ClusterNodePoolAdded, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterNodePoolAddedSubmitted{ClusterConditionType::ClusterNodePoolAdded, ConditionStatus::Submitted};
// With one entry per type the six answers exclude one another. With leftover entries several can
// be true together, for example Failed from a first attempt and Success from a second.
inline constexpr ClusterConditionIs IsClusterNodePoolDeletedPending{ClusterConditionType::ClusterNodePoolDeleted, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterNodePoolDeletedInProgress{ClusterConditionType::ClusterNodePoolDeleted, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterNodePoolDeletedSuccess{ClusterConditionType::ClusterNodePoolDeleted, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterNodePoolDeletedFailed{ClusterConditionType::ClusterNodePoolDeleted, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterNodePoolDeletedRetry{ClusterConditionType::ClusterNodePoolDeleted, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterNodePoolDeletedSubmitted{ClusterConditionType::ClusterNodePoolDeleted, ConditionStatus::Submitted};
// Distinct from ClusterUpgraded: a node pool upgrade recorded under this type leaves the tests for
// the cluster's upgrade unchanged.
inline constexpr ClusterConditionIs IsClusterNodePoolUpgradedPending{ClusterConditionType::ClusterNodePoolUpgraded, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterNodePoolUpgradedInProgress{ClusterConditionType::ClusterNodePoolUpgraded, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterNodePoolUpgradedSuccess{ClusterConditionType::ClusterNodePoolUpgraded, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterNodePoolUpgradedFailed{ClusterConditionType::ClusterNodePoolUpgraded, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterNodePoolUpgradedRetry{ClusterConditionType::ClusterNodePoolUpgraded, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterNodePoolUpgradedSubmitted{ClusterConditionType::ClusterNodePoolUpgraded, ConditionStatus::Submitted};
// Also separate from ClusterNodesScaled. Ask isClusterCondition({ClusterNodePoolScaled,
// ClusterNodesScaled}, InProgress) to learn whether either kind of scaling is under way.
inline constexpr ClusterConditionIs IsClusterNodePoolScaledPending{ClusterConditionType::ClusterNodePoolScaled, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterNodePoolScaledInProgress{ClusterConditionType::ClusterNodePoolScaled, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterNodePoolScaledSuccess{ClusterConditionType::ClusterNodePoolScaled, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterNodePoolScaledFailed{ClusterConditionType::ClusterNodePoolScaled, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterNodePoolScaledRetry{ClusterConditionType::ClusterNodePoolScaled, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterNodePoolScaledSubmitted{ClusterConditionType::ClusterNodePoolScaled, ConditionStatus::Submitted};
// A fresh walk of the list is made on each call. When many tests are asked of one cluster the cost
// is the list's length each time, which is small for short lists.
inline constexpr ClusterConditionIs IsClusterConfigCreatedPending{ClusterConditionType::ClusterConfigCreated, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterConfigCreatedInProgress{ClusterConditionType::ClusterConfigCreated, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterConfigCreatedSuccess{ClusterConditionType::ClusterConfigCreated, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterConfigCreatedFailed{ClusterConditionType::ClusterConfigCreated, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterConfigCreatedRetry{ClusterConditionType::ClusterConfigCreated, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterConfigCreatedSubmitted{ClusterConditionType::ClusterConfigCreated, ConditionStatus::Submitted};
// The tests read only the type and the status, so the reason text and the times of an entry can
// change without affecting the result.
inline constexpr ClusterConditionIs IsClusterHardwareCSVCreatedPending{ClusterConditionType::ClusterHardwareCSVCreated, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterHardwareCSVCreatedInProgress{ClusterConditionType::ClusterHardwareCSVCreated, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterHardwareCSVCreatedSuccess{ClusterConditionType::ClusterHardwareCSVCreated, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterHardwareCSVCreatedFailed{ClusterConditionType::ClusterHardwareCSVCreated, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterHardwareCSVCreatedRetry{ClusterConditionType::ClusterHardwareCSVCreated, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterHardwareCSVCreatedSubmitted{ClusterConditionType::ClusterHardwareCSVCreated, ConditionStatus::Submitted};
// For a type that does not apply to a given cluster there may be no entry, and then the six tests
// are false. Waiting for Success on such a type would not end.
inline constexpr ClusterConditionIs IsClusterEKSCTLInstalledPending{ClusterConditionType::ClusterEKSCTLInstalled, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterEKSCTLInstalledInProgress{ClusterConditionType::ClusterEKSCTLInstalled, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterEKSCTLInstalledSuccess{ClusterConditionType::ClusterEKSCTLInstalled, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterEKSCTLInstalledFailed{ClusterConditionType::ClusterEKSCTLInstalled, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterEKSCTLInstalledRetry{ClusterConditionType::ClusterEKSCTLInstalled, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterEKSCTLInstalledSubmitted{ClusterConditionType::ClusterEKSCTLInstalled, ConditionStatus::Submitted};
// This group covers the worker side; ClusterControlPlaneReady covers the other. Checking that both
// are ready takes both tests, since a list given to isClusterCondition is satisfied by any one of
// its types.
inline constexpr ClusterConditionIs IsClusterWorkerNodeGroupsReadyPending{ClusterConditionType::ClusterWorkerNodeGroupsReady, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterWorkerNodeGroupsReadyInProgress{ClusterConditionType::ClusterWorkerNodeGroupsReady, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterWorkerNodeGroupsReadySuccess{ClusterConditionType::ClusterWorkerNodeGroupsReady, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterWorkerNodeGroupsReadyFailed{ClusterConditionType::ClusterWorkerNodeGroupsReady, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterWorkerNodeGroupsReadyRetry{ClusterConditionType::ClusterWorkerNodeGroupsReady, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterWorkerNodeGroupsReadySubmitted{ClusterConditionType::ClusterWorkerNodeGroupsReady, ConditionStatus::Submitted};
// Here Terminated is the type, and the status says how far that step has got:
// IsClusterTerminatedPending is true while the entry is still waiting, not after the end.
inline constexpr ClusterConditionIs IsClusterTerminatedPending{ClusterConditionType::ClusterTerminated, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterTerminatedInProgress{ClusterConditionType::ClusterTerminated, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterTerminatedSuccess{ClusterConditionType::ClusterTerminated, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterTerminatedFailed{ClusterConditionType::ClusterTerminated, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterTerminatedRetry{ClusterConditionType::ClusterTerminated, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterTerminatedSubmitted{ClusterConditionType::ClusterTerminated, ConditionStatus::Submitted};
// Create, delete and update of a firewall are three separate types in the cluster's list, so a
// success in one leaves the tests of the other two as they were.
inline constexpr ClusterConditionIs IsClusterFirewallCreatedPending{ClusterConditionType::ClusterFirewallCreated, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterFirewallCreatedInProgress{ClusterConditionType::ClusterFirewallCreated, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterFirewallCreatedSuccess{ClusterConditionType::ClusterFirewallCreated, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterFirewallCreatedFailed{ClusterConditionType::ClusterFirewallCreated, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterFirewallCreatedRetry{ClusterConditionType::ClusterFirewallCreated, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterFirewallCreatedSubmitted{ClusterConditionType::ClusterFirewallCreated, ConditionStatus::Submitted};
// True for a stored Pending entry only. Before the deletion step has been recorded at all, this is
// false too.
inline constexpr ClusterConditionIs IsClusterFirewallDeletedPending{ClusterConditionType::ClusterFirewallDeleted, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterFirewallDeletedInProgress{ClusterConditionType::ClusterFirewallDeleted, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterFirewallDeletedSuccess{ClusterConditionType::ClusterFirewallDeleted, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterFirewallDeletedFailed{ClusterConditionType::ClusterFirewallDeleted, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterFirewallDeletedRetry{ClusterConditionType::ClusterFirewallDeleted, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterFirewallDeletedSubmitted{ClusterConditionType::ClusterFirewallDeleted, ConditionStatus::Submitted};
// Ends the groups with the six common statuses. A new status in the enumeration gets no test by
// itself; each pair that callers need by name has to be added as a line.
inline constexpr ClusterConditionIs IsClusterFirewallUpdatedPending{ClusterConditionType::ClusterFirewallUpdated, ConditionStatus::Pending};
inline constexpr ClusterConditionIs IsClusterFirewallUpdatedInProgress{ClusterConditionType::ClusterFirewallUpdated, ConditionStatus::InProgress};
inline constexpr ClusterConditionIs IsClusterFirewallUpdatedSuccess{ClusterConditionType::ClusterFirewallUpdated, ConditionStatus::Success};
inline constexpr ClusterConditionIs IsClusterFirewallUpdatedFailed{ClusterConditionType::ClusterFirewallUpdated, ConditionStatus::Failed};
inline constexpr ClusterConditionIs IsClusterFirewallUpdatedRetry{ClusterConditionType::ClusterFirewallUpdated, ConditionStatus::Retry};
inline constexpr ClusterConditionIs IsClusterFirewallUpdatedSubmitted{ClusterConditionType::ClusterFirewallUpdated, ConditionStatus::Submitted};
// ClusterActive has only this named test. Its builder still accepts any status, and
// isClusterCondition({ClusterActive}, status) asks for the others.
inline constexpr ClusterConditionIs IsClusterActiveSuccess{ClusterConditionType::ClusterActive, ConditionStatus::Success};

// Made through the factory, but equal in type, status and answer to
// IsClusterControlPlaneReadySuccess. Both names are in the header, so a change to what counts as
// ready has to reach both. The factory must stay constexpr for this line to compile.
inline constexpr ClusterConditionIs IsClusterControlPlaneReadyConditionSuccess = isClusterConditionSuccess(ClusterConditionType::ClusterControlPlaneReady);
// In the same way this equals IsClusterWorkerNodeGroupsReadySuccess.
inline constexpr ClusterConditionIs IsClusterWorkerNodeGroupsReadyConditionSuccess = isClusterConditionSuccess(ClusterConditionType::ClusterWorkerNodeGroupsReady);
// Returns the reason text and not a truth value. It is empty when the scaling entry is in any
// status but Pending, so a reason left by a Failed scaling is not reported here.
inline constexpr ClusterConditionReason GetClusterNodesScaledPendingReason{ClusterConditionType::ClusterNodesScaled, ConditionStatus::Pending};

// NodePool conditions.
inline constexpr NodePoolConditionBuilder NewNodePoolAddedCondition{NodePoolConditionType::NodePoolAdded};
// Node pool types have an enumeration and a record of their own. The condition built here goes
// into a node pool's list; the cluster's ClusterNodePoolDeleted entry has to be built separately
// if it is wanted too.
inline constexpr NodePoolConditionBuilder NewNodePoolDeletedCondition{NodePoolConditionType::NodePoolDeleted};
inline constexpr NodePoolConditionBuilder NewNodePoolUpgradedCondition{NodePoolConditionType::NodePoolUpgraded};
inline constexpr NodePoolConditionBuilder NewNodePoolScaledCondition{NodePoolConditionType::NodePoolScaled};
inline constexpr NodePoolConditionBuilder NewNodePoolUpdatedCondition{NodePoolConditionType::NodePoolUpdated};
// Called with the vector of node pool conditions. Each of the five types has tests for Pending,
// InProgress, Retry, Success and NotSet; the other statuses are asked through isNodePoolCondition.
inline constexpr NodePoolConditionIs IsNodePoolAddedPending{NodePoolConditionType::NodePoolAdded, ConditionStatus::Pending};
inline constexpr NodePoolConditionIs IsNodePoolAddedInProgress{NodePoolConditionType::NodePoolAdded, ConditionStatus::InProgress};
inline constexpr NodePoolConditionIs IsNodePoolAddedRetry{NodePoolConditionType::NodePoolAdded, ConditionStatus::Retry};
inline constexpr NodePoolConditionIs IsNodePoolAddedSuccess{NodePoolConditionType::NodePoolAdded, ConditionStatus::Success};
// As with clusters, NotSet needs a stored entry with that status. An empty condition list gives
// false.
inline constexpr NodePoolConditionIs IsNodePoolAddedNotSet{NodePoolConditionType::NodePoolAdded, ConditionStatus::NotSet};
// The deletion entry is matched on its own, whatever the NodePoolAdded entry beside it says.
inline constexpr NodePoolConditionIs IsNodePoolDeletedPending{NodePoolConditionType::NodePoolDeleted, ConditionStatus::Pending};
inline constexpr NodePoolConditionIs IsNodePoolDeletedInProgress{NodePoolConditionType::NodePoolDeleted, ConditionStatus::InProgress};
inline constexpr NodePoolConditionIs IsNodePoolDeletedRetry{NodePoolConditionType::NodePoolDeleted, ConditionStatus::Retry};
inline constexpr NodePoolConditionIs IsNodePoolDeletedSuccess{NodePoolConditionType::NodePoolDeleted, ConditionStatus::Success};
inline constexpr NodePoolConditionIs IsNodePoolDeletedNotSet{NodePoolConditionType::NodePoolDeleted, ConditionStatus::NotSet};
// A failed upgrade makes all five of these false. Ask isNodePoolCondition({NodePoolUpgraded},
// Failed) to tell it from an upgrade that was not recorded.
inline constexpr NodePoolConditionIs IsNodePoolUpgradedPending{NodePoolConditionType::NodePoolUpgraded, ConditionStatus::Pending};
inline constexpr NodePoolConditionIs IsNodePoolUpgradedInProgress{NodePoolConditionType::NodePoolUpgraded, ConditionStatus::InProgress};
inline constexpr NodePoolConditionIs IsNodePoolUpgradedRetry{NodePoolConditionType::NodePoolUpgraded, ConditionStatus::Retry};
inline constexpr NodePoolConditionIs IsNodePoolUpgradedSuccess{NodePoolConditionType::NodePoolUpgraded, ConditionStatus::Success};
inline constexpr NodePoolConditionIs IsNodePoolUpgradedNotSet{NodePoolConditionType::NodePoolUpgraded, ConditionStatus::NotSet};
// Scaling of this one node pool. Since the test sees only the list it is given, the caller must
// pick the list of the right pool.
inline constexpr NodePoolConditionIs IsNodePoolScaledPending{NodePoolConditionType::NodePoolScaled, ConditionStatus::Pending};
inline constexpr NodePoolConditionIs IsNodePoolScaledInProgress{NodePoolConditionType::NodePoolScaled, ConditionStatus::InProgress};
inline constexpr NodePoolConditionIs IsNodePoolScaledRetry{NodePoolConditionType::NodePoolScaled, ConditionStatus::Retry};
inline constexpr NodePoolConditionIs IsNodePoolScaledSuccess{NodePoolConditionType::NodePoolScaled, ConditionStatus::Success};
inline constexpr NodePoolConditionIs IsNodePoolScaledNotSet{NodePoolConditionType::NodePoolScaled, ConditionStatus::NotSet};
// The fifth and last type with the same five statuses.
inline constexpr NodePoolConditionIs IsNodePoolUpdatedPending{NodePoolConditionType::NodePoolUpdated, ConditionStatus::Pending};
inline constexpr NodePoolConditionIs IsNodePoolUpdatedInProgress{NodePoolConditionType::NodePoolUpdated, ConditionStatus::InProgress};
inline constexpr NodePoolConditionIs IsNodePoolUpdatedRetry{NodePoolConditionType::NodePoolUpdated, ConditionStatus::Retry};
inline constexpr NodePoolConditionIs IsNodePoolUpdatedSuccess{NodePoolConditionType::NodePoolUpdated, ConditionStatus::Success};
inline constexpr NodePoolConditionIs IsNodePoolUpdatedNotSet{NodePoolConditionType::NodePoolUpdated, ConditionStatus::NotSet};
// These readers take the list by reference or by pointer. The pointer is to the vector, and a null
// one gives the zero time just like an empty vector.
inline constexpr NodePoolConditionLastUpdated GetNodePoolAddedLastUpdatedTime{NodePoolConditionType::NodePoolAdded};
inline constexpr NodePoolConditionLastUpdated GetNodePoolDeletedLastUpdatedTime{NodePoolConditionType::NodePoolDeleted};
inline constexpr NodePoolConditionLastUpdated GetNodePoolUpgradedLastUpdatedTime{NodePoolConditionType::NodePoolUpgraded};
// With a repeated NodePoolScaled entry the first stored time is returned. Where entries are
// appended over time that is the oldest scaling, not the latest.
inline constexpr NodePoolConditionLastUpdated GetNodePoolScaledLastUpdatedTime{NodePoolConditionType::NodePoolScaled};
inline constexpr NodePoolConditionLastUpdated GetNodePoolUpdatedLastUpdatedTime{NodePoolConditionType::NodePoolUpdated};

// MachineHealthCheck conditions.
inline constexpr MachineHealthCheckConditionBuilder NewMachineHealthCheckAddedCondition{MachineHealthCheckConditionType::MachineHealthCheckAdded};
// Three types for health checks, each with a builder, five tests and a reader. The list they apply
// to is the health check's own.
inline constexpr MachineHealthCheckConditionBuilder NewMachineHealthCheckDeletedCondition{MachineHealthCheckConditionType::MachineHealthCheckDeleted};
inline constexpr MachineHealthCheckConditionBuilder NewMachineHealthCheckUpdatedCondition{MachineHealthCheckConditionType::MachineHealthCheckUpdated};
// The five statuses are those of the node pool tests, and in the same order: Pending, InProgress,
// Retry, Success, NotSet.
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckAddedPending{MachineHealthCheckConditionType::MachineHealthCheckAdded, ConditionStatus::Pending};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckAddedInProgress{MachineHealthCheckConditionType::MachineHealthCheckAdded, ConditionStatus::InProgress};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckAddedRetry{MachineHealthCheckConditionType::MachineHealthCheckAdded, ConditionStatus::Retry};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckAddedSuccess{MachineHealthCheckConditionType::MachineHealthCheckAdded, ConditionStatus::Success};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckAddedNotSet{MachineHealthCheckConditionType::MachineHealthCheckAdded, ConditionStatus::NotSet};
// Submitted is not InProgress to this group: an entry in Submitted answers false to all five and
// has to be asked for with isMachineHealthCheckCondition.
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckDeletedPending{MachineHealthCheckConditionType::MachineHealthCheckDeleted, ConditionStatus::Pending};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckDeletedInProgress{MachineHealthCheckConditionType::MachineHealthCheckDeleted, ConditionStatus::InProgress};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckDeletedRetry{MachineHealthCheckConditionType::MachineHealthCheckDeleted, ConditionStatus::Retry};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckDeletedSuccess{MachineHealthCheckConditionType::MachineHealthCheckDeleted, ConditionStatus::Success};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckDeletedNotSet{MachineHealthCheckConditionType::MachineHealthCheckDeleted, ConditionStatus::NotSet};
// An update entry is independent of the added entry. A check that was added but not updated gives
// false for all five tests here, NotSet included, unless an update entry is stored.
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckUpdatedPending{MachineHealthCheckConditionType::MachineHealthCheckUpdated, ConditionStatus::Pending};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckUpdatedInProgress{MachineHealthCheckConditionType::MachineHealthCheckUpdated, ConditionStatus::InProgress};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckUpdatedRetry{MachineHealthCheckConditionType::MachineHealthCheckUpdated, ConditionStatus::Retry};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckUpdatedSuccess{MachineHealthCheckConditionType::MachineHealthCheckUpdated, ConditionStatus::Success};
inline constexpr MachineHealthCheckConditionIs IsMachineHealthCheckUpdatedNotSet{MachineHealthCheckConditionType::MachineHealthCheckUpdated, ConditionStatus::NotSet};
// As in the other readers the status plays no part, so a time is returned even while the addition
// is still pending.
inline constexpr MachineHealthCheckConditionLastUpdated GetMachineHealthCheckAddedLastUpdatedTime{MachineHealthCheckConditionType::MachineHealthCheckAdded};
inline constexpr MachineHealthCheckConditionLastUpdated GetMachineHealthCheckDeletedLastUpdatedTime{MachineHealthCheckConditionType::MachineHealthCheckDeleted};
inline constexpr MachineHealthCheckConditionLastUpdated GetMachineHealthCheckUpdatedLastUpdatedTime{MachineHealthCheckConditionType::MachineHealthCheckUpdated};

// Firewall conditions.
inline constexpr FirewallConditionBuilder NewFirewallCreateCondition{FirewallConditionType::FirewallCreate};
// The firewall types are named FirewallCreate, FirewallUpdate and FirewallDelete, without the
// final d of the cluster's ClusterFirewallCreated and its kin. The different forms help to tell
// the two lists apart.
inline constexpr FirewallConditionBuilder NewFirewallUpdateCondition{FirewallConditionType::FirewallUpdate};
inline constexpr FirewallConditionBuilder NewFirewallDeleteCondition{FirewallConditionType::FirewallDelete};
// Takes a list of firewall conditions. The statuses are again Pending, InProgress, Retry, Success
// and NotSet.
inline constexpr FirewallConditionIs IsFirewallCreatePending{FirewallConditionType::FirewallCreate, ConditionStatus::Pending};
inline constexpr FirewallConditionIs IsFirewallCreateInProgress{FirewallConditionType::FirewallCreate, ConditionStatus::InProgress};
inline constexpr FirewallConditionIs IsFirewallCreateRetry{FirewallConditionType::FirewallCreate, ConditionStatus::Retry};
inline constexpr FirewallConditionIs IsFirewallCreateSuccess{FirewallConditionType::FirewallCreate, ConditionStatus::Success};
inline constexpr FirewallConditionIs IsFirewallCreateNotSet{FirewallConditionType::FirewallCreate, ConditionStatus::NotSet};
// Create and update entries can stand in one list, and each group reads only its own type.
inline constexpr FirewallConditionIs IsFirewallUpdatePending{FirewallConditionType::FirewallUpdate, ConditionStatus::Pending};
inline constexpr FirewallConditionIs IsFirewallUpdateInProgress{FirewallConditionType::FirewallUpdate, ConditionStatus::InProgress};
inline constexpr FirewallConditionIs IsFirewallUpdateRetry{FirewallConditionType::FirewallUpdate, ConditionStatus::Retry};
inline constexpr FirewallConditionIs IsFirewallUpdateSuccess{FirewallConditionType::FirewallUpdate, ConditionStatus::Success};
inline constexpr FirewallConditionIs IsFirewallUpdateNotSet{FirewallConditionType::FirewallUpdate, ConditionStatus::NotSet};
// A deletion in Pending leaves IsFirewallCreateSuccess true if the create entry is still stored,
// so a caller asking whether a firewall is in use should look at both.
inline constexpr FirewallConditionIs IsFirewallDeletePending{FirewallConditionType::FirewallDelete, ConditionStatus::Pending};
inline constexpr FirewallConditionIs IsFirewallDeleteInProgress{FirewallConditionType::FirewallDelete, ConditionStatus::InProgress};
inline constexpr FirewallConditionIs IsFirewallDeleteRetry{FirewallConditionType::FirewallDelete, ConditionStatus::Retry};
inline constexpr FirewallConditionIs IsFirewallDeleteSuccess{FirewallConditionType::FirewallDelete, ConditionStatus::Success};
inline constexpr FirewallConditionIs IsFirewallDeleteNotSet{FirewallConditionType::FirewallDelete, ConditionStatus::NotSet};
// Gives the time of the first FirewallCreate entry. The same reader can be made with
// getFirwallConditionLastUpdatedTime(FirewallCreate).
inline constexpr FirewallConditionLastUpdated GetFirewallCreateLastUpdatedTime{FirewallConditionType::FirewallCreate};
inline constexpr FirewallConditionLastUpdated GetFirewallUpdateLastUpdatedTime{FirewallConditionType::FirewallUpdate};
inline constexpr FirewallConditionLastUpdated GetFirewallDeleteLastUpdatedTime{FirewallConditionType::FirewallDelete};

// Gateway conditions: builders for every type but GatewayIgnored, two tests.
inline constexpr GatewayConditionBuilder NewGatewayInitializedCondition{GatewayConditionType::GatewayInitialized};
// Gateway builders are called with clock, status and reason, for example
// NewGatewayComponentsInstalledCondition(clock, ConditionStatus::Success, "installed"). A fourth
// argument does not compile.
inline constexpr GatewayConditionBuilder NewGatewayComponentsInstalledCondition{GatewayConditionType::GatewayComponentsInstalled};
inline constexpr GatewayConditionBuilder NewGatewayCredentialsInitializedCondition{GatewayConditionType::GatewayCredentialsInitialized};
// The result replaces nothing by itself. The list from DefaultGatewayConditions is constant and
// shared, so a gateway needs its own copy of it before an entry can be exchanged for a condition
// built here.
inline constexpr GatewayConditionBuilder NewGatewayInfraInitializedCondition{GatewayConditionType::GatewayInfraInitialized};
inline constexpr GatewayConditionBuilder NewGatewayCredentialsDeletedCondition{GatewayConditionType::GatewayCredentialsDeleted};
// GatewayReady, GatewayHealthy and GatewayActive are three types, each with its own entry.
// Building one in Success leaves the other two as they are.
inline constexpr GatewayConditionBuilder NewGatewayReadyCondition{GatewayConditionType::GatewayReady};
inline constexpr GatewayConditionBuilder NewGatewayHealthyCondition{GatewayConditionType::GatewayHealthy};
inline constexpr GatewayConditionBuilder NewGatewayActiveCondition{GatewayConditionType::GatewayActive};
inline constexpr GatewayConditionBuilder NewGatewayDeletedCondition{GatewayConditionType::GatewayDeleted};
// False for a gateway that still has the default entry, because that is NotSet. It turns true once
// a GatewayDeleted entry with Success is in the gateway's status.
inline constexpr GatewayConditionIs IsGatewayDeletedSuccess{GatewayConditionType::GatewayDeleted, ConditionStatus::Success};
// Built through the factory, yet the same kind of object as the constant above. Both take a
// Gateway by reference, so a pointer has to be checked and dereferenced by the caller.
inline constexpr GatewayConditionIs IsGatewayReadyConditionSuccess = isGatewayConditionSuccess(GatewayConditionType::GatewayReady);

}  // namespace tkctl::types::infra::v2
