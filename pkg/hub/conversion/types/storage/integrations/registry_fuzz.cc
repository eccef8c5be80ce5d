// libFuzzer target of the older container registry record's JSON reader: any text is either
// refused or read; a record read writes without fault, and without a credential (whose written
// form the reader refuses by design) it reads back to the same record. Replayed over
// testdata/fuzz in CTest, whose generated/ folder holds the records the registry tests start
// from as the writers write them, and with the credential in the object form (TkFuzzSeeds).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/hub/conversion/types/storage/integrations/registry.h"
#ifndef TKCTL_FUZZ_BUILD
#include <string>

#include "pkg/hub/conversion/types/storage/integrations/registry_testing.h"
#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "utils/json/json.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl::hub::storage::integrations;
  static tkctl::common::liblog::Logger quiet({}, [](std::string_view) {}, [] { return tkctl::record::Time{}; });
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  V1RegistryCredential c;
  (void)c.UnmarshalJSON(text, quiet);
  if (!c.MarshalJSON()) std::abort();
  V1ContainerRegistryObject r;
  if (!r.UnmarshalJSON(text, quiet)) return 0;
  auto out = r.MarshalJSON();
  if (!out) std::abort();
  r.credential.reset();
  out = r.MarshalJSON();
  V1ContainerRegistryObject again;
  if (!out || !again.UnmarshalJSON(*out, quiet) || !(again == r)) std::abort();
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
namespace {

using namespace tkctl::hub::storage::integrations;
using tkctl::record::testutil::SeedFailed;

template <class T>
std::string Written(const T& r, const std::string& name) {
  auto text = r.MarshalJSON();
  if (!text) SeedFailed(name, text.error().Text());
  return *text;
}

// The credential's written form (a JSON string) as the object its text holds, as a peer may
// have stored it.
std::string ObjectForm(const std::string& written, const std::string& name) {
  auto v = tkctl::utils::json::Parse(written);
  if (!v || !v->is_string()) SeedFailed(name, "the credential is not written as a JSON string");
  return v->get<std::string>();
}

}  // namespace

tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  const V1RegistryCredential credential = registrytesting::AllFields();
  V1ContainerRegistryObject full = registrytesting::Stored("AWS ECR", credential);
  full.modified_at = tkctl::record::Time::Unix(1704164645, 500000000);
  tkctl::fuzz::Add(seeds, "registry.json", Written(full, "registry.json"));
  tkctl::fuzz::Add(seeds, "registry.no-credential.json",
                   Written(registrytesting::Stored("Docker Hub", std::nullopt), "registry.no-credential.json"));
  const std::string written = Written(credential, "credential.json");
  tkctl::fuzz::Add(seeds, "credential.json", written);
  const std::string object = ObjectForm(written, "credential.object.json");
  tkctl::fuzz::Add(seeds, "credential.object.json", object);
  // The registry with its credential in the object form.
  auto v = tkctl::utils::json::Parse(Written(full, "registry.credential-object.json"));
  auto inner = tkctl::utils::json::Parse(object);
  if (!v || !inner) SeedFailed("registry.credential-object.json", "the written texts do not read as JSON");
  (*v)["credential"] = std::move(*inner);
  auto text = tkctl::utils::json::Marshal(*v);
  if (!text) SeedFailed("registry.credential-object.json", text.error().Text());
  tkctl::fuzz::Add(seeds, "registry.credential-object.json", std::move(*text));
  return seeds;
}
#endif
