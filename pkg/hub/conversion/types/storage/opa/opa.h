// The OPA storage package: the four OPA kinds of opa.plexora/v3 and their stored config records.
// A constraint template is one stored record that its convertor binds itself. Constraints,
// policies and profiles are versioned objects: a wrapper holds the stored object record and the
// one version record (the snapshot) converted with it; the scheme knows them by the object
// record and Init binds the wrapper. AddToScheme is run by the schemes right after the group's
// hub kinds.
#pragma once

#include <memory>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::hub::storage::opa {

namespace config = ::tkctl::types::config;

// ----- bindings and storage wrappers, in registration order --------------------------------

struct ConstraintTemplateRecord : StoredRecord<config::OPAConstraintTemplate> {
  static constexpr std::string_view kNilText = "storage opa constraint template is nil";
};

TK_VERSIONED_OBJECT_WRAPPER(StorageConstraint, config::OPAConstraint, "opa", "storage opa constraint is nil")
TK_VERSIONED_OBJECT_WRAPPER(StoragePolicy, config::OPAPolicy, "opa", "storage opa policy is nil")
TK_VERSIONED_OBJECT_WRAPPER(StorageProfile, config::OPAProfile, "opa", "storage opa profile is nil")

// ----- registration -------------------------------------------------------------------------

// Registers the four convertors with the scheme, each under its stored (object) record (the opa
// hub kinds must be registered before).
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::opa
