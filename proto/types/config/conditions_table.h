// The condition helpers of the config kinds as tables: one row per helper. conditions.h
// turns every row into a named constant; the tests walk the same rows.
#pragma once

#include <type_traits>

#include "proto/types/config/config.rec.h"

namespace tkctl::types::config {

// The condition record that holds each condition-type enumeration.
template <class Enum> struct ConditionRecordFor;
// The primary template is declared but not defined, so naming the record of an enumeration without
// a line here stops the build instead of picking a wrong record. For example, ConditionMaker bound
// to SnapshotValidate takes the type of that value, TaskSetSnapshotConditionType, and this line
// makes its result a TaskSetSnapshotCondition. Every task-set snapshot row of the maker table
// resolves through it.
template <> struct ConditionRecordFor<TaskSetSnapshotConditionType> { using type = TaskSetSnapshotCondition; };
// DefaultWorkloadSnapshotConditions does not look this pairing up: it hands the record and the
// enumeration to OnePerType as two separate arguments. A change of the record here therefore has
// to be repeated there, or the default list and the named makers would produce different types.
// The same holds for the task-set snapshot pair. The tests assign the result of a workload maker
// into an element of the default list, which relies on both agreeing.
template <> struct ConditionRecordFor<WorkloadSnapshotConditionType> { using type = WorkloadSnapshotCondition; };
// The agent makers do not depend on this line, because AgentConditionMaker names AgentCondition
// itself in order to fill the payload as well. Here the pairing serves the agent getters, whose
// return type comes from it. An agent row moved to the general maker table would still find its
// record through this line, but its helper would no longer accept a payload, and calls that pass
// one would stop compiling.
template <> struct ConditionRecordFor<AgentConditionType> { using type = AgentCondition; };
// This enumeration has rows in the maker table only, so the pairing does nothing more than give
// the VeleroCreate and VeleroDelete makers their return type. Predicates and cool-down tests would
// not need it, since they compare type and status on whatever elements the list holds; a getter
// row would, because a getter has to build a fresh record when the list has no match.
template <> struct ConditionRecordFor<VeleroConditionType> { using type = VeleroCondition; };
// DefaultSecretStoreConditions depends on this pairing: its braced list is made of the results of
// two makers, and those must be SecretStoreCondition to fill the vector it returns. Secret stores
// have maker, predicate and cool-down rows but no getter rows, so the makers are the helpers that
// resolve their record here.
template <> struct ConditionRecordFor<SecretStoreConditionType> { using type = SecretStoreCondition; };
// The CatalogSync getter takes its return type from here, and it returns either a copy of the
// element found or a new record. The elements of the kind's condition list must therefore convert
// to CatalogCondition, or the call does not compile. Because the result is a separate object,
// changing it leaves the list as it was; a caller that wants to keep a change has to write it
// back.
template <> struct ConditionRecordFor<CatalogConditionType> { using type = CatalogCondition; };
// Catalog apps need a line of their own even though their rows mirror those of catalogs, because a
// specialization matches one exact enumeration type and two enumerations never stand in for each
// other. A further condition enumeration is added the same way: first its line here, ahead of any
// use of its record, then its rows in the tables below. Rows alone would fail for makers and
// getters, which both ask for the record.
template <> struct ConditionRecordFor<CatalogAppConditionType> { using type = CatalogAppCondition; };
// Removing const and volatile lets callers pass the decltype of a constant directly: for a
// constexpr variable holding CatalogSync that type is const CatalogConditionType, which matches no
// specialization, while the stripped type finds CatalogCondition. References are not removed, so a
// reference type still fails to compile. The enumeration cannot be deduced back from a record, as
// it sits in front of a nested type; a function template using this alias needs it from another
// argument or spelled out, as the tests do with Make and CheckGetter.
template <class Enum>
using ConditionRecordOf = typename ConditionRecordFor<std::remove_cv_t<Enum>>::type;

}  // namespace tkctl::types::config

// Constructors New<Type>Condition(status, reason): X(enumeration, type).
#define TK_CONFIG_CONDITION_MAKERS(X)                          \
  X(TaskSetSnapshotConditionType, SnapshotConfigOverride)      \
  X(TaskSetSnapshotConditionType, SnapshotValidate)            \
  X(TaskSetSnapshotConditionType, SnapshotSchedule)            \
  X(TaskSetSnapshotConditionType, SnapshotClusterAssigned)     \
  X(TaskSetSnapshotConditionType, SnapshotClusterConverged)    \
  X(TaskSetSnapshotConditionType, SnapshotUnschedule)          \
  X(TaskSetSnapshotConditionType, SnapshotDrifted)             \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotValidate)   \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotSchedule)   \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUnschedule) \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotClusterDeployed) \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotClusterReady)    \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotClusterDrifted)  \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUpdateRepoArtifact) \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotEnvironmentPublish) \
  X(VeleroConditionType, VeleroCreate)                         \
  X(VeleroConditionType, VeleroDelete)                         \
  X(SecretStoreConditionType, SecretStoreUpdated)              \
  X(SecretStoreConditionType, SecretStoreDeleted)              \
  X(CatalogConditionType, CatalogSync)                         \
  X(CatalogAppConditionType, CatalogAppSync)

// Agent constructors New<Type>Condition(status, reason, payload): X(enumeration, type).
#define TK_CONFIG_AGENT_CONDITION_MAKERS(X) \
  X(AgentConditionType, AgentCreate)        \
  X(AgentConditionType, AgentUpdate)        \
  X(AgentConditionType, AgentUpdateSync)    \
  X(AgentConditionType, AgentDelete)

// Predicates Is<Type><Status>(kind): X(enumeration, type, status).
#define TK_CONFIG_CONDITION_PREDICATES(X)                                      \
  X(SecretStoreConditionType, SecretStoreUpdated, Pending)                     \
  X(SecretStoreConditionType, SecretStoreUpdated, InProgress)                  \
  X(SecretStoreConditionType, SecretStoreUpdated, Success)                     \
  X(SecretStoreConditionType, SecretStoreUpdated, Failed)                      \
  X(SecretStoreConditionType, SecretStoreUpdated, Retry)                       \
  X(SecretStoreConditionType, SecretStoreDeleted, NotSet)                      \
  X(SecretStoreConditionType, SecretStoreDeleted, Pending)                     \
  X(SecretStoreConditionType, SecretStoreDeleted, InProgress)                  \
  X(SecretStoreConditionType, SecretStoreDeleted, Success)                     \
  X(SecretStoreConditionType, SecretStoreDeleted, Failed)                      \
  X(SecretStoreConditionType, SecretStoreDeleted, Retry)                       \
  X(TaskSetSnapshotConditionType, SnapshotConfigOverride, Success)             \
  X(TaskSetSnapshotConditionType, SnapshotConfigOverride, Pending)             \
  X(TaskSetSnapshotConditionType, SnapshotSchedule, Success)                   \
  X(TaskSetSnapshotConditionType, SnapshotSchedule, Pending)                   \
  X(TaskSetSnapshotConditionType, SnapshotSchedule, Retry)                     \
  X(TaskSetSnapshotConditionType, SnapshotSchedule, Failed)                    \
  X(TaskSetSnapshotConditionType, SnapshotValidate, Success)                   \
  X(TaskSetSnapshotConditionType, SnapshotClusterAssigned, Success)            \
  X(TaskSetSnapshotConditionType, SnapshotClusterConverged, InProgress)        \
  X(TaskSetSnapshotConditionType, SnapshotClusterConverged, Success)           \
  X(TaskSetSnapshotConditionType, SnapshotClusterConverged, Failed)            \
  X(TaskSetSnapshotConditionType, SnapshotUnschedule, Pending)                 \
  X(TaskSetSnapshotConditionType, SnapshotUnschedule, Success)                 \
  X(TaskSetSnapshotConditionType, SnapshotUnschedule, NotSet)                  \
  X(TaskSetSnapshotConditionType, SnapshotUnschedule, InProgress)              \
  X(TaskSetSnapshotConditionType, SnapshotUnschedule, Retry)                   \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotSchedule, Pending)          \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotSchedule, Success)          \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotSchedule, Retry)            \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotValidate, Success)          \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotValidate, Failed)           \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUnschedule, NotSet)         \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUnschedule, Pending)        \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUnschedule, Retry)          \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotClusterDeployed, Success)   \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotClusterDeployed, Failed)    \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotClusterReady, Success)      \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotClusterReady, Failed)       \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotClusterDrifted, Success)    \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUpdateRepoArtifact, Success) \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUpdateRepoArtifact, Pending) \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUpdateRepoArtifact, Retry)   \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUpdateRepoArtifact, NotSet)  \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUpdateRepoArtifact, Failed)  \
  X(AgentConditionType, AgentCreate, Success)                                  \
  X(AgentConditionType, AgentCreate, Pending)                                  \
  X(AgentConditionType, AgentCreate, Retry)                                    \
  X(AgentConditionType, AgentCreate, NotSet)                                   \
  X(AgentConditionType, AgentCreate, Failed)                                   \
  X(AgentConditionType, AgentUpdate, Success)                                  \
  X(AgentConditionType, AgentUpdate, Pending)                                  \
  X(AgentConditionType, AgentUpdate, Retry)                                    \
  X(AgentConditionType, AgentUpdate, NotSet)                                   \
  X(AgentConditionType, AgentUpdate, Failed)                                   \
  X(AgentConditionType, AgentUpdateSync, Success)                              \
  X(AgentConditionType, AgentUpdateSync, Pending)                              \
  X(AgentConditionType, AgentUpdateSync, InProgress)                           \
  X(AgentConditionType, AgentUpdateSync, Retry)                                \
  X(AgentConditionType, AgentUpdateSync, NotSet)                               \
  X(AgentConditionType, AgentUpdateSync, Failed)                               \
  X(AgentConditionType, AgentDelete, Success)                                  \
  X(AgentConditionType, AgentDelete, Pending)                                  \
  X(AgentConditionType, AgentDelete, Retry)                                    \
  X(AgentConditionType, AgentDelete, NotSet)                                   \
  X(AgentConditionType, AgentDelete, Failed)                                   \
  X(CatalogConditionType, CatalogSync, Success)                                \
  X(CatalogConditionType, CatalogSync, Pending)                                \
  X(CatalogConditionType, CatalogSync, Retry)                                  \
  X(CatalogConditionType, CatalogSync, NotSet)                                 \
  X(CatalogConditionType, CatalogSync, Failed)                                 \
  X(CatalogAppConditionType, CatalogAppSync, Success)                          \
  X(CatalogAppConditionType, CatalogAppSync, Pending)                          \
  X(CatalogAppConditionType, CatalogAppSync, Retry)                            \
  X(CatalogAppConditionType, CatalogAppSync, NotSet)                           \
  X(CatalogAppConditionType, CatalogAppSync, Failed)

// Cool-down tests Is<Type>CooledDown(kind, nanoseconds): X(enumeration, type).
#define TK_CONFIG_CONDITION_COOL_DOWNS(X)                                \
  X(SecretStoreConditionType, SecretStoreUpdated)                        \
  X(SecretStoreConditionType, SecretStoreDeleted)                        \
  X(TaskSetSnapshotConditionType, SnapshotConfigOverride)                \
  X(TaskSetSnapshotConditionType, SnapshotSchedule)                      \
  X(TaskSetSnapshotConditionType, SnapshotUnschedule)                    \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUpdateRepoArtifact)   \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotSchedule)             \
  X(WorkloadSnapshotConditionType, WorkloadSnapshotUnschedule)           \
  X(AgentConditionType, AgentCreate)                                     \
  X(AgentConditionType, AgentUpdate)                                     \
  X(AgentConditionType, AgentUpdateSync)                                 \
  X(AgentConditionType, AgentDelete)                                     \
  X(CatalogConditionType, CatalogSync)                                   \
  X(CatalogAppConditionType, CatalogAppSync)

// Getters Get<Type>Condition(kind): X(enumeration, type).
#define TK_CONFIG_CONDITION_GETTERS(X)      \
  X(CatalogConditionType, CatalogSync)      \
  X(CatalogAppConditionType, CatalogAppSync) \
  X(AgentConditionType, AgentCreate)        \
  X(AgentConditionType, AgentUpdate)        \
  X(AgentConditionType, AgentUpdateSync)
