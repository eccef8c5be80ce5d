// The libcrypto entry points the program calls (request signing, nonces, random ids), served
// by the shared libcrypto loaded on the first call rather than linked into the program. A
// linked libcrypto costs every start, whatever the command: the loader relocates some 350 KB
// of its pointer tables and its start-up code probes the processor before main. The network
// commands load the shared libcrypto anyway, as libcurl's TLS library needs it, so the program
// and libcurl then share one copy.
//
// The functions carry libcrypto's own names and signatures, so callers include the OpenSSL
// headers and use them as usual; a new libcrypto function needs one line here and one in Api
// (a missing one shows as an undefined reference when the program is linked). When libcrypto
// cannot be loaded, each reports failure the way libcrypto itself does: no object, 0 from the
// functions that return 1 on success.
#include "utils/loaded_library.h"
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#ifndef TK_LIBCRYPTO_SONAME
#error TK_LIBCRYPTO_SONAME names the shared libcrypto to load
#endif

namespace {

struct Api {
  int (*digest)(const void*, size_t, unsigned char*, unsigned int*, const EVP_MD*, ENGINE*) = nullptr;
  int (*encode_block)(unsigned char*, const unsigned char*, int) = nullptr;
  EVP_MAC_CTX* (*mac_ctx_dup)(const EVP_MAC_CTX*) = nullptr;
  void (*mac_ctx_free)(EVP_MAC_CTX*) = nullptr;
  EVP_MAC_CTX* (*mac_ctx_new)(EVP_MAC*) = nullptr;
  EVP_MAC* (*mac_fetch)(OSSL_LIB_CTX*, const char*, const char*) = nullptr;
  int (*mac_final)(EVP_MAC_CTX*, unsigned char*, size_t*, size_t) = nullptr;
  void (*mac_free)(EVP_MAC*) = nullptr;
  int (*mac_init)(EVP_MAC_CTX*, const unsigned char*, size_t, const OSSL_PARAM[]) = nullptr;
  int (*mac_update)(EVP_MAC_CTX*, const unsigned char*, size_t) = nullptr;
  EVP_MD* (*md_fetch)(OSSL_LIB_CTX*, const char*, const char*) = nullptr;
  void (*md_free)(EVP_MD*) = nullptr;
  const EVP_MD* (*md5)() = nullptr;
  OSSL_PARAM (*param_end)() = nullptr;
  OSSL_PARAM (*param_utf8_string)(const char*, char*, size_t) = nullptr;
  int (*rand_bytes)(unsigned char*, int) = nullptr;
  bool loaded = false;
};

using tkctl::utils::BindSymbol;

const Api& Crypto() {
  return tkctl::utils::LoadedOnce<Api>(TK_LIBCRYPTO_SONAME, [](void* lib, Api& a) {
    return BindSymbol(lib, "EVP_Digest", &a.digest) &&
           BindSymbol(lib, "EVP_EncodeBlock", &a.encode_block) &&
           BindSymbol(lib, "EVP_MAC_CTX_dup", &a.mac_ctx_dup) &&
           BindSymbol(lib, "EVP_MAC_CTX_free", &a.mac_ctx_free) &&
           BindSymbol(lib, "EVP_MAC_CTX_new", &a.mac_ctx_new) &&
           BindSymbol(lib, "EVP_MAC_fetch", &a.mac_fetch) &&
           BindSymbol(lib, "EVP_MAC_final", &a.mac_final) &&
           BindSymbol(lib, "EVP_MAC_free", &a.mac_free) &&
           BindSymbol(lib, "EVP_MAC_init", &a.mac_init) &&
           BindSymbol(lib, "EVP_MAC_update", &a.mac_update) &&
           BindSymbol(lib, "EVP_MD_fetch", &a.md_fetch) &&
           BindSymbol(lib, "EVP_MD_free", &a.md_free) &&
           BindSymbol(lib, "EVP_md5", &a.md5) &&
           BindSymbol(lib, "OSSL_PARAM_construct_end", &a.param_end) &&
           BindSymbol(lib, "OSSL_PARAM_construct_utf8_string", &a.param_utf8_string) &&
           BindSymbol(lib, "RAND_bytes", &a.rand_bytes);
  });
}

}  // namespace

extern "C" {

int EVP_Digest(const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type,
               ENGINE* impl) {
  const Api& api = Crypto();
  return api.loaded ? api.digest(data, count, md, size, type, impl) : 0;
}

int EVP_EncodeBlock(unsigned char* out, const unsigned char* in, int n) {
  const Api& api = Crypto();
  return api.loaded ? api.encode_block(out, in, n) : 0;
}

EVP_MAC_CTX* EVP_MAC_CTX_dup(const EVP_MAC_CTX* src) {
  const Api& api = Crypto();
  return api.loaded ? api.mac_ctx_dup(src) : nullptr;
}

void EVP_MAC_CTX_free(EVP_MAC_CTX* ctx) {
  const Api& api = Crypto();
  if (api.loaded) api.mac_ctx_free(ctx);
}

EVP_MAC_CTX* EVP_MAC_CTX_new(EVP_MAC* mac) {
  const Api& api = Crypto();
  return api.loaded ? api.mac_ctx_new(mac) : nullptr;
}

EVP_MAC* EVP_MAC_fetch(OSSL_LIB_CTX* libctx, const char* algorithm, const char* properties) {
  const Api& api = Crypto();
  return api.loaded ? api.mac_fetch(libctx, algorithm, properties) : nullptr;
}

int EVP_MAC_final(EVP_MAC_CTX* ctx, unsigned char* out, size_t* outl, size_t outsize) {
  const Api& api = Crypto();
  return api.loaded ? api.mac_final(ctx, out, outl, outsize) : 0;
}

// Freeing nothing, or anything while libcrypto is missing (no fetch can have given an object
// then), does nothing, as in libcrypto.
void EVP_MAC_free(EVP_MAC* mac) {
  if (mac == nullptr) return;
  const Api& api = Crypto();
  if (api.loaded) api.mac_free(mac);
}

int EVP_MAC_init(EVP_MAC_CTX* ctx, const unsigned char* key, size_t keylen, const OSSL_PARAM params[]) {
  const Api& api = Crypto();
  return api.loaded ? api.mac_init(ctx, key, keylen, params) : 0;
}

int EVP_MAC_update(EVP_MAC_CTX* ctx, const unsigned char* data, size_t datalen) {
  const Api& api = Crypto();
  return api.loaded ? api.mac_update(ctx, data, datalen) : 0;
}

EVP_MD* EVP_MD_fetch(OSSL_LIB_CTX* ctx, const char* algorithm, const char* properties) {
  const Api& api = Crypto();
  return api.loaded ? api.md_fetch(ctx, algorithm, properties) : nullptr;
}

void EVP_MD_free(EVP_MD* md) {
  if (md == nullptr) return;
  const Api& api = Crypto();
  if (api.loaded) api.md_free(md);
}

const EVP_MD* EVP_md5() {
  const Api& api = Crypto();
  return api.loaded ? api.md5() : nullptr;
}

// An end marker (a parameter with no key) stands for any parameter when libcrypto is missing:
// no function that would read it can run then.
OSSL_PARAM OSSL_PARAM_construct_end() {
  const Api& api = Crypto();
  return api.loaded ? api.param_end() : OSSL_PARAM{};
}

OSSL_PARAM OSSL_PARAM_construct_utf8_string(const char* key, char* buf, size_t bsize) {
  const Api& api = Crypto();
  return api.loaded ? api.param_utf8_string(key, buf, bsize) : OSSL_PARAM{};
}

int RAND_bytes(unsigned char* buf, int num) {
  const Api& api = Crypto();
  return api.loaded ? api.rand_bytes(buf, num) : 0;
}

}  // extern "C"
