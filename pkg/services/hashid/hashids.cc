#include "pkg/services/hashid/hashids.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace tkctl::hashid {
namespace {

constexpr size_t kMinAlphabetLength = 16;
constexpr double kSepDiv = 3.5;
constexpr double kGuardDiv = 12;
constexpr std::string_view kDefaultSeps = "cfhistuCFHISTU";

// The salt-driven permutation at the heart of the algorithm.
void Shuffle(std::string& alphabet, std::string_view salt) {
  if (salt.empty() || alphabet.size() < 2) return;
  size_t v = 0, p = 0;
  for (size_t i = alphabet.size() - 1; i > 0; --i, ++v) {
    v %= salt.size();
    size_t integer = static_cast<unsigned char>(salt[v]);
    p += integer;
    size_t j = (integer + v + p) % i;
    std::swap(alphabet[i], alphabet[j]);
  }
}

std::string ToAlphabet(uint64_t input, const std::string& alphabet) {
  std::string id;
  do {
    id.insert(id.begin(), alphabet[input % alphabet.size()]);
    input /= alphabet.size();
  } while (input > 0);
  return id;
}

utils::Result<int64_t> FromAlphabet(std::string_view input, const std::string& alphabet) {
  uint64_t number = 0;
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  for (char c : input) {
    size_t pos = alphabet.find(c);
    if (pos == std::string::npos) return utils::Fail("alphabet used for hash was different");
    if (number > (limit - pos) / alphabet.size()) return utils::Fail("number in hash is out of range");
    number = number * alphabet.size() + pos;
  }
  return static_cast<int64_t>(number);
}

}  // namespace

utils::Result<Hashids> Hashids::New(std::string salt, int min_length, std::string alphabet_in) {
  std::string alphabet;
  for (char c : alphabet_in) {
    if (c == ' ') return utils::Fail("alphabet may not contain spaces");
    if (alphabet.find(c) == std::string::npos) alphabet += c;
  }
  if (alphabet.size() < kMinAlphabetLength) {
    return utils::Failf("alphabet must contain at least {} unique characters", kMinAlphabetLength);
  }
  Hashids h;
  h.salt_ = std::move(salt);
  h.min_length_ = min_length > 0 ? static_cast<size_t>(min_length) : 0;

  // Separators are the default ones the alphabet holds, taken out of the alphabet.
  std::string seps, rest;
  for (char c : kDefaultSeps) {
    if (alphabet.find(c) != std::string::npos) seps += c;
  }
  for (char c : alphabet) {
    if (seps.find(c) == std::string::npos) rest += c;
  }
  alphabet = rest;
  Shuffle(seps, h.salt_);
  if (seps.empty() || static_cast<double>(alphabet.size()) / seps.size() > kSepDiv) {
    size_t seps_length = static_cast<size_t>(std::ceil(alphabet.size() / kSepDiv));
    if (seps_length == 1) seps_length = 2;
    if (seps_length > seps.size()) {
      size_t diff = seps_length - seps.size();
      seps += alphabet.substr(0, diff);
      alphabet = alphabet.substr(diff);
    } else {
      seps = seps.substr(0, seps_length);
    }
  }
  Shuffle(alphabet, h.salt_);
  size_t guard_count = static_cast<size_t>(std::ceil(alphabet.size() / kGuardDiv));
  if (alphabet.size() < 3) {
    h.guards_ = seps.substr(0, guard_count);
    seps = seps.substr(guard_count);
  } else {
    h.guards_ = alphabet.substr(0, guard_count);
    alphabet = alphabet.substr(guard_count);
  }
  h.alphabet_ = alphabet;
  h.seps_ = seps;
  return h;
}

utils::Result<std::string> Hashids::Encode(const std::vector<int64_t>& numbers) const {
  if (numbers.empty()) return utils::Fail("encoding empty array of numbers makes no sense");
  for (int64_t n : numbers) {
    if (n < 0) return utils::Fail("negative number not supported");
  }
  std::string alphabet = alphabet_;
  uint64_t id_int = 0;
  for (size_t i = 0; i < numbers.size(); ++i) id_int += static_cast<uint64_t>(numbers[i]) % (i + 100);

  std::string ret(1, alphabet[id_int % alphabet.size()]);
  const char lottery = ret[0];
  for (size_t i = 0; i < numbers.size(); ++i) {
    uint64_t number = static_cast<uint64_t>(numbers[i]);
    std::string buffer = std::string(1, lottery) + salt_ + alphabet;
    Shuffle(alphabet, std::string_view(buffer).substr(0, alphabet.size()));
    std::string last = ToAlphabet(number, alphabet);
    ret += last;
    if (i + 1 < numbers.size()) {
      number %= static_cast<uint64_t>(static_cast<unsigned char>(last[0])) + i;
      ret += seps_[number % seps_.size()];
    }
  }
  if (ret.size() < min_length_) {
    size_t guard_index = (id_int + static_cast<unsigned char>(ret[0])) % guards_.size();
    ret.insert(ret.begin(), guards_[guard_index]);
    if (ret.size() < min_length_) {
      guard_index = (id_int + static_cast<unsigned char>(ret[2])) % guards_.size();
      ret += guards_[guard_index];
    }
  }
  size_t half = alphabet.size() / 2;
  while (ret.size() < min_length_) {
    std::string key = alphabet;
    Shuffle(alphabet, key);
    ret = alphabet.substr(half) + ret + alphabet.substr(0, half);
    if (ret.size() > min_length_) {
      size_t excess = ret.size() - min_length_;
      ret = ret.substr(excess / 2, min_length_);
    }
  }
  return ret;
}

utils::Result<std::vector<int64_t>> Hashids::Decode(std::string_view id) const {
  std::vector<int64_t> out;
  if (id.empty()) return out;
  for (char c : id) {
    if (alphabet_.find(c) == std::string::npos && seps_.find(c) == std::string::npos &&
        guards_.find(c) == std::string::npos) {
      return utils::Fail("alphabet used for hash was different");
    }
  }
  // Split on guards: with two or three parts the number text is the middle one.
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= id.size(); ++i) {
    if (i == id.size() || guards_.find(id[i]) != std::string::npos) {
      parts.push_back(id.substr(start, i - start));
      start = i + 1;
    }
  }
  std::string_view breakdown = parts[(parts.size() == 2 || parts.size() == 3) ? 1 : 0];
  if (breakdown.empty()) return utils::Failf("mismatch between encode and decode: {}", id);
  const char lottery = breakdown[0];
  breakdown.remove_prefix(1);
  std::string alphabet = alphabet_;
  start = 0;
  for (size_t i = 0; i <= breakdown.size(); ++i) {
    if (i == breakdown.size() || seps_.find(breakdown[i]) != std::string::npos) {
      std::string_view sub = breakdown.substr(start, i - start);
      start = i + 1;
      std::string buffer = std::string(1, lottery) + salt_ + alphabet;
      Shuffle(alphabet, std::string_view(buffer).substr(0, alphabet.size()));
      auto n = FromAlphabet(sub, alphabet);
      if (!n) return std::unexpected(n.error());
      out.push_back(*n);
    }
  }
  auto again = Encode(out);
  if (!again || *again != id) {
    return utils::Failf("mismatch between encode and decode: {} start {} re-encoded. result: [{}]", id,
                        again ? *again : std::string(), fmt::join(out, " "));
  }
  return out;
}

}  // namespace tkctl::hashid
