// Flags of the command framework: typed values with a long name, an optional one-letter
// short name, a default, a help text and the "changed" bit (the flag stood on the command
// line). A FlagSet holds a command's local or persistent flags in definition order.
// Values are either owned by the flag or bound to a caller's variable (the *Var forms).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "utils/error.h"

namespace tkctl::cli {

class Command;

enum class FlagType { kBool, kString, kInt, kInt64, kFloat32, kFloat64, kStringSlice, kStringArray, kStringToString };

using StringMap = std::map<std::string, std::string>;

class Flag {
 public:
  using Storage = std::variant<bool*, std::string*, int*, std::int64_t*, float*, double*, std::vector<std::string>*,
                               StringMap*>;

  std::string name;
  std::string shorthand;  // one letter or empty
  std::string usage;
  bool hidden = false;
  std::string deprecated;  // when set: "Flag --%s has been deprecated, %s" on use, hidden in help
  bool changed = false;
  bool required = false;  // checked after the command's argument check
  // File-name extensions offered when completing the flag's value (without dots).
  std::vector<std::string> file_extensions;
  // Fixed words offered when completing the flag's value.
  std::vector<std::string> value_completions;
  // The value the flag takes when it stands without "=value" ("true" for a boolean). A flag
  // that has one never takes the next word as its value: "--download" alone means the
  // default, "--download=dir" names another.
  std::string no_value_default;

  FlagType type() const { return type_; }
  // The value's type word in help and errors: "bool", "string", "int", "strings", ...
  std::string TypeName() const;
  // Parses one occurrence from the command line. Slices: the first occurrence replaces the
  // default, later ones append; each occurrence may hold comma-separated values.
  utils::Result<void> Set(std::string_view text);
  // The current value as text ("true", "a,b", "[a,b]", "[k=v]").
  std::string ValueString() const;
  // The default's text form, as Set would print it.
  const std::string& DefaultText() const { return default_text_; }
  // Whether the default is a zero value (then help does not show it).
  bool DefaultIsZero() const;
  // Bool flags take no value word: "--wait" alone means true.
  bool IsBool() const { return type_ == FlagType::kBool; }
  // Whether the flag stands alone on the command line (a boolean, or a flag with a no-value
  // default); its value, if any, is joined with "=".
  bool TakesNoValueWord() const { return !no_value_default.empty(); }

  const Storage& storage() const { return storage_; }

 private:
  friend class FlagSet;
  FlagType type_ = FlagType::kString;
  Storage storage_;
  std::shared_ptr<void> owned_;  // the value when not bound to a caller's variable
  std::string default_text_;
  bool slice_touched_ = false;
};

class FlagSet {
 public:
  // `owner` makes Lookup fall back to the persistent flags of the command and its
  // ancestors (the flags a command sees); a persistent set looks only at itself.
  FlagSet(Command* owner, bool persistent) : owner_(owner), persistent_(persistent) {}
  FlagSet(const FlagSet&) = delete;
  FlagSet& operator=(const FlagSet&) = delete;

  // Definers. `shorthand` is a single letter or "". A name or short name defined twice
  // in one command is a programming error and aborts with a message.
  void BoolVar(bool* p, std::string name, std::string shorthand, bool def, std::string usage);
  void StringVar(std::string* p, std::string name, std::string shorthand, std::string def, std::string usage);
  void IntVar(int* p, std::string name, std::string shorthand, int def, std::string usage);
  void Int64Var(std::int64_t* p, std::string name, std::string shorthand, std::int64_t def, std::string usage);
  void Float32Var(float* p, std::string name, std::string shorthand, float def, std::string usage);
  void Float64Var(double* p, std::string name, std::string shorthand, double def, std::string usage);
  void StringSliceVar(std::vector<std::string>* p, std::string name, std::string shorthand,
                      std::vector<std::string> def, std::string usage);
  void StringArrayVar(std::vector<std::string>* p, std::string name, std::string shorthand,
                      std::vector<std::string> def, std::string usage);
  void StringToStringVar(StringMap* p, std::string name, std::string shorthand, StringMap def, std::string usage);

  bool* Bool(std::string name, std::string shorthand, bool def, std::string usage);
  std::string* String(std::string name, std::string shorthand, std::string def, std::string usage);
  int* Int(std::string name, std::string shorthand, int def, std::string usage);
  std::int64_t* Int64(std::string name, std::string shorthand, std::int64_t def, std::string usage);
  float* Float32(std::string name, std::string shorthand, float def, std::string usage);
  double* Float64(std::string name, std::string shorthand, double def, std::string usage);
  std::vector<std::string>* StringSlice(std::string name, std::string shorthand, std::vector<std::string> def,
                                        std::string usage);
  std::vector<std::string>* StringArray(std::string name, std::string shorthand, std::vector<std::string> def,
                                        std::string usage);
  StringMap* StringToString(std::string name, std::string shorthand, StringMap def, std::string usage);

  // The flag of that name visible here (see the constructor), or null.
  Flag* Lookup(std::string_view name) const;
  Flag* LookupShort(std::string_view shorthand) const;
  // Only the flags defined in this set, in definition order.
  const std::vector<std::shared_ptr<Flag>>& Own() const { return flags_; }

  // Typed getters by name: "flag accessed but not defined: <name>" when there is no
  // such flag, "trying to get <type> value of flag of type <type>" on a type mismatch.
  utils::Result<bool> GetBool(std::string_view name) const;
  utils::Result<std::string> GetString(std::string_view name) const;
  utils::Result<int> GetInt(std::string_view name) const;
  utils::Result<std::int64_t> GetInt64(std::string_view name) const;
  utils::Result<float> GetFloat32(std::string_view name) const;
  utils::Result<double> GetFloat64(std::string_view name) const;
  utils::Result<std::vector<std::string>> GetStringSlice(std::string_view name) const;
  utils::Result<std::vector<std::string>> GetStringArray(std::string_view name) const;
  utils::Result<StringMap> GetStringToString(std::string_view name) const;

  // Whether the flag stood on the command line (false for an unknown name).
  bool Changed(std::string_view name) const;
  // Sets a flag by name as if given on the command line.
  utils::Result<void> Set(std::string_view name, std::string_view value);

  // Marks shell completion of the flag's value to file names with these extensions.
  utils::Result<void> SetAnnotationFileExt(std::string_view name, std::vector<std::string> extensions);
  // Gives the flag the value it takes when it stands without "=value".
  utils::Result<void> SetNoValueDefault(std::string_view name, std::string value);
  utils::Result<void> MarkHidden(std::string_view name);
  utils::Result<void> MarkDeprecated(std::string_view name, std::string message);

 private:
  Flag* Define(std::string name, std::string shorthand, std::string usage, FlagType type, Flag::Storage storage,
               std::shared_ptr<void> owned);
  template <class T>
  utils::Result<T> Get(std::string_view name, FlagType type) const;

  Command* owner_;
  bool persistent_;
  std::vector<std::shared_ptr<Flag>> flags_;
};

// The type word of a flag type, as errors and help show it.
std::string FlagTypeName(FlagType type);

// Splits one comma-separated slice occurrence, with CSV quoting ("a,\"b,c\"" -> a, b,c).
utils::Result<std::vector<std::string>> SplitCsv(std::string_view text);

}  // namespace tkctl::cli
