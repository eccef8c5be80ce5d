/*
 * Defines typed command-line flags, converts text to their values and back, and finds them by
 * name. Define registers a flag that points at its variable, Flag::Set parses text into that
 * variable, and the typed getters read it after checking the type. Lookups on a command's local
 * set continue through the persistent flags of the command and its ancestors, so several commands
 * can share one flag object and see the same value. Mistakes in defining flags abort the program,
 * while bad input text comes back as an error.
 */
#include "pkg/runtime/cli/flag.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include <fmt/format.h>

#include "pkg/runtime/cli/command.h"
#include "utils/abort.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::cli {
namespace {

using utils::Fail;
using utils::Result;

// Only these spellings count; "yes" or "tRUE" is a syntax error.
Result<bool> ParseBool(std::string_view s) {
  if (s == "1" || s == "t" || s == "T" || s == "true" || s == "TRUE" || s == "True") return true;
  if (s == "0" || s == "f" || s == "F" || s == "false" || s == "FALSE" || s == "False") return false;
  return utils::Failf("parsing {}: invalid syntax", utils::gofmt::Quote(s));
}

// Integers in decimal, or with a 0x, 0o or 0b prefix; underscores between digits allowed.
Result<std::int64_t> ParseInt(std::string_view text, int bits) {
  std::string s;
  for (char c : text)
    if (c != '_') s.push_back(c);
  std::string_view v = s;
  bool neg = false;
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
    neg = v[0] == '-';
    v.remove_prefix(1);
  }
  // The sign is removed first, so "-0x10" is read as base 16 and gives -16. A leading zero alone
  // does not change the base: "010" is ten. The size test leaves a bare "0x" in base 10, where the
  // "x" makes it a syntax error.
  int base = 10;
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) base = 16;
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'o' || v[1] == 'O')) base = 8;
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'b' || v[1] == 'B')) base = 2;
  if (base != 10) v.remove_prefix(2);
  std::uint64_t mag = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), mag, base);
  // On overflow from_chars still moves ptr past the digits, so trailing junk is reported as a
  // syntax error even after a number that is too large.
  if (v.empty() || r.ec == std::errc::invalid_argument || r.ptr != v.data() + v.size())
    return utils::Failf("parsing {}: invalid syntax", utils::gofmt::Quote(text));
  // The limit is the magnitude of the smallest negative value, which is one more than the largest
  // positive one. In 32 bits, -2147483648 is accepted and 2147483648 is out of range.
  std::uint64_t limit = bits == 64 ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 31);
  if (r.ec == std::errc::result_out_of_range || mag > limit || (!neg && mag == limit))
    return utils::Failf("parsing {}: value out of range", utils::gofmt::Quote(text));
  // Negating in unsigned arithmetic avoids signed overflow for the smallest 64-bit value, whose
  // magnitude does not fit in int64_t.
  return neg ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
}

Result<double> ParseFloat(std::string_view text) {
  std::string s(text);
  // Needed because strtod consumes nothing from an empty string, so the end check below would pass
  // and give 0.
  if (s.empty()) return utils::Failf("parsing {}: invalid syntax", utils::gofmt::Quote(text));
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // The whole text has to be consumed: for "1.5x" strtod stops at the "x" and the value is
  // refused.
  if (end != s.c_str() + s.size()) return utils::Failf("parsing {}: invalid syntax", utils::gofmt::Quote(text));
  return d;
}

// Quotes only the items that need it: those with a comma, quote or line break, or with a leading
// blank or tab. Inner quotes are doubled, so the items "a,b" and "c" are written as "a,b",c with
// quotes around the first.
std::string JoinCsv(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.push_back(',');
    const std::string& s = items[i];
    if (s.find_first_of(",\"\n\r") == std::string::npos && (s.empty() || (s.front() != ' ' && s.front() != '\t'))) {
      out += s;
    } else {
      out.push_back('"');
      for (char c : s) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
      }
      out.push_back('"');
    }
  }
  return out;
}

// An empty map gives "[]", the text that DefaultIsZero looks for. Keys and values are written as
// they are, without quoting.
std::string MapText(const StringMap& m) {
  std::string out = "[";
  bool first = true;
  for (const auto& [k, v] : m) {
    if (!first) out.push_back(',');
    first = false;
    out += k + "=" + v;
  }
  return out + "]";
}

[[noreturn]] void Abort(const std::string& message) {
  utils::AbortWith(message);
}

}  // namespace

// Gives the names used in type mismatch errors. The switch has no default, so compilers can warn
// about an enumerator that was not added here; the last return covers values outside the
// enumeration.
std::string FlagTypeName(FlagType type) {
  switch (type) {
    case FlagType::kBool: return "bool";
    case FlagType::kString: return "string";
    case FlagType::kInt: return "int";
    case FlagType::kInt64: return "int64";
    case FlagType::kFloat32: return "float32";
    case FlagType::kFloat64: return "float64";
    case FlagType::kStringSlice: return "stringSlice";
    case FlagType::kStringArray: return "stringArray";
    case FlagType::kStringToString: return "stringToString";
  }
  return "value";
}

// Splits one comma-separated record. Empty text means no fields at all, while "a," means two, "a"
// and an empty one. Quotes count only at the start of a field, and quoted fields may contain
// commas: "a,b",c gives the two fields a,b and c.
Result<std::vector<std::string>> SplitCsv(std::string_view text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::string field;
  std::size_t i = 0;
  for (;;) {
    field.clear();
    if (i < text.size() && text[i] == '"') {
      ++i;
      for (;;) {
        if (i >= text.size()) return utils::Failf("parse error: extraneous or missing \" in quoted-field");
        // Inside quotes, a doubled quote stands for one quote character, while a single one ends
        // the field.
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.push_back(text[i++]);
      }
      // After the closing quote only a comma or the end may follow, so "a"b is an error.
      if (i < text.size() && text[i] != ',') return utils::Failf("parse error: extraneous or missing \" in quoted-field");
    } else {
      while (i < text.size() && text[i] != ',') {
        if (text[i] == '"') return utils::Failf("parse error: bare \" in non-quoted-field");
        field.push_back(text[i++]);
      }
    }
    out.push_back(field);
    if (i >= text.size()) break;
    ++i;  // the comma
    // A comma at the very end is followed by one more, empty field, which the loop would otherwise
    // drop.
    if (i == text.size()) {
      out.emplace_back();
      break;
    }
  }
  return out;
}

// Differs from FlagTypeName only for string slices, which are called "strings" here and
// "stringSlice" in errors.
std::string Flag::TypeName() const {
  switch (type_) {
    case FlagType::kStringSlice: return "strings";
    default: return FlagTypeName(type_);
  }
}

// Selects the parser from the type of the pointer held in storage_. The text is parsed completely
// before the target is written, so a failed call leaves the old value and both state fields as
// they were.
Result<void> Flag::Set(std::string_view text) {
  Result<void> out;
  std::visit(
      [&](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, bool>) {
          auto v = ParseBool(text);
          if (!v) out = Fail(v.error());
          else *p = *v;
        } else if constexpr (std::is_same_v<T, std::string>) {
          *p = std::string(text);
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>) {
          // The width of the target sets the range check, so the cast below cannot lose digits.
          auto v = ParseInt(text, sizeof(T) * 8);
          if (!v) out = Fail(v.error());
          else *p = static_cast<T>(*v);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          auto v = ParseFloat(text);
          if (!v) out = Fail(v.error());
          else *p = static_cast<T>(*v);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
          std::vector<std::string> items;
          // Both list types store a vector of strings and differ only in type_: "a,b" is one item
          // for a string array and two for a string slice.
          if (type_ == FlagType::kStringArray) {
            items.emplace_back(text);
          } else {
            auto v = SplitCsv(text);
            if (!v) {
              out = Fail(v.error());
              return;
            }
            items = std::move(*v);
          }
          // The first successful Set replaces the default, and later ones add to it. With default
          // [x], setting "a,b" and then "c" gives [a,b] and then [a,b,c].
          if (!slice_touched_) p->clear();
          p->insert(p->end(), items.begin(), items.end());
        } else {
          auto v = SplitCsv(text);
          if (!v) {
            out = Fail(v.error());
            return;
          }
          // Pairs are collected here first, so one malformed pair rejects the whole text without
          // touching the target. A repeated key keeps its last value.
          StringMap parsed;
          for (const auto& kv : *v) {
            // Splitting at the first "=" lets a value contain more of them: "k=a=b" stores "a=b"
            // under "k".
            auto eq = kv.find('=');
            if (eq == std::string::npos) {
              out = utils::Failf("{} must be formatted as key=value", kv);
              return;
            }
            parsed[kv.substr(0, eq)] = kv.substr(eq + 1);
          }
          if (!slice_touched_) p->clear();
          for (auto& [k, val] : parsed) (*p)[k] = val;
        }
      },
      storage_);
  // Marked only after success; if a failed first call set slice_touched_, the next one would add
  // to the default instead of replacing it.
  if (out) {
    changed = true;
    slice_touched_ = true;
  }
  return out;
}

// Define also uses this text to record the default, so a change in format has to be matched in
// DefaultIsZero.
std::string Flag::ValueString() const {
  return std::visit(
      [&](auto* p) -> std::string {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, bool>) {
          return *p ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return *p;
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>) {
          return std::to_string(*p);
        } else if constexpr (std::is_same_v<T, float>) {
          // The width has to match the stored type: 0.1 held as a float and widened to double is
          // about 0.10000000149, and those extra digits should not be printed.
          return utils::gofmt::FormatFloat(*p, 'g', -1, 32);
        } else if constexpr (std::is_same_v<T, double>) {
          return utils::gofmt::FormatFloat(*p, 'g', -1, 64);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
          return "[" + JoinCsv(*p) + "]";
        } else {
          return MapText(*p);
        }
      },
      storage_);
}

// Works on the recorded default text, not on the current value. Strings are handled apart because
// "0", "false" or "[]" is a real default for them, and only empty text counts as zero.
bool Flag::DefaultIsZero() const {
  if (type_ == FlagType::kString) return default_text_.empty();
  return default_text_.empty() || default_text_ == "false" || default_text_ == "0" || default_text_ == "[]";
}

// Registers a flag whose storage must already contain the default, because the default text is
// read from it here. The variable behind storage must outlive the flag, unless owned keeps it
// alive.
Flag* FlagSet::Define(std::string name, std::string shorthand, std::string usage, FlagType type, Flag::Storage storage,
                      std::shared_ptr<void> owned) {
  if (shorthand.size() > 1)
    Abort(fmt::format("{} shorthand is more than one ASCII character", utils::gofmt::Quote(shorthand)));
  // A name must be unique among the command's own local and persistent flags.
  auto clash = [&](const FlagSet* set) {
    if (set == nullptr) return;
    for (const auto& f : set->flags_) {
      if (f->name == name) Abort(fmt::format("flag redefined: {}", name));
      if (!shorthand.empty() && f->shorthand == shorthand)
        Abort(fmt::format("unable to redefine {} shorthand: it's already used for {} flag", utils::gofmt::Quote(shorthand),
                                utils::gofmt::Quote(f->name)));
    }
  };
  clash(this);
  // A command has two sets, so the other one is checked as well. Ancestors are not checked, which
  // lets a command reuse an inherited name and shadow that flag.
  if (owner_ != nullptr) clash(persistent_ ? &owner_->Flags() : &owner_->PersistentFlags());
  auto f = std::make_shared<Flag>();
  f->name = std::move(name);
  f->shorthand = std::move(shorthand);
  f->usage = std::move(usage);
  f->type_ = type;
  f->storage_ = storage;
  f->owned_ = std::move(owned);
  f->default_text_ = f->ValueString();
  if (type == FlagType::kString) f->default_text_ = *std::get<std::string*>(storage);
  // Only bool flags get this text on definition; other types need SetNoValueDefault.
  if (type == FlagType::kBool) f->no_value_default = "true";
  flags_.push_back(f);
  // Each flag is allocated separately, so this pointer stays valid when flags_ grows.
  return f.get();
}

// Creates two methods for each type. The Var form writes to a variable of the caller, which has to
// live as long as the flag; the other allocates the variable and lets the flag share ownership. In
// both, the default is stored before Define is called, since Define reads it.
#define TKCTL_DEFINE_FLAG(Name, T, Kind)                                                                      \
  void FlagSet::Name##Var(T* p, std::string name, std::string shorthand, T def, std::string usage) {         \
    *p = std::move(def);                                                                                     \
    Define(std::move(name), std::move(shorthand), std::move(usage), Kind, p, nullptr);                       \
  }                                                                                                          \
  T* FlagSet::Name(std::string name, std::string shorthand, T def, std::string usage) {                      \
    auto owned = std::make_shared<T>(std::move(def));                                                        \
    T* p = owned.get();                                                                                      \
    Define(std::move(name), std::move(shorthand), std::move(usage), Kind, p, std::shared_ptr<void>(owned));  \
    return p;                                                                                                \
  }

// The C++ type and the FlagType on each line must agree with the getters below, which choose the
// pointer type to read by that kind.
TKCTL_DEFINE_FLAG(Bool, bool, FlagType::kBool)
TKCTL_DEFINE_FLAG(String, std::string, FlagType::kString)
TKCTL_DEFINE_FLAG(Int, int, FlagType::kInt)
TKCTL_DEFINE_FLAG(Int64, std::int64_t, FlagType::kInt64)
TKCTL_DEFINE_FLAG(Float32, float, FlagType::kFloat32)
TKCTL_DEFINE_FLAG(Float64, double, FlagType::kFloat64)
TKCTL_DEFINE_FLAG(StringSlice, std::vector<std::string>, FlagType::kStringSlice)
TKCTL_DEFINE_FLAG(StringArray, std::vector<std::string>, FlagType::kStringArray)
TKCTL_DEFINE_FLAG(StringToString, StringMap, FlagType::kStringToString)
#undef TKCTL_DEFINE_FLAG

Flag* FlagSet::Lookup(std::string_view name) const {
  for (const auto& f : flags_)
    if (f->name == name) return f.get();
  // A persistent set, or one without a command, knows only its own flags.
  if (persistent_ || owner_ == nullptr) return nullptr;
  // A command sees its own persistent flags, then those of its ancestors, nearest first.
  for (const Command* c = owner_; c != nullptr; c = c->Parent()) {
    for (const auto& f : c->PersistentFlags().Own())
      if (f->name == name) return f.get();
  }
  return nullptr;
}

Flag* FlagSet::LookupShort(std::string_view shorthand) const {
  // Flags without a shorthand store an empty one, so an empty query would match the first of them.
  if (shorthand.empty()) return nullptr;
  for (const auto& f : flags_)
    if (f->shorthand == shorthand) return f.get();
  if (persistent_ || owner_ == nullptr) return nullptr;
  for (const Command* c = owner_; c != nullptr; c = c->Parent()) {
    // Example: a parent has persistent "--output" with "-o", and the child defines its own
    // "--output" without a shorthand. Looking up "output" from the child finds the child's flag,
    // so the parent's "-o" is skipped.
    for (const auto& f : c->PersistentFlags().Own()) {
      // A persistent flag whose long name is shadowed by a nearer flag is not visible.
      if (f->shorthand == shorthand && Lookup(f->name) == f.get()) return f.get();
    }
  }
  return nullptr;
}

// Reads a value by name after comparing the declared type. The comparison has to come first,
// because string slices and string arrays share one storage type and std::get could not tell them
// apart.
template <class T>
Result<T> FlagSet::Get(std::string_view name, FlagType type) const {
  Flag* f = Lookup(name);
  if (f == nullptr) return utils::Failf("flag accessed but not defined: {}", name);
  if (f->type() != type)
    return utils::Failf("trying to get {} value of flag of type {}", FlagTypeName(type), FlagTypeName(f->type()));
  return *std::get<T*>(f->storage());
}

// Each getter pairs a C++ type with its FlagType. A wrong pair would pass the type check and then
// make std::get throw.
Result<bool> FlagSet::GetBool(std::string_view n) const { return Get<bool>(n, FlagType::kBool); }
Result<std::string> FlagSet::GetString(std::string_view n) const { return Get<std::string>(n, FlagType::kString); }
Result<int> FlagSet::GetInt(std::string_view n) const { return Get<int>(n, FlagType::kInt); }
Result<std::int64_t> FlagSet::GetInt64(std::string_view n) const { return Get<std::int64_t>(n, FlagType::kInt64); }
Result<float> FlagSet::GetFloat32(std::string_view n) const { return Get<float>(n, FlagType::kFloat32); }
Result<double> FlagSet::GetFloat64(std::string_view n) const { return Get<double>(n, FlagType::kFloat64); }
Result<std::vector<std::string>> FlagSet::GetStringSlice(std::string_view n) const {
  return Get<std::vector<std::string>>(n, FlagType::kStringSlice);
}
Result<std::vector<std::string>> FlagSet::GetStringArray(std::string_view n) const {
  return Get<std::vector<std::string>>(n, FlagType::kStringArray);
}
Result<StringMap> FlagSet::GetStringToString(std::string_view n) const {
  return Get<StringMap>(n, FlagType::kStringToString);
}

// An unknown name gives false, the same answer as a flag that was not set.
bool FlagSet::Changed(std::string_view name) const {
  Flag* f = Lookup(name);
  return f != nullptr && f->changed;
}

// Goes through Flag::Set, so the flag counts as changed and list values follow the same
// replace-then-add rule. An inherited flag is changed for the commands that share it.
Result<void> FlagSet::Set(std::string_view name, std::string_view value) {
  Flag* f = Lookup(name);
  if (f == nullptr) return utils::Failf("no such flag -{}", name);
  return f->Set(value);
}

// Extensions are given without the dot, since the completion scripts add or strip it themselves.
// FlagValue then offers files by extension ahead of listed values.
Result<void> FlagSet::SetAnnotationFileExt(std::string_view name, std::vector<std::string> extensions) {
  Flag* f = Lookup(name);
  if (f == nullptr) return utils::Failf("no such flag -{}", name);
  f->file_extensions = std::move(extensions);
  return {};
}

Result<void> FlagSet::SetNoValueDefault(std::string_view name, std::string value) {
  Flag* f = Lookup(name);
  if (f == nullptr) return utils::Failf("flag {} does not exist", utils::gofmt::Quote(name));
  f->no_value_default = std::move(value);
  return {};
}

Result<void> FlagSet::MarkHidden(std::string_view name) {
  Flag* f = Lookup(name);
  if (f == nullptr) return utils::Failf("flag {} does not exist", utils::gofmt::Quote(name));
  f->hidden = true;
  return {};
}

Result<void> FlagSet::MarkDeprecated(std::string_view name, std::string message) {
  Flag* f = Lookup(name);
  if (f == nullptr) return utils::Failf("flag {} does not exist", utils::gofmt::Quote(name));
  // An empty message is refused before anything is modified, so the flag stays visible. An
  // accepted message also hides the flag.
  if (message.empty()) return utils::Failf("deprecated message for flag {} must be set", utils::gofmt::Quote(name));
  f->deprecated = std::move(message);
  f->hidden = true;
  return {};
}

}  // namespace tkctl::cli
