#include "pkg/hub/codec/testing/kind_documents.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pkg/hub/codec/yamljson.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/kind.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "pkg/services/common/ids.h"
#include "utils/json/json.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/textfuzz/testing/seeding.h"

namespace tkctl::hub::testing {
namespace {

namespace testutil = record::testutil;
namespace infrapb = ::tkctl::types::hub::infrapb;

// A file name of an API version's text: "infra.plexora/v3" -> "infra.plexora.v3".
std::string Dotted(std::string text) {
  for (char& c : text)
    if (c == '/') c = '.';
  return text;
}

std::string SeedStem(const schema::APIGroupVersionKind& gvk) { return Dotted(gvk.APIVersion() + "." + gvk.Kind); }

// The document of one filled kind object, its JSON form written as YAML by the hub's codec (a
// resource file's keys are the JSON form's); a kind that cannot be written stops the seeds.
std::string Yaml(const Hub& object, const std::string& stem) {
  auto json = object.WriteJson();
  if (!json) testutil::SeedFailed(stem, json.error().Text());
  auto value = utils::json::Parse(*json);
  if (!value) testutil::SeedFailed(stem, value.error().Text());
  return codec::JSONToYAML(*value);
}

}  // namespace

std::vector<KindDocument> KindDocuments(int depth) {
  common::InstallPlatformIds();
  const Scheme& scheme = types::AllScheme();
  std::vector<KindDocument> out;
  for (const auto& [gvk, type] : scheme.AllKnownHubs()) {
    auto made = scheme.New(gvk);
    if (!made) testutil::SeedFailed(SeedStem(gvk), made.error().Text());
    auto* backed = dynamic_cast<RecordBacked*>(made->get());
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
      for (auto& spec : ::tkctl::types::textfuzz::testing::SpecsOfEveryClusterType(depth - 1)) {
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

std::vector<ResourceFile> ResourceFiles(int depth, size_t per_file) {
  // By API version: its files, each with the count of documents it holds.
  std::map<std::string, std::vector<std::pair<std::string, size_t>>> files;
  for (auto& doc : KindDocuments(depth)) {
    auto& of_version = files[doc.api_version];
    if (of_version.empty() || of_version.back().second >= per_file) of_version.emplace_back();
    auto& [text, count] = of_version.back();
    text += (text.empty() ? "" : "---\n") + doc.yaml;
    ++count;
  }
  std::vector<ResourceFile> out;
  for (auto& [api_version, of_version] : files) {
    for (size_t i = 0; i < of_version.size(); ++i) {
      const std::string suffix = i == 0 ? "" : "." + std::to_string(i + 1);
      out.push_back({Dotted(api_version) + suffix + ".yaml", std::move(of_version[i].first)});
    }
  }
  return out;
}

}  // namespace tkctl::hub::testing
