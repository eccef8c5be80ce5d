// The wrapper of a versioned kind that the scheme knows by its object record.
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"

// Defines the wrapper `Name` of the object record `Record` and its version record (the same name
// with "Version" appended): Object and Snapshot as VersionedRecords holds them, bound only when it
// holds an object, the kind known by the object record.
#define TK_VERSIONED_OBJECT_WRAPPER(Name, Record, Package, NilText)                           \
  struct Name : ::tkctl::hub::storage::VersionedRecords<Record, Record##Version> {            \
    TK_STORAGE_WRAPPER(Name, Package, NilText, w.Object != nullptr)                           \
    using KnownAs = Record;                                                                   \
  };
