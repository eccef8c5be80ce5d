// libcurl reached through the loader: every kind of option argument and of information
// result passes through unchanged, and the texts are libcurl's own.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstring>
#include <string>

namespace {

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

// Counts the sockets curl opens through it (its data pointer is the counter).
curl_socket_t OpenSocket(void* opened, curlsocktype, curl_sockaddr* address) {
  ++*static_cast<int*>(opened);
  return ::socket(address->family, address->socktype, address->protocol);
}

TEST(CurlLoader, OptionsAndInformationPassThrough) {
  ASSERT_EQ(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
  CURL* c = curl_easy_init();
  ASSERT_NE(c, nullptr);
  // One option of each argument type: long, pointer, function, curl_off_t, blob.
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 2000L), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_URL, "http://127.0.0.1:1/loader?x=1"), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard), CURLE_OK);
  int opened = 0;
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, OpenSocket), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &opened), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(3)), CURLE_OK);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_POSTFIELDS, "abc"), CURLE_OK);
  char cert[] = "not a certificate";
  curl_blob blob{cert, std::strlen(cert), CURL_BLOB_COPY};
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob), CURLE_OK);
  // A value libcurl refuses is refused through the loader too.
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_HTTP_VERSION, 999L), CURLE_UNSUPPORTED_PROTOCOL);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_HTTP_VERSION, -1L), CURLE_BAD_FUNCTION_ARGUMENT);
  EXPECT_EQ(curl_easy_setopt(c, static_cast<CURLoption>(CURLOPTTYPE_LONG + 9999), 1L), CURLE_UNKNOWN_OPTION);

  curl_slist* headers = curl_slist_append(nullptr, "X-Loader: 1");
  ASSERT_NE(headers, nullptr);
  headers = curl_slist_append(headers, "Accept:");
  EXPECT_STREQ(headers->data, "X-Loader: 1");
  ASSERT_NE(headers->next, nullptr);
  EXPECT_EQ(curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers), CURLE_OK);

  // Nothing listens on port 1 of the loopback address.
  CURLcode rc = curl_easy_perform(c);
  EXPECT_EQ(rc, CURLE_COULDNT_CONNECT);
  EXPECT_STREQ(curl_easy_strerror(rc), "Couldn't connect to server");
  EXPECT_STREQ(curl_easy_strerror(CURLE_OK), "No error");
  EXPECT_EQ(opened, 1);

  char* url = nullptr;
  ASSERT_EQ(curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &url), CURLE_OK);
  EXPECT_STREQ(url, "http://127.0.0.1:1/loader?x=1");
  long code = -1;
  ASSERT_EQ(curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code), CURLE_OK);
  EXPECT_EQ(code, 0);
  curl_off_t uploaded = -1;
  ASSERT_EQ(curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &uploaded), CURLE_OK);
  EXPECT_EQ(uploaded, 0);

  curl_slist_free_all(headers);
  curl_easy_cleanup(c);
}

// The multi interface: a transfer driven by perform and poll ends with its own result.
TEST(CurlLoader, MultiInterfaceDrivesATransferToItsEnd) {
  CURL* c = curl_easy_init();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(curl_easy_setopt(c, CURLOPT_URL, "http://127.0.0.1:1/multi"), CURLE_OK);
  CURLM* m = curl_multi_init();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(curl_multi_add_handle(m, c), CURLM_OK);
  int running = 1;
  for (int rounds = 0; running && rounds < 1000; ++rounds) {
    ASSERT_EQ(curl_multi_perform(m, &running), CURLM_OK);
    if (running) {
      ASSERT_EQ(curl_multi_poll(m, nullptr, 0, 100, nullptr), CURLM_OK);
    }
  }
  EXPECT_EQ(running, 0);
  int left = -1;
  CURLMsg* done = curl_multi_info_read(m, &left);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->msg, CURLMSG_DONE);
  EXPECT_EQ(done->easy_handle, c);
  EXPECT_EQ(done->data.result, CURLE_COULDNT_CONNECT);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(curl_multi_remove_handle(m, c), CURLM_OK);
  EXPECT_EQ(curl_multi_cleanup(m), CURLM_OK);
  curl_easy_cleanup(c);
}

}  // namespace
