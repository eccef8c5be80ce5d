// The documents of every kind: one for each registered kind (a cluster of each type), each read
// back by the program's road for resource files (YAML through the hub codec into the kind's
// record), and the resource files split by kind as `apply -f` splits them.
#include "pkg/hub/codec/testing/kind_documents.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "pkg/hub/codec/yamljson.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/documents/documents.h"
#include "proto/types/hub/infrapb/cluster_ops.h"

namespace tkctl::hub::testing {
namespace {

TEST(KindDocuments, EveryKindReadsBackThroughItsScheme) {
  const auto& scheme = types::AllScheme();
  const auto docs = KindDocuments(1);
  EXPECT_EQ(docs.size(), scheme.AllKnownHubs().size() - 1 + ::tkctl::types::hub::infrapb::ClusterTypes().size());
  std::set<std::pair<std::string, std::string>> kinds;
  for (const auto& doc : docs) {
    SCOPED_TRACE(doc.name);
    kinds.insert({doc.api_version, doc.kind});
    auto json = codec::YAMLToJSON(doc.yaml);
    ASSERT_TRUE(json) << json.error().Text();
    EXPECT_EQ((*json)["apiVersion"], doc.api_version);
    EXPECT_EQ((*json)["kind"], doc.kind);
    schema::APIGroupVersionKind gvk;
    for (const auto& [known, type] : scheme.AllKnownHubs())
      if (known.APIVersion() == doc.api_version && known.Kind == doc.kind) gvk = known;
    auto object = scheme.New(gvk);
    ASSERT_TRUE(object) << object.error().Text();
    auto read = (*object)->ReadJson(json->dump(), {});
    EXPECT_TRUE(read) << read.error().Text();
  }
  EXPECT_EQ(kinds.size(), scheme.AllKnownHubs().size());
}

TEST(ResourceFiles, SplitIntoTheirKindsAsApplySplitsThem) {
  size_t documents = 0;
  std::map<std::string, size_t> keys;
  for (const auto& file : ResourceFiles(1, 2)) {
    SCOPED_TRACE(file.name);
    auto grouped = documents::SplitYamlAndGetListByKind(log::GetLogger(), file.text, true);
    ASSERT_TRUE(grouped) << grouped.error().Text();
    for (const auto& [key, list] : grouped->groups) {
      keys[key] += list.size();
      documents += list.size();
    }
  }
  EXPECT_EQ(documents, KindDocuments(1).size());
  // The current-form clusters of the types the platform's current API takes, the others as the
  // older form.
  EXPECT_GT(keys["Cluster"], 0u);
  EXPECT_EQ(keys["Cluster"] + keys["ClusterV1"], ::tkctl::types::hub::infrapb::ClusterTypes().size());
}

}  // namespace
}  // namespace tkctl::hub::testing
