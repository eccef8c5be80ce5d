#include "tools/protoc-gen-tkrec/generator.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>
#include <type_traits>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/printer.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/io/zero_copy_stream.h>

#include "tkctl/options.pb.h"
#include "tools/protoc-gen-tkrec/json_choice.h"
#include "tools/protoc-gen-tkrec/kinds.h"
#include "tools/protoc-gen-tkrec/names.h"
#include "tools/protoc-gen-tkrec/sites.h"
#include "tools/protoc-gen-tkrec/tags.h"
#include "tools/protoc-gen-tkrec/text_enums.h"

namespace tkrec {

namespace {

using pb::Descriptor;
using pb::EnumDescriptor;
using pb::FieldDescriptor;
using pb::FileDescriptor;

// What the engine needs to know of a field, and the C++ type that holds it.
struct Shape {
  std::string kind;  // record::Kind enumerator
  std::string card;  // record::Card enumerator
  std::string type;  // C++ member type
  std::string elem;  // element / value C++ type
  std::vector<std::string> flags;
  const Descriptor* message = nullptr;  // kMessage (or map entry for maps)
  const EnumDescriptor* enumeration = nullptr;
  bool map = false;
};

const tkctl::FieldRules& Rules(const FieldDescriptor* f) { return FieldRulesOf(f); }
const tkctl::FileRules& FileRulesOf(const FileDescriptor* f) { return f->options().GetExtension(tkctl::file); }

bool IsTimeField(const FieldDescriptor* f, bool* k8s) {
  if (f->type() != FieldDescriptor::TYPE_MESSAGE || !IsTimestamp(f->message_type())) return false;
  auto t = Rules(f).time();
  if (t == tkctl::FieldRules::DEFAULT_TIME) t = FileRulesOf(f->file()).default_time();
  *k8s = t == tkctl::FieldRules::K8S;
  return t == tkctl::FieldRules::STDTIME || t == tkctl::FieldRules::K8S;
}

// Embedded records are held inline unless the field says `inline: false`: then the member may be
// absent, like any optional record, and its columns still spread into the holder's row.
bool IsInline(const FieldDescriptor* f) {
  return Rules(f).has_inline_() ? Rules(f).inline_() : Rules(f).embedded();
}

// Kind and C++ type of a single value of the field (ignoring repetition).
void ValueShape(const FieldDescriptor* f, Shape* s) {
  bool k8s = false;
  switch (f->type()) {
    case FieldDescriptor::TYPE_BOOL: s->kind = "kBool"; s->elem = "bool"; break;
    case FieldDescriptor::TYPE_INT32: s->kind = "kInt32"; s->elem = "int32_t"; break;
    case FieldDescriptor::TYPE_SINT32: s->kind = "kSint32"; s->elem = "int32_t"; break;
    case FieldDescriptor::TYPE_UINT32: s->kind = "kUint32"; s->elem = "uint32_t"; break;
    case FieldDescriptor::TYPE_INT64: s->kind = "kInt64"; s->elem = "int64_t"; break;
    case FieldDescriptor::TYPE_SINT64: s->kind = "kSint64"; s->elem = "int64_t"; break;
    case FieldDescriptor::TYPE_UINT64: s->kind = "kUint64"; s->elem = "uint64_t"; break;
    case FieldDescriptor::TYPE_FIXED32: s->kind = "kFixed32"; s->elem = "uint32_t"; break;
    case FieldDescriptor::TYPE_SFIXED32: s->kind = "kSfixed32"; s->elem = "int32_t"; break;
    case FieldDescriptor::TYPE_FIXED64: s->kind = "kFixed64"; s->elem = "uint64_t"; break;
    case FieldDescriptor::TYPE_SFIXED64: s->kind = "kSfixed64"; s->elem = "int64_t"; break;
    case FieldDescriptor::TYPE_FLOAT: s->kind = "kFloat"; s->elem = "float"; break;
    case FieldDescriptor::TYPE_DOUBLE: s->kind = "kDouble"; s->elem = "double"; break;
    case FieldDescriptor::TYPE_STRING: s->kind = "kString"; s->elem = "std::string"; break;
    case FieldDescriptor::TYPE_BYTES: s->kind = "kBytes"; s->elem = "std::string"; break;
    case FieldDescriptor::TYPE_ENUM:
      s->kind = "kEnum";
      s->enumeration = f->enum_type();
      s->elem = f->is_repeated() ? "int32_t" : QualifiedName(f->enum_type());
      break;
    case FieldDescriptor::TYPE_MESSAGE:
    case FieldDescriptor::TYPE_GROUP:
      if (IsTimeField(f, &k8s)) {
        s->kind = "kTime";
        s->elem = "::tkctl::record::Time";
        if (k8s) s->flags.push_back("kK8sTime");
      } else {
        s->kind = "kMessage";
        s->message = f->message_type();
        s->elem = QualifiedName(f->message_type());
      }
      break;
  }
}

// A plain scalar: held as its value, so never absent (not a list, map, record, time, oneof
// member or `optional` field), and not a map entry's key or value (always written anyway).
bool IsPlainScalar(const FieldDescriptor* f, const Shape& s) {
  return s.card == "kScalar" && s.kind != "kMessage" && s.kind != "kTime" &&
         !f->containing_type()->options().map_entry();
}

// Written in the binary form even when zero: the field's own setting, else the file's (which
// leaves bytes out).
bool BinaryAlways(const FieldDescriptor* f, const Shape& s) {
  if (!IsPlainScalar(f, s)) return false;
  if (Rules(f).has_binary_always()) return Rules(f).binary_always();
  return FileRulesOf(f->file()).binary_always() && s.kind != "kBytes";
}

Shape ShapeOf(const FieldDescriptor* f) {
  Shape s;
  const auto& r = Rules(f);
  if (f->is_map()) {
    const Descriptor* entry = f->message_type();
    Shape k, v;
    ValueShape(entry->map_key(), &k);
    ValueShape(entry->map_value(), &v);
    std::string vt = v.elem;
    if (v.kind == "kMessage") vt = "::tkctl::record::Ptr<" + v.elem + ">";
    if (v.kind == "kEnum") vt = QualifiedName(entry->map_value()->enum_type());
    s.kind = v.kind;
    s.card = "kMap";
    s.type = "std::map<" + k.elem + ", " + vt + ">";
    s.message = entry;
    s.map = true;
  } else {
    ValueShape(f, &s);
    if (f->is_repeated()) {
      s.card = "kRepeated";
      s.type = "std::vector<" + s.elem + ">";
      bool packed = f->is_packed();
      if (r.has_packed()) packed = r.packed();
      if (packed && s.kind != "kString" && s.kind != "kBytes" && s.kind != "kMessage" && s.kind != "kTime")
        s.flags.push_back("kPacked");
    } else if (f->real_containing_oneof() && s.kind != "kMessage" && s.kind != "kTime") {
      s.card = "kOptional";
      s.type = "std::optional<" + s.elem + ">";
      s.flags.push_back("kProto3Optional");
    } else if (s.kind == "kMessage") {
      s.card = IsInline(f) && !f->real_containing_oneof() ? "kScalar" : "kOptional";
      s.type = s.card == "kScalar" ? s.elem : "::tkctl::record::Ptr<" + s.elem + ">";
    } else if (s.kind == "kTime") {
      bool inl = IsInline(f) && !f->real_containing_oneof();
      s.card = inl ? "kScalar" : "kOptional";
      s.type = inl ? s.elem : "std::optional<" + s.elem + ">";
    } else if (f->has_optional_keyword()) {
      s.card = "kOptional";
      s.type = "std::optional<" + s.elem + ">";
      s.flags.push_back("kProto3Optional");
    } else {
      s.card = "kScalar";
      s.type = s.elem;
    }
  }
  if (BinaryAlways(f, s)) s.flags.push_back("kBinaryAlways");
  auto rule = r.json_rule();
  if (rule == tkctl::FieldRules::DEFAULT_RULE) rule = FileRulesOf(f->file()).json_rule();
  if (rule == tkctl::FieldRules::ALWAYS) s.flags.push_back("kJsonAlways");
  if (rule == tkctl::FieldRules::NEVER) s.flags.push_back("kJsonNever");
  if (rule == tkctl::FieldRules::INLINE) s.flags.push_back("kJsonInline");
  if (r.embedded()) s.flags.push_back("kEmbedded");
  if (r.id() == tkctl::FieldRules::ID_V2) s.flags.push_back("kIdV2");
  if (r.id() == tkctl::FieldRules::ID_BARE) s.flags.push_back("kIdBare");
  if (r.duration()) s.flags.push_back("kDuration");
  if (r.raw_json()) s.flags.push_back("kRawJson");
  if (r.secret() == tkctl::FieldRules::HIDDEN) s.flags.push_back("kSecretHidden");
  if (r.secret() == tkctl::FieldRules::MASKED) s.flags.push_back("kSecretMasked");
  // Both flags at once: masked when the record says it is sensitive (text.cc).
  if (r.secret() == tkctl::FieldRules::MASKED_WHEN_SENSITIVE) {
    s.flags.push_back("kSecretHidden");
    s.flags.push_back("kSecretMasked");
  }
  if (r.use_zero()) s.flags.push_back("kUseZero");
  if (r.notnull()) s.flags.push_back("kNotNull");
  if (r.pk()) s.flags.push_back("kPk");
  if (r.unique()) s.flags.push_back("kUnique");
  if (r.soft_delete()) s.flags.push_back("kSoftDelete");
  if (r.array()) s.flags.push_back("kArray");
  if (r.array() && FileRulesOf(f->file()).column_array_literal()) s.flags.push_back("kArrayLiteral");
  if (r.has_column() && r.column() == "-") s.flags.push_back("kNoColumn");
  if (r.has_column_default()) s.flags.push_back("kColumnDefault");
  if (r.has_column_type()) s.flags.push_back("kColumnType");
  // The column's tag families: the field's own, else its record's, else its file's.
  const auto& holder_rules = f->containing_type()->options().GetExtension(tkctl::msg);
  auto tags = r.has_column_tags()              ? r.column_tags()
              : holder_rules.has_column_tags() ? holder_rules.column_tags()
                                               : FileRulesOf(f->file()).column_tags();
  if (tags != tkctl::FieldRules::SQL_TAG) s.flags.push_back("kColumnTagPg");
  if (tags == tkctl::FieldRules::PG_AND_SQL_TAGS) s.flags.push_back("kColumnTagSql");
  if (r.api_read_only()) s.flags.push_back("kApiReadOnly");
  if (r.map_value_inline()) s.flags.push_back("kMapValueInline");
  if (r.null_entries()) s.flags.push_back("kNullEntries");
  if (r.secret_keys_size() > 0) s.flags.push_back("kSecretKeys");
  s.flags.push_back(YamlKey(f).empty() ? "kYamlInline" : "kYamlKey");
  return s;
}

// Lists, maps and bytes whose JSON form is always written tell absent (null) from present and
// empty ([], {}, ""): the record keeps one presence bit for each of them, unless its file
// writes every empty one as null (json_empty_is_null); so do lists, maps and bytes marked
// track_presence, whatever their JSON rule.
bool NeedsPresence(const FieldDescriptor* f) {
  if (f->real_containing_oneof() || FileRulesOf(f->file()).json_empty_is_null()) return false;
  bool collection = f->is_repeated() || f->is_map();
  bool bytes = f->type() == FieldDescriptor::TYPE_BYTES && !Rules(f).raw_json();
  if (!collection && !bytes) return false;
  if (Rules(f).track_presence()) return true;
  auto rule = Rules(f).json_rule();
  if (rule == tkctl::FieldRules::DEFAULT_RULE) rule = FileRulesOf(f->file()).json_rule();
  return rule == tkctl::FieldRules::ALWAYS;
}

// The index of the field's presence bit in its record (-1: not tracked).
int PresenceIndex(const FieldDescriptor* f) {
  const Descriptor* d = f->containing_type();
  int n = 0, index = -1;
  for (int i = 0; i < d->field_count(); ++i) {
    if (!NeedsPresence(d->field(i))) continue;
    if (d->field(i) == f) index = n;
    ++n;
  }
  return index;
}

int PresenceCount(const Descriptor* d) {
  int n = 0;
  for (int i = 0; i < d->field_count(); ++i) n += NeedsPresence(d->field(i));
  return n;
}

std::string Flags(const std::vector<std::string>& flags) {
  if (flags.empty()) return "0";
  std::string out;
  for (const auto& f : flags) out += (out.empty() ? "" : " | ") + std::string("::tkctl::record::") + f;
  return out;
}

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

// Records of the file (nested ones too, map entries excluded) in descriptor order.
void CollectMessages(const Descriptor* d, std::vector<const Descriptor*>* out) {
  if (d->options().map_entry()) return;
  out->push_back(d);
  for (int i = 0; i < d->nested_type_count(); ++i) CollectMessages(d->nested_type(i), out);
}

void CollectEnums(const Descriptor* d, std::vector<const EnumDescriptor*>* out) {
  for (int i = 0; i < d->enum_type_count(); ++i) out->push_back(d->enum_type(i));
  for (int i = 0; i < d->nested_type_count(); ++i) CollectEnums(d->nested_type(i), out);
}

std::vector<const Descriptor*> MapEntries(const Descriptor* d) {
  std::vector<const Descriptor*> entries;
  for (int i = 0; i < d->nested_type_count(); ++i)
    if (d->nested_type(i)->options().map_entry()) entries.push_back(d->nested_type(i));
  std::sort(entries.begin(), entries.end(),
            [](const Descriptor* a, const Descriptor* b) { return a->name() < b->name(); });
  return entries;
}

std::vector<int> IndexPath(const Descriptor* d) {
  std::vector<int> path;
  for (; d; d = d->containing_type()) path.insert(path.begin(), d->index());
  return path;
}
std::vector<int> IndexPath(const EnumDescriptor* e) {
  std::vector<int> path = e->containing_type() ? IndexPath(e->containing_type()) : std::vector<int>{};
  path.push_back(e->index());
  return path;
}

std::string Join(const std::vector<int>& v) {
  std::string out;
  for (int x : v) out += (out.empty() ? "" : ", ") + std::to_string(x);
  return out;
}

// The record of this file that a field needs complete where its holder is defined: one held
// inline, or the element of a list or the value of a map (a list member of a still incomplete
// type is refused by some compilers). Optional records are pointers and need no order.
const Descriptor* NeededFirst(const FieldDescriptor* f) {
  if (f->type() != FieldDescriptor::TYPE_MESSAGE) return nullptr;
  if (f->is_map()) return f->message_type()->map_value()->message_type();
  if (f->is_repeated() || (IsInline(f) && !f->real_containing_oneof())) return f->message_type();
  return nullptr;
}

// Orders records so that every record a holder needs complete (see NeededFirst) is defined
// before it. A cycle of such needs cannot be ordered: the member that closes it is declared
// without an initializer (see StructDecl).
std::vector<const Descriptor*> DefinitionOrder(const std::vector<const Descriptor*>& msgs) {
  std::set<const Descriptor*> local(msgs.begin(), msgs.end()), done, busy;
  std::vector<const Descriptor*> order;
  std::function<void(const Descriptor*)> visit = [&](const Descriptor* d) {
    if (done.count(d) || busy.count(d)) return;
    busy.insert(d);
    for (int i = 0; i < d->field_count(); ++i) {
      const Descriptor* dep = NeededFirst(d->field(i));
      if (dep && dep != d && local.count(dep)) visit(dep);
    }
    busy.erase(d);
    done.insert(d);
    order.push_back(d);
  };
  for (const auto* d : msgs) visit(d);
  return order;
}

// What the record tables of one generated source name: one pool of NUL-terminated texts
// (rows and tables hold offsets into it), one array of references (rows hold an index into
// it), each distinct text and reference once, and the runs of every table's rows, dense map,
// declaration order and index path, each in one array of the source, the hooks of the records
// that have any in one array of rows, and the tables themselves in one array (which the header
// declares). The tables name their source by its number (the build numbers the sources:
// record::kSources) and their hooks by row. Rows and tables then hold no address, so that they
// are constant data the loader never has to write; only the source and its hook rows do.
// The pool's arrays are named after their source (`suffix`): the sources of a library are
// compiled several to a translation unit, where the unnamed namespaces of one C++ namespace
// are one.
class SourcePool {
 public:
  SourcePool(const std::string& suffix, const std::string& file_table, int source_id)
      : source_id_(source_id),
        strings_("tk_strings" + suffix),
        refs_name_("tk_refs" + suffix),
        // The row arrays end in "_fields": the read-only check of the program names them so.
        rows_name_("tk" + suffix + "_fields"),
        source_("tk_source" + suffix),
        block_(BlockName(suffix)),
        file_table_(file_table) {
    Text("");
  }

  // The array of a source's tables, as the header declares it and the source defines it.
  static std::string BlockName(const std::string& suffix) { return "kTables" + suffix; }
  // The source itself, by its number: the build declares every source so (tk_record_sources.cc).
  static std::string SourceName(int source_id) { return "tkrec_source_" + std::to_string(source_id); }

  uint32_t Text(const std::string& s) {
    auto it = offsets_.find(s);
    if (it != offsets_.end()) return it->second;
    uint32_t at = static_cast<uint32_t>(texts_.size());
    texts_ += s;
    texts_ += '\0';
    offsets_.emplace(s, at);
    // "json\0yaml": the JSON key alone and the YAML key alone are texts of the pool too.
    if (size_t nul = s.find('\0'); nul != std::string::npos) {
      offsets_.emplace(s.substr(0, nul), at);
      offsets_.emplace(s.substr(nul + 1), at + static_cast<uint32_t>(nul) + 1);
    }
    return at;
  }

  // message, enumeration and operations are C++ expressions ("nullptr" for none).
  uint32_t Ref(const std::string& message, const std::string& enumeration, const std::string& ops) {
    std::string row = "{" + message + ", " + enumeration + ", " + ops + "}";
    auto it = refs_index_.find(row);
    if (it != refs_index_.end()) return it->second;
    uint32_t index = static_cast<uint32_t>(refs_.size());
    refs_.push_back(row);
    refs_index_.emplace(row, index);
    return index;
  }

  // A table of the source: its initializer up to its place (NextTable()), its record type
  // (empty for a map entry, which has no operations), and what follows: the offset of its kept
  // unrecognised fields ("0": none), the count of its null marks, and its hooks (a
  // record::TableHookRow initializer; empty: none).
  uint32_t NextTable() const { return static_cast<uint32_t>(tables_.size()); }
  void Table(const std::string& initializer, const std::string& name, const std::string& type,
             const std::string& unknown_offset = "0", size_t null_entries = 0, const std::string& hooks = "") {
    size_t hooks_at = 0;
    if (!hooks.empty()) {
      hooks_.push_back(hooks);
      hooks_at = hooks_.size();
    }
    tables_.push_back("    {" + initializer + ", nullptr, nullptr, " + unknown_offset + ", nullptr, nullptr, " +
                      std::to_string(null_entries) + ", " + std::to_string(source_id_) + ", " +
                      std::to_string(hooks_at) + "},  // " + name + "\n");
    types_.push_back(type);
  }

  // A table's runs; each returns the index of the run's first element in its array.
  uint32_t Rows(const std::vector<std::string>& rows) { return Run(&rows_, rows); }
  uint32_t Dense(const std::vector<int>& v) { return Run(&dense_, v); }
  uint32_t Order(const std::vector<int>& v) { return Run(&orders_, v); }
  uint32_t Path(const std::vector<int>& v) { return Run(&paths_, v); }

  // A table of the source names the pool (a source without tables prints none).
  void Use() { used_ = true; }

  // Declarations at the top of the source (in its unnamed namespace): the texts, and the
  // references and the source's table, defined at the end where every table they name is
  // declared.
  std::string Head() const {
    if (!used_) return "";
    std::string out = "const char " + strings_ + "[] =\n";
    for (size_t i = 0; i < texts_.size(); i += 96) out += "    " + Quote(texts_.substr(i, 96)) + "\n";
    out += "    ;\nextern const ::tkctl::record::FieldRef " + refs_name_ + "[];\n\n";
    return out;
  }
  std::string Tail() const {
    if (!used_) return "";
    std::string out = "namespace {\nconst ::tkctl::record::FieldRef " + refs_name_ + "[] = {\n";
    for (const auto& r : refs_) out += "    " + r + ",\n";
    out += "};\nstatic_assert(sizeof(" + refs_name_ + ") / sizeof(" + refs_name_ +
           "[0]) <= 65536, \"a row's ref is 16 bits\");\n";
    std::string rows;
    for (const auto& r : rows_) rows += r;
    out += Array("::tkctl::record::FieldInfo", rows_name_, "\n" + rows, !rows_.empty()) +
           Array("uint8_t", source_ + "_dense", Join(dense_), !dense_.empty()) +
           Array("uint16_t", source_ + "_orders", Join(orders_), !orders_.empty()) +
           Array("int32_t", source_ + "_paths", Join(paths_), !paths_.empty());
    auto name = [](const std::string& array, bool some) { return some ? array : std::string("nullptr"); };
    // Each table's operations function and record size by index: one address per record type
    // (the sizes are read-only data).
    std::string runs, sizes;
    for (size_t i = 0; i < types_.size(); ++i) {
      const std::string& type = types_[i];
      runs += std::string(i ? ", " : "") + (type.empty() ? "nullptr" : "&::tkctl::record::OpsFor<" + type + ">::Run");
      sizes += std::string(i ? ", " : "") + (type.empty() ? "0" : "sizeof(" + type + ")");
    }
    out += "const ::tkctl::record::RecordRun " + source_ + "_runs[] = {" + runs + "};\n";
    out += "const uint32_t " + source_ + "_sizes[] = {" + sizes + "};\n";
    if (!hooks_.empty()) {
      out += "const ::tkctl::record::TableHookRow " + source_ + "_hooks[] = {\n";
      for (const auto& h : hooks_) out += "    {" + h + "},\n";
      out += "};\n";
    }
    out += "}  // namespace\n\n";
    const std::string source = SourceName(source_id_);
    out += "extern \"C\" const ::tkctl::record::TableSource " + source + ";\nconst ::tkctl::record::TableSource " +
           source + " = {" + strings_ + ", " + refs_name_ + ", " + name(rows_name_, !rows_.empty()) + ", " +
           name(source_ + "_dense", !dense_.empty()) + ", " + name(source_ + "_orders", !orders_.empty()) + ", " +
           name(source_ + "_paths", !paths_.empty()) + ", " + source_ + "_runs, &" + file_table_ + ", " +
           name(source_ + "_hooks", !hooks_.empty()) + ", " + source_ + "_sizes};\n";
    std::string tables;
    for (const auto& t : tables_) tables += t;
    out += "const ::tkctl::record::MessageTable " + block_ + "[" + std::to_string(tables_.size()) + "] = {\n" + tables +
           "};\n\n";
    return out;
  }

 private:
  template <class T>
  static uint32_t Run(std::vector<T>* all, const std::vector<T>& run) {
    uint32_t at = static_cast<uint32_t>(all->size());
    all->insert(all->end(), run.begin(), run.end());
    return at;
  }
  static std::string Array(const std::string& type, const std::string& name, const std::string& items, bool some) {
    return some ? "const " + type + " " + name + "[] = {" + items + "};\n" : std::string();
  }

  std::string texts_;
  std::map<std::string, uint32_t> offsets_;
  std::vector<std::string> refs_{"{nullptr, nullptr, {nullptr}}"};
  std::map<std::string, uint32_t> refs_index_{{"{nullptr, nullptr, {nullptr}}", 0}};
  std::vector<std::string> rows_;
  std::vector<int> dense_, orders_, paths_;
  std::vector<std::string> tables_, types_, hooks_;
  bool used_ = false;
  int source_id_;
  std::string strings_;
  std::string refs_name_;
  std::string rows_name_;
  std::string source_;
  std::string block_;
  std::string file_table_;
};

// The imported files whose records or enumerations type a field (map entries and extensions
// too) of the file.
void AddUsedFiles(const FieldDescriptor* f, std::set<const FileDescriptor*>* out) {
  if (f->message_type()) out->insert(f->message_type()->file());
  if (f->enum_type()) out->insert(f->enum_type()->file());
  if (f->is_extension()) out->insert(f->containing_type()->file());
}

void AddUsedFiles(const Descriptor* d, std::set<const FileDescriptor*>* out) {
  for (int i = 0; i < d->field_count(); ++i) AddUsedFiles(d->field(i), out);
  for (int i = 0; i < d->extension_count(); ++i) AddUsedFiles(d->extension(i), out);
  for (int i = 0; i < d->nested_type_count(); ++i) AddUsedFiles(d->nested_type(i), out);
}

std::set<const FileDescriptor*> UsedImports(const FileDescriptor* file) {
  std::set<const FileDescriptor*> used;
  for (int i = 0; i < file->message_type_count(); ++i) AddUsedFiles(file->message_type(i), &used);
  for (int i = 0; i < file->extension_count(); ++i) AddUsedFiles(file->extension(i), &used);
  used.erase(file);
  return used;
}

// The OpenAPI v2 field schema (option 1042 of the field options) that a field declares itself;
// the generator knows the option only by number.
constexpr int kOpenApiFieldSchema = 1042;

// The field's API notes as members of an OpenAPI v2 field schema: title 5, description 6,
// read-only 8.
void ApiNotesSchema(const tkctl::FieldRules& rules, pb::UnknownFieldSet* schema) {
  if (rules.has_api_title()) schema->AddLengthDelimited(5, rules.api_title());
  if (rules.has_api_description()) schema->AddLengthDelimited(6, rules.api_description());
  if (rules.api_read_only()) schema->AddVarint(8, 1);
}

// The members of the OpenAPI v2 field schema the field declares itself (none when it declares
// none); false when the option's bytes do not read.
bool OwnOpenApiFieldSchema(const pb::UnknownFieldSet& options, pb::UnknownFieldSet* schema) {
  for (int i = 0; i < options.field_count(); ++i) {
    const pb::UnknownField& f = options.field(i);
    if (f.number() != kOpenApiFieldSchema || f.type() != pb::UnknownField::TYPE_LENGTH_DELIMITED) continue;
    pb::UnknownFieldSet members;
    if (!members.ParseFromString(f.length_delimited())) return false;
    schema->MergeFrom(members);
  }
  return true;
}

// A field's API notes and its own OpenAPI v2 field schema must not set one member twice: the
// descriptor holds one schema for both.
bool CheckApiNotesJoinOpenApi(const FieldDescriptor* f, std::string* error) {
  pb::UnknownFieldSet notes, own;
  ApiNotesSchema(Rules(f), &notes);
  if (notes.empty()) return true;
  if (!OwnOpenApiFieldSchema(f->options().GetReflection()->GetUnknownFields(f->options()), &own)) {
    *error = f->full_name() + ": its openapiv2_field option does not read";
    return false;
  }
  for (int i = 0; i < notes.field_count(); ++i)
    for (int j = 0; j < own.field_count(); ++j)
      if (notes.field(i).number() == own.field(j).number()) {
        *error = f->full_name() + ": openapiv2_field member " + std::to_string(own.field(j).number()) +
                 " is set by its API notes (api_title, api_description, api_read_only) too";
        return false;
      }
  return true;
}

// Puts the API notes into the field's OpenAPI v2 field schema. A field that declares a schema of
// its own keeps one option entry, where it stood, holding both sets of members in field-number
// order, as protoc writes one option that sets them all; any other field gets the schema after
// its other options.
void AddToOpenApiFieldSchema(pb::FieldOptions* options, const pb::UnknownFieldSet& notes) {
  pb::UnknownFieldSet* unknown = options->GetReflection()->MutableUnknownFields(options);
  pb::UnknownFieldSet own;
  OwnOpenApiFieldSchema(*unknown, &own);
  int at = -1;
  for (int i = unknown->field_count() - 1; i >= 0; --i) {
    if (unknown->field(i).number() != kOpenApiFieldSchema) continue;
    if (at >= 0) unknown->DeleteSubrange(at, 1);
    at = i;
  }
  std::vector<const pb::UnknownField*> members;
  for (int i = 0; i < own.field_count(); ++i) members.push_back(&own.field(i));
  for (int i = 0; i < notes.field_count(); ++i) members.push_back(&notes.field(i));
  std::stable_sort(members.begin(), members.end(),
                   [](const pb::UnknownField* a, const pb::UnknownField* b) { return a->number() < b->number(); });
  pb::UnknownFieldSet joined;
  for (const pb::UnknownField* m : members) joined.AddField(*m);
  std::string schema;
  joined.SerializeToString(&schema);
  if (at < 0) {
    unknown->AddLengthDelimited(kOpenApiFieldSchema, schema);
  } else {
    *unknown->mutable_field(at)->mutable_length_delimited() = schema;
  }
}

// Drops this build's own settings from a descriptor: the import of the options schema, the
// settings in every options record, and options records left empty by that.
template <typename Owner>
void StripOwnerOptions(Owner* owner) {
  if (!owner->has_options()) return;
  auto* options = owner->mutable_options();
  using O = std::remove_pointer_t<decltype(options)>;
  if constexpr (std::is_same_v<O, pb::FileOptions>) {
    options->ClearExtension(tkctl::file);
  } else if constexpr (std::is_same_v<O, pb::MessageOptions>) {
    options->ClearExtension(tkctl::msg);
    options->ClearExtension(tkctl::kind);
  } else if constexpr (std::is_same_v<O, pb::FieldOptions>) {
    // The field's API notes go over to the published carrier of such notes, the OpenAPI v2
    // field schema (option 1042).
    pb::UnknownFieldSet notes;
    ApiNotesSchema(options->GetExtension(tkctl::field), &notes);
    if (!notes.empty()) AddToOpenApiFieldSchema(options, notes);
    options->ClearExtension(tkctl::field);
  } else if constexpr (std::is_same_v<O, pb::EnumOptions>) {
    options->ClearExtension(tkctl::enumeration);
  }
  if (options->ByteSizeLong() == 0) owner->clear_options();
}

void StripRules(pb::EnumDescriptorProto* e) { StripOwnerOptions(e); }

void StripRules(pb::DescriptorProto* d) {
  StripOwnerOptions(d);
  for (auto& f : *d->mutable_field()) StripOwnerOptions(&f);
  for (auto& f : *d->mutable_extension()) StripOwnerOptions(&f);
  for (auto& n : *d->mutable_nested_type()) StripRules(&n);
  for (auto& e : *d->mutable_enum_type()) StripRules(&e);
}

void StripRules(pb::FileDescriptorProto* proto) {
  auto* deps = proto->mutable_dependency();
  for (int i = 0; i < deps->size(); ++i) {
    if (deps->Get(i) != "tkctl/options.proto") continue;
    // Later imports move up by one: so do the indexes that point at them.
    for (auto* list : {proto->mutable_public_dependency(), proto->mutable_weak_dependency()})
      for (auto& index : *list)
        if (index > i) --index;
    deps->erase(deps->begin() + i);
    break;
  }
  StripOwnerOptions(proto);
  for (auto& d : *proto->mutable_message_type()) StripRules(&d);
  for (auto& e : *proto->mutable_enum_type()) StripRules(&e);
  for (auto& f : *proto->mutable_extension()) StripOwnerOptions(&f);
}

class FileGen {
 public:
  FileGen(const FileDescriptor* file, int chunks, int source_id) : file_(file), chunks_(chunks), source_id_(source_id) {
    for (int i = 0; i < file->message_type_count(); ++i) CollectMessages(file->message_type(i), &messages_);
    for (int i = 0; i < file->enum_type_count(); ++i) enums_.push_back(file->enum_type(i));
    for (int i = 0; i < file->message_type_count(); ++i) CollectEnums(file->message_type(i), &enums_);
    std::erase_if(enums_, [this](const EnumDescriptor* e) {
      if (IsTextEnum(e)) text_enums_.push_back(e);
      return IsTextEnum(e);
    });
  }

  // Whether a kind record of the file has artifact or secret sites (record::FieldSite rows).
  bool HasSites() const {
    for (const auto* d : messages_) {
      if (!d->options().HasExtension(tkctl::kind)) continue;
      std::vector<Site> sites;
      std::vector<WhenSite> when;
      std::string ignored;
      ArtifactSites(d, &sites, &ignored);
      SecretSites(d, &sites, &ignored);
      WhenSites(d, &when, &ignored);
      if (!sites.empty() || !when.empty()) return true;
    }
    return false;
  }

  bool Check(std::string* error) const {
    APIVersionParts parts;
    if (FileRulesOf(file_).has_api_version() && !SplitAPIVersion(FileRulesOf(file_).api_version(), &parts)) {
      *error = file_->name() + ": api_version needs \"<group>.<suffix>/<version>\" (got \"" +
               FileRulesOf(file_).api_version() + "\")";
      return false;
    }
    for (const auto* e : enums_) {
      if (!IsTextForm(e)) continue;
      std::string prefix = TextPrefix(e);
      for (int i = 0; i < e->value_count(); ++i)
        if (e->value(i)->name().rfind(prefix, 0) != 0) {
          *error = e->value(i)->full_name() + ": does not begin with the text form's prefix " + prefix;
          return false;
        }
    }
    for (const auto* d : messages_) {
      if (!CheckJsonChoice(d, error)) return false;
      if (d->options().HasExtension(tkctl::kind)) {
        std::vector<Site> sites;
        std::vector<WhenSite> when;
        const FieldDescriptor* sealed;
        if (!ArtifactSites(d, &sites, error) || !SecretSites(d, &sites, error) || !WhenSites(d, &when, error) ||
            !SealedField(d, &sealed, error))
          return false;
      }
      for (int i = 0; i < d->field_count(); ++i) {
        const auto* f = d->field(i);
        if (!CheckTextEnumUse(f, error) || !CheckTags(f, error)) return false;
        if (FileRulesOf(file_).bare_descriptor() && !CheckApiNotesJoinOpenApi(f, error)) return false;
        bool k8s;
        if (f->message_type() && f->message_type()->file()->name().rfind("google/protobuf/", 0) == 0 &&
            !IsTimestamp(f->message_type()) && !IsWellKnownRecord(f->message_type())) {
          *error = f->full_name() + ": " + f->message_type()->full_name() + " is not supported yet by protoc-gen-tkrec";
          return false;
        }
        if (Rules(f).binary_always() && !IsPlainScalar(f, ShapeOf(f))) {
          *error = f->full_name() + ": binary_always applies to plain scalar fields only "
                   "(a field that may be absent is written whenever present)";
          return false;
        }
        if (Rules(f).map_value_inline() &&
            !(f->is_map() && f->message_type()->map_value()->type() == FieldDescriptor::TYPE_MESSAGE)) {
          *error = f->full_name() + ": map_value_inline applies to maps of records only";
          return false;
        }
        if (Rules(f).null_entries() && !(f->is_repeated() && !f->is_map() && ShapeOf(f).kind == "kMessage")) {
          *error = f->full_name() + ": null_entries applies to lists of records only";
          return false;
        }
        if (f->is_map()) {
          const auto* v = f->message_type()->map_value();
          if (v->type() == FieldDescriptor::TYPE_MESSAGE && IsTimeField(v, &k8s)) {
            *error = f->full_name() + ": maps of times are not supported";
            return false;
          }
        }
      }
    }
    return true;
  }

  std::string Header() const {
    std::ostringstream o;
    o << "// Generated by protoc-gen-tkrec from " << file_->name() << ". Do not edit.\n"
      << "#pragma once\n\n#include <cstdint>\n#include <map>\n#include <optional>\n#include <string>\n"
      << "#include <string_view>\n#include <vector>\n" << (text_enums_.empty() ? "" : "#include <array>\n")
      << "\n#include \"pkg/runtime/record/record.h\"\n";
    if (HasSites()) o << "#include \"pkg/runtime/record/sites.h\"\n";
    // Only the imports that a field's type comes from: a schema may import a file for its
    // descriptor's sake alone, and its header (and library) must not follow.
    std::set<const FileDescriptor*> used = UsedImports(file_);
    for (int i = 0; i < file_->dependency_count(); ++i) {
      const auto* dep = file_->dependency(i);
      if (!used.contains(dep)) continue;
      if (dep->name() == "google/protobuf/timestamp.proto") o << "#include \"pkg/runtime/record/timestamp.h\"\n";
      if (dep->name() == "google/protobuf/struct.proto" || dep->name() == "google/protobuf/empty.proto" ||
          dep->name() == "google/protobuf/duration.proto" || dep->name() == "google/protobuf/wrappers.proto")
        o << "#include \"pkg/runtime/record/wkt.h\"\n";
      if (IsSkippedImport(dep)) continue;
      o << "#include \"" << HeaderPath(dep) << "\"\n";
    }
    o << "\nnamespace " << Namespace(file_) << " {\n\n";
    if (FileRulesOf(file_).has_api_version())
      o << "// The API version of the documents these records are.\ninline constexpr std::string_view kAPIVersion = "
        << Quote(FileRulesOf(file_).api_version()) << ";\n\n";
    for (const auto* e : text_enums_) o << TextEnumDecl(e);
    for (const auto* e : enums_) EnumDecl(o, e);
    for (const auto* d : messages_) o << "struct " << TypeName(d) << ";\n";
    o << "\n";
    // The tables of each source, in one array; a record's kTable and a map entry's table name
    // their place in it.
    for (int c = 0; c <= chunks_; ++c) {
      auto tables = SourceTables(c);
      if (tables.empty()) continue;
      const std::string block = SourcePool::BlockName(SourceSuffix(c));
      o << "extern const ::tkctl::record::MessageTable " << block << "[" << tables.size() << "];\n";
      for (size_t j = 0; j < tables.size(); ++j) {
        table_at_[tables[j]] = block + "[" + std::to_string(j) + "]";
        if (tables[j]->options().map_entry())
          o << "inline constexpr const ::tkctl::record::MessageTable& " << EntryTableName(tables[j]) << " = "
            << table_at_[tables[j]] << ";\n";
      }
    }
    o << "\n";
    defined_.clear();
    for (const auto* d : DefinitionOrder(messages_)) {
      StructDecl(o, d);
      defined_.insert(d);
    }
    o << "extern const ::tkctl::record::FileTable " << FileTableName(file_) << ";\n\n";
    o << "}  // namespace " << Namespace(file_) << "\n";
    // The operations function of each record above is compiled once, beside the record's table:
    // a Ptr<T> that is copied or destroyed calls it there, and so does not compile the record's
    // copy and destructor (and those of every record it holds) again in each translation unit.
    o << RunInstances(0, messages_.size(), "extern template");
    return o.str();
  }

  // The file's sources: the first holds the descriptor, the enumerations' tables and the file
  // table; the records' tables (each with its map entries) are dealt in declaration order over
  // `chunks` sources, so that a large schema file builds in parallel. There are always exactly
  // `chunks` record sources, some empty when the file has fewer records, because the build
  // names them before the generator runs. chunks == 0: everything in the first source.
  std::vector<std::string> Sources() const {
    std::vector<std::string> out;
    SourcePool pool(SourceSuffix(0), FileTableName(file_), source_id_);
    std::ostringstream o;
    o << "const char " << Local("kDescriptor") << "[] =\n" << DescriptorLiteral() << ";\n\n";
    o << "}  // namespace\n\n";
    for (const auto* e : enums_) EnumTable(o, e);
    for (const auto* d : SourceTables(0)) Table(o, d, pool);
    FileTableSource(o);
    out.push_back(Assemble(pool, o.str(), chunks_ == 0 ? CompiledOnce(0, messages_.size()) : ""));
    for (int c = 1; c <= chunks_; ++c) {
      SourcePool chunk_pool(SourceSuffix(c), FileTableName(file_), source_id_ + c);
      std::ostringstream r;
      r << "}  // namespace\n\n";
      for (const auto* d : SourceTables(c)) Table(r, d, chunk_pool);
      size_t n = messages_.size();
      out.push_back(Assemble(chunk_pool, r.str(), CompiledOnce(n * (c - 1) / chunks_, n * c / chunks_)));
    }
    return out;
  }

 private:
  // A source: the preamble (which leaves the unnamed namespace open), the pool's texts, the
  // body (tables), the pool's references, the end of the file's namespace.
  std::string Assemble(const SourcePool& pool, const std::string& body, const std::string& instances) const {
    std::ostringstream o;
    Preamble(o);
    o << pool.Head() << body << pool.Tail() << "}  // namespace " << Namespace(file_) << "\n" << instances;
    return o.str();
  }

  // What the source holding the tables of records [from, to) compiles for them: their
  // operations functions and their Reset, which rebuilds the record in place by its operations.
  // Assigning a new record instead compiled the record's move assignment and those of every
  // member; in the header it made every translation unit that included it define the record's
  // constructor, assignment and destructor, and those of every record it holds.
  std::string CompiledOnce(size_t from, size_t to) const {
    std::ostringstream o;
    o << RunInstances(from, to, "template");
    for (size_t i = from; i < to; ++i) {
      const std::string t = QualifiedName(messages_[i]).substr(2);
      o << (i == from ? "\n" : "") << "void " << t << "::Reset() { ::tkctl::record::OpsFor<" << t
        << ">::Run(::tkctl::record::RecordOp::kReset, this, nullptr); }\n";
    }
    return o.str();
  }

  // The operations function (OpsFor<T>::Run) of records [from, to): `prefix` is "extern
  // template" in the header and "template" in the source that compiles them.
  std::string RunInstances(size_t from, size_t to, const std::string& prefix) const {
    std::ostringstream o;
    for (size_t i = from; i < to; ++i)
      o << (i == from ? "\n" : "") << prefix << " void* ::tkctl::record::OpsFor<" << QualifiedName(messages_[i])
        << ">::Run(::tkctl::record::RecordOp, void*, const void*);\n";
    return o.str();
  }

  // The tables of source c (0: the first, which holds them all when chunks_ is 0; 1..chunks_:
  // the records' sources, dealt in declaration order), in their array's order: each record's
  // map entries, then the record.
  std::vector<const Descriptor*> SourceTables(int c) const {
    std::vector<const Descriptor*> out;
    size_t n = messages_.size(), from = 0, to = 0;
    if (chunks_ == 0 && c == 0) to = n;
    if (chunks_ > 0 && c > 0) from = n * (c - 1) / chunks_, to = n * c / chunks_;
    for (size_t i = from; i < to; ++i) {
      for (const auto* entry : MapEntries(messages_[i])) out.push_back(entry);
      out.push_back(messages_[i]);
    }
    return out;
  }
  std::string SourceSuffix(int c) const { return c == 0 ? LocalSuffix() : LocalSuffix() + "_" + std::to_string(c); }

  void Table(std::ostringstream& o, const Descriptor* d, SourcePool& pool) const {
    if (d->options().map_entry()) EntryTable(pool, d);
    else MessageTable(o, d, pool);
  }

  // The names of a source's own tables carry its schema file's name (as the file table does),
  // so that sources of one namespace can share a translation unit.
  std::string LocalSuffix() const { return FileTableName(file_).substr(std::string("kFile").size()); }
  std::string Local(const std::string& name) const { return name + LocalSuffix(); }

  void Preamble(std::ostringstream& o) const {
    o << "// Generated by protoc-gen-tkrec from " << file_->name() << ". Do not edit.\n"
      << "#include \"" << HeaderPath(file_) << "\"\n\n#include <cstddef>\n\n"
      << "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\n"
      << "namespace " << Namespace(file_) << " {\n\nnamespace {\n"
      << "namespace rec = ::tkctl::record;\n"
      << "using K = ::tkctl::record::Kind;\nusing C = ::tkctl::record::Card;\n\n";
  }

  void FileTableSource(std::ostringstream& o) const {
    // The file table: records (each followed by its map entries) and enums, registration order.
    o << "namespace {\nconst ::tkctl::record::MessageTable* const " << Local("kMessages") << "[] = {\n";
    size_t count = 0;
    for (const auto* d : messages_) {
      o << "    &" << TypeName(d) << "::kTable,\n";
      ++count;
      for (const auto* entry : MapEntries(d)) {
        o << "    &" << EntryTableName(entry) << ",\n";
        ++count;
      }
    }
    if (count == 0) o << "    nullptr,\n";
    o << "};\nconst ::tkctl::record::EnumTable* const " << Local("kEnums") << "[] = {\n";
    for (const auto* e : enums_) o << "    &" << TypeName(e) << "_table,\n";
    if (enums_.empty()) o << "    nullptr,\n";
    o << "};\n}  // namespace\n\n";
    const auto& fr = FileRulesOf(file_);
    std::vector<std::string> ff;
    if (fr.registries() == tkctl::FileRules::BOTH || fr.registries() == tkctl::FileRules::NAME_TABLE)
      ff.push_back("kRegisterNameTable");
    if (fr.registries() == tkctl::FileRules::BOTH || fr.registries() == tkctl::FileRules::DESCRIPTOR)
      ff.push_back("kRegisterDescriptor");
    if (fr.imports_first()) ff.push_back("kImportsFirst");
    if (fr.own_error_values()) ff.push_back("kOwnErrorValues");
    if (fr.json_id_texts_as_strings()) ff.push_back("kJsonIdTextsAsStrings");
    o << "const ::tkctl::record::FileTable " << FileTableName(file_) << " = {"
      << Quote(file_->name()) << ", " << Quote(RegisteredName(file_)) << ", " << Quote(file_->package())
      << ", reinterpret_cast<const unsigned char*>(" << Local("kDescriptor") << "), sizeof(" << Local("kDescriptor")
      << ") - 1, " << Local("kMessages") << ", " << count << ", " << Local("kEnums") << ", " << enums_.size() << ", "
      << Flags(ff) << ", " << fr.registration_rank();
    if (fr.has_nil_text()) o << ", " << Quote(fr.nil_text());
    o << "};\n\n";
    o << "namespace {\n::tkctl::record::FileNode " << Local("node") << "{&" << FileTableName(file_) << ", nullptr};\n"
      << "[[maybe_unused]] const bool " << Local("linked") << " = ::tkctl::record::LinkFile(&" << Local("node")
      << ");\n}  // namespace\n\n";
  }

  static bool IsTextForm(const EnumDescriptor* e) {
    return e->options().GetExtension(tkctl::enumeration).json() == tkctl::EnumRules::TEXT_FORM;
  }

  // The prefix the text form takes off: the setting, else the enumeration's name in upper-case
  // words ("RunState" gives "RUN_STATE_"), or for one declared in a record its name ("Status_").
  static std::string TextPrefix(const EnumDescriptor* e) {
    const auto& er = e->options().GetExtension(tkctl::enumeration);
    if (er.has_text_prefix()) return er.text_prefix();
    if (e->containing_type()) return e->name() + "_";
    std::string out;
    const std::string& n = e->name();
    for (size_t i = 0; i < n.size(); ++i) {
      char c = n[i];
      bool upper = c >= 'A' && c <= 'Z';
      if (upper && i > 0 && !(n[i - 1] >= 'A' && n[i - 1] <= 'Z')) out += '_';
      out += upper || !(c >= 'a' && c <= 'z') ? c : static_cast<char>(c - 'a' + 'A');
    }
    return out + "_";
  }

  void EnumDecl(std::ostringstream& o, const EnumDescriptor* e) const {
    std::string name = TypeName(e);
    o << "enum class " << name << " : int32_t {\n";
    std::set<int> seen;
    for (int i = 0; i < e->value_count(); ++i)
      o << "  " << e->value(i)->name() << " = " << e->value(i)->number() << ",\n";
    o << "};\nextern const ::tkctl::record::EnumTable " << name << "_table;\n";
    if (e->options().GetExtension(tkctl::enumeration).custom_json())
      o << "// The enumeration's own JSON reader, written by hand in the proto library's sources.\n"
        << "::tkctl::utils::Result<void> " << name << "_UnmarshalJSON(int32_t* value, std::string_view raw);\n";
    o
      << "inline std::string String(" << name << " v) { return ::tkctl::record::EnumString(" << name
      << "_table, static_cast<int32_t>(v)); }\n";
    if (IsTextForm(e))
      o << "// The text form (record::EnumToString, EnumTextMarshal, EnumTextUnmarshal over the table).\n"
        << "inline std::string ToString(" << name << " v) { return ::tkctl::record::EnumToString(" << name
        << "_table, static_cast<int32_t>(v)); }\n"
        << "inline ::tkctl::utils::Result<std::string> MarshalJSON(" << name
        << " v) { return ::tkctl::record::EnumTextMarshal(" << name << "_table, static_cast<int32_t>(v)); }\n"
        << "inline ::tkctl::utils::Result<void> UnmarshalJSON(" << name << "* v, std::string_view raw) {\n"
        << "  return ::tkctl::record::EnumTextUnmarshal(" << name
        << "_table, reinterpret_cast<int32_t*>(v), raw);\n}\n"
        << "inline void IsEnum(" << name << ") {}\n";
    o << "\n";
    if (e->containing_type()) nested_aliases_[e->containing_type()].push_back({e->name(), name});
  }

  void StructDecl(std::ostringstream& o, const Descriptor* d) const {
    std::string name = TypeName(d);
    const auto& mr = d->options().GetExtension(tkctl::msg);
    o << "struct " << name << " {\n";
    for (int i = 0; i < d->nested_type_count(); ++i) {
      const auto* n = d->nested_type(i);
      if (!n->options().map_entry()) o << "  using " << n->name() << " = " << TypeName(n) << ";\n";
    }
    auto it = nested_aliases_.find(d);
    if (it != nested_aliases_.end())
      for (const auto& [alias, target] : it->second) o << "  using " << alias << " = " << target << ";\n";
    for (int i = 0; i < d->field_count(); ++i) {
      const auto* f = d->field(i);
      Shape s = ShapeOf(f);
      // A list or map whose element is still incomplete here (a cycle of lists) gets no
      // initializer, which would need the complete type; it default-constructs all the same.
      const Descriptor* need = NeededFirst(f);
      bool incomplete = need && need != d && need->file() == file_ && !defined_.count(need) && s.card != "kScalar";
      o << "  " << s.type << " " << MemberName(f) << (incomplete ? ";\n" : "{};\n");
      if (Rules(f).null_entries())
        o << "  // Which entries of " << MemberName(f) << " were null (each holds an empty record).\n"
          << "  std::vector<bool> tk_null_" << MemberName(f) << "{};\n";
    }
    if (int n = PresenceCount(d))
      o << "  // Which empty lists, maps and bytes are present ([], {}, \"\" rather than null in JSON).\n"
        << "  uint32_t tk_presence_[" << (n + 31) / 32 << "]{};\n";
    if (FileRulesOf(file_).keep_unknown())
      o << "  // The fields the binary decoding did not recognise, written back after the known ones.\n"
        << "  std::string tk_unknown_{};\n";
    o << "\n  static constexpr const ::tkctl::record::MessageTable& kTable = " << table_at_.at(d) << ";\n";
    if (FileRulesOf(file_).message_name())
      o << "  static constexpr std::string_view XXX_MessageName() { return " << Quote(d->full_name()) << "; }\n";
    if (d->options().HasExtension(tkctl::kind) && d->options().GetExtension(tkctl::kind).plain_status())
      o << "  // The kind's status is a plain field: it has no status operations.\n"
        << "  static constexpr bool kPlainStatus = true;\n";
    if (d->options().HasExtension(tkctl::kind) && d->options().GetExtension(tkctl::kind).spec_absent())
      o << "  // A new object of the kind starts without a spec.\n"
        << "  static constexpr bool kSpecAbsent = true;\n";
    if (d->options().HasExtension(tkctl::kind)) {
      // Checked by Check(): no error is left to report here.
      std::vector<Site> artifacts, secrets;
      std::string ignored;
      ArtifactSites(d, &artifacts, &ignored);
      SecretSites(d, &secrets, &ignored);
      if (!artifacts.empty())
        o << "  // The artifact operations' candidate files (the kind's `artifact` paths).\n"
          << SiteConstant("kArtifactSites", artifacts);
      if (!secrets.empty())
        o << "  // The secret-bearing fields the secret-field visit hands on (`secret_site`).\n"
          << SiteConstant("kSecretSites", secrets);
      std::vector<WhenSite> when;
      WhenSites(d, &when, &ignored);
      if (!when.empty())
        o << "  // The fields the secret-field visit hands on when their record's data makes them secret\n"
          << "  // (`secret_when`).\n"
          << WhenSiteConstant("kSecretWhenSites", when);
    }
    if (mr.plain_json())
      o << "  // The record's own plain JSON form, written by hand in the proto library's sources.\n"
        << "  static bool PlainJsonWrite(const void* msg, ::tkctl::record::JsonOut& out);\n"
        << "  static bool PlainJsonRead(void* msg, ::tkctl::record::JsonIn& in);\n"
        << "  static bool PlainJsonIsEmpty(const void* msg);\n";
    if (mr.custom_column())
      o << "  // The record's own column value, written by hand in the proto library's sources.\n"
        << "  static bool ColumnText(const void* msg, std::string* text, bool* null, std::string* error);\n"
        << "  static bool ColumnScan(void* msg, std::string_view text, std::string* error);\n";
    if (mr.custom_json())
      o << "  // The record's own JSON form, written by hand in the proto library's sources.\n"
        << "  static bool JsonWrite(const void* msg, ::tkctl::record::JsonOut& out);\n"
        << "  static bool JsonRead(void* msg, ::tkctl::record::JsonIn& in);\n"
        << "  static bool JsonIsEmpty(const void* msg);\n";
    // Getters: a value for scalars, a reference otherwise. Embedded records have none.
    for (int i = 0; i < d->field_count(); ++i) {
      const auto* f = d->field(i);
      if (Rules(f).embedded()) continue;
      Shape s = ShapeOf(f);
      bool by_value = s.card == "kScalar" && s.kind != "kString" && s.kind != "kBytes" &&
                      s.kind != "kMessage" && s.kind != "kTime";
      o << "  " << (by_value ? s.type : "const " + s.type + "&") << " Get" << GoMember(f)
        << "() const { return " << MemberName(f) << "; }\n";
    }
    for (int i = 0; i < d->field_count(); ++i) {
      const auto* f = d->field(i);
      if (!Rules(f).null_entries()) continue;
      o << "  bool " << GoMember(f) << "EntryIsNull(size_t i) const { return i < tk_null_" << MemberName(f)
        << ".size() && tk_null_" << MemberName(f) << "[i]; }\n";
    }
    o << "  size_t Size() const { return ::tkctl::record::Size(kTable, this); }\n"
      << "  ::tkctl::utils::Result<std::string> Marshal() const { return ::tkctl::record::Marshal(kTable, this); }\n"
      << "  ::tkctl::utils::Result<size_t> MarshalTo(uint8_t* buf, size_t cap) const {\n"
      << "    return ::tkctl::record::MarshalTo(kTable, this, buf, cap);\n  }\n"
      << "  ::tkctl::utils::Result<void> Unmarshal(std::string_view data) {\n"
      << "    return ::tkctl::record::Unmarshal(kTable, this, data);\n  }\n"
      << "  void Reset();\n"
      << "  void Merge(const " << name << "& src) { ::tkctl::record::Merge(kTable, this, &src); }\n"
      << "  std::string String() const { return ::tkctl::record::String(kTable, this); }\n"
      << "  ::tkctl::utils::Result<std::string> MarshalJSON() const {\n"
      << "    return ::tkctl::record::MarshalJSON(kTable, this);\n  }\n"
      << "  ::tkctl::utils::Result<void> UnmarshalJSON(std::string_view json) {\n"
      << "    return ::tkctl::record::UnmarshalJSON(kTable, this, json);\n  }\n"
      << (FileRulesOf(file_).plain_json()
              ? "  ::tkctl::utils::Result<std::string> MarshalPlainJSON() const {\n"
                "    return ::tkctl::record::MarshalPlainJSON(kTable, this);\n  }\n"
                "  ::tkctl::utils::Result<void> UnmarshalPlainJSON(std::string_view json) {\n"
                "    return ::tkctl::record::UnmarshalPlainJSON(kTable, this, json);\n  }\n"
              : "")
      << "  ::tkctl::utils::Result<std::string> MarshalYAML() const {\n"
      << "    return ::tkctl::record::MarshalYAML(kTable, this);\n  }\n"
      << "  ::tkctl::utils::Result<void> UnmarshalYAML(std::string_view yaml) {\n"
      << "    return ::tkctl::record::UnmarshalYAML(kTable, this, yaml);\n  }\n"
      << "  ::tkctl::record::DescriptorRef Descriptor() const { return ::tkctl::record::Describe(kTable); }\n"
      << "  bool operator==(const " << name << "&) const = default;\n"
      << "};\n\n";
  }

  std::string FieldRow(const Descriptor* holder, const FieldDescriptor* f, bool entry, SourcePool& pool) const {
    Shape s = ShapeOf(f);
    std::ostringstream o;
    std::string offset = entry ? "0" : "offsetof(" + TypeName(holder) + ", " + MemberName(f) + ")";
    std::string card = s.card;
    if (entry && s.kind == "kMessage") card = "kOptional";  // map values of records are Ptr<T>
    if (entry && card != "kOptional") card = "kScalar";
    std::string msg = "nullptr";
    if (s.map) msg = "&" + EntryTableName(s.message);
    else if (s.message) msg = "&" + QualifiedName(s.message) + "::" + TableOf(s.message);
    std::string en = s.enumeration ? "&" + EnumTableName(s.enumeration) : "nullptr";
    // Map operations, or for lists of records the list operations: only the element types of
    // declared lists instantiate them.
    std::string mapops = "{nullptr}";
    if (s.map) mapops = "{&::tkctl::record::MapOpsFor<" + s.type + ">::kOps}";
    else if (s.message && s.card == "kRepeated") mapops = "{.list = &::tkctl::record::ListOpsFor<" + s.elem + ">::kOps}";
    // The YAML key stands behind the JSON key's NUL (kYamlKey). Pooled first, so that a name
    // or column equal to the JSON key is found there.
    uint32_t json = pool.Text(JsonKey(f) + std::string(1, '\0') + YamlKey(f));
    uint32_t name = pool.Text(f->name());
    // The secret keys of a structured value stand behind the member name's NUL (kSecretKeys).
    const auto& rules = Rules(f);
    std::string member_text = GoMember(f);
    for (int i = 0; i < rules.secret_keys_size(); ++i)
      member_text += (i == 0 ? std::string(1, '\0') : std::string(",")) + rules.secret_keys(i);
    uint32_t member = pool.Text(member_text);
    // A column's default stands behind its name's NUL (kColumnDefault), its declared type
    // behind those (kColumnType).
    const auto& column_rules = rules;
    std::string column_text = ColumnName(f);
    if (column_rules.has_column_default()) column_text += std::string(1, '\0') + column_rules.column_default();
    if (column_rules.has_column_type()) column_text += std::string(1, '\0') + column_rules.column_type();
    uint32_t column = pool.Text(column_text);
    o << "    {" << f->number() << ", K::" << s.kind << ", C::" << card << ", "
      << (f->real_containing_oneof() ? f->real_containing_oneof()->index() + 1 : 0) << ", " << Flags(s.flags)
      << ", " << offset << ", " << name << ", " << json << ", " << member << ", " << column << ", "
      << pool.Ref(msg, en, mapops);
    if (int bit = entry ? -1 : PresenceIndex(f); bit >= 0)
      o << ", " << bit + 1 << ", offsetof(" << TypeName(holder) << ", tk_presence_)";
    o << "},  // " << f->name() << "\n";
    return o.str();
  }

  // Struct, Value and ListValue: as the plain JSON value, except in files of the per-record
  // codec, whose records write them by their field tags.
  std::string TableOf(const Descriptor* m) const {
    if (IsJsonValueRecord(m) && FileRulesOf(file_).codec() == tkctl::FileRules::PER_RECORD) return "kTaggedTable";
    return "kTable";
  }

  std::string RecordFlags() const {
    const auto& fr = FileRulesOf(file_);
    std::vector<std::string> flags;
    if (fr.codec() == tkctl::FileRules::STANDARD) {
      flags.push_back("kStandardCodec");
      flags.push_back("kStandardWire");
      if (file_->syntax() == pb::FileDescriptor::SYNTAX_PROTO3) flags.push_back("kCheckUtf8");
    }
    if (fr.illegal_tag_arg() == tkctl::FileRules::WHOLE_KEY) flags.push_back("kIllegalTagWholeKey");
    if (fr.json_dialect() == tkctl::FileRules::HUB) flags.push_back("kHubJson");
    if (fr.json_dialect() == tkctl::FileRules::PROTO) flags.push_back("kProtoJson");
    if (fr.plain_json()) flags.push_back("kPlainJson");
    if (fr.decode_resets()) flags.push_back("kDecodeResets");
    if (!fr.message_name()) flags.push_back("kNoMessageName");
    if (fr.raw_json_compact()) flags.push_back("kRawJsonCompact");
    if (fr.json_defer_type_errors()) flags.push_back("kJsonDeferTypeErrors");
    if (fr.column_empty_list_null()) flags.push_back("kColumnEmptyListNull");
    std::string out = Flags(flags);
    return out;
  }

  // The head of a generated record table: no source of its own, its names and rows
  // ("nullptr, 12, 40, 52, 3, 2").
  static std::string TableHead(SourcePool& pool, const Descriptor* d, uint32_t fields_at, size_t field_count) {
    return "nullptr, " + std::to_string(pool.Text(d->full_name())) + ", " + std::to_string(pool.Text(ErrorName(d))) +
           ", " + std::to_string(pool.Text(DisplayType(d))) + ", " + std::to_string(fields_at) + ", " +
           std::to_string(field_count);
  }

  void EntryTable(SourcePool& pool, const Descriptor* entry) const {
    pool.Use();
    uint32_t fields_at =
        pool.Rows({FieldRow(entry, entry->map_key(), true, pool), FieldRow(entry, entry->map_value(), true, pool)});
    auto path = IndexPath(entry);
    std::string flags = RecordFlags();
    flags = (flags == "0" ? "" : flags + " | ") + "::tkctl::record::kMapEntry";
    pool.Table(TableHead(pool, entry, fields_at, 2) + ", 0, 0, rec::kNumberOrder, " + flags + ", nullptr, nullptr, " +
                   std::to_string(pool.Path(path)) + ", " + std::to_string(path.size()) + ", " +
                   std::to_string(pool.NextTable()),
               entry->full_name(), "");
  }

  void EnumTable(std::ostringstream& o, const EnumDescriptor* e) const {
    std::string n = TypeName(e);
    o << "namespace {\nconst ::tkctl::record::EnumValue " << n << "_values[] = {\n";
    for (int i = 0; i < e->value_count(); ++i)
      o << "    {" << e->value(i)->number() << ", " << Quote(e->value(i)->name()) << "},\n";
    auto path = IndexPath(e);
    o << "};\nconst int32_t " << n << "_path[] = {" << Join(path) << "};\n}  // namespace\n";
    const auto& er = e->options().GetExtension(tkctl::enumeration);
    const auto& fr = FileRulesOf(file_);
    auto form = er.json();
    if (form == tkctl::EnumRules::DEFAULT_FORM) form = fr.enum_json();
    auto unknown = er.unknown();
    if (unknown == tkctl::EnumRules::DEFAULT_UNKNOWN) unknown = fr.enum_unknown();
    std::vector<std::string> flags;
    if (form == tkctl::EnumRules::NUMBER) flags.push_back("kEnumJsonNumber");
    if (form == tkctl::EnumRules::TEXT_FORM) flags.push_back("kEnumJsonTextForm");
    if (unknown == tkctl::EnumRules::ERROR) flags.push_back("kEnumUnknownError");
    if (er.column() == tkctl::EnumRules::COLUMN_NUMBER) flags.push_back("kEnumColumnNumber");
    if (form == tkctl::EnumRules::TEXT_FORM && er.text_strict()) flags.push_back("kEnumTextStrict");
    if (form == tkctl::EnumRules::TEXT_FORM && er.text_fold()) flags.push_back("kEnumTextFold");
    std::string reader = "nullptr";
    if (er.custom_json()) {
      o << "namespace {\nbool " << n << "_json_read(int32_t* v, std::string_view raw, std::string* error) {\n"
        << "  auto r = " << n << "_UnmarshalJSON(v, raw);\n  if (!r) *error = r.error().Text();\n"
        << "  return r.has_value();\n}\n}  // namespace\n";
      reader = n + "_json_read";
    }
    const std::string& registered = er.has_registered_name() ? er.registered_name() : e->full_name();
    o << "const ::tkctl::record::EnumTable " << n << "_table = {" << Quote(registered) << ", " << n
      << "_values, " << e->value_count() << ", " << Flags(flags) << ", &" << FileTableName(file_) << ", "
      << n << "_path, " << path.size() << ", " << reader
      << (form == tkctl::EnumRules::TEXT_FORM ? ", " + Quote(TextPrefix(e)) : std::string()) << "};\n\n";
  }

  void MessageTable(std::ostringstream& o, const Descriptor* d, SourcePool& pool) const {
    std::string n = TypeName(d);
    std::vector<const FieldDescriptor*> fields;
    for (int i = 0; i < d->field_count(); ++i) fields.push_back(d->field(i));
    std::vector<const FieldDescriptor*> sorted = fields;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return a->number() < b->number(); });
    pool.Use();
    std::vector<std::string> rows;
    for (const auto* f : sorted) rows.push_back(FieldRow(d, f, false, pool));
    uint32_t fields_at = pool.Rows(rows);
    int max = sorted.empty() ? 0 : sorted.back()->number();
    bool dense = !sorted.empty() && max <= 255 && sorted.size() < 255;
    uint32_t dense_at = 0;
    if (dense) {
      std::vector<int> idx(max + 1, 0);
      for (size_t i = 0; i < sorted.size(); ++i) idx[sorted[i]->number()] = static_cast<int>(i) + 1;
      dense_at = pool.Dense(idx);
    }
    std::string order_at = "rec::kNumberOrder";
    if (fields != sorted) {
      std::vector<int> order;
      for (const auto* f : fields)
        order.push_back(static_cast<int>(std::find(sorted.begin(), sorted.end(), f) - sorted.begin()));
      order_at = std::to_string(pool.Order(order));
    }
    auto path = IndexPath(d);
    std::ostringstream own;  // the record's hooks and choice, when it has any
    const auto& mr = d->options().GetExtension(tkctl::msg);
    if (mr.custom_json())
      own << "const ::tkctl::record::JsonHooks " << n << "_hooks = {&" << n << "::JsonWrite, &" << n
        << "::JsonRead, &" << n << "::JsonIsEmpty};\n";
    if (mr.plain_json())
      own << "const ::tkctl::record::JsonHooks " << n << "_plain_hooks = {&" << n << "::PlainJsonWrite, &" << n
        << "::PlainJsonRead, &" << n << "::PlainJsonIsEmpty};\n";
    if (mr.custom_column())
      own << "const ::tkctl::record::ColumnHooks " << n << "_column_hooks = {&" << n << "::ColumnText, &" << n
        << "::ColumnScan};\n";
    const bool choice = HasJsonChoice(d);
    const bool keep_unknown = FileRulesOf(file_).keep_unknown();
    std::vector<std::string> null_entries;
    for (const auto* f : sorted)
      if (Rules(f).null_entries())
        null_entries.push_back("{" + std::to_string(f->number()) + ", offsetof(" + n + ", tk_null_" + MemberName(f) + ")}");
    if (!null_entries.empty()) {
      own << "const ::tkctl::record::NullEntriesAt " << n << "_null_entries[] = {";
      for (size_t i = 0; i < null_entries.size(); ++i) own << (i ? ", " : "") << null_entries[i];
      own << "};\n";
    }
    if (choice) own << JsonChoiceTable(d);
    if (!own.str().empty()) o << "namespace {\n" << own.str() << "}  // namespace\n";
    std::ostringstream t;
    t << TableHead(pool, d, fields_at, sorted.size()) << ", " << (dense ? max : 0) << ", " << dense_at << ", "
      << order_at << ", " << RecordFlags() << (keep_unknown ? " | ::tkctl::record::kKeepUnknown" : "")
      << ", nullptr, nullptr, " << pool.Path(path) << ", " << path.size() << ", " << pool.NextTable();
    std::string hooks;
    if (mr.custom_json() || choice || mr.plain_json() || mr.custom_column() || !null_entries.empty()) {
      auto hook = [](bool some, const std::string& name) { return some ? "&" + name : std::string("nullptr"); };
      hooks = hook(mr.custom_json() || choice, n + "_hooks") + ", " + hook(choice, n + "_choice") + ", " +
              hook(mr.plain_json(), n + "_plain_hooks") + ", " + hook(mr.custom_column(), n + "_column_hooks") + ", " +
              (null_entries.empty() ? std::string("nullptr") : n + "_null_entries");
    }
    pool.Table(t.str(), n, n,
               keep_unknown ? "offsetof(" + n + ", tk_unknown_)" : std::string("0"), null_entries.size(), hooks);
  }

  std::string DescriptorLiteral() const {
    pb::FileDescriptorProto proto;
    file_->CopyTo(&proto);
    proto.set_name(RegisteredName(file_));
    for (int i = 0; i < file_->dependency_count(); ++i)
      proto.set_dependency(i, ImportName(file_->dependency(i)));
    if (FileRulesOf(file_).bare_descriptor()) StripRules(&proto);
    std::string bytes;
    proto.SerializeToString(&bytes);
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 96) {
      out += "    " + Quote(bytes.substr(i, 96)) + "\n";
    }
    if (out.empty()) out = "    \"\"";
    return out;
  }

  const FileDescriptor* file_;
  int chunks_;  // the record sources beside the first (0: everything in the first)
  int source_id_;  // the number of the first source; the others follow it
  std::vector<const Descriptor*> messages_;
  std::vector<const EnumDescriptor*> enums_;
  std::vector<const EnumDescriptor*> text_enums_;
  mutable std::map<const Descriptor*, std::vector<std::pair<std::string, std::string>>> nested_aliases_;
  mutable std::set<const Descriptor*> defined_;  // records whose struct Header() has printed
  mutable std::map<const Descriptor*, std::string> table_at_;  // a table's place in its source's array
};

}  // namespace

bool WriteOutput(pb::compiler::GeneratorContext* ctx, const std::string& name, const std::string& text) {
  std::unique_ptr<pb::io::ZeroCopyOutputStream> out(ctx->Open(name));
  pb::io::Printer printer(out.get(), '$');
  printer.PrintRaw(text);
  return !printer.failed();
}

namespace {

// The generator's parameter (--tkrec_out=<parameter>:DIR), items separated by commas.
bool ParseParameter(const std::string& parameter, int* chunks_out, int* source_out, std::string* error) {
  // "chunks=N": the records' tables go to N more sources (<stem>.rec.chunkI.cc, I = 1..N).
  // "source=M": the number of the file's first source (the build numbers every source of the
  // program; the file's others follow it).
  std::string_view rest = parameter;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string item(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (item.rfind("chunks=", 0) == 0) {
      *chunks_out = std::atoi(item.c_str() + 7);
      if (*chunks_out < 0 || *chunks_out > 256) {
        *error = "protoc-gen-tkrec: chunks must be 0..256, not " + item.substr(7);
        return false;
      }
    } else if (item.rfind("source=", 0) == 0) {
      *source_out = std::atoi(item.c_str() + 7);
      if (*source_out < 0 || *source_out + *chunks_out > 65535) {
        *error = "protoc-gen-tkrec: source must be 0..65535, not " + item.substr(7);
        return false;
      }
    } else {
      *error = "protoc-gen-tkrec: unknown parameter " + item;
      return false;
    }
  }
  return true;
}

}  // namespace

bool Generator::Generate(const FileDescriptor* file, const std::string& parameter,
                         pb::compiler::GeneratorContext* ctx, std::string* error) const {
  if (file->name() == "tkctl/options.proto" || file->name() == "tkctl/codegen.proto") return true;
  int chunks = 0;
  int source_id = 0;
  if (!ParseParameter(parameter, &chunks, &source_id, error)) return false;
  FileGen gen(file, chunks, source_id);
  if (!gen.Check(error)) return false;
  std::string header = gen.Header();  // also gathers nested aliases
  bool ok = WriteOutput(ctx, HeaderName(file), header);
  auto sources = gen.Sources();
  for (size_t i = 0; ok && i < sources.size(); ++i)
    ok = WriteOutput(ctx, i == 0 ? SourceName(file) : ChunkName(file, static_cast<int>(i)), sources[i]);
  if (!ok) {
    *error = "cannot write the generated files of " + file->name();
    return false;
  }
  return true;
}

bool Generator::GenerateAll(const std::vector<const FileDescriptor*>& files, const std::string& parameter,
                            pb::compiler::GeneratorContext* ctx, std::string* error) const {
  if (parameter.rfind("kinds=", 0) == 0) return GenerateKindRows(files, parameter, ctx, error);
  // The files of one run take their sources' numbers one after the other.
  int chunks = 0;
  int source_id = 0;
  if (!ParseParameter(parameter, &chunks, &source_id, error)) return false;
  for (const auto* file : files) {
    if (!Generate(file, "chunks=" + std::to_string(chunks) + ",source=" + std::to_string(source_id), ctx, error))
      return false;
    source_id += chunks + 1;
  }
  return true;
}

}  // namespace tkrec
