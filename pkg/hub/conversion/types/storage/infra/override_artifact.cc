#include <vector>

#include "pkg/hub/conversion/types/storage/infra/infra.h"

namespace tkctl::hub::storage::infra {

std::string ToNamespaceArtifactName(std::string_view name) { return ToOverrideArtifactName(name); }

std::string ToOverrideArtifactName(std::string_view name) {
  // Join name and "<name>.yaml" with "/" and clean the path: empty and "." elements drop out,
  // ".." takes the element before it away (never above the start).
  // (an empty name is no element of the join).
  std::string joined = name.empty() ? std::string(".yaml") : std::string(name) + "/" + std::string(name) + ".yaml";
  std::vector<std::string> parts;
  size_t start = 0;
  bool rooted = !joined.empty() && joined[0] == '/';
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string part = joined.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!rooted) parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out = rooted ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  if (out.empty()) out = ".";
  return "file://" + out;
}

}  // namespace tkctl::hub::storage::infra
