// The quantity texts the quantity tests read, in tables: the accepted ones with their canonical
// text and scaled values, the refused ones by the error they give, and those whose printed text
// must read back. The fuzz target of the quantity reader seeds its corpus with every text of
// these tables and with the texts the reader prints for them, so that a form the tests add is
// one the fuzzer starts from.
#pragma once

#include <cstdint>
#include <limits>

namespace tkctl::hub::storage::resourceutil::quantitytesting {

struct CanonicalCase {
  const char* in;
  const char* canonical;
  int64_t milli;  // scaled value at 10^-3
  int64_t units;  // scaled value at 10^0
};

inline constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

inline constexpr CanonicalCase kCanonical[] = {
    {"250m", "250m", 250, 1},          {"2000.000000m", "2", 2000, 2},  {"1500m", "1500m", 1500, 2},
    {"512.000000Mi", "512Mi", 536870912000, 536870912}, {"1024.000000Mi", "1Gi", 1073741824000, 1073741824},
    {"0.250000m", "250u", 1, 1},       {"0.500000Mi", "512Ki", 524288000, 524288},
    {"0.5", "500m", 500, 1},           {"1k", "1k", 1000000, 1000},      {"1e3", "1e3", 1000000, 1000},
    {"1.5Gi", "1536Mi", 1610612736000, 1610612736}, {"1000Mi", "1000Mi", 1048576000000, 1048576000},
    {"100Ki", "100Ki", 102400000, 102400}, {"1023Ki", "1023Ki", 1047552000, 1047552},
    {"0.5Ki", "512", 512000, 512},     {"1.5Ki", "1536", 1536000, 1536},  {"0", "0", 0, 0},
    {"-250m", "-250m", -250, -1},      {"+1", "1", 1000, 1},             {"0.0000000001", "1n", 1, 1},
    {".5", "500m", 500, 1},            {"5.", "5", 5000, 5},             {"9E", "9E", kMax, 9000000000000000000LL},
    // Every other suffix of both families, and the exponent with a sign.
    {"7u", "7u", 1, 1},                {"3M", "3M", 3000000000, 3000000},  {"2G", "2G", 2000000000000, 2000000000},
    {"4T", "4T", 4000000000000000, 4000000000000}, {"5P", "5P", 5000000000000000000LL, 5000000000000000},
    {"1Ti", "1Ti", 1099511627776000, 1099511627776}, {"1Pi", "1Pi", 1125899906842624000, 1125899906842624},
    {"1Ei", "1Ei", kMax, 1152921504606846976LL}, {"1e-3", "1e-3", 1, 1}, {"12E+2", "1200", 1200000, 1200},
    // A binary amount that is no whole multiple of 1024 prints as digits, which read back
    // in the decimal family.
    {"62.5Ki", "64000", 64000000, 64000}, {"64000", "64k", 64000000, 64000},
    // The largest amounts: the same value in any layout prints the same.
    {"1e36", "1e36", kMax, kMax},
    {"1000000E18", "1e24", kMax, kMax},
};

// Refused as not matching the quantity form, or for the suffix.
inline constexpr const char* kRefusedForm[] = {"", "abc", "m", "-", ".", "1 ", "1x", "1.2.3"};
// Refused for the suffix.
inline constexpr const char* kRefusedSuffix[] = {"1K", "1mi", "1Mii", "1e", "1e+", "1ki", "1KM"};
// Refused as too large: beyond about 10^36, however the text spells it, and fractions whose
// printed digits would not read back.
inline constexpr const char* kTooLarge[] = {"70000000e32", "7e39", "2e36", "1400000000000000000000000000000000000",
                                            "1329227995784915872903807060280345.5", "1.4e36", "2000000000000000000Ei"};

// Texts that read, whose printed text reads back to the same amount and prints the same.
inline constexpr const char* kReadBack[] = {
    "1e36", "1000000000000000000000000000000000000", "123456789012345678901234567890.1",
    "1329227995784915872903807060280344.5", "62.5Ki", "1.5Ki", "1023Ki", "0.001Ki", "-7e35",
    "999999999999999999999999999999999e3", "1152921504606846976Ei"};

}  // namespace tkctl::hub::storage::resourceutil::quantitytesting
