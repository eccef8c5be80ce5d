#include "pkg/services/documents/testing/kind_documents.h"

#include <map>
#include <utility>

#include "pkg/hub/codec/yamljson.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/kind.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "pkg/runtime/record/textfuzz/testing/seeding.h"
#include "pkg/services/common/ids.h"
#include "utils/json/json.h"
#include "proto/types/hub/infrapb/cluster.rec.h"

namespace tkctl::documents::testing {
namespace {

namespace testutil = record::testutil;
namespace infrapb = types::hub::infrapb;

// A file name of an API version's text: "infra.plexora/v3" -> "infra.plexora.v3".
std::string Dotted(std::string text) {
  for (char& c : text)
    if (c == '/') c = '.';
  return text;
}

std::string SeedStem(const hub::schema::APIGroupVersionKind& gvk) { return Dotted(gvk.APIVersion() + "." + gvk.Kind); }

// The document of one filled kind object, its JSON form written as YAML by the hub's codec (a
// resource file's keys are the JSON form's); a kind that cannot be written stops the seeds.
std::string Yaml(const hub::Hub& object, const std::string& stem) {
  auto json = object.WriteJson();
  if (!json) testutil::SeedFailed(stem, json.error().Text());
  auto value = utils::json::Parse(*json);
  if (!value) testutil::SeedFailed(stem, value.error().Text());
  return hub::codec::JSONToYAML(*value);
}

}  // namespace

std::vector<KindDocument> KindDocuments(int depth) {
  common::InstallPlatformIds();
  const hub::Scheme& scheme = hub::types::AllScheme();
  std::vector<KindDocument> out;
  for (const auto& [gvk, type] : scheme.AllKnownHubs()) {
    auto made = scheme.New(gvk);
    if (!made) testutil::SeedFailed(SeedStem(gvk), made.error().Text());
    auto* backed = dynamic_cast<hub::RecordBacked*>(made->get());
    if (backed == nullptr) testutil::SeedFailed(SeedStem(gvk), "not a record-backed kind");
    const record::MessageTable& t = backed->RecordTable();
    void* data = const_cast<void*>(backed->RecordData());
    testutil::Fill(t, data, depth, true);
    testutil::MakeWritable(t, data);
    testutil::NameHeldMembers(t, data);
    (*made)->SetApiVersion(gvk.APIVersion());
    (*made)->SetKind(gvk.Kind);
    const std::string stem = SeedStem(gvk);
    if (&t == &infrapb::Cluster::kTable) {
      // A cluster of each type: the type selects the spec's configuration.
      auto& cluster = *static_cast<infrapb::Cluster*>(data);
      for (auto& spec : testutil::SpecsOfEveryClusterType(depth - 1)) {
        const std::string typed = stem + "." + spec.type;
        cluster.spec = std::move(spec);
        out.push_back({gvk.APIVersion(), gvk.Kind, typed, Yaml(**made, typed)});
      }
      continue;
    }
    out.push_back({gvk.APIVersion(), gvk.Kind, stem, Yaml(**made, stem)});
  }
  return out;
}

std::vector<ResourceFile> ResourceFiles(int depth) {
  std::map<std::string, std::string> files;
  for (const auto& doc : KindDocuments(depth)) {
    std::string& file = files[doc.api_version];
    file += (file.empty() ? "" : "---\n") + doc.yaml;
  }
  std::vector<ResourceFile> out;
  for (auto& [api_version, text] : files) {
    out.push_back({Dotted(api_version) + ".yaml", std::move(text)});
  }
  return out;
}

}  // namespace tkctl::documents::testing
