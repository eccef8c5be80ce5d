#include "tools/protoc-gen-tkrec/kinds.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include <google/protobuf/unknown_field_set.h>

#include "tkctl/options.pb.h"
#include "tools/protoc-gen-tkrec/generator.h"
#include "tools/protoc-gen-tkrec/names.h"
#include "tools/protoc-gen-tkrec/sites.h"

namespace tkrec {

namespace {

using pb::Descriptor;
using pb::FileDescriptor;

// The hub resource option (corvane.hub.types.options.resource_options, field 2000 of the
// message options) as the plugin sees it: an extension it does not link, kept as unknown
// fields. Fields 1 and 2 are its api_version and kind.
constexpr int kResourceOptionsField = 2000;

struct ResourceOption {
  std::string api_version;
  std::string kind;
};

ResourceOption ReadResourceOption(const Descriptor* d) {
  ResourceOption out;
  const auto& unknown = d->options().GetReflection()->GetUnknownFields(d->options());
  for (int i = 0; i < unknown.field_count(); ++i) {
    const auto& f = unknown.field(i);
    if (f.number() != kResourceOptionsField || f.type() != pb::UnknownField::TYPE_LENGTH_DELIMITED) continue;
    pb::UnknownFieldSet inner;
    if (!inner.ParseFromString(f.length_delimited())) continue;
    for (int j = 0; j < inner.field_count(); ++j) {
      const auto& g = inner.field(j);
      if (g.type() != pb::UnknownField::TYPE_LENGTH_DELIMITED) continue;
      if (g.number() == 1) out.api_version = g.length_delimited();
      if (g.number() == 2) out.kind = g.length_delimited();
    }
  }
  return out;
}

struct KindRow {
  const Descriptor* record = nullptr;
  const Descriptor* list = nullptr;
  std::string kind;
  std::string group, suffix, version;
  tkctl::KindRules rules;
  // The parts of the class the generator composes (empty: the plain record kind, or hooks).
  std::vector<std::string> parts;
  std::string summary;  // what the parts give, for the class's comment
};

// The kind's parts (pkg/hub/companions.h) as its schema settles them, in a fixed order.
bool ComposeParts(KindRow* row, std::string* error) {
  const auto& r = row->rules;
  const std::string self = row->kind;
  std::vector<std::string> said;
  using H = tkctl::KindRules;
  switch (r.hydration()) {
    case H::NO_HYDRATION:
      break;
    case H::NOTHING_TO_HYDRATE:
      row->parts.push_back("NoHydrationPart");
      said.push_back("nothing to hydrate");
      break;
    default: {
      const char* walk = r.hydration() == H::OWN_PROJECT ? "kOwnProject"
                         : r.hydration() == H::SHARING   ? "kSharing"
                                                         : "kSharingTested";
      row->parts.push_back(std::string("HydratePart<") + self + ", HydrationWalk::" + walk +
                           (r.hydration_wrapped() ? ", HydrationErrors::kWrapped>" : ">"));
      said.push_back(r.hydration() == H::OWN_PROJECT ? "hydrates its own project"
                     : r.hydration() == H::SHARING   ? "hydrates its project and those it is shared with"
                                                     : "hydrates its project and those it is shared with, refusing a "
                                                       "disabled sharing that lists any");
    }
  }
  if (r.hydration_wrapped() && (r.hydration() == H::NO_HYDRATION || r.hydration() == H::NOTHING_TO_HYDRATE)) {
    *error = row->record->full_name() + ": hydration_wrapped needs a hydration that calls the hydrator";
    return false;
  }
  if (r.version() == H::SPEC_VERSION) row->parts.push_back("VersionPart<" + self + ">");
  if (r.version() == H::SPEC_VERSION_STATE) row->parts.push_back("VersionStatePart<" + self + ">");
  if (r.version() != H::NO_VERSION) said.push_back("a version");
  if (r.own_status()) {
    row->parts.push_back("OwnStatusPart<" + self + ">");
    said.push_back("a status record of its own");
  }
  std::vector<Site> sites;
  if (!ArtifactSites(row->record, &sites, error)) return false;
  if (!sites.empty()) {
    row->parts.push_back("ArtifactPart<" + self + ">");
    said.push_back("artifact files");
  }
  const pb::FieldDescriptor* sealed = nullptr;
  if (!SealedField(row->record, &sealed, error)) return false;
  if (sealed != nullptr) {
    row->parts.push_back("SealedSecretPart<" + self + ">");
    said.push_back("a sealed secret");
  }
  sites.clear();
  std::vector<WhenSite> when;
  if (!SecretSites(row->record, &sites, error) || !WhenSites(row->record, &when, error)) return false;
  if (!sites.empty() || !when.empty()) {
    row->parts.push_back("SecretPart<" + self + ">");
    said.push_back("secret fields");
  }
  if (r.has_audit()) {
    if (r.audit().event().empty() || r.audit().title().empty()) {
      *error = row->record->full_name() + ": audit needs its event and title words";
      return false;
    }
    row->parts.push_back("AuditPart<" + self + ">");
    said.push_back("audit details");
  }
  if (r.hooks_mixin()) {
    if (!r.has_hooks()) {
      *error = row->record->full_name() + ": hooks_mixin needs the hooks header";
      return false;
    }
    row->parts.push_back(self + "Mixin");
    said.push_back("its own hooks");
  }
  if (r.has_hooks() && !r.hooks_mixin()) {
    // The hooks' class takes on its parts itself; the sites above are still constants of the
    // record, which its artifact and secret parts walk.
    if (r.hydration() != H::NO_HYDRATION || r.version() != H::NO_VERSION || r.own_status() || r.has_audit()) {
      *error = row->record->full_name() + ": a kind with hooks composes its class itself "
               "(hydration, version and own_status are settings of a generated class)";
      return false;
    }
    row->parts.clear();
    return true;
  }
  for (size_t i = 0; i < said.size(); ++i) row->summary += (i == 0 ? "" : "; ") + said[i];
  return true;
}

std::string Dir(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string Upper(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The last component of the records' C++ namespace ("infrapb"), the alias the rows use.
std::string RecordAlias(const FileDescriptor* f) {
  std::string ns = Namespace(f);
  auto colon = ns.rfind("::");
  return colon == std::string::npos ? ns : ns.substr(colon + 2);
}

std::string Rec(const Descriptor* d) { return RecordAlias(d->file()) + "::" + TypeName(d); }

}  // namespace

bool SplitAPIVersion(const std::string& api_version, APIVersionParts* out) {
  auto slash = api_version.find('/');
  auto dot = api_version.find('.');
  if (slash == std::string::npos || dot == std::string::npos || dot > slash) return false;
  *out = {api_version.substr(0, dot), api_version.substr(dot + 1, slash - dot - 1), api_version.substr(slash + 1)};
  return true;
}

namespace {

bool Collect(const std::vector<const FileDescriptor*>& files, std::vector<KindRow>* rows, std::string* error) {
  for (const auto* file : files) {
    for (int i = 0; i < file->message_type_count(); ++i) {
      const Descriptor* d = file->message_type(i);
      if (!d->options().HasExtension(tkctl::kind)) continue;
      KindRow row;
      row.record = d;
      row.rules = d->options().GetExtension(tkctl::kind);
      ResourceOption ro = ReadResourceOption(d);
      std::string api_version = row.rules.has_api_version() ? row.rules.api_version() : ro.api_version;
      row.kind = row.rules.has_kind() ? row.rules.kind() : !ro.kind.empty() ? ro.kind : d->name();
      APIVersionParts parts;
      if (!SplitAPIVersion(api_version, &parts)) {
        *error = d->full_name() + ": a kind needs an API version \"<group>.<suffix>/<version>\" (got \"" +
                 api_version + "\")";
        return false;
      }
      row.group = parts.group;
      row.suffix = parts.suffix;
      row.version = parts.version;
      const pb::FieldDescriptor* spec = d->FindFieldByName("spec");
      if (row.rules.spec_absent() &&
          (spec == nullptr || spec->is_repeated() || spec->type() != pb::FieldDescriptor::TYPE_MESSAGE)) {
        *error = d->full_name() + ": spec_absent needs a record field spec";
        return false;
      }
      std::string list = row.rules.has_list() ? row.rules.list() : d->name() + "List";
      row.list = file->FindMessageTypeByName(list);
      if (row.list == nullptr) {
        *error = d->full_name() + ": list record " + list + " is not declared in " + file->name();
        return false;
      }
      if (!rows->empty() && (rows->front().group != row.group || rows->front().suffix != row.suffix ||
                             rows->front().version != row.version)) {
        *error = d->full_name() + ": kinds of one run must share their API version";
        return false;
      }
      if (row.rules.group_ext_api() && row.rules.ext_client() != "ExtClient") {
        *error = d->full_name() + ": group_ext_api needs ext_client \"ExtClient\"";
        return false;
      }
      if (!ComposeParts(&row, error)) return false;
      rows->push_back(row);
    }
  }
  std::stable_sort(rows->begin(), rows->end(),
                   [](const KindRow& a, const KindRow& b) { return a.rules.order() < b.rules.order(); });
  if (rows->empty()) {
    *error = "no message of these files declares (tkctl.kind)";
    return false;
  }
  // A records file of the group's library that names its documents' API version names the
  // kinds' own: the records' constant and the scheme's are one value.
  const KindRow& g = rows->front();
  const std::string group_version = g.group + "." + g.suffix + "/" + g.version;
  for (const auto* file : files) {
    const auto& rules = file->options().GetExtension(tkctl::file);
    if (rules.has_api_version() && rules.api_version() != group_version) {
      *error = file->name() + ": api_version \"" + rules.api_version() + "\" is not the API version of its kinds (\"" +
               group_version + "\")";
      return false;
    }
  }
  return true;
}

std::string Sources(const std::vector<const FileDescriptor*>& files) {
  std::string out;
  for (const auto* f : files) out += (out.empty() ? "" : ", ") + f->name();
  return out;
}

void Aliases(std::ostringstream& o, const std::vector<KindRow>& rows) {
  std::set<std::string> seen;
  for (const auto& r : rows) {
    std::string alias = RecordAlias(r.record->file());
    if (seen.insert(alias).second) o << "namespace " << alias << " = ::" << Namespace(r.record->file()) << ";\n";
  }
}

// The class templates behind each kind (record, list item, list and their Hub parts), compiled
// once in the group's kinds source: `prefix` is "extern template" in the header and "template"
// in the source. Each user of a kind then calls these rather than compiling the kind's virtual
// operations (and the record code they reach) again.
void KindInstances(std::ostringstream& o, const std::vector<KindRow>& rows, const std::string& ns,
                   const std::string& prefix) {
  o << "\nnamespace tkctl::hub {\n";
  for (const auto& r : rows) {
    const std::string rec = ns + "::" + Rec(r.record);
    for (const std::string holder : {"Kind", "KindRef"}) {
      const std::string self = holder + "<" + rec + ">";
      o << prefix << " class kind_detail::HubPart<" << self << ", " << rec << ">;\n"
        << prefix << " class kind_detail::StatusPart<" << self << ", " << rec << ">;\n"
        << prefix << " class " << self << ";\n";
    }
    o << prefix << " class KindList<" << ns << "::" << Rec(r.list) << ", " << rec << ">;\n";
  }
  o << "}  // namespace tkctl::hub\n";
}

std::string SchemeHeader(const std::vector<const FileDescriptor*>& files, const std::vector<KindRow>& rows) {
  const std::string ns = "tkctl::hub::" + rows.front().group;
  std::ostringstream o;
  o << "// Generated by protoc-gen-tkrec from the kinds of " << Sources(files) << ". Do not edit.\n"
    << "// The registration rows of the current kinds of " << rows.front().group << "." << rows.front().suffix << "/"
    << rows.front().version << ".\n#pragma once\n\n#include <string_view>\n\n"
    << "#include \"pkg/hub/hub.h\"\n#include \"pkg/hub/kind.h\"\n#include \"pkg/hub/scheme.h\"\n";
  for (const auto* f : files) o << "#include \"" << HeaderPath(f) << "\"\n";
  bool any_parts = false;
  for (const auto& r : rows) any_parts = any_parts || !r.parts.empty();
  if (any_parts) o << "#include \"pkg/hub/companions.h\"\n";
  for (const auto& r : rows)
    if (r.rules.has_hooks()) o << "#include \"" << r.rules.hooks() << "\"\n";
  o << "\nnamespace " << ns << " {\n\n";
  Aliases(o, rows);
  const KindRow& g = rows.front();
  o << "\n// The group version every kind below is registered under, and its API version (for code\n"
    << "// that names it: no API version is written by hand).\n"
    << "const schema::APIGroupVersion& GroupVersion();\ninline constexpr std::string_view kAPIVersion = \""
    << g.group << "." << g.suffix << "/" << g.version << "\";\n\n";
  for (const auto& r : rows) {
    if (!r.parts.empty()) {
      // The kind's class, composed from its schema's settings; its virtual table is emitted in
      // the group's kinds source (the destructor is defined there).
      o << "// " << r.kind << ": " << r.summary << ".\nclass " << r.kind << " : public ::tkctl::hub::Kind<"
        << Rec(r.record) << ">";
      for (const auto& p : r.parts)
        o << ",\n    public " << (p == r.kind + "Mixin" ? "" : "::tkctl::hub::") << p;
      o << " {\n public:\n  using Kind::Kind;\n  ~" << r.kind << "() override;\n";
      if (r.rules.has_audit())
        o << "  static constexpr AuditWords kAuditWords{\"" << r.rules.audit().event() << "\", \""
          << r.rules.audit().title() << "\"};\n";
      o << "};\n";
    } else if (!r.rules.has_hooks()) {
      o << "using " << r.kind << " = ::tkctl::hub::Kind<" << Rec(r.record) << ">;\n";
    }
    o << "using " << r.kind << "List = ::tkctl::hub::KindList<" << Rec(r.list) << ", " << Rec(r.record) << ">;\n"
      << "// The defaulter of a new " << r.kind << ": apiVersion, kind \"" << r.kind
      << "\", empty metadata" << (r.rules.spec_absent() ? " (spec left absent)" : " (and spec)")
      << ".\nvoid default" << r.kind << "(Hub& hub);\n\n";
  }
  o << "// Registers the kinds above (the group module's entry point).\n"
    << "utils::Result<void> AddToScheme(Scheme& scheme);\n\n}  // namespace " << ns << "\n";
  bool any_class = false;
  for (const auto& r : rows) any_class = any_class || r.rules.has_hooks() || !r.parts.empty();
  if (any_class) {
    o << "\nnamespace tkctl::hub {\n";
    for (const auto& r : rows) {
      if (!r.rules.has_hooks() && r.parts.empty()) continue;
      o << "template <>\nstruct KindClass<" << ns << "::" << Rec(r.record) << "> {\n  using type = " << ns
        << "::" << r.kind << ";\n};\n";
    }
    o << "}  // namespace tkctl::hub\n";
  }
  KindInstances(o, rows, ns, "extern template");
  return o.str();
}

std::string SchemeSource(const std::string& header, const std::vector<KindRow>& rows) {
  const KindRow& g = rows.front();
  std::ostringstream o;
  o << "// Generated by protoc-gen-tkrec. Do not edit.\n#include \"proto/" << header << "\"\n\n"
    << "namespace tkctl::hub::" << g.group << " {\n\n"
    << "const schema::APIGroupVersion& GroupVersion() {\n  static const schema::APIGroupVersion gv{\"" << g.group
    << "\", \"" << g.suffix << "\", \"" << g.version << "\"};\n  return gv;\n}\n\n";
  for (const auto& r : rows)
    if (!r.parts.empty()) o << r.kind << "::~" << r.kind << "() = default;\n";
  for (const auto& r : rows)
    o << "void default" << r.kind << "(Hub& hub) { DefaultKind<" << Rec(r.record)
      << ">(hub, GroupVersion().APIVersion(), \"" << r.kind << "\"); }\n";
  o << "\nutils::Result<void> AddToScheme(Scheme& scheme) {\n"
    << "  static const SchemeBuilder builder = NewSchemeBuilder({[](Scheme& s) -> utils::Result<void> {\n"
    << "    const auto& gv = GroupVersion();\n    s.AddKnownHubs(gv.Group, gv.GroupSuffix, gv.Version, {\n";
  for (const auto& r : rows)
    o << "        KindConfig<" << Rec(r.record) << ", " << Rec(r.list) << ">(gv),\n";
  o << "    });\n    return {};\n  }});\n  return builder.AddToScheme(scheme);\n}\n\n}  // namespace tkctl::hub::"
    << g.group << "\n";
  KindInstances(o, rows, "tkctl::hub::" + g.group, "template");
  return o.str();
}

std::string ClientType(const KindRow& r) {
  const std::string ns = "hub::" + r.group + "::";
  std::string ops;
  if (r.rules.status()) ops += "kStatus";
  if (r.rules.artifacts()) ops += std::string(ops.empty() ? "" : " | ") + "kArtifacts";
  if (r.rules.has_ext_client()) ops += std::string(ops.empty() ? "" : " | ") + "kExtApi";
  std::string out = "KindClient<" + ns + r.kind + ", " + ns + r.kind + "List";
  if (!ops.empty() || r.rules.has_ext_client()) out += ", " + (ops.empty() ? std::string("kBasic") : ops);
  if (r.rules.has_ext_client()) out += ", " + r.rules.ext_client();
  return out + ">";
}

bool HasGroupExtApi(const std::vector<KindRow>& rows) {
  for (const auto& r : rows)
    if (r.rules.group_ext_api()) return true;
  return false;
}

// The group's accessor on the combined typed client ("SystemV3").
std::string GroupAccessor(const KindRow& g) { return Upper(g.group) + Upper(g.version); }

// The group's line in the combined typed client's list of groups (TKCTL_TYPED_GROUP in
// pkg/hub/client/typed/client.h): its client class, its accessor and the member holding it.
std::string GroupLine(const KindRow& g) {
  return "// Generated by protoc-gen-tkrec. Do not edit.\nTKCTL_TYPED_GROUP(" + Upper(g.group) + "Client, " +
         GroupAccessor(g) + ", " + Lower(GroupAccessor(g)) + "Client)\n";
}

std::string ClientsHeader(const std::vector<const FileDescriptor*>& files, const std::vector<KindRow>& rows,
                          const std::string& kinds_header) {
  const KindRow& g = rows.front();
  const std::string group_client = Upper(g.group) + "Client";
  std::ostringstream o;
  o << "// Generated by protoc-gen-tkrec from the kinds of " << Sources(files) << ". Do not edit.\n"
    << "// The typed clients of " << g.group << "." << g.suffix << "/" << g.version
    << ": one kind client per kind, the kind's facts and the group client.\n#pragma once\n\n#include <memory>\n"
    << "#include <string>\n#include <string_view>\n\n"
    << "#include \"pkg/hub/client/typed/facts.h\"\n"
    << "#include \"pkg/hub/client/typed/group_client.h\"\n#include \"pkg/hub/client/typed/kind.h\"\n";
  for (const auto& r : rows)
    if (r.rules.has_ext_client_header()) o << "#include \"" << r.rules.ext_client_header() << "\"\n";
  o << "#include \"proto/" << kinds_header << "\"\n\nnamespace tkctl::hub::client::typed {\n\n";
  // Each kind client is compiled once, in the clients' source.
  for (const auto& r : rows)
    o << "using " << r.kind << "Client = " << ClientType(r) << ";\nextern template class " << ClientType(r)
      << ";\n" << r.kind << "Client New" << r.kind << "Client(std::shared_ptr<dynamic::Client> dynamic);\n"
      << "// What the schema of " << r.kind << " settles about reaching it.\nextern const KindFacts " << r.kind
      << "Facts;\n\n";
  o << "class " << group_client << " : public GroupClient {\n public:\n"
    << "  static constexpr std::string_view kAPIVersion = \"" << g.group << "." << g.suffix << "/" << g.version
    << "\";\n\n  " << group_client
    << "(std::shared_ptr<dynamic::Client> dynamic, std::string api_version)\n      : GroupClient(dynamic, "
       "std::move(api_version))";
  for (const auto& r : rows) o << ",\n        " << Lower(r.kind) << "_(New" << r.kind << "Client(dynamic))";
  o << " {}\n";
  for (const auto& r : rows)
    o << "  const " << r.kind << "Client& " << r.kind << "() const { return " << Lower(r.kind) << "_; }\n";
  if (HasGroupExtApi(rows)) {
    std::string routed;
    for (const auto& r : rows)
      if (r.rules.group_ext_api()) routed += (routed.empty() ? "" : ", ") + r.kind;
    o << "  // The sub-endpoint client of a kind named by its word (" << routed
      << "); any other word gets one\n  // without sub-endpoints.\n"
      << "  ExtClient ExtApi(std::string_view kind) const;\n";
  }
  o << "\n private:\n";
  for (const auto& r : rows) o << "  " << r.kind << "Client " << Lower(r.kind) << "_;\n";
  o << "};\n\n// The group client of " << g.group << "." << g.suffix << "/" << g.version
    << " over the dynamic client.\nstd::unique_ptr<" << group_client << "> New" << group_client
    << "(std::shared_ptr<dynamic::Client> dynamic);\n\n}  // namespace tkctl::hub::client::typed\n";
  return o.str();
}

std::string ClientsSource(const std::string& header, const std::vector<KindRow>& rows) {
  const KindRow& g = rows.front();
  const std::string group_client = Upper(g.group) + "Client";
  std::ostringstream o;
  o << "// Generated by protoc-gen-tkrec. Do not edit.\n#include \"proto/" << header << "\"\n\n"
    << "#include \"pkg/hub/client/typed/client.h\"\n\n"
    << "namespace tkctl::hub::client::typed {\n\n";
  for (const auto& r : rows) o << "template class " << ClientType(r) << ";\n";
  o << "\n";
  for (const auto& r : rows)
    o << r.kind << "Client New" << r.kind << "Client(std::shared_ptr<dynamic::Client> dynamic) {\n  return "
      << r.kind << "Client(std::move(dynamic), \"" << r.group << "." << r.suffix << "/" << r.version << "\", \""
      << r.kind << "\");\n}\n\n";
  o << "std::unique_ptr<" << group_client << "> New" << group_client
    << "(std::shared_ptr<dynamic::Client> dynamic) {\n  return std::make_unique<" << group_client
    << ">(std::move(dynamic), std::string(" << group_client << "::kAPIVersion));\n}\n\n";
  // The facts of each kind: its calls go through its kind client on the combined client.
  o << "namespace {\n";
  for (const auto& r : rows)
    o << "struct Pick" << r.kind << " {\n  const " << r.kind << "Client& operator()(const Client& c) const { return c."
      << GroupAccessor(g) << "()." << r.kind << "(); }\n};\n";
  o << "}  // namespace\n\n";
  for (const auto& r : rows) {
    const std::string pick = "Pick" + r.kind;
    o << "constinit const KindFacts " << r.kind << "Facts{\n    .kind = \"" << r.kind << "\",\n    .api_version = "
      << group_client << "::kAPIVersion,\n    .group = [](const Client& c) -> const GroupClient& { return c."
      << GroupAccessor(g) << "(); },\n    .get = FactsGet<" << pick << ">,\n    .status = "
      << (r.rules.status() ? "FactsStatus<" + pick + ">" : std::string("nullptr")) << ",\n    .list = FactsList<"
      << pick << ">,\n    .del = FactsDelete<" << pick << ">,\n    .secrets = "
      << "SecretsOf<hub::" << g.group << "::" << r.kind << ">()};\n\n";
  }
  if (HasGroupExtApi(rows)) {
    o << "ExtClient " << group_client << "::ExtApi(std::string_view kind) const {\n";
    for (const auto& r : rows)
      if (r.rules.group_ext_api())
        o << "  if (kind == \"" << r.kind << "\") return " << Lower(r.kind) << "_.ExtApi();\n";
    o << "  return ExtClient(Dynamic(), APIVersion(), std::string(kind), {});\n}\n\n";
  }
  o << "}  // namespace tkctl::hub::client::typed\n";
  return o.str();
}

}  // namespace

bool GenerateKindRows(const std::vector<const FileDescriptor*>& all_files, const std::string& parameter,
                      pb::compiler::GeneratorContext* ctx, std::string* error) {
  std::vector<KindRow> rows;
  if (!Collect(all_files, &rows, error)) return false;
  // A group's run reads its whole schema library; the rows need the files that declare kinds.
  std::vector<const FileDescriptor*> files;
  for (const auto* f : all_files) {
    bool has_kind = false;
    for (const auto& r : rows) has_kind = has_kind || r.record->file() == f;
    if (has_kind) files.push_back(f);
  }
  const std::string base = Dir(files.front()->name()) + rows.front().group;
  const std::string kinds_header = base + ".kinds.h";
  bool ok;
  if (parameter == "kinds=scheme") {
    ok = WriteOutput(ctx, kinds_header, SchemeHeader(files, rows)) &&
         WriteOutput(ctx, base + ".kinds.cc", SchemeSource(kinds_header, rows));
  } else if (parameter == "kinds=clients") {
    ok = WriteOutput(ctx, base + ".clients.h", ClientsHeader(files, rows, kinds_header)) &&
         WriteOutput(ctx, base + ".clients.cc", ClientsSource(base + ".clients.h", rows)) &&
         WriteOutput(ctx, base + ".group.inc", GroupLine(rows.front()));
  } else {
    *error = "unknown parameter \"" + parameter + "\" (kinds=scheme or kinds=clients)";
    return false;
  }
  if (!ok) *error = "cannot write the kind rows of " + Sources(files);
  return ok;
}

}  // namespace tkrec
