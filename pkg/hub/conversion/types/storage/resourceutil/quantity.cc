/*
 * Reads a quantity text into an integer mantissa and a power of ten, and derives the printed and
 * the scaled forms from that pair. Parse folds the suffix into the pair and keeps just its family
 * in format_, which String consults when choosing how to print. Sums run in 128 bits, with Mul as
 * the overflow guard where growth is not already bounded. Parse also refuses amounts whose printed
 * digits would pass the limit, so String can build its text without a way to fail.
 */
#include "pkg/hub/conversion/types/storage/resourceutil/quantity.h"

#include <cstdlib>
#include <limits>

namespace tkctl::hub::storage::resourceutil {
namespace {

using i128 = __int128;

constexpr const char* kFormatWrong =
    "quantities must match the regular expression '^([+-]?[0-9.]+)([eEinumkKMGTP]*[-+]?[0-9]*)$'";
constexpr const char* kSuffixWrong = "unable to parse quantity's suffix";
constexpr const char* kTooLarge = "quantity is too large";

// Far below what an __int128 holds, so that one more step of ten or 1024 cannot overflow.
const i128 kLimit = static_cast<i128>(1) << 120;

// Multiplies v in place, or returns false and leaves v as it was when the product would pass
// kLimit in magnitude. `by` must be positive.
bool Mul(i128& v, i128 by) {
  if (v != 0 && (v > kLimit / by || v < -kLimit / by)) return false;
  v *= by;
  return true;
}

// a / b rounded away from zero (b > 0).
i128 DivUp(i128 a, i128 b) {
  i128 q = a / b;
  // Integer division cuts toward zero, so any remainder moves the quotient one step outward: 1500
  // / 1000 gives 2 and -1500 / 1000 gives -2.
  if (a % b != 0) q += a < 0 ? -1 : 1;
  return q;
}

std::string Digits(i128 v) {
  if (v == 0) return "0";
  bool neg = v < 0;
  std::string s;
  while (v != 0) {
    // The remainder of a negative v is negative or zero, so the sign is dropped digit by digit and
    // put back at the end.
    int d = static_cast<int>(v % 10);
    s.insert(s.begin(), static_cast<char>('0' + (d < 0 ? -d : d)));
    v /= 10;
  }
  return neg ? "-" + s : s;
}

// Null means that the exponent has no suffix, while "" is the valid suffix of exponent 0; callers
// must test the pointer, not the text.
const char* DecimalSuffix(int exponent) {
  switch (exponent) {
    case -9: return "n";
    case -6: return "u";
    case -3: return "m";
    case 0: return "";
    case 3: return "k";
    case 6: return "M";
    case 9: return "G";
    case 12: return "T";
    case 15: return "P";
    case 18: return "E";
    default: return nullptr;
  }
}

}  // namespace

utils::Result<Quantity> Quantity::Parse(std::string_view text) {
  size_t i = 0;
  bool neg = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
  std::string_view num, frac;
  size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  num = text.substr(start, i - start);
  if (i < text.size() && text[i] == '.') {
    size_t f = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    frac = text.substr(f, i - f);
  }
  // One side of the point may be empty, so ".5" and "5." read, but "." alone does not.
  if (num.empty() && frac.empty()) return utils::Fail(kFormatWrong);
  std::string_view suffix = text.substr(i);
  // A character outside the suffix alphabet is a form error ("1x"); known letters in a wrong
  // arrangement fall through to the suffix error ("1K").
  for (char c : suffix) {
    bool ok = std::string_view("eEinumkKMGTP+-").find(c) != std::string_view::npos || (c >= '0' && c <= '9');
    if (!ok) return utils::Fail(kFormatWrong);
  }

  Quantity q;
  int base2 = 0, exp10 = 0;
  if (suffix.empty()) {
  } else if (suffix.size() == 2 && suffix[1] == 'i') {
    const std::string_view bin = "KMGTPE";
    size_t at = bin.find(suffix[0]);
    if (at == std::string_view::npos) return utils::Fail(kSuffixWrong);
    // The place in the list gives the power of two: "Mi" is at 1, so base2 is 20 and the digits
    // are later multiplied by 1024 twice.
    base2 = 10 * static_cast<int>(at + 1);
    q.format_ = Format::kBinarySI;
  } else if (suffix.size() == 1 && std::string_view("numkMGTPE").find(suffix[0]) != std::string_view::npos) {
    // A lone "E" is taken here as 10^18, before the exponent branch can claim it; "9E" is a
    // suffix, "12E+2" an exponent.
    const char c = suffix[0];
    exp10 = c == 'n' ? -9 : c == 'u' ? -6 : c == 'm' ? -3 : c == 'k' ? 3 : c == 'M' ? 6 : c == 'G' ? 9
          : c == 'T' ? 12 : c == 'P' ? 15 : 18;
  } else if (suffix[0] == 'e' || suffix[0] == 'E') {
    std::string_view e = suffix.substr(1);
    size_t j = 0;
    bool eneg = false;
    if (j < e.size() && (e[j] == '+' || e[j] == '-')) eneg = e[j++] == '-';
    // An exponent needs at least one digit and may have four at most, which keeps v within 9999
    // and the scale arithmetic within int.
    if (j == e.size() || e.size() - j > 4) return utils::Fail(kSuffixWrong);
    int v = 0;
    for (; j < e.size(); ++j) {
      if (e[j] < '0' || e[j] > '9') return utils::Fail(kSuffixWrong);
      v = v * 10 + (e[j] - '0');
    }
    exp10 = eneg ? -v : v;
    q.format_ = Format::kDecimalExponent;
  } else {
    return utils::Fail(kSuffixWrong);
  }

  // The digits as one integer N; the value is N * 10^(exp10 - |frac|) * 2^base2.
  i128 n = 0;
  // For "1.5Gi" the digits give 15 with scale -1; three steps of 1024 make 16106127360, and
  // trimming the zero leaves 1610612736 with scale 0.
  int scale = exp10 - static_cast<int>(frac.size());
  bool seen = false;
  for (char c : std::string(num) + std::string(frac)) {
    if (!seen && c == '0') continue;
    seen = true;
    if (!Mul(n, 10)) return utils::Fail(kTooLarge);
    n += c - '0';
  }
  if (neg) n = -n;
  for (int b = 0; b < base2; b += 10)
    if (!Mul(n, 1024)) return utils::Fail(kTooLarge);
  // Zero has one held form, so "0" and "0e5" compare equal in SameValue.
  if (n == 0) scale = 0;
  // At most nine decimals: finer values round up to the next nano-unit.
  if (scale < -9) {
    i128 div = 1;
    for (int s = scale; s < -9; ++s) {
      if (!Mul(div, 10)) {
        div = 0;
        break;
      }
    }
    // A div of 0 marks a divisor past kLimit, hence larger than n, so a nonzero value rounds to
    // one nano-unit with its sign.
    n = div == 0 ? (n < 0 ? -1 : n > 0 ? 1 : 0) : DivUp(n, div);
    scale = -9;
  }
  // Held without trailing zeros, so that equal values are held alike whatever their text.
  while (n != 0 && n % 10 == 0) {
    n /= 10;
    ++scale;
  }
  // What is accepted must print to a text that reads back: the value itself within kLimit, and
  // the digits of the printed form (the mantissa padded to an exponent that is a multiple of
  // three, for a fraction) as well.
  if (n != 0) {
    // The product is thrown away; the loop is there to fail. It also stops early for a huge
    // exponent such as "1e9999", at the first step past the limit.
    i128 whole = n;
    for (int k = 0; k < scale; ++k)
      if (!Mul(whole, 10)) return utils::Fail(kTooLarge);
    i128 printed = n;
    for (int k = 0; k < ((scale % 3) + 3) % 3 && scale < 0; ++k)
      if (!Mul(printed, 10)) return utils::Fail(kTooLarge);
  }
  q.mantissa_ = n;
  q.scale_ = scale;
  return q;
}

// Out-of-range results clamp to the int64 limits instead of failing: "9E" at scale -3 gives the
// maximum. Rounding moves away from zero, so "0.5" at scale 0 is 5 / 10 and gives 1.
int64_t Quantity::ScaledValue(int s) const {
  i128 v = mantissa_;
  int shift = scale_ - s;
  if (shift >= 0) {
    for (int k = 0; k < shift; ++k)
      if (!Mul(v, 10)) return v < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  } else {
    i128 div = 1;
    for (int k = 0; k < -shift; ++k)
      if (!Mul(div, 10)) return v == 0 ? 0 : (v < 0 ? -1 : 1);
    v = DivUp(v, div);
  }
  if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

std::string Quantity::String() const {
  // Zero must leave here, because the trimming loop further down would not end on it.
  if (mantissa_ == 0) return "0";
  Format format = format_;
  if (format == Format::kBinarySI) {
    // Whole values of at least 1024 in magnitude are written in the binary suffixes.
    i128 whole = mantissa_;
    bool exact = true;
    if (scale_ < 0) {
      i128 div = 1;
      // Plain multiplication is enough, as Parse keeps the scale at -9 or above and the divisor
      // stays within 10^9.
      for (int k = 0; k < -scale_; ++k) div *= 10;
      exact = whole % div == 0;
      whole /= div;
    } else {
      for (int k = 0; k < scale_ && exact; ++k) exact = Mul(whole, 10);
    }
    if (!exact || (whole > -1024 && whole < 1024)) {
      format = Format::kDecimalSI;
    } else {
      int times = 0;
      // Stops at six because "Ei" is the last suffix. 1610612736 divides twice and leaves 1536,
      // which prints as "1536Mi".
      while (times < 6 && whole % 1024 == 0) {
        whole /= 1024;
        ++times;
      }
      static const char* kBin[] = {"", "Ki", "Mi", "Gi", "Ti", "Pi", "Ei"};
      return Digits(whole) + kBin[times];
    }
  }
  i128 m = mantissa_;
  int e = scale_;
  while (m % 10 == 0) {
    m /= 10;
    ++e;
  }
  // Lowers the exponent to a multiple of three by padding the mantissa: "250m" is held as 25 with
  // exponent -2, so r is 1 and it becomes 250 with exponent -3. The added 3 keeps r from being
  // negative.
  int r = ((e % 3) + 3) % 3;
  for (int k = 0; k < r; ++k) m *= 10;
  e -= r;
  if (format == Format::kDecimalExponent) return Digits(m) + (e == 0 ? "" : "e" + std::to_string(e));
  const char* suffix = DecimalSuffix(e);
  if (suffix) return Digits(m) + suffix;
  // Beyond "E": the exponent form.
  return Digits(m) + "e" + std::to_string(e);
}

}  // namespace tkctl::hub::storage::resourceutil
