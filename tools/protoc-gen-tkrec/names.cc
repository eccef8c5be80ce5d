/*
 * Derives from protobuf descriptors the names and paths that generated code is printed with. An
 * override in the schema's options wins; otherwise the name is built from the declared one.
 * Results build on each other: a qualified name joins the namespace and the flat type name, and
 * YAML keys and columns start from the Go-style member name. JSON keys and columns read their
 * options through FieldRulesOf, so settings folded in from tags count there, while the other
 * lookups read the raw options.
 */
#include "tools/protoc-gen-tkrec/names.h"

#include <cctype>
#include <set>

#include "tkctl/options.pb.h"
#include "tools/protoc-gen-tkrec/tags.h"

namespace tkrec {

namespace {

std::string StripProto(const std::string& path) {
  if (path.size() > 6 && path.substr(path.size() - 6) == ".proto") return path.substr(0, path.size() - 6);
  return path;
}

std::string ParentDir(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Makes one path segment or file name usable as a C++ identifier: "my-api" becomes "my_api" and
// "3d" becomes "_3d". Empty text stays empty.
std::string Ident(std::string s) {
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) s = "_" + s;
  return s;
}

// Consulted by MemberName alone, for field names. A new operation on generated records needs its
// name added here, or a field of that name would clash with it.
const std::set<std::string>& Reserved() {
  static const std::set<std::string> words = {
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
      "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
      "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
      "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
      "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
      "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
      "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
      "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
      "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
      "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
      "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
      // macros of the C library and names of the generated record's own operations
      "errno", "stdin", "stdout", "stderr", "assert", "EOF", "NULL", "major", "minor", "unix",
      "linux", "kTable", "Size", "Marshal", "MarshalTo", "Unmarshal", "Reset", "Merge", "String",
      "MarshalJSON", "UnmarshalJSON", "Descriptor", "Columns", "XXX_MessageName", "JsonWrite",
      "JsonRead", "JsonIsEmpty"};
  return words;
}

// A nested message takes its holder's flat name in front, recursively, so Inner in Outer is
// Outer_Inner. A cpp_name ends the recursion: it stands without a prefix, and on a holder it
// becomes the prefix of everything nested inside that has no cpp_name of its own.
std::string FlatName(const pb::Descriptor* msg) {
  std::string own = msg->name();
  const auto& rules = msg->options().GetExtension(tkctl::msg);
  if (rules.has_cpp_name()) return rules.cpp_name();
  if (!own.empty() && std::islower(static_cast<unsigned char>(own[0])))
    own[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(own[0])));
  if (msg->containing_type()) return FlatName(msg->containing_type()) + "_" + own;
  return own;
}

}  // namespace

// "k8s_kind" gives "K8SKind": the first k is raised as the first letter, s because a digit
// precedes it, and the second k because the underscore before it was dropped.
std::string CamelCase(const std::string& name) {
  std::string out;
  bool upper = true;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    // Only an underscore with a lower-case letter after it is dropped. Others stay, so "a_1"
    // becomes "A_1" and a trailing underscore survives.
    if (c == '_' && i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]))) {
      upper = true;
      continue;
    }
    if (upper && std::islower(static_cast<unsigned char>(c))) c = static_cast<char>(std::toupper(c));
    out += c;
    upper = std::isdigit(static_cast<unsigned char>(c)) != 0;
  }
  return out;
}

std::string Namespace(const pb::FileDescriptor* file) {
  const auto& rules = file->options().GetExtension(tkctl::file);
  if (rules.has_cpp_namespace()) return rules.cpp_namespace();
  std::string ns = "tkctl";
  std::string dir = ParentDir(file->name());
  // Our own schema files (proto/tkctl/...) are not "tkctl::tkctl::...".
  if (dir == "tkctl" || dir.rfind("tkctl/", 0) == 0) dir = dir.size() > 5 ? dir.substr(6) : "";
  // Each remaining directory becomes one nested namespace; a file at the root has none and stays
  // in plain tkctl. For "tkctl/record" only "record" is left by now.
  size_t start = 0;
  while (start < dir.size()) {
    size_t slash = dir.find('/', start);
    if (slash == std::string::npos) slash = dir.size();
    ns += "::" + Ident(dir.substr(start, slash - start));
    start = slash + 1;
  }
  return ns;
}

std::string HeaderName(const pb::FileDescriptor* file) { return StripProto(file->name()) + ".rec.h"; }
std::string SourceName(const pb::FileDescriptor* file) { return StripProto(file->name()) + ".rec.cc"; }
std::string ChunkName(const pb::FileDescriptor* file, int i) {
  return StripProto(file->name()) + ".rec.chunk" + std::to_string(i) + ".cc";
}
std::string HeaderPath(const pb::FileDescriptor* file) { return "proto/" + HeaderName(file); }

std::string RegisteredName(const pb::FileDescriptor* file) {
  const auto& rules = file->options().GetExtension(tkctl::file);
  if (rules.has_registered_name()) return rules.registered_name();
  return file->name();
}

// Without an import_name, importers see the registered name, so a registered_name override reaches
// them too.
std::string ImportName(const pb::FileDescriptor* file) {
  const auto& rules = file->options().GetExtension(tkctl::file);
  if (rules.has_import_name()) return rules.import_name();
  return RegisteredName(file);
}

std::string FileTableName(const pb::FileDescriptor* file) {
  std::string base = StripProto(file->name());
  auto slash = base.rfind('/');
  if (slash != std::string::npos) base = base.substr(slash + 1);
  return "kFile_" + Ident(base);
}

std::string TypeName(const pb::Descriptor* msg) { return FlatName(msg); }

// Unlike a message, an enum keeps the case of its first letter; a holder's flat name still goes in
// front.
std::string TypeName(const pb::EnumDescriptor* e) {
  const auto& rules = e->options().GetExtension(tkctl::enumeration);
  if (rules.has_cpp_name()) return rules.cpp_name();
  if (e->containing_type()) return FlatName(e->containing_type()) + "_" + e->name();
  return e->name();
}

// The leading :: makes the name resolve the same from inside any namespace. Timestamp needs its
// own test because IsWellKnownRecord does not cover it.
std::string QualifiedName(const pb::Descriptor* msg) {
  if (IsTimestamp(msg)) return "::tkctl::record::Timestamp";
  if (IsWellKnownRecord(msg)) return "::tkctl::record::" + msg->name();
  return "::" + Namespace(msg->file()) + "::" + TypeName(msg);
}
std::string QualifiedName(const pb::EnumDescriptor* e) { return "::" + Namespace(e->file()) + "::" + TypeName(e); }
std::string EnumTableName(const pb::EnumDescriptor* e) { return QualifiedName(e) + "_table"; }
// The map field labels of message Outer gives kEntry_Outer_LabelsEntry.
std::string EntryTableName(const pb::Descriptor* entry) { return "kEntry_" + FlatName(entry); }

std::string ErrorName(const pb::Descriptor* msg) {
  const auto& rules = msg->options().GetExtension(tkctl::msg);
  if (rules.has_error_name()) return rules.error_name();
  return msg->name();
}

// Only the last package part is kept: TovikMeta in package a.common shows as *common.TovikMeta.
std::string DisplayType(const pb::Descriptor* msg) {
  const auto& rules = msg->options().GetExtension(tkctl::msg);
  if (rules.has_display_type()) return rules.display_type();
  std::string pkg = msg->file()->package();
  auto dot = pkg.rfind('.');
  if (dot != std::string::npos) pkg = pkg.substr(dot + 1);
  return "*" + pkg + "." + FlatName(msg);
}

// A cpp_name is not checked against the reserved words, so the schema must pick a usable one; a
// declared name such as default becomes default_.
std::string MemberName(const pb::FieldDescriptor* f) {
  const auto& rules = f->options().GetExtension(tkctl::field);
  if (rules.has_cpp_name()) return rules.cpp_name();
  std::string n = f->name();
  if (Reserved().count(n)) n += "_";
  return n;
}

std::string GoMember(const pb::FieldDescriptor* f) {
  const auto& rules = f->options().GetExtension(tkctl::field);
  if (rules.has_member()) return rules.member();
  if (rules.embedded() && f->message_type()) return f->message_type()->name();
  return CamelCase(f->name());
}

// A declared key wins, be it from the field options or a JSON tag; then the file's json_key
// setting picks between protoc's json_name ("projectId") and the declared name ("project_id").
std::string JsonKey(const pb::FieldDescriptor* f) {
  const auto& rules = FieldRulesOf(f);
  if (rules.has_json()) return rules.json();
  const auto& file_rules = f->file()->options().GetExtension(tkctl::file);
  if (file_rules.json_key() == tkctl::FileRules::JSON_NAME) return f->json_name();
  return f->name();
}

// The default lowers the whole member name without separators: project_id becomes ProjectId, then
// projectid.
std::string YamlKey(const pb::FieldDescriptor* f) {
  const auto& rules = f->options().GetExtension(tkctl::field);
  if (rules.has_yaml()) return rules.yaml();
  if (rules.embedded() && f->message_type()) return "";
  std::string key = GoMember(f);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

std::string ColumnName(const pb::FieldDescriptor* f) {
  const auto& rules = FieldRulesOf(f);
  // A declared "-" means the field has no column, which callers see as an empty name.
  if (rules.has_column()) return rules.column() == "-" ? "" : rules.column();
  // Snake case of the member name.
  std::string m = GoMember(f), out;
  for (size_t i = 0; i < m.size(); ++i) {
    char c = m[i];
    if (std::isupper(static_cast<unsigned char>(c))) {
      // An underscore goes before a capital that follows a non-capital or starts a new word after
      // a run of capitals: "ProjectID" gives project_id and "HTTPServer" gives http_server. A
      // digit counts as a non-capital, so "K8SKind" gives k8_s_kind.
      bool prev_lower = i > 0 && !std::isupper(static_cast<unsigned char>(m[i - 1]));
      bool next_lower = i + 1 < m.size() && std::islower(static_cast<unsigned char>(m[i + 1]));
      if (i > 0 && (prev_lower || next_lower)) out += '_';
      out += static_cast<char>(std::tolower(c));
    } else {
      out += c;
    }
  }
  return out;
}

bool IsTimestamp(const pb::Descriptor* msg) { return msg->full_name() == "google.protobuf.Timestamp"; }

bool IsJsonValueRecord(const pb::Descriptor* msg) {
  const std::string& n = msg->full_name();
  return n == "google.protobuf.Struct" || n == "google.protobuf.Value" || n == "google.protobuf.ListValue";
}

// The JSON value types match by message name, the others by file, so every message of
// wrappers.proto counts.
bool IsWellKnownRecord(const pb::Descriptor* msg) {
  const std::string& file = msg->file()->name();
  return IsJsonValueRecord(msg) || file == "google/protobuf/empty.proto" ||
         file == "google/protobuf/duration.proto" || file == "google/protobuf/wrappers.proto";
}

// The options schema, the runtime's well-known types, and the API annotation schemas (HTTP
// bindings, OpenAPI operations), which only carry method options: none has records of ours.
bool IsSkippedImport(const pb::FileDescriptor* file) {
  const std::string& n = file->name();
  return n == "tkctl/options.proto" || n == "tkctl/codegen.proto" || n.rfind("google/protobuf/", 0) == 0 ||
         n.rfind("google/api/", 0) == 0 ||
         n.rfind("protoc-gen-openapiv2/", 0) == 0;
}

}  // namespace tkrec
