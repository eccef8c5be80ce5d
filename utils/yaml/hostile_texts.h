// Small YAML texts that would make a careless reader spend far more than their size: the
// fixtures of the tests of every module that reads YAML.
#pragma once

#include <cstddef>
#include <string>

namespace tkctl::utils::yaml::hostile {

// Nine levels of ten aliases each: a billion nodes from under 380 bytes.
inline std::string BillionLaughs() {
  std::string doc = "a: &a [x,x,x,x,x,x,x,x,x,x]\n";
  for (char c = 'b'; c <= 'j'; ++c) {
    doc += std::string(1, c) + ": &" + c + " [";
    for (int i = 0; i < 10; ++i) doc += std::string(i ? ",*" : "*") + static_cast<char>(c - 1);
    doc += "]\n";
  }
  return doc;
}

// One 100 KB text and aliases copying it, 190 KB in all: few nodes, gigabytes of text.
inline std::string CopiesOfALongText() {
  std::string doc = "text: &t " + std::string(100 * 1024, 'x') + "\ncopies:\n";
  while (doc.size() < 190 * 1024) doc += "- *t\n";
  return doc;
}

// Flow sequences nested `depth` levels deep.
inline std::string NestedLists(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace tkctl::utils::yaml::hostile
