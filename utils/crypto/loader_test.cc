// libcrypto reached through the loader: it is mapped on the first call and not before, and
// what comes back is libcrypto's own (known answers of MD5, HMAC-SHA256 and Base64).
#include <gtest/gtest.h>
#include <link.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

bool LibcryptoMapped() {
  bool found = false;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && std::string_view(info->dlpi_name).find("libcrypto.so") != std::string_view::npos) {
          *static_cast<bool*>(out) = true;
        }
        return 0;
      },
      &found);
  return found;
}

std::string Hex(const unsigned char* bytes, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// One test, so that the first call is this program's first call whatever the test order.
TEST(CryptoLoader, LoadsOnFirstCallAndAnswersAsLibcrypto) {
  ASSERT_FALSE(LibcryptoMapped()) << "libcrypto mapped before any call";

  unsigned char b64[16] = {};
  EXPECT_EQ(EVP_EncodeBlock(b64, reinterpret_cast<const unsigned char*>("foobar"), 6), 8);
  EXPECT_STREQ(reinterpret_cast<char*>(b64), "Zm9vYmFy");
  EXPECT_TRUE(LibcryptoMapped());

  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  ASSERT_EQ(EVP_Digest("abc", 3, md, &len, EVP_md5(), nullptr), 1);
  EXPECT_EQ(Hex(md, len), "900150983cd24fb0d6963f7d28e17f72");
  EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
  ASSERT_NE(fetched, nullptr);
  ASSERT_EQ(EVP_Digest("", 0, md, &len, fetched, nullptr), 1);
  EXPECT_EQ(Hex(md, len), "d41d8cd98f00b204e9800998ecf8427e");
  EVP_MD_free(fetched);
  EVP_MD_free(nullptr);

  // RFC 4231, test case 2; a copy of the keyed state signs as the original does.
  EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  ASSERT_NE(hmac, nullptr);
  EVP_MAC_CTX* keyed = EVP_MAC_CTX_new(hmac);
  ASSERT_NE(keyed, nullptr);
  char digest[] = "SHA256";
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                               OSSL_PARAM_construct_end()};
  ASSERT_EQ(EVP_MAC_init(keyed, reinterpret_cast<const unsigned char*>("Jefe"), 4, params), 1);
  const std::string data = "what do ya want for nothing?";
  for (int round = 0; round < 2; ++round) {
    EVP_MAC_CTX* copy = EVP_MAC_CTX_dup(keyed);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(EVP_MAC_update(copy, reinterpret_cast<const unsigned char*>(data.data()), data.size()), 1);
    size_t mac_len = 0;
    ASSERT_EQ(EVP_MAC_final(copy, md, &mac_len, sizeof md), 1);
    EXPECT_EQ(Hex(md, mac_len), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EVP_MAC_CTX_free(copy);
  }
  EVP_MAC_CTX_free(keyed);
  EVP_MAC_free(hmac);
  EVP_MAC_free(nullptr);

  unsigned char a[32] = {}, b[32] = {};
  ASSERT_EQ(RAND_bytes(a, sizeof a), 1);
  ASSERT_EQ(RAND_bytes(b, sizeof b), 1);
  EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
}

}  // namespace
