#include "pkg/services/authprofile/signer.h"

#include <gtest/gtest.h>

#include <utility>

namespace tkctl::authprofile {
namespace {

// Expected values computed with Python's hashlib/hmac/base64.
TEST(Signer, ContentMd5OfBodyAndOfNothing) {
  EXPECT_EQ(ContentMd5("{\"a\":1}"), "u2y1xo30ZSlByvZSo2by2A==");
  EXPECT_EQ(ContentMd5(""), "1B2M2Y8AsgTpgAmY7PhCfg==");
}

TEST(Signer, SigningStringAndHmacMatchReference) {
  Headers h;
  h.Add("date", "1700000000");
  h.Add("content-md5", ContentMd5("{\"a\":1}"));
  h.Add("nonce", " 42 ");  // values other than date are trimmed
  std::string text = SigningString(h, "example.com:8443", kSignedHeaders);
  EXPECT_EQ(text,
            "content-md5: u2y1xo30ZSlByvZSo2by2A==\ndate: 1700000000\nhost: example.com:8443\nnonce: 42");
  EXPECT_EQ(HmacSha256Base64("sekret", text), "cpyKAKsn1Zgul6iWPAQAsQ1PUBe7nuHDx7/kCjYH/5M=");
}

TEST(Signer, AbsentHeaderGivesNoLineAndRepeatedValuesOneLineEach) {
  Headers h;
  h.Add("date", "1");
  h.Add("date", "2");
  h.Add("nonce", "a");
  h.Add("nonce", "b");
  EXPECT_EQ(SigningString(h, "h", kSignedHeaders), "date: 1\nhost: h\nnonce: a\nnonce: b");
}

TEST(Signer, EmptySecretSignsWithTheKey) {
  Headers h;
  ASSERT_TRUE(SignRequest(h, "example.com", "", "the-key", "", 1700000000));
  EXPECT_EQ(h.Get("Date"), "1700000000");
  EXPECT_EQ(h.Get("Content-Md5"), "1B2M2Y8AsgTpgAmY7PhCfg==");
  EXPECT_EQ(h.Get("X-Tovik-Api-Keyid"), "the-key");
  std::string nonce = h.Get("Nonce");
  ASSERT_FALSE(nonce.empty());
  EXPECT_EQ(nonce.find_first_not_of("0123456789"), std::string::npos);
  std::string expected_sig = HmacSha256Base64("the-key", SigningString(h, "example.com", kSignedHeaders));
  EXPECT_EQ(h.Get("Authorization"),
            "Signature keyId=\"the-key\",algorithm=\"hmac-sha256\",headers=\"content-md5 date host nonce\","
            "signature=\"" + expected_sig + "\"");
  // The header order the transport builds: Date, Content-Md5, Nonce, X-Tovik-Api-Keyid, Authorization.
  std::vector<std::string> names;
  for (const auto& e : h.Entries()) names.push_back(e.first);
  EXPECT_EQ(names, (std::vector<std::string>{"Date", "Content-Md5", "Nonce", "X-Tovik-Api-Keyid", "Authorization"}));
}

TEST(Signer, FixedNonceVector) {
  Headers h;
  h.Add("date", "1700000000");
  h.Add("content-md5", ContentMd5(""));
  h.Add("nonce", "7");
  EXPECT_EQ(HmacSha256Base64("the-key", SigningString(h, "example.com", kSignedHeaders)),
            "BpJEt6cpom1BF0//YKD5DbpzDnhJznj7FBbKjdD88tA=");
}

TEST(Signer, NoncesAreNonNegativeAndVary) {
  auto a = NewNonce();
  auto b = NewNonce();
  ASSERT_TRUE(a && b);
  EXPECT_LE(*a, 0x7fffffffffffffffULL);
  EXPECT_NE(*a, *b);
}

TEST(Signer, QuoteEscapesLikeGo) {
  EXPECT_EQ(Quote("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\x01\"");
}

TEST(Headers, CanonicalNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"KEY", "Key"},
      {"content-md5", "Content-Md5"},
      {"X-TOVIK-API-KEYID", "X-Tovik-Api-Keyid"},
      {"cli-build-number", "Cli-Build-Number"},
      {"bad name", "bad name"},
  };
  for (const auto& [name, canonical] : cases) EXPECT_EQ(CanonicalHeaderKey(name), canonical) << name;
}

TEST(Headers, AddKeepsEarlierValueSetReplaces) {
  Headers h;
  h.Add("date", "x");
  h.Add("Date", "y");
  EXPECT_EQ(h.Values("DATE"), (std::vector<std::string>{"x", "y"}));
  h.Set("date", "z");
  EXPECT_EQ(h.Values("date"), (std::vector<std::string>{"z"}));
}

}  // namespace
}  // namespace tkctl::authprofile
