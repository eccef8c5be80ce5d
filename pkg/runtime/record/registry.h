// The registries by full name: records, map entries, enumerations and files (with their
// gzip-compressed descriptors). Generated files link themselves into a list at start-up
// without allocating; the maps are built on the first lookup, in a fixed order (files sorted by
// rank, then path; a file marked kImportsFirst after the marked files of its package that it
// imports), so a file name registered twice ends with the same winner every run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/table.h"
#include "utils/error.h"

namespace tkctl::record {

// Which registry a lookup asks.
enum class Registry {
  kNameTable,   // the record-codec registry: name tables, record and map types, file table
  kDescriptor,  // the standard registry: files, records, enums by full name
};

const MessageTable* FindMessage(std::string_view full_name, Registry r = Registry::kNameTable);
const EnumTable* FindEnum(std::string_view full_name, Registry r = Registry::kNameTable);
// The file registered under this name (the later registration of a name wins).
const FileTable* FindFile(std::string_view registered_name, Registry r = Registry::kNameTable);
// Every linked file, in registration order.
std::vector<const FileTable*> Files();

// Log lines the registration wrote ("proto: duplicate proto type registered: %s").
std::vector<std::string> RegistrationLog();

// Registers an enumeration by hand (as start-up does for each generated one). A full name that
// is already registered ends the program with "proto: duplicate enum registered: <name>".
void RegisterEnum(const EnumTable& e);

// Gunzips data ("proto: invalid compressed file descriptor: %v" on failure).
utils::Result<std::string> Gunzip(std::string_view gz);

}  // namespace tkctl::record
