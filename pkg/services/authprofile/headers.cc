#include "pkg/services/authprofile/headers.h"

#include <algorithm>
#include <cctype>

namespace tkctl::authprofile {
namespace {

bool TokenChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string CanonicalHeaderKey(std::string_view name) {
  for (unsigned char c : name) {
    if (!TokenChar(c)) return std::string(name);
  }
  std::string out(name);
  bool upper = true;
  for (char& c : out) {
    c = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
              : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
