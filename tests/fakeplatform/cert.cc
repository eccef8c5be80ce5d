/*
 * Makes a P-256 key and a certificate signed with that same key, and returns both as PEM text. The
 * certificate is filled in completely before it is signed, since the signature covers its fields
 * and extensions. OpenSSL objects are held by unique_ptr, so the early returns free them too.
 */
#include "tests/fakeplatform/cert.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace tkctl::fakeplatform {
namespace {

// The buffer belongs to the BIO and carries its own length, so the text is copied out before the
// BIO is freed.
std::string BioText(BIO* bio) {
  BUF_MEM* mem = nullptr;
  BIO_get_mem_ptr(bio, &mem);
  return std::string(mem->data, mem->length);
}

bool AddExt(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is passed as both issuer and subject because it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) return false;
  // X509_add_ext stores a duplicate, so the extension is freed here whether or not adding it
  // succeeded.
  int ok = X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
  return ok == 1;
}

}  // namespace

utils::Result<SelfSigned> MakeSelfSigned() {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  if (!key) return utils::Fail("cannot generate a key");
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
  // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Validity starts an hour in the past, so a clock slightly behind still accepts it, and ends two
  // days ahead.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // The issuer name is copied from the subject, so the subject's CN has to be in place first.
  X509_set_issuer_name(cert.get(), name);
  if (!AddExt(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExt(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
      !AddExt(cert.get(), NID_ext_key_usage, "serverAuth") ||
      !AddExt(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost")) {
    return utils::Fail("cannot add certificate extensions");
  }
  // X509_sign returns the signature's size, and 0 on failure.
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return utils::Fail("cannot sign the certificate");

  SelfSigned out;
  std::unique_ptr<BIO, decltype(&BIO_free)> cbio(BIO_new(BIO_s_mem()), BIO_free);
  PEM_write_bio_X509(cbio.get(), cert.get());
  out.cert_pem = BioText(cbio.get());
  std::unique_ptr<BIO, decltype(&BIO_free)> kbio(BIO_new(BIO_s_mem()), BIO_free);
  // No cipher is given, so the key is written unencrypted and can be loaded without a pass phrase.
  PEM_write_bio_PrivateKey(kbio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  out.key_pem = BioText(kbio.get());
  return out;
}

}  // namespace tkctl::fakeplatform
