// The GKE package tables and shared rules: the version table, the name-pattern message,
// resource labels, version comparisons, ports and the GPU compatibility table.
#include "proto/types/infra/v2/gkecommon/gke_test_support.h"

namespace tkctl::types::infra::v2::gkecommon {
namespace {

using testing::ErrText;

TEST(GkeTables, VersionTable) {
  // Comparing with false also proves the optional holds a value, since an empty one is not equal
  // to false.
  for (const char* v : {"1.26", "1.27", "1.28", "1.29"}) EXPECT_EQ(gkeK8sVersions(v), false) << v;
  for (const char* v : {"1.30", "1.31", "1.32", "1.33"}) EXPECT_EQ(gkeK8sVersions(v), true) << v;
  // Besides the neighbours on both sides of the table, these are spellings of a known version that
  // must not be normalised into a match: a patch number, a "v" prefix and empty text.
  for (const char* v : {"1.25", "1.34", "1.30.0", "v1.30", ""}) EXPECT_EQ(gkeK8sVersions(v), std::nullopt) << v;
}

TEST(GkeTables, NamePatternMessage) {
  EXPECT_EQ(NamePatternMessage("GKE Config: "),
            "GKE Config: Match the regular expression \"^[a-z]([-a-z0-9]*[a-z0-9])?$\". This means that the first "
            "character must be a lowercase letter, and all the following characters must be hyphens, lowercase "
            "letters, or digits, except the last character, which cannot be a hyphen.");
  for (const char* ok : {"a", "a-1", "abc-def9"}) EXPECT_TRUE(IsValidResourceName(ok)) << ok;
  // The last entry shows that "$" matches only at the very end of the text, not before a final
  // newline.
  for (const char* bad : {"", "-a", "a-", "A", "1a", "a_b", "a\n"}) EXPECT_FALSE(IsValidResourceName(bad)) << bad;
}

TEST(GkeTables, ResourceLabels) {
  std::map<std::string, std::string> labels;
  // Keys k0 to k63 make exactly 64 labels, the largest count accepted; adding k64 below crosses
  // the limit by one.
  for (int i = 0; i < 64; ++i) labels["k" + std::to_string(i)] = "v";
  EXPECT_EQ(ErrText(ValidateResourceLabels(labels)), "");
  labels["k64"] = "v";
  EXPECT_EQ(ErrText(ValidateResourceLabels(labels)), "GKE Resource Labels: too many cluster labels: 65 (max 64 allowed)");
  // Checks a single label, so the count limit cannot interfere and the text returned comes from
  // the key or value rules.
  auto one = [](std::string key, std::string value) { return ErrText(ValidateResourceLabels({{key, value}})); };
  EXPECT_EQ(one(std::string(63, 'a'), ""), "");
  // Each character is a permitted letter, so only the length can fail, one past the 63 accepted
  // just above.
  EXPECT_EQ(one(std::string(64, 'a'), ""),
            "GKE Resource Labels: invalid key length for \"" + std::string(64, 'a') + "\": 64 (must be 1\u201363)");
  // An empty key would fail the pattern too; the expected text pins that the length check comes
  // first.
  EXPECT_EQ(one("", "v"), "GKE Resource Labels: invalid key length for \"\": 0 (must be 1\u201363)");
  const std::string format = " (must start with lowercase letter or intl char, followed by lowercase letters, digits, underscores, or dashes)";
  // A digit is allowed inside a key but not as its first character.
  EXPECT_EQ(one("1team", ""), "GKE Resource Labels: invalid key format: \"1team\"" + format);
  EXPECT_EQ(one("Team", ""), "GKE Resource Labels: invalid key format: \"Team\"" + format);
  // Lower-case letters of any script count, and length is in characters, not bytes.
  EXPECT_EQ(one("équipe", "été"), "");
  // 31 + 32 + 1 characters make 64, although the last one takes two bytes and the key is 65 bytes
  // long. The 64 in the expected message proves that characters are counted.
  EXPECT_EQ(one(std::string(31, 'a') + std::string(32, 'b') + "\xC3\xA9", ""),
            "GKE Resource Labels: invalid key length for \"" + std::string(31, 'a') + std::string(32, 'b') +
                "é\": 64 (must be 1\u201363)");
  EXPECT_EQ(one("team", std::string(64, 'v')),
            "GKE Resource Labels: invalid value length for key \"team\": 64 (max 63)");
  // The key is valid, so the check gets as far as the value, where the capital letter fails.
  EXPECT_EQ(one("team", "Infra"),
            "GKE Resource Labels: invalid value format for key \"team\": \"Infra\" (only lowercase letters, digits, "
            "underscores, or dashes allowed)");
  // %q escapes what it quotes.
  EXPECT_EQ(one("a\"b", ""), "GKE Resource Labels: invalid key format: \"a\\\"b\"" + format);
}

TEST(GkeTables, VersionComparisons) {
  struct Row {
    const char* version;
    bool at_least_125, below_127, at_most_128;
  };
  // The rows sit on and around the three bounds. 1.28.0 and 1.28.1 differ only in the last column,
  // showing that the patch number counts. "2" shows that missing parts are accepted and that a
  // higher major version outweighs a minor of zero.
  for (const Row& r : std::initializer_list<Row>{{"1.24", false, true, true},
                                                 {"1.25", true, true, true},
                                                 {"v1.26.3", true, true, true},
                                                 {"1.27", true, false, true},
                                                 {"1.28.0", true, false, true},
                                                 {"1.28.1", true, false, false},
                                                 {"1.30", true, false, false},
                                                 {"2", true, false, false}}) {
    EXPECT_EQ(isK8sVersion125OrHigher(r.version), r.at_least_125) << r.version;
    EXPECT_EQ(isK8sVersion127OrLower(r.version), r.below_127) << r.version;
    EXPECT_EQ(isK8sVersion128OrLower(r.version), r.at_most_128) << r.version;
  }
  // The leading space in the last entry shows that the text is not trimmed before parsing.
  for (const char* bad : {"", "latest", "1.x", " 1.30"}) {
    auto r = isK8sVersion125OrHigher(bad);
    // This has to be an ASSERT: the next line reads the error, which exists only when the result
    // holds no value.
    ASSERT_FALSE(r.has_value()) << bad;
    EXPECT_EQ(r.error().Text(), "Invalid Semantic Version");
  }
}

TEST(GkeTables, Ports) {
  // A plus sign and leading zeros are accepted, "0080" reading as decimal 80, and both ends of the
  // port interval count as valid, alone and as a range.
  for (const char* ok : {"1", "+80", "65535", "1-65535", "80-80", "0080"}) EXPECT_TRUE(isValidPort(ok)) << ok;
  // The two twenty-digit numbers do not fit in 64 bits. The single one fails in ParseInt; the one
  // ending a range is read as the largest integer and then fails the upper limit.
  for (const char* bad : {"0", "65536", "-1", "", "http", "100-99", "0-10", "1-65536", "+-80", "80 ", "99999999999999999999",
                          "1-99999999999999999999"})
    EXPECT_FALSE(isValidPort(bad)) << bad;
  EXPECT_TRUE(isValidPortRange("8000-8080"));
  // A valid port is still no range, even though isValidPort accepts both forms.
  EXPECT_FALSE(isValidPortRange("8000"));
}

TEST(GkeTables, GpuCompatibility) {
  struct Row {
    const char* machine;
    const char* gpu;
    int64_t count;
    bool ok;
  };
  // The rows pair accepted counts with near misses: a count too high or too low for the machine, a
  // GPU type left out for the larger N1 machines, and a machine type absent from the table.
  for (const Row& r : std::initializer_list<Row>{
           {"n1-standard-4", "nvidia-tesla-t4", 4, true},
           {"n1-standard-4", "nvidia-tesla-t4", 8, false},
           {"n1-standard-4", "nvidia-tesla-k80", 8, true},
           {"n1-standard-16", "nvidia-tesla-v100", 1, false},
           {"n1-standard-32", "nvidia-tesla-p100", 2, true},
           {"n1-highcpu-64", "nvidia-tesla-p4", 4, true},
           {"n1-standard-96", "nvidia-tesla-k80", 8, false},
           {"n1-standard-96", "nvidia-tesla-p100", 4, false},
           {"n1-highmem-96", "nvidia-tesla-v100", 8, true},
           {"a3-highgpu-8g", "nvidia-h100-80gb", 8, true},
           {"a2-megagpu-16g", "nvidia-tesla-a100", 16, true},
           {"a2-megagpu-16g", "nvidia-tesla-a100", 1, false},
           {"g2-standard-24", "nvidia-l4", 2, true},
           {"g2-standard-32", "nvidia-l4", 1, true},
           {"g2-standard-96", "nvidia-l4", 8, true},
           {"e2-standard-4", "nvidia-tesla-t4", 1, false},
           {"n1-standard-4", "nvidia-tesla-t", 41, false},  // not nvidia-tesla-t4 with 1
           {"n1-standard-4", "nvidia-tesla-t4", -1, false},
       })
    EXPECT_EQ(isGPUTypeCompatible(r.machine, r.gpu, r.count), r.ok) << r.machine << " " << r.gpu << " " << r.count;
}

}  // namespace
}  // namespace tkctl::types::infra::v2::gkecommon
