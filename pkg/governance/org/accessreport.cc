// The listing of generated access reports, and the safe name of a downloaded one.
#include "pkg/governance/org/org.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::org {

using utils::gofmt::Sprintf;

utils::Result<AccessReportPage> ListAccessReports(const Cfg& cfg, long long limit, long long offset) {
  if (limit < 0 || offset < 0)
    return utils::Fail(Sprintf("provided limit (%d) or offset (%d) cannot be negative", limit, offset));
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf("/v2/ostrel/accessreports?limit=%d&offset=%d", limit, offset), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto list = Decode<models::AccessReportsList>(*reply);
  if (!list) return utils::Fail(Sprintf("there was an error while unmarshalling: %v", list.error().Text()));
  // The count is that of the page, not the reply's own count.
  AccessReportPage page{.reports = std::move(list->Reports), .count = 0};
  page.count = static_cast<long long>(page.reports.size());
  return page;
}

// The filename parameter of an attachment header (quoted or bare), reduced to its final path
// element: a name from the server never leads out of the target directory.
std::string DispositionFileName(const std::string& header) {
  std::string_view rest = header;
  std::string value;
  for (;;) {
    const size_t semi = rest.find(';');
    if (semi == std::string_view::npos) return "";
    rest.remove_prefix(semi + 1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    const size_t eq = rest.find('=');
    if (eq == std::string_view::npos) return "";
    std::string key(rest.substr(0, eq));
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!key.empty() && key.back() == ' ') key.pop_back();
    rest.remove_prefix(eq + 1);
    std::string v;
    if (!rest.empty() && rest.front() == '"') {
      size_t i = 1;
      for (; i < rest.size() && rest[i] != '"'; ++i) {
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        v += rest[i];
      }
      if (i >= rest.size()) return "";  // an unterminated quote does not parse
      rest.remove_prefix(i + 1);
    } else {
      const size_t end = rest.find(';');
      v = std::string(rest.substr(0, end));
      while (!v.empty() && v.back() == ' ') v.pop_back();
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    if (key == "filename") {
      value = v;
      break;
    }
  }
  const size_t slash = value.find_last_of("/\\");
  std::string base = slash == std::string::npos ? value : value.substr(slash + 1);
  if (base == "." || base == ".." || base.find('\0') != std::string::npos) return "";
  return base;
}

}  // namespace tkctl::org
