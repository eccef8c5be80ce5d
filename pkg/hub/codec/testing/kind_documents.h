// A YAML document of every resource kind the program knows (hub::types::AllScheme()), keyed as
// its JSON form is, as resource files are: each kind's record filled (testutil::Fill, one member
// per choice, made writable) under its own apiVersion and kind, and a cluster of every type. A
// kind registered in the schemes joins the documents without anyone listing it here.
#pragma once

#include <string>
#include <vector>

namespace tkctl::hub::testing {

struct KindDocument {
  std::string api_version;  // "infra.plexora/v3"
  std::string kind;         // "Cluster"
  std::string name;         // the seed's name stem: "<group>.<version>.<kind>[.<type>]"
  std::string yaml;
};

// In the order of the scheme (group, version, kind); records nested `depth` levels down.
std::vector<KindDocument> KindDocuments(int depth);

// Resource files of KindDocuments, "---" lines between the documents, each of at most
// `per_file` documents of one API version: their names ("infra.plexora.v3.yaml", then
// "infra.plexora.v3.2.yaml" and on) and texts, in API version order. Small files keep a
// fuzzer's inputs short, and so its runs many.
struct ResourceFile {
  std::string name;
  std::string text;
};
std::vector<ResourceFile> ResourceFiles(int depth, size_t per_file);

}  // namespace tkctl::hub::testing
