// Header lists of the signed transport: names in canonical form, several values per name
// kept in the order they were added (the signature reads the first date value and every
// value of the other signed headers).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tkctl::authprofile {

// "content-md5" -> "Content-Md5", "KEY" -> "Key", "X-TOVIK-API-KEYID" -> "X-Tovik-Api-Keyid".
// A name holding a blank or a character not allowed in header names is returned unchanged.
std::string CanonicalHeaderKey(std::string_view name);

class Headers {
 public:
  using Entry = std::pair<std::string, std::string>;

  // Adds a value after any present under the same name.
  void Add(std::string_view name, std::string value);
  // Replaces every value under the name by this one.
  void Set(std::string_view name, std::string value);
  void Del(std::string_view name);
  // First value, or empty.
  std::string Get(std::string_view name) const;
  std::vector<std::string> Values(std::string_view name) const;
  bool Has(std::string_view name) const;
  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;  // canonical names
};

}  // namespace tkctl::authprofile
