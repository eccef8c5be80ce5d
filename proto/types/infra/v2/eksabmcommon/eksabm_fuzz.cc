// libFuzzer target of the bare-metal document's readers and checks: no input may crash the
// JSON reading of the document, the YAML reading of a template (through its check) or of the
// supported-versions document, nor any check on what was read. No check reaches the network
// here: the supported versions are the built-in ones. Replayed over testdata/fuzz in CTest,
// whose generated/ folder holds what each reader takes, written by the program (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "proto/types/infra/v2/eksabmcommon/eksabm.h"
#ifndef TKCTL_FUZZ_BUILD
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "proto/types/infra/v2/eksabmcommon/eksabm_testing.h"
#include "utils/yaml/yaml.h"
#endif

namespace bm = tkctl::types::infra::v2::eksabmcommon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::ostringstream out;
  const bm::ValidateEnv env{.metadata = {}, .out = &out};

  bm::EksaBmClusterConfig doc;
  if (doc.UnmarshalJSON(in)) {
    (void)doc.MarshalJSON();
    (void)doc.String();
    (void)bm::Validate(doc, env);
    (void)bm::GetK8sVersion(doc, env);
  }
  bm::TinkerbellTemplateConfig tpl;
  tpl.apiVersion = bm::kEksaApiVersion;
  tpl.kind = "TinkerbellTemplateConfig";
  tpl.metadata.emplace().name = "fuzz";
  tpl.spec = std::string(in);
  (void)bm::Validate(tpl);
  (void)bm::ParseEksaBmMetadata(in);
  (void)bm::ValidateCertContent(in);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
namespace {

namespace tu = tkctl::record::testutil;

std::string Written(const std::string& name, const tkctl::utils::Result<std::string>& r) {
  if (!r) tu::SeedFailed(name, r.error().Text());
  return *r;
}

// A record's JSON form written as YAML: the keys the YAML readers take, as they read a YAML
// text through its JSON form (the record's own YAML writer lower-cases them).
template <class T>
std::string YamlOf(const std::string& name, const T& r) {
  return Written(name, tkctl::utils::yaml::MarshalJsonText(Written(name, r.MarshalJSON())));
}

// A self-signed certificate of a fixed Ed25519 key, serial number, name and validity. Ed25519
// signatures are deterministic, so it is the same bytes at every run.
std::string FixedCertificatePem() {
  static constexpr unsigned char kKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                             17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, kKey, sizeof kKey), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
  if (!key || !cert || !bio) tu::SeedFailed("cert.pem", "OpenSSL cannot make the key");
  X509_NAME* subject = X509_get_subject_name(cert.get());
  const bool made =
      X509_set_version(cert.get(), 2) && ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1) &&
      ASN1_TIME_set(X509_getm_notBefore(cert.get()), 1700000000) &&
      ASN1_TIME_set(X509_getm_notAfter(cert.get()), 2000000000) &&
      X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("bm-ca"), -1,
                                 -1, 0) &&
      X509_set_issuer_name(cert.get(), subject) && X509_set_pubkey(cert.get(), key.get()) &&
      X509_sign(cert.get(), key.get(), nullptr) > 0 && PEM_write_bio_X509(bio.get(), cert.get());
  if (!made) tu::SeedFailed("cert.pem", "OpenSSL cannot make the certificate");
  char* pem = nullptr;
  const long len = BIO_get_mem_data(bio.get(), &pem);
  return std::string(pem, static_cast<size_t>(len));
}

bm::EksaBmClusterConfig ValidDocument() {
  bm::EksaBmClusterConfig doc;
  if (auto r = doc.UnmarshalJSON(bm::testing::ValidDocumentJson()); !r)
    tu::SeedFailed("document.valid.json", r.error().Text());
  return doc;
}

// The document's JSON; one meant to pass every check must pass them, or it would stop where the
// others do.
void AddDocument(tkctl::fuzz::Seeds& seeds, const std::string& name, const bm::EksaBmClusterConfig& doc,
                 bool passes) {
  std::ostringstream out;
  if (auto r = bm::Validate(doc, {.metadata = {}, .out = &out}); passes && !r) tu::SeedFailed(name, r.error().Text());
  tkctl::fuzz::Add(seeds, name, Written(name, doc.MarshalJSON()));
}

}  // namespace

tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  const std::string cert = FixedCertificatePem();
  if (auto r = bm::ValidateCertContent(cert); !r) tu::SeedFailed("cert.pem", r.error().Text());
  tkctl::fuzz::Add(seeds, "cert.pem", cert);

  const bm::EksaBmClusterConfig valid = ValidDocument();
  AddDocument(seeds, "document.valid.json", valid, true);
  // A machine's host carrying a good certificate bundle and a bad one: the walk prints the one
  // and collects the other.
  bm::EksaBmClusterConfig bundles = valid;
  auto& machine = bundles.spec.mutable_get()->config.mutable_get()->tinkerbellMachineConfig[0];
  machine.spec.mutable_get()->hostOSConfiguration.mutable_get()->certBundles = {
      {.name = "good-ca", .data = cert}, {.name = "bad-ca", .data = cert.substr(0, cert.size() / 2)}};
  AddDocument(seeds, "document.cert-bundles.json", bundles, false);
  // Every member filled down to the objects' own members, each object of the kind and API
  // version its check takes, asking for a supported Kubernetes version, so that the checks go
  // past them.
  bm::EksaBmClusterConfig filled = tu::FilledRecord<bm::EksaBmClusterConfig>(6);
  filled.kind = "Cluster";
  filled.apiVersion = bm::kAPIVersion;
  bm::EksaBmConfig& config = *filled.spec.mutable_get()->config.mutable_get();
  bm::EksaClusterConfig& cluster = *config.eksaClusterConfig.mutable_get();
  cluster.apiVersion = bm::kEksaApiVersion;
  cluster.kind = "Cluster";
  bm::EksaClusterSpec& cluster_spec = *cluster.spec.mutable_get();
  cluster_spec.kubernetesVersion = bm::DefaultEksaBmMetadata().supportedK8sVersions.back();
  // One machine each, all of them among the hardware, in a cluster that manages itself.
  cluster_spec.controlPlaneConfiguration.mutable_get()->count = 1;
  for (auto& wng : cluster_spec.workerNodeGroupConfigurations) wng.count = 1;
  while (config.tinkerbellHardwareConfig.size() < 1 + cluster_spec.workerNodeGroupConfigurations.size())
    config.tinkerbellHardwareConfig.push_back(config.tinkerbellHardwareConfig.front());
  cluster_spec.managementCluster.mutable_get()->name = cluster.metadata.mutable_get()->name;
  config.tinkerbellDatacenterConfig.mutable_get()->apiVersion = bm::kEksaApiVersion;
  config.tinkerbellDatacenterConfig.mutable_get()->kind = "TinkerbellDatacenterConfig";
  for (auto& mc : config.tinkerbellMachineConfig) {
    mc.apiVersion = bm::kEksaApiVersion;
    mc.kind = "TinkerbellMachineConfig";
  }
  for (auto& tc : config.tinkerbellTemplateConfig) {
    tc.apiVersion = bm::kEksaApiVersion;
    tc.kind = "TinkerbellTemplateConfig";
    tc.spec = bm::testing::kTemplateYaml;
  }
  AddDocument(seeds, "document.filled.json", filled, false);

  // The template the tests check, and one with every member filled, in the YAML the check reads.
  tkctl::fuzz::Add(seeds, "template.yaml", bm::testing::kTemplateYaml);
  tkctl::fuzz::Add(seeds, "template.filled.yaml",
                   YamlOf("template.filled.yaml", tu::FilledRecord<bm::TinkerbellTemplateSpec>()));
  // The built-in supported-versions document, as the fetched one is written.
  const std::string metadata = YamlOf("metadata.yaml", bm::DefaultEksaBmMetadata());
  auto read = bm::ParseEksaBmMetadata(metadata);
  if (!read || Written("metadata.yaml", read->MarshalJSON()) != Written("metadata.yaml", bm::DefaultEksaBmMetadata().MarshalJSON()))
    tu::SeedFailed("metadata.yaml", "does not read back as the built-in document");
  tkctl::fuzz::Add(seeds, "metadata.yaml", metadata);
  return seeds;
}
#endif
