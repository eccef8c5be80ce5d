// The snapshot archive's files and its "metadata.json": {"version": text, "files": [{"name",
// "fileType", "orginal", "originalPath"}]} (the key "orginal" is the platform's spelling).
// Keys match exactly, else ignoring letter case; keys the document does not name are ignored.
#include <algorithm>
#include <cctype>

#include "pkg/archive/archive.h"
#include "utils/json/json.h"
#include "utils/json/kind.h"

namespace tkctl::archive {
namespace {

namespace config = ::tkctl::types::config;
using utils::json::Value;

constexpr std::string_view kMetadataName = "metadata.json";

// One entry of the metadata's "files".
struct Entry {
  std::string name;
  config::FileType fileType{};
  int64_t orginal = 0;
  std::string originalPath;
};

utils::Error TypeError(const Value& v, std::string_view field, std::string_view type) {
  std::string what = utils::json::KindName(v);
  if (v.is_number()) what += " " + v.dump();
  return utils::Error("json: cannot unmarshal " + what + " into Go struct field " + std::string(field) + " of type " +
                      std::string(type));
}

bool SameFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The member of an object for a key: the exact key, else the last one equal ignoring case.
const Value* Find(const Value& obj, std::string_view key) {
  const Value* folded = nullptr;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (it.key() == key) return &it.value();
    if (SameFolded(it.key(), key)) folded = &it.value();
  }
  return folded;
}

utils::Result<void> Text(const Value& obj, std::string_view key, std::string_view field, std::string& out) {
  const Value* v = Find(obj, key);
  if (v == nullptr || v->is_null()) return {};
  if (!v->is_string()) return std::unexpected(TypeError(*v, field, "string"));
  out = v->get<std::string>();
  return {};
}

// Reads an entry into e as a JSON decoder reads into a record that may hold values already:
// null and absent keys leave them.
utils::Result<void> ReadEntry(const Value& v, Entry& e) {
  if (v.is_null()) return {};
  if (!v.is_object()) return std::unexpected(TypeError(v, "Metadata.files", "archive.File"));
  if (auto r = Text(v, "name", "File.files.name", e.name); !r) return r;
  if (auto r = Text(v, "originalPath", "File.files.originalPath", e.originalPath); !r) return r;
  // The type by its name; a name the enumeration lacks (or no text) is FileTypeNotSet.
  if (const Value* t = Find(v, "fileType")) {
    auto n = t->is_string() ? record::EnumNumber(config::FileType_table, t->get<std::string>()) : std::nullopt;
    e.fileType = static_cast<config::FileType>(n.value_or(0));
  }
  if (const Value* o = Find(v, "orginal"); o && !o->is_null()) {
    bool fits = o->is_number_integer() && (!o->is_number_unsigned() || o->get<uint64_t>() <= INT64_MAX);
    if (!fits) return std::unexpected(TypeError(*o, "File.files.orginal", "int64"));
    e.orginal = o->get<int64_t>();
  }
  return {};
}

// Reads a metadata document into the entries read so far (a later "metadata.json" member is
// read into the same record).
utils::Result<void> ReadMetadata(std::string_view text, std::vector<Entry>& entries) {
  auto doc = utils::json::Parse(text);
  if (!doc) return std::unexpected(doc.error());
  if (doc->is_null()) return {};
  if (!doc->is_object()) return std::unexpected(TypeError(*doc, "Metadata", "archive.Metadata"));
  std::string version;  // read and not used
  if (auto r = Text(*doc, "version", "Metadata.version", version); !r) return r;
  const Value* files = Find(*doc, "files");
  if (files == nullptr) return {};
  if (files->is_null()) {
    entries.clear();
    return {};
  }
  if (!files->is_array()) return std::unexpected(TypeError(*files, "Metadata.files", "[]archive.File"));
  size_t i = 0;
  for (const Value& f : *files) {
    if (i == entries.size()) entries.emplace_back();
    if (auto r = ReadEntry(f, entries[i]); !r) return r;
    ++i;
  }
  entries.resize(i);
  return {};
}

}  // namespace

utils::Result<std::vector<config::File>> Extract(std::string_view bytes, const Limits& limits) {
  auto members = ReadZip(bytes, limits);
  if (!members) return std::unexpected(members.error());
  std::vector<Entry> entries;
  std::vector<config::File> files;
  for (auto& m : *members) {
    if (m.name == kMetadataName) {
      if (auto r = ReadMetadata(m.data, entries); !r) return std::unexpected(r.error());
      continue;
    }
    config::File f;
    f.name = std::move(m.name);
    f.payload = std::move(m.data);
    files.push_back(std::move(f));
  }
  for (const Entry& e : entries) {
    for (auto& f : files) {
      if (f.name != e.name) continue;
      f.fileType = e.fileType;
      f.ordinal = e.orginal;
      f.original_path = e.originalPath;
    }
  }
  std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.ordinal < b.ordinal; });
  return files;
}

}  // namespace tkctl::archive
