#include "pkg/infra/cluster/reply.h"

#include <ostream>

#include "utils/json/json.h"
#include "utils/json/pretty.h"

namespace tkctl::cluster {

// The platform's messages carry line breaks escaped twice (\\n); they are shown escaped once.
std::optional<std::string> PrettyReply(std::string_view text, bool short_arrays) {
  if (!utils::json::Valid(text)) return std::nullopt;
  utils::json::PrettyOptions options;
  if (!short_arrays) options.width = 0;
  auto pretty = utils::json::Pretty(text, options);
  if (!pretty) return std::nullopt;
  std::string out;
  out.reserve(pretty->size());
  for (size_t i = 0; i < pretty->size(); ++i) {
    if (pretty->compare(i, 3, "\\\\n") == 0) {
      out += "\\n";
      i += 2;
    } else {
      out += (*pretty)[i];
    }
  }
  return out;
}

void printClusterCTLResponse(const std::string& /*cluster_name*/, std::string_view reply, std::ostream& out) {
  if (auto pretty = PrettyReply(reply)) {
    out << *pretty << "\n";
  } else {
    out << reply << "\n";
  }
}

std::string prettyError(std::string_view text) {
  if (auto pretty = PrettyReply(text)) return *pretty;
  size_t brace = text.find('{');
  if (brace != std::string_view::npos) {
    if (auto pretty = PrettyReply(text.substr(brace))) return std::string(text.substr(0, brace)) + " \n " + *pretty;
  }
  return std::string(text);
}

}  // namespace tkctl::cluster
