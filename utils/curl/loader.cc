// libcurl's entry points that the HTTP clients call, served by a copy of libcurl that is
// loaded on the first call rather than when the program starts. libcurl brings some twenty
// shared libraries of its own (TLS, HTTP/2, Kerberos, LDAP, IDN, ...); commands that never
// go to the network, and `tkctl version` above all, should not pay for mapping and
// relocating them. The functions below carry libcurl's own names and signatures, so callers
// include <curl/curl.h> and use it as usual; a new libcurl function needs one line here and
// one in Api (a missing one shows as an undefined reference at link time).
//
// When libcurl cannot be loaded, curl_easy_init returns no handle and the caller reports that
// it cannot create an HTTP session, as it would on libcurl's own failure.
#define CURL_DISABLE_TYPECHECK 1  // the type-checking macros would rename the definitions below
#include <curl/curl.h>
#include "utils/loaded_library.h"

#include <cstdarg>

namespace {

struct Api {
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  void (*easy_reset)(CURL*) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned int, int, int*) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
  bool loaded = false;
};

using tkctl::utils::BindSymbol;

const Api& Curl() {
  return tkctl::utils::LoadedOnce<Api>("libcurl.so.4", [](void* lib, Api& a) {
    return BindSymbol(lib, "curl_global_init", &a.global_init) &&
           BindSymbol(lib, "curl_easy_init", &a.easy_init) &&
           BindSymbol(lib, "curl_easy_setopt", &a.easy_setopt) &&
           BindSymbol(lib, "curl_easy_perform", &a.easy_perform) &&
           BindSymbol(lib, "curl_easy_getinfo", &a.easy_getinfo) &&
           BindSymbol(lib, "curl_easy_cleanup", &a.easy_cleanup) &&
           BindSymbol(lib, "curl_easy_reset", &a.easy_reset) &&
           BindSymbol(lib, "curl_easy_strerror", &a.easy_strerror) &&
           BindSymbol(lib, "curl_slist_append", &a.slist_append) &&
           BindSymbol(lib, "curl_slist_free_all", &a.slist_free_all) &&
           BindSymbol(lib, "curl_multi_init", &a.multi_init) &&
           BindSymbol(lib, "curl_multi_add_handle", &a.multi_add_handle) &&
           BindSymbol(lib, "curl_multi_remove_handle", &a.multi_remove_handle) &&
           BindSymbol(lib, "curl_multi_perform", &a.multi_perform) &&
           BindSymbol(lib, "curl_multi_poll", &a.multi_poll) &&
           BindSymbol(lib, "curl_multi_info_read", &a.multi_info_read) &&
           BindSymbol(lib, "curl_multi_cleanup", &a.multi_cleanup);
  });
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  const Api& api = Curl();
  return api.loaded ? api.global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  const Api& api = Curl();
  return api.loaded ? api.easy_init() : nullptr;
}

// The option's number says the type of its one argument (libcurl reads it the same way), so
// the argument is taken with that type and passed on unchanged.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  const Api& api = Curl();
  if (!api.loaded) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, option);
  CURLcode rc;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    rc = api.easy_setopt(handle, option, va_arg(args, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    rc = api.easy_setopt(handle, option, va_arg(args, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    rc = api.easy_setopt(handle, option, va_arg(args, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    rc = api.easy_setopt(handle, option, va_arg(args, curl_off_t));
  } else {
    rc = api.easy_setopt(handle, option, va_arg(args, void*));
  }
  va_end(args);
  return rc;
}

CURLcode curl_easy_perform(CURL* handle) {
  const Api& api = Curl();
  return api.loaded ? api.easy_perform(handle) : CURLE_FAILED_INIT;
}

// Every piece of information is written through the one pointer the caller passes.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  const Api& api = Curl();
  if (!api.loaded) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, info);
  void* out = va_arg(args, void*);
  va_end(args);
  return api.easy_getinfo(handle, info, out);
}

void curl_easy_cleanup(CURL* handle) {
  const Api& api = Curl();
  if (api.loaded) api.easy_cleanup(handle);
}

void curl_easy_reset(CURL* handle) {
  const Api& api = Curl();
  if (api.loaded) api.easy_reset(handle);
}

const char* curl_easy_strerror(CURLcode code) {
  const Api& api = Curl();
  return api.loaded ? api.easy_strerror(code) : "libcurl could not be loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  const Api& api = Curl();
  return api.loaded ? api.slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  const Api& api = Curl();
  if (api.loaded) api.slist_free_all(list);
}

CURLM* curl_multi_init() {
  const Api& api = Curl();
  return api.loaded ? api.multi_init() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
  const Api& api = Curl();
  return api.loaded ? api.multi_add_handle(multi, handle) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
  const Api& api = Curl();
  return api.loaded ? api.multi_remove_handle(multi, handle) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  const Api& api = Curl();
  return api.loaded ? api.multi_perform(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd* extra, unsigned int extra_count, int timeout_ms, int* ready) {
  const Api& api = Curl();
  return api.loaded ? api.multi_poll(multi, extra, extra_count, timeout_ms, ready) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  const Api& api = Curl();
  return api.loaded ? api.multi_info_read(multi, left) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  const Api& api = Curl();
  return api.loaded ? api.multi_cleanup(multi) : CURLM_INTERNAL_ERROR;
}

}  // extern "C"
