// The tables of the environment-manager kinds, as view rows over each object's JSON form. No
// cell requires the object's `spec` member: an object without one (or without the field a
// cell reads) shows empty cells, "0" resources, "-" sharing and an "unknown" status.
#include <cctype>
#include <cstdio>
#include <string>

#include "pkg/environment/environment.h"
#include "pkg/runtime/record/record.h"
#include "proto/types/hub/eaaspb/driverconfig.rec.h"
#include "utils/civil.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::environment {
namespace {

using governance::Value;
namespace eaaspb = ::tkctl::types::hub::eaaspb;

const Value* Member(const Value& object, std::string_view path) {
  const Value* at = &object;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t dot = path.find('.', start);
    const std::string key(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (!at->is_object()) return nullptr;
    auto it = at->find(key);
    if (it == at->end() || it->is_null()) return nullptr;
    at = &*it;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return at;
}

std::string TextAt(const Value& object, std::string_view path) {
  const Value* v = Member(object, path);
  return v != nullptr && v->is_string() ? v->get<std::string>() : "";
}

// "-", then ", <name>" for each shared project; "ALL PROJECTS" as soon as one is "*".
std::string SharingCell(const Value& object) {
  std::string cell = "-";
  const Value* projects = Member(object, "spec.sharing.projects");
  if (projects == nullptr || !projects->is_array()) return cell;
  for (const Value& project : *projects) {
    const std::string name = TextAt(project, "name");
    if (name == "*") return "ALL PROJECTS";
    cell += ", " + name;
  }
  return cell;
}

// Reads the digits of `text` at `pos` (exactly `count` of them) into `out`, and steps over them.
bool Digits(const std::string& text, size_t& pos, size_t count, int& out) {
  if (!utils::ReadDigits(text, pos, count, &out)) return false;
  pos += count;
  return true;
}

bool Expect(const std::string& text, size_t& pos, std::string_view any_of) {
  if (pos >= text.size() || any_of.find(text[pos]) == std::string_view::npos) return false;
  ++pos;
  return true;
}

// metadata.modifiedAt (an RFC 3339 time) in UTC as "2006-01-02 15:04:05.999999999 +0000 UTC";
// a missing or unreadable time shows the Unix epoch.
std::string ModifiedCell(const Value& object) {
  const std::string text = TextAt(object, "metadata.modifiedAt");
  long long seconds = 0;
  std::string fraction;
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  bool ok = Digits(text, pos, 4, y) && Expect(text, pos, "-") && Digits(text, pos, 2, mo) && Expect(text, pos, "-") &&
            Digits(text, pos, 2, d) && Expect(text, pos, "Tt ") && Digits(text, pos, 2, h) &&
            Expect(text, pos, ":") && Digits(text, pos, 2, mi) && Expect(text, pos, ":") && Digits(text, pos, 2, s);
  if (ok && pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) fraction += text[pos++];
  }
  int offset = 0;
  if (ok && pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
    ++pos;
  } else if (ok && pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos++] == '-' ? -1 : 1;
    int oh = 0, om = 0;
    ok = Digits(text, pos, 2, oh) && Expect(text, pos, ":") && Digits(text, pos, 2, om);
    offset = sign * (oh * 3600 + om * 60);
  } else {
    ok = false;
  }
  if (ok && pos == text.size()) {
    seconds = utils::DaysFromCivil(y, mo, d) * 86400LL + h * 3600LL + mi * 60LL + s - offset;
  } else {
    fraction.clear();
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const utils::Civil c = utils::CivilFromSeconds(seconds);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(c.year), c.month, c.day,
                c.hour, c.minute, c.second);
  return std::string(buf) + (fraction.empty() ? "" : "." + fraction) + " +0000 UTC";
}

// The spec's version when its state is exactly "active".
std::string ActiveVersionCell(const Value& object) {
  return TextAt(object, "spec.versionState") == "active" ? TextAt(object, "spec.version") : "";
}

std::string ResourceCountCell(const Value& object) {
  const Value* resources = Member(object, "spec.resources");
  return std::to_string(resources != nullptr && resources->is_array() ? resources->size() : 0);
}

// The section of spec.config that its type names, in the one-line text form of its record.
template <class R>
std::string SectionText(const Value& section) {
  R rec;
  if (!record::UnmarshalJSON(R::kTable, &rec, section.dump())) return "";
  return record::String(R::kTable, &rec);
}
std::string DetailsCell(const Value& object) {
  const std::string type = TextAt(object, "spec.config.type");
  const Value* section = type.empty() ? nullptr : Member(object, "spec.config." + type);
  if (section == nullptr) return "";
  if (type == "http") return SectionText<eaaspb::HTTPDriverConfig>(*section);
  if (type == "function") return SectionText<eaaspb::FunctionDriverConfig>(*section);
  if (type == "container") return SectionText<eaaspb::ContainerDriverConfig>(*section);
  return "";
}

// The condition of the digested status ("unknown" without one), or Cancelled when the latest
// event's run was cancelled.
std::string StatusCell(const Value& object) {
  const Value* digested = Member(object, "status.digestedStatus");
  if (digested == nullptr) return "unknown";
  static constexpr const char* kNames[] = {"StatusNotSet", "StatusSubmitted", "StatusOK", "StatusFailed",
                                           "StatusPartiallyReady"};
  std::string cell = "StatusNotSet";
  if (const Value* c = Member(*digested, "conditionStatus")) {
    if (c->is_string()) {
      cell = c->get<std::string>();
    } else if (c->is_number_integer()) {
      const long long n = c->get<long long>();
      cell = n >= 0 && n < 5 ? kNames[n] : std::to_string(n);
    }
  }
  for (const char* events : {"status.latest_events", "status.latestEvents"}) {
    const Value* list = Member(object, events);
    if (list == nullptr || !list->is_array() || list->empty()) continue;
    if (TextAt(list->front(), "workflowDetails.completedState") == "cancelled") return "Cancelled";
  }
  return cell;
}

std::vector<printer::ViewColumn> ExecutorColumns(const std::string& word) {
  return {{word + " Name", "metadata.name"},
          {word + " Type", "spec.config.type"},
          {word + " Details", "", DetailsCell}};
}

}  // namespace

constinit const printer::StaticViewRow kDriverView{[] { return printer::ViewRow{ExecutorColumns("Driver Handler")}; }};
constinit const printer::StaticViewRow kWorkflowHandlerView{
    [] { return printer::ViewRow{ExecutorColumns("Workflow Handler")}; }};
constinit const printer::StaticViewRow kConfigContextView{[] {
  return printer::ViewRow{{
      {"ConfigContext Name", "metadata.name"},
      {"Modified At", "", ModifiedCell},
      {"Sharing", "", SharingCell},
  }};
}};
constinit const printer::StaticViewRow kEnvironmentTemplateView{[] {
  return printer::ViewRow{{
      {"Environment Template Name", "metadata.name"},
      {"Latest Active Version", "", ActiveVersionCell},
      {"Resource Count", "", ResourceCountCell},
      {"Modified At", "", ModifiedCell},
      {"Sharing", "", SharingCell},
  }};
}};
constinit const printer::StaticViewRow kResourceTemplateView{[] {
  return printer::ViewRow{{
      {"Resource Template Name", "metadata.name"},
      {"Latest Active Version", "", ActiveVersionCell},
      {"Resource Type", "kind"},
      {"Modified At", "", ModifiedCell},
      {"Sharing", "", SharingCell},
  }};
}};
constinit const printer::StaticViewRow kEnvironmentView{[] {
  return printer::ViewRow{{
      {"Environment Name", "metadata.name"},
      {"Environment Template", "spec.template.name"},
      {"Template Version", "spec.template.version"},
      {"Status", "", StatusCell},
  }};
}};

}  // namespace tkctl::environment
