// A tree node holding its children as named pairs of itself, with implicit special members
// that an inline constructor needs: GCC with libstdc++ 12 takes it, clang refuses it (the
// node's move constructor instantiates the list of pairs while the node is still incomplete).
// Only the clang check's own test includes it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tkctl::clangcheck {

struct SelfPairNode {
  std::string value;
  std::vector<std::pair<std::string, SelfPairNode>> children;
};

// Takes a node by value, as a document accessor does: the node's move constructor is needed
// here, in the header.
class SelfPairHolder {
 public:
  explicit SelfPairHolder(SelfPairNode root) : root_(std::move(root)) {}

 private:
  SelfPairNode root_;
};

}  // namespace tkctl::clangcheck
