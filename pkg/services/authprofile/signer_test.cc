/*
 * Checks the signing functions against fixed digests and MACs, then tests by property what is
 * random, the nonces. SigningString lays out the header lines, HmacSha256Base64 signs them, and
 * SignRequest joins both with a fresh nonce, so its test recomputes the signature from the headers
 * it left. The keyed HMAC state and the nonce batch belong to the thread and outlive a test, so
 * cases here run on whatever state earlier calls left. The closing tests cover the header names
 * and values that signing looks up.
 */
#include "pkg/services/authprofile/signer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>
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
  // The lines follow kSignedHeaders, not the order of the Add calls: date was added first but
  // comes second.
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
  // Get gives the first date, so "2" is not signed, while both nonce entries get a line.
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
  // The nonce is random, so the signature is recomputed from h. Authorization is not a signed
  // header, so its presence does not change the text.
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

// One thread signing with one key after another, back and forth, and a key repeated: each
// signature is the one of its own key (values from Python's hmac).
TEST(Signer, HmacFollowsTheKeyFromCallToCall) {
  // The order of the rows matters: the second reuses the keyed state, the third and fourth rekey
  // it, the fifth returns to the first key with empty data, and the sixth shows that a finished
  // state starts over.
  const struct {
    const char* key;
    const char* data;
    const char* mac;
  } cases[] = {
      {"sekret", "abc", "AS19IsCj8txnTLsF171ZuUDv2bdCGYSWmXpgDz9gYHo="},
      {"sekret", "abc", "AS19IsCj8txnTLsF171ZuUDv2bdCGYSWmXpgDz9gYHo="},
      {"other", "abc", "wFpojh7FWZVfQ4riabk4rKbkgSSmPAKYQpkRJ1Xzl7U="},
      {"", "abc", "/XrbFSwF74Dcz1Ch+kwF1aPsbalVdfwxKufF0JGDY1E="},
      {"sekret", "", "eZEMMpVrPNPpUBL0YrGwMgEy0VPSjkjfonn1x6bAUFU="},
      {"sekret", "abc", "AS19IsCj8txnTLsF171ZuUDv2bdCGYSWmXpgDz9gYHo="},
  };
  for (const auto& c : cases) EXPECT_EQ(HmacSha256Base64(c.key, c.data), c.mac) << c.key << " " << c.data;
  EXPECT_EQ(ContentMd5("x"), "ndTkYSaMgDT1yFZOFVxnpg==");
  EXPECT_EQ(ContentMd5(""), "1B2M2Y8AsgTpgAmY7PhCfg==");
}

// Nonces come from batches of random bytes: many in a row never repeat, and a forked child
// does not hand out the numbers its parent will.
TEST(Signer, NoncesNeverRepeatAcrossBatchesOrAFork) {
  std::set<uint64_t> seen;
  // A batch of 512 bytes holds 64 nonces, so 1000 draws force refills. Run alone, the test forks
  // with 40 of the current 64 used, leaving numbers a child could inherit.
  for (int i = 0; i < 1000; ++i) {
    auto n = NewNonce();
    ASSERT_TRUE(n);
    EXPECT_TRUE(seen.insert(*n).second) << i;
  }
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    uint64_t mine[8];
    for (auto& n : mine) n = NewNonce().value_or(0);
    ssize_t wrote = write(pipe_fds[1], mine, sizeof mine);
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(wrote == static_cast<ssize_t>(sizeof mine) ? 0 : 1);
  }
  // While the parent held a write end, a child that died early would leave the read below waiting
  // forever.
  close(pipe_fds[1]);
  uint64_t theirs[8] = {};
  // 64 bytes fit one atomic pipe write, so a single read gets them whole.
  ASSERT_EQ(read(pipe_fds[0], theirs, sizeof theirs), static_cast<ssize_t>(sizeof theirs));
  close(pipe_fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  for (auto& n : theirs) seen.insert(n);
  for (int i = 0; i < 8; ++i) {
    auto n = NewNonce();
    ASSERT_TRUE(n);
    EXPECT_TRUE(seen.insert(*n).second) << "the parent repeated a number of its child";
  }
}

TEST(Signer, QuoteEscapesLikeGo) {
  // Newline has a short escape; 0x01 has none and becomes two hex digits.
  EXPECT_EQ(Quote("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\x01\"");
}

TEST(Headers, CanonicalNames) {
  // A name containing a space is returned unchanged.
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
