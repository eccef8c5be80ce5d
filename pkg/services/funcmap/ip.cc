// Address arithmetic: IPv4 and IPv6 addresses as lists of parts, stepped within ranges.
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>

#include "pkg/services/funcmap/arith.h"
#include "pkg/services/funcmap/funcmap.h"
#include "pkg/services/templates/format.h"
#include "utils/strings.h"

namespace tkctl::funcmap {

namespace {

// Reads a whole text as an integer in `base` (optional sign); nullopt when it can't.
std::optional<int64_t> ParseInt(std::string_view s, int base) {
  if (s.empty()) return std::nullopt;
  std::string t(s);
  for (char c : t) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return std::nullopt;
  }
  if (t.size() > 1 && (t[1] == 'x' || t[1] == 'X') && t[0] == '0') return std::nullopt;
  if (t.size() > 2 && (t[0] == '+' || t[0] == '-') && t[1] == '0' && (t[2] == 'x' || t[2] == 'X')) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(t.c_str(), &end, base);
  if (end != t.c_str() + t.size() || errno == ERANGE) return std::nullopt;
  return static_cast<int64_t>(v);
}

int64_t RandomBelow(int64_t m) {
  static std::mutex mu;
  static std::mt19937_64 rng{std::random_device{}()};
  std::lock_guard lock(mu);
  return static_cast<int64_t>(rng() % static_cast<uint64_t>(m));
}

}  // namespace

std::vector<std::string> IPSplit(std::string_view address) {
  auto parts = utils::SplitAt(address, '.');
  if (parts.size() < 2) parts = utils::SplitAt(address, ':');
  return parts;
}

std::vector<int64_t> IPInts(std::string_view address) {
  auto parts = utils::SplitAt(address, '.');
  int base = 10;
  if (parts.size() < 2) {
    parts = utils::SplitAt(address, ':');
    base = 16;
  }
  std::vector<int64_t> out;
  out.reserve(parts.size());
  for (const auto& p : parts) out.push_back(ParseInt(p, base).value_or(0));
  return out;
}

std::string IP4Join(const std::vector<int64_t>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '.';
    out += std::to_string(parts[i]);
  }
  return out;
}

std::string IP6Join(const std::vector<int64_t>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += ':';
    templates::Value v = templates::Value::Int64(parts[i]);
    out += templates::Sprintf("%04x", std::span<const templates::Value>(&v, 1));
  }
  return out;
}

utils::Result<bool> PartStep(std::vector<int64_t>& parts, int64_t part, int64_t low, int64_t size, int64_t step,
                             int64_t m) {
  if (part < 0 || part >= static_cast<int64_t>(parts.size())) return false;
  // Steps below the range (or below zero) wrap around to its top, so a result always
  // stays within [low, low+size) and within the part's values.
  auto floor_mod = [](int64_t a, int64_t n) {
    int64_t r = WrapRem(a, n);
    return r < 0 ? r + n : r;
  };
  int64_t v = parts[part];
  if (low == 0 && size == 0) {
    v = floor_mod(WrapAdd(v, step), m);
  } else {
    if (size == 0) return utils::Fail("integer divide by zero");
    if (v < low) v = WrapAdd(v, m);
    v = floor_mod(WrapAdd(floor_mod(WrapAdd(WrapSub(v, low), step), size), low), m);
  }
  parts[part] = v;
  return true;
}

utils::Result<std::string> IPMath(std::string_view expression, std::string_view address) {
  auto addr = utils::SplitAt(address, '.');
  std::vector<std::string> expr;
  int64_t m = 256;
  int base = 10;
  char sep = '.';
  if (addr.size() == 1) {
    addr = utils::SplitAt(address, ':');
    expr = utils::SplitAt(expression, ':');
    m = 65536;
    base = 16;
    sep = ':';
  } else {
    expr = utils::SplitAt(expression, '.');
  }
  if (expr.size() != addr.size()) return std::string(address);
  std::string out;
  for (size_t i = 0; i < addr.size(); ++i) {
    if (i > 0) out += sep;
    const std::string& e = expr[i];
    if (!(e.size() > 2 && e.front() == '[' && e.back() == ']')) {
      out += addr[i];
      continue;
    }
    int64_t v = ParseInt(addr[i], base).value_or(0);
    for (const auto& op : utils::SplitAt(std::string_view(e).substr(1, e.size() - 2), ',')) {
      if (op.empty()) return utils::Failf("empty operation in \"{}\"", e);
      char oper = 0;
      std::string_view operand = op;
      if (std::string_view("+-*/%").find(op[0]) != std::string_view::npos) {
        oper = op[0];
        operand.remove_prefix(1);
      }
      int64_t x;
      if (operand == "R") {
        x = RandomBelow(m);
      } else {
        auto parsed = ParseInt(operand, base);
        if (!parsed) continue;
        x = *parsed;
      }
      switch (oper) {
        case '+': v = WrapAdd(v, x); break;
        case '-': v = WrapSub(v, x); break;
        case '*': v = WrapMul(v, x); break;
        case '/':
          if (x == 0) return utils::Fail("integer divide by zero");
          v = WrapDiv(v, x);
          break;
        case '%':
          if (x == 0) return utils::Fail("integer divide by zero");
          v = WrapRem(v, x);
          break;
        default: v = x;
      }
      v %= m;
    }
    if (v < 0) v += m;
    out += base == 10 ? std::to_string(v) : IP6Join({v});
  }
  return out;
}

}  // namespace tkctl::funcmap
