// protoc's view of the schemas for --decode and --encode. A schema file whose plain scalars are
// written even when zero (file setting `binary_always: true`) says in proto3 what its records'
// own codec does not do: proto3 protoc drops a zero scalar on decoding and never writes one.
// Such a file is given to protoc as a proto2 twin in which every singular field has explicit
// presence, so that protoc keeps the zero values we wrote and writes back exactly what it read,
// and encodes a text that sets a field to "" or 0 the way the record's codec does.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "pkg/runtime/record/testing/testutil.h"

#ifndef TK_PROTO_ROOT
#define TK_PROTO_ROOT ""
#endif

namespace tkctl::record::testutil {

namespace fs = std::filesystem;

namespace {

bool StartsWithWord(const std::string& s, const char* word) {
  size_t n = std::char_traits<char>::length(word);
  return s.compare(0, n, word) == 0 && (s.size() == n || !(std::isalnum(static_cast<unsigned char>(s[n])) || s[n] == '_'));
}

bool IsPackableScalar(const std::string& type) {
  static const char* kTypes[] = {"bool",    "int32",   "sint32",   "uint32",   "int64",  "sint64", "uint64",
                                 "fixed32", "fixed64", "sfixed32", "sfixed64", "float",  "double"};
  for (const char* t : kTypes)
    if (type == t) return true;
  return false;
}

// Whether a schema text carries the file setting that writes plain scalars even when zero.
bool WritesZeroScalars(const std::string& text) {
  static const std::regex kSetting(R"(option\s*\(\s*tkctl\.file\s*\)\s*=\s*\{[^}]*\bbinary_always\s*:\s*true)");
  static const std::regex kSingle(R"(option\s*\(\s*tkctl\.file\s*\)\s*\.\s*binary_always\s*=\s*true)");
  return std::regex_search(text, kSetting) || std::regex_search(text, kSingle);
}

}  // namespace

std::string ExplicitPresenceTwin(std::string_view proto3_text) {
  // A field declaration at the start of a line: optional label, type, name, number.
  static const std::regex kField(R"(^(\s*)((?:repeated|optional)\s+)?([A-Za-z_.][\w.]*)\s+(\w+)\s*=\s*\d+)");
  static const std::regex kSyntax(R"(syntax\s*=\s*"proto3"\s*;)");
  std::istringstream in{std::string(proto3_text)};
  std::ostringstream out;
  std::vector<char> blocks;  // 'm' message, 'o' oneof, 'x' anything else
  std::string line;
  while (std::getline(in, line)) {
    std::string code = line.substr(0, line.find("//"));
    size_t first = code.find_first_not_of(" \t");
    std::string stripped = first == std::string::npos ? "" : code.substr(first);
    std::smatch m;
    if (std::regex_search(line, kSyntax)) {
      line = std::regex_replace(line, kSyntax, "syntax = \"proto2\";");
    } else if (!blocks.empty() && blocks.back() == 'm' && std::regex_search(code, m, kField) &&
               !StartsWithWord(stripped, "option") && !StartsWithWord(stripped, "reserved") &&
               !StartsWithWord(stripped, "message") && !StartsWithWord(stripped, "enum") &&
               !StartsWithWord(stripped, "oneof") && !StartsWithWord(stripped, "extensions")) {
      std::string label = m[2].str();
      if (label.empty()) {
        line.insert(m[1].length(), "optional ");
      } else if (StartsWithWord(label, "repeated") && IsPackableScalar(m[3].str()) &&
                 code.find("packed") == std::string::npos) {
        // proto3 packs repeated numbers unless told otherwise; proto2 must be told.
        size_t bracket = code.find('[');
        if (bracket != std::string::npos) line.insert(bracket + 1, "packed = true, ");
        else line.insert(code.rfind(';'), " [packed = true]");
      }
    }
    // Block structure, by the braces outside comments.
    bool opens_named = StartsWithWord(stripped, "message") || StartsWithWord(stripped, "oneof") ||
                       StartsWithWord(stripped, "enum") || StartsWithWord(stripped, "service") ||
                       StartsWithWord(stripped, "extend");
    bool in_string = false;
    bool named_pushed = false;
    for (char c : code) {
      if (c == '"') in_string = !in_string;
      if (in_string) continue;
      if (c == '{') {
        char kind = 'x';
        if (opens_named && !named_pushed) {
          kind = StartsWithWord(stripped, "message") ? 'm' : StartsWithWord(stripped, "oneof") ? 'o' : 'x';
          named_pushed = true;
        }
        blocks.push_back(kind);
      } else if (c == '}' && !blocks.empty()) {
        blocks.pop_back();
      }
    }
    out << line << '\n';
  }
  return out.str();
}

namespace {

// A copy of the schema root (every .proto file) with the files that write zero scalars turned
// into their twins. Removed when the process ends.
class SchemaView {
 public:
  SchemaView() {
    std::string pattern = (fs::temp_directory_path() / "tkrec-protoc-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory for protoc's schemas");
    root_ = pattern;
    for (const auto& entry : fs::recursive_directory_iterator(TK_PROTO_ROOT)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".proto") continue;
      fs::path rel = fs::relative(entry.path(), TK_PROTO_ROOT);
      std::ifstream src(entry.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(src)), std::istreambuf_iterator<char>());
      fs::create_directories((root_ / rel).parent_path());
      std::ofstream dst(root_ / rel, std::ios::binary);
      dst << (WritesZeroScalars(text) ? ExplicitPresenceTwin(text) : text);
    }
  }
  ~SchemaView() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

}  // namespace

const std::string& ProtocSchemaRoot() {
  static const SchemaView view;
  static const std::string root = view.root().string();
  return root;
}

}  // namespace tkctl::record::testutil
