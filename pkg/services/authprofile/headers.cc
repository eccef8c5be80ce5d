#include "pkg/services/authprofile/headers.h"

#include <algorithm>
#include <array>

namespace tkctl::authprofile {
namespace {

// The characters of a header name (RFC 7230 tokens), as a table: every request's names and
// every reply's go through here, and testing each character with isalnum and a search of the
// punctuation cost more than the rest of the name's handling. The program runs in the "C"
// locale, whose isalnum is ASCII letters and digits.
constexpr std::array<bool, 256> kTokenChars = [] {
  std::array<bool, 256> t{};
  for (int c = '0'; c <= '9'; ++c) t[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = t[c - 'a' + 'A'] = true;
  for (unsigned char c : std::string_view("!#$%&'*+-.^_`|~")) t[c] = true;
  return t;
}();

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string CanonicalHeaderKey(std::string_view name) {
  for (unsigned char c : name) {
    if (!kTokenChars[c]) return std::string(name);
  }
  std::string out(name);
  bool upper = true;
  for (char& c : out) {
    c = upper ? Upper(c) : Lower(c);
    upper = c == '-';
  }
  return out;
}

void Headers::Add(std::string_view name, std::string value) {
  entries_.emplace_back(CanonicalHeaderKey(name), std::move(value));
}

void Headers::Set(std::string_view name, std::string value) {
  std::string key = CanonicalHeaderKey(name);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  if (it == entries_.end()) {
    entries_.emplace_back(std::move(key), std::move(value));
    return;
  }
  it->second = std::move(value);
  entries_.erase(std::remove_if(it + 1, entries_.end(), [&](const Entry& e) { return e.first == key; }),
                 entries_.end());
}

void Headers::Del(std::string_view name) {
  std::string key = CanonicalHeaderKey(name);
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; }),
                 entries_.end());
}

std::string Headers::Get(std::string_view name) const {
  std::string key = CanonicalHeaderKey(name);
  for (const auto& e : entries_) {
    if (e.first == key) return e.second;
  }
  return {};
}

std::vector<std::string> Headers::Values(std::string_view name) const {
  std::string key = CanonicalHeaderKey(name);
  std::vector<std::string> out;
  for (const auto& e : entries_) {
    if (e.first == key) out.push_back(e.second);
  }
  return out;
}

bool Headers::Has(std::string_view name) const {
  std::string key = CanonicalHeaderKey(name);
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
}

}  // namespace tkctl::authprofile
