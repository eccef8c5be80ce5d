#include <gtest/gtest.h>

#include <fstream>

#include "utils/json/nlohmann.h"

#include "pkg/services/hashid/hashid.h"
#include "pkg/services/hashid/hashids.h"

namespace tkctl::hashid {
namespace {

// Vectors produced by an independent implementation (npm hashids 2.3.0), one set with
// the platform's alphabet and minimum length under a test salt.
nlohmann::json Vectors() {
  std::ifstream in(TKCTL_HASHID_VECTORS);
  return nlohmann::json::parse(in);
}

TEST(Hashids, ReferenceVectors) {
  auto vectors = Vectors();
  ASSERT_EQ(vectors["sets"].size(), 3u);
  for (const auto& set : vectors["sets"]) {
    auto h = Hashids::New(set["salt"], set["min_length"].get<int>(), set["alphabet"]);
    ASSERT_TRUE(h) << h.error().Text();
    for (const auto& c : set["cases"]) {
      std::vector<int64_t> numbers = c[0].get<std::vector<int64_t>>();
      std::string hash = c[1];
      auto encoded = h->Encode(numbers);
      ASSERT_TRUE(encoded);
      EXPECT_EQ(*encoded, hash) << set["salt"] << " " << c[0];
      auto decoded = h->Decode(hash);
      ASSERT_TRUE(decoded) << hash << ": " << decoded.error().Text();
      EXPECT_EQ(*decoded, numbers) << hash;
    }
    for (const auto& bad : set["rejected"]) {
      auto decoded = h->Decode(bad.get<std::string>());
      EXPECT_TRUE(!decoded || decoded->empty()) << bad;
    }
  }
}

TEST(Hashids, PlatformSettingsRoundTrip) {
  auto vectors = Vectors();
  const auto& set = vectors["sets"][0];
  EXPECT_EQ(set["alphabet"], kAlphabet);
  EXPECT_EQ(set["min_length"], kMinLength);
  EXPECT_EQ(set["salt"].get<std::string>().size(), 30u);
  for (int64_t n : {0LL, 1LL, 42LL, 123456789LL, 9223372036854775807LL}) {
    auto text = Encoder().Encode({n});
    ASSERT_TRUE(text);
    EXPECT_GE(text->size(), 7u);
    auto back = IDFromString(*text);
    ASSERT_TRUE(back) << *text;
    EXPECT_EQ(*back, n);
  }
  // A text holding several numbers yields the first.
  EXPECT_EQ(*IDFromString(*Encoder().Encode({7, 8, 9})), 7);
}

TEST(Hashids, BadTextsAreRejected) {
  auto empty = IDFromString("");
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().Text(), "No IDs could be constructed from string ");

  std::string good = *Encoder().Encode({5});
  std::string upper = good;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_FALSE(IDFromString(upper));           // the alphabet is lower case only
  EXPECT_FALSE(IDFromString(good + good[0]));  // does not encode back to itself
  EXPECT_FALSE(IDFromString(good.substr(1)));
  EXPECT_FALSE(IDFromString("abc-def"));
  // A number text too large for 64 bits is refused, not wrapped.
  EXPECT_FALSE(IDFromString(std::string(40, good[1])));
}

TEST(Hashids, SettingsChecks) {
  EXPECT_FALSE(Hashids::New("s", 0, "abc"));
  EXPECT_FALSE(Hashids::New("s", 0, "abcdefghijklmno pqrstu"));
  auto h = Hashids::New("s", 0, kAlphabet);
  ASSERT_TRUE(h);
  EXPECT_FALSE(h->Encode({}));
  EXPECT_FALSE(h->Encode({-1}));
}

}  // namespace
}  // namespace tkctl::hashid
