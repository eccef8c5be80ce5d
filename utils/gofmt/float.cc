// Floats in the forms of Go's strconv.FormatFloat: %e, %f, %g and hexadecimal %x.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "utils/floatfmt.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::utils::gofmt {
namespace {

using floatfmt::Decimal;

Decimal DigitsOf(double mag, int bits, int significant) {
  if (significant >= 0) return floatfmt::Rounded(mag, significant);
  return bits == 32 ? floatfmt::Shortest(static_cast<float>(mag)) : floatfmt::Shortest(mag);
}

// %g: exponent form when the exponent is below -4 or not below the precision
// (six for the shortest digits); trailing zeros are not written.
std::string GeneralBody(double mag, int bits, int prec, char e) {
  bool shortest = prec < 0;
  if (prec == 0) prec = 1;
  Decimal d = DigitsOf(mag, bits, shortest ? -1 : prec);
  int nd = static_cast<int>(d.digits.size());
  if (nd == 0) {  // zero
    d.digits = "0";
    d.point = 1;
    nd = 1;
  }
  if (shortest) prec = nd;
  int eprec = prec;
  if (eprec > nd && nd >= d.point) eprec = nd;
  if (shortest) eprec = 6;
  int exp = d.point - 1;
  if (exp < -4 || exp >= eprec) {
    if (prec > nd) prec = nd;
    return floatfmt::ExponentLayout(d, prec - 1, e, 2);
  }
  if (prec > d.point) prec = nd;
  return floatfmt::PlainLayout(d, std::max(prec - d.point, 0));
}

// Hexadecimal mantissa and binary exponent: 0x1.8p+01 for 3; the leading digit is 1
// (0 for zero); with prec >= 0 the mantissa is rounded (half to even) to that many
// hexadecimal digits.
std::string HexBody(double mag, int bits, int prec, char verb) {
  const int mantbits = bits == 32 ? 23 : 52;
  const int expbits = bits == 32 ? 8 : 11;
  const int bias = bits == 32 ? -127 : -1023;
  uint64_t raw;
  if (bits == 32) {
    float f = static_cast<float>(mag);
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    raw = b;
  } else {
    std::memcpy(&raw, &mag, sizeof raw);
  }
  int exp = static_cast<int>((raw >> mantbits) & ((uint64_t{1} << expbits) - 1));
  uint64_t mant = raw & ((uint64_t{1} << mantbits) - 1);
  if (exp == 0) {
    ++exp;  // subnormal
  } else {
    mant |= uint64_t{1} << mantbits;
  }
  exp += bias;
  if (mant == 0) exp = 0;
  // Move the leading 1 to bit 60.
  mant <<= 60 - mantbits;
  while (mant != 0 && (mant & (uint64_t{1} << 60)) == 0) {
    mant <<= 1;
    --exp;
  }
  if (prec >= 0 && prec < 15) {
    const unsigned shift = static_cast<unsigned>(prec) * 4;
    const uint64_t extra = (mant << shift) & ((uint64_t{1} << 60) - 1);
    mant >>= 60 - shift;
    if ((extra | (mant & 1)) > (uint64_t{1} << 59)) ++mant;
    mant <<= 60 - shift;
    if (mant & (uint64_t{1} << 61)) {  // rounding carried into a new leading digit
      mant >>= 1;
      ++exp;
    }
  }
  const char* hex = verb == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out = {'0', verb, static_cast<char>('0' + ((mant >> 60) & 1))};
  mant <<= 4;
  if (prec < 0 && mant != 0) {
    out += '.';
    for (; mant != 0; mant <<= 4) out += hex[(mant >> 60) & 15];
  } else if (prec > 0) {
    out += '.';
    for (int i = 0; i < prec; ++i, mant <<= 4) out += hex[(mant >> 60) & 15];
  }
  out += verb == 'X' ? 'P' : 'p';
  out += exp < 0 ? '-' : '+';
  std::string digits = std::to_string(std::abs(exp));
  if (digits.size() < 2) out += '0';
  return out + digits;
}

}  // namespace

std::string FormatFloat(double v, char verb, int prec, int bits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  const double mag = std::fabs(v);
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(verb)));
  const char e = verb == 'E' || verb == 'G' ? 'E' : 'e';
  std::string body;
  if (lower == 'e') {
    Decimal d = DigitsOf(mag, bits, prec < 0 ? -1 : prec + 1);
    body = floatfmt::ExponentLayout(d, prec, e, 2);
  } else if (lower == 'f') {
    if (prec < 0) {
      body = floatfmt::PlainLayout(DigitsOf(mag, bits, -1), -1);
    } else {
      // Past 1074 places a double's exact expansion has only zeros.
      char buf[1500];
      auto r = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::fixed, std::min(prec, 1080));
      body.assign(buf, r.ptr);
      if (prec > 1080) body.append(static_cast<size_t>(prec - 1080), '0');
    }
  } else if (lower == 'x') {
    body = HexBody(mag, bits, prec, verb);
  } else {
    body = GeneralBody(mag, bits, prec, e);
  }
  return std::signbit(v) ? "-" + body : body;
}

}  // namespace tkctl::utils::gofmt
