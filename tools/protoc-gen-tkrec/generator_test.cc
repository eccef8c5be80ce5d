// The plugin run as protoc runs it, on small schema files: the kind rows it prints and the
// declarations it refuses, with their messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pkg/runtime/record/testing/testutil.h"

namespace tkrec {
namespace {

namespace fs = std::filesystem;

struct PluginRun {
  int status = -1;
  std::string err;
  fs::path out;
};

// The test's own temporary folder, removed when the program ends.
const fs::path& TempRoot() {
  struct Root {
    fs::path dir = fs::temp_directory_path() / ("tkrec_test_" + std::to_string(::getpid()));
    ~Root() { fs::remove_all(dir); }
  };
  static const Root root;
  return root.dir;
}

// protoc with the plugin over testdata files; `parameter` as in --tkrec_out=<parameter>:DIR.
PluginRun Protoc(const std::string& parameter, const std::vector<std::string>& files) {
  PluginRun run;
  run.out = TempRoot() / ("out_" + parameter.substr(parameter.find('=') + 1));
  fs::remove_all(run.out);
  fs::create_directories(run.out);
  std::vector<std::string> argv = {TK_PROTOC, "--plugin=protoc-gen-tkrec=" TK_PLUGIN,
                                   "--tkrec_out=" + parameter + (parameter.empty() ? "" : ":") + run.out.string(),
                                   "-I" TK_PROTO_ROOT, "-I" TK_TESTDATA_ROOT, "-I" TK_PROTOBUF_INCLUDE};
  for (const auto& f : files) argv.push_back(f);
  tkctl::record::testutil::Run(argv, "", &run.status, &run.err);
  return run;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(KindRows, SchemeAndClientRowsOfAKind) {
  PluginRun scheme = Protoc("kinds=scheme", {"testdata/kinds_good.proto"});
  ASSERT_EQ(scheme.status, 0) << scheme.err;
  std::string h = Read(scheme.out / "testdata/parts.kinds.h");
  EXPECT_NE(h.find("namespace tkctl::hub::parts {"), std::string::npos) << h;
  EXPECT_NE(h.find("namespace widgetpb = ::tkctl::testdata::widgetpb;"), std::string::npos) << h;
  EXPECT_NE(h.find("using Gadget = ::tkctl::hub::Kind<widgetpb::Widget>;"), std::string::npos) << h;
  EXPECT_NE(h.find("using GadgetList = ::tkctl::hub::KindList<widgetpb::Gadgets, widgetpb::Widget>;"),
            std::string::npos) << h;
  EXPECT_NE(h.find("void defaultGadget(Hub& hub);"), std::string::npos) << h;
  // The group's API version is a constant of the scheme header, for hand code that names it.
  EXPECT_NE(h.find("inline constexpr std::string_view kAPIVersion = \"parts.example/v2\";\n"), std::string::npos)
      << h;
  EXPECT_NE(h.find("#include <string_view>\n"), std::string::npos) << h;
  // No hooks: no class of its own, so no KindClass specialisation.
  EXPECT_EQ(h.find("KindClass"), std::string::npos) << h;
  std::string cc = Read(scheme.out / "testdata/parts.kinds.cc");
  EXPECT_NE(cc.find(R"(static const schema::APIGroupVersion gv{"parts", "example", "v2"};)"), std::string::npos) << cc;
  EXPECT_NE(cc.find(R"(DefaultKind<widgetpb::Widget>(hub, GroupVersion().APIVersion(), "Gadget");)"),
            std::string::npos) << cc;
  EXPECT_NE(cc.find("KindConfig<widgetpb::Widget, widgetpb::Gadgets>(gv),"), std::string::npos) << cc;
  // The group registers its kinds by their `order`, not in the order of the schema file.
  EXPECT_LT(cc.find("KindConfig<widgetpb::Sprocket, widgetpb::SprocketList>(gv),"),
            cc.find("KindConfig<widgetpb::Widget, widgetpb::Gadgets>(gv),"))
      << cc;
  EXPECT_NE(h.find("// The defaulter of a new Gadget: apiVersion, kind \"Gadget\", empty metadata (and spec)."),
            std::string::npos) << h;
  EXPECT_NE(h.find("// The defaulter of a new Sprocket: apiVersion, kind \"Sprocket\", empty metadata (spec left "
                   "absent)."),
            std::string::npos) << h;

  PluginRun clients = Protoc("kinds=clients", {"testdata/kinds_good.proto"});
  ASSERT_EQ(clients.status, 0) << clients.err;
  std::string ch = Read(clients.out / "testdata/parts.clients.h");
  EXPECT_NE(ch.find("using GadgetClient = KindClient<hub::parts::Gadget, hub::parts::GadgetList, kStatus | "
                    "kArtifacts | kExtApi, GadgetExtClient>;"),
            std::string::npos) << ch;
  EXPECT_NE(ch.find("class PartsClient : public GroupClient {"), std::string::npos) << ch;
  EXPECT_NE(ch.find("const GadgetClient& Gadget() const { return gadget_; }"), std::string::npos) << ch;
  std::string ccc = Read(clients.out / "testdata/parts.clients.cc");
  EXPECT_NE(ccc.find(R"(return GadgetClient(std::move(dynamic), "parts.example/v2", "Gadget");)"), std::string::npos)
      << ccc;
  // The group's ExtApi(kind) routes the kinds that ask for it, and only those.
  EXPECT_NE(ch.find("using SprocketClient = KindClient<hub::parts::Sprocket, hub::parts::SprocketList, kExtApi, "
                    "ExtClient>;"),
            std::string::npos) << ch;
  EXPECT_NE(ch.find("  ExtClient ExtApi(std::string_view kind) const;\n"), std::string::npos) << ch;
  EXPECT_NE(ch.find("#include <string_view>\n"), std::string::npos) << ch;
  EXPECT_NE(ccc.find("ExtClient PartsClient::ExtApi(std::string_view kind) const {\n"
                     "  if (kind == \"Sprocket\") return sprocket_.ExtApi();\n"
                     "  return ExtClient(Dynamic(), APIVersion(), std::string(kind), {});\n}"),
            std::string::npos) << ccc;
  EXPECT_EQ(ccc.find("gadget_.ExtApi()"), std::string::npos) << ccc;
  // Each kind's facts: name, the group's API version, the status path only where the kind
  // has one, and the group's line in the combined client's list.
  EXPECT_NE(ch.find("static constexpr std::string_view kAPIVersion = \"parts.example/v2\";"), std::string::npos) << ch;
  EXPECT_NE(ch.find("extern const KindFacts GadgetFacts;"), std::string::npos) << ch;
  EXPECT_NE(ccc.find("constinit const KindFacts GadgetFacts{\n    .kind = \"Gadget\",\n"
                     "    .api_version = PartsClient::kAPIVersion,\n"),
            std::string::npos) << ccc;
  EXPECT_NE(ccc.find("    .status = FactsStatus<PickGadget>,\n"), std::string::npos) << ccc;
  EXPECT_NE(ccc.find("SprocketFacts{\n    .kind = \"Sprocket\",\n    .api_version = PartsClient::kAPIVersion,\n"
                     "    .group = [](const Client& c) -> const GroupClient& { return c.PartsV2(); },\n"
                     "    .get = FactsGet<PickSprocket>,\n    .status = nullptr,\n"),
            std::string::npos) << ccc;
  EXPECT_NE(Read(clients.out / "testdata/parts.group.inc").find("TKCTL_TYPED_GROUP(PartsClient, PartsV2, partsv2Client)\n"),
            std::string::npos);
}

// The kind rules that change the record itself are constants of the record, which the hub's
// kind adapter reads; a record without the rule has none.
TEST(KindRows, RecordConstantsOfTheKindRules) {
  PluginRun run = Protoc("", {"testdata/kinds_good.proto"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string h = Read(run.out / "testdata/kinds_good.rec.h");
  auto record = [&](const std::string& name) {
    auto begin = h.find("struct " + name + " {");
    EXPECT_NE(begin, std::string::npos) << name << "\n" << h;
    return begin == std::string::npos ? std::string() : h.substr(begin, h.find("\n};", begin) - begin);
  };
  EXPECT_NE(record("Sprocket").find("static constexpr bool kSpecAbsent = true;"), std::string::npos) << h;
  EXPECT_EQ(record("Widget").find("kSpecAbsent"), std::string::npos) << h;
  EXPECT_EQ(record("SprocketSpec").find("kSpecAbsent"), std::string::npos) << h;
  // The API version the file names is one constant of its namespace, not one per record.
  const std::string constant = "inline constexpr std::string_view kAPIVersion = \"parts.example/v2\";\n";
  EXPECT_NE(h.find("namespace tkctl::testdata::widgetpb {\n\n// The API version of the documents these records are.\n" +
                   constant),
            std::string::npos) << h;
  EXPECT_EQ(h.find(constant, h.find(constant) + 1), std::string::npos) << h;
  // A file that names none has none.
  PluginRun other = Protoc("", {"testdata/policypb/ruleset.proto"});
  ASSERT_EQ(other.status, 0) << other.err;
  EXPECT_EQ(Read(other.out / "testdata/policypb/ruleset.rec.h").find("kAPIVersion"), std::string::npos);
}

// The next kind of a group, declared by its schema alone: the group's run reads every schema
// file of the group's library, leaves the files without kinds out of its rows, and composes
// the class of a kind whose schema settles its companion parts.
TEST(KindRows, ClassComposedFromTheSchema) {
  PluginRun scheme = Protoc("kinds=scheme", {"testdata/policypb/ruleset.proto", "testdata/policypb/shared.proto"});
  ASSERT_EQ(scheme.status, 0) << scheme.err;
  std::string h = Read(scheme.out / "testdata/policypb/policy.kinds.h");
  EXPECT_NE(h.find("#include \"proto/testdata/policypb/ruleset.rec.h\"\n#include \"pkg/hub/companions.h\"\n"),
            std::string::npos) << h;
  EXPECT_EQ(h.find("shared.rec.h"), std::string::npos) << h;
  EXPECT_NE(h.find("// Ruleset: hydrates its project and those it is shared with, refusing a disabled sharing that "
                   "lists any; a version; artifact files; a sealed secret; secret fields.\n"
                   "class Ruleset : public ::tkctl::hub::Kind<policypb::Ruleset>,\n"
                   "    public ::tkctl::hub::HydratePart<Ruleset, HydrationWalk::kSharingTested>,\n"
                   "    public ::tkctl::hub::VersionPart<Ruleset>,\n"
                   "    public ::tkctl::hub::ArtifactPart<Ruleset>,\n"
                   "    public ::tkctl::hub::SealedSecretPart<Ruleset>,\n"
                   "    public ::tkctl::hub::SecretPart<Ruleset> {\n"
                   " public:\n  using Kind::Kind;\n  ~Ruleset() override;\n};\n"),
            std::string::npos) << h;
  EXPECT_NE(h.find("template <>\nstruct KindClass<tkctl::hub::policy::policypb::Ruleset> {\n"
                   "  using type = tkctl::hub::policy::Ruleset;\n};"),
            std::string::npos) << h;
  // A kind without settings is the record kind itself.
  EXPECT_NE(h.find("using Waiver = ::tkctl::hub::Kind<policypb::Waiver>;"), std::string::npos) << h;
  EXPECT_EQ(h.find("KindClass<tkctl::hub::policy::policypb::Waiver>"), std::string::npos) << h;
  std::string cc = Read(scheme.out / "testdata/policypb/policy.kinds.cc");
  EXPECT_NE(cc.find("Ruleset::~Ruleset() = default;"), std::string::npos) << cc;
  EXPECT_EQ(cc.find("Waiver::~Waiver"), std::string::npos) << cc;
  EXPECT_NE(cc.find("KindConfig<policypb::Ruleset, policypb::RulesetList>(gv),"), std::string::npos) << cc;
  EXPECT_NE(cc.find("KindConfig<policypb::Waiver, policypb::WaiverList>(gv),"), std::string::npos) << cc;

  // The sites are constants of the kind's record: the artifact paths in order with their
  // members' setting, the secret fields depth first in declaration order (a record already on
  // the way is not entered again).
  PluginRun records = Protoc("", {"testdata/policypb/ruleset.proto"});
  ASSERT_EQ(records.status, 0) << records.err;
  std::string rh = Read(records.out / "testdata/policypb/ruleset.rec.h");
  EXPECT_NE(rh.find("  static constexpr ::tkctl::record::FieldSite kArtifactSites[] = {\n"
                    "      {{3, 2}, \"\", 2},\n      {{3, 3}, \"\", 2},\n  };\n"),
            std::string::npos) << rh;
  EXPECT_NE(rh.find("  static constexpr ::tkctl::record::FieldSite kSecretSites[] = {\n"
                    "      {{3, 4, 2}, \"tokens.{index}\", 0},\n"
                    "      {{3, 5, 2}, \"login.password\", 0},\n"
                    "      {{4, 1, 2}, \"login.password\", 0},\n  };\n"),
            std::string::npos) << rh;
  EXPECT_EQ(rh.find("kArtifactSites", rh.find("struct RulesetSpec {")), std::string::npos) << rh;
  // The fields the data makes secret: the field numbers and the segments on the way, the
  // names in them made field numbers of the record entered, and the tests by field numbers.
  EXPECT_NE(rh.find("  static constexpr ::tkctl::record::WhenSite kSecretWhenSites[] = {\n"
                    "      {{3, 4, 3, 1},\n"
                    "       {\"\", \"tokens.{1}\", \"params.{index}\", \"value\", \"\", \"\", \"\", \"\"},\n"
                    "       {{{2}, \"Secure\"}, {{3, 1}, nullptr}}},\n  };\n"),
            std::string::npos)
      << rh;
}

TEST(TextEnums, ConstantsInPlaceOfAnEnumType) {
  PluginRun run = Protoc("", {"testdata/kinds_good.proto"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string h = Read(run.out / "testdata/kinds_good.rec.h");
  EXPECT_NE(h.find("struct Colour {\n  static constexpr std::string_view Red = \"Red\";\n"
                   "  static constexpr std::array<std::string_view, 1> kValues = {Red};\n};"),
            std::string::npos) << h;
  EXPECT_NE(h.find("#include <array>"), std::string::npos);
  EXPECT_EQ(h.find("enum class Colour"), std::string::npos) << h;
  EXPECT_EQ(Read(run.out / "testdata/kinds_good.rec.cc").find("Colour_table"), std::string::npos);
}

// A header includes the headers of the imports that type its fields and no other: an import
// kept for the descriptor's sake does not bring its records (or library) along. The embedded
// descriptor still lists it, and with bare_descriptor lists nothing of the options schema.
TEST(RecordSources, IncludesFollowTheFieldsAndDescriptorsTheImports) {
  PluginRun run = Protoc("", {"testdata/imports_unused.proto"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Import testdata/kinds_good.proto is unused."), std::string::npos) << run.err;
  std::string h = Read(run.out / "testdata/imports_unused.rec.h");
  EXPECT_NE(h.find("#include \"proto/testdata/policypb/shared.rec.h\"\n"), std::string::npos) << h;
  EXPECT_EQ(h.find("kinds_good"), std::string::npos) << h;
  std::string cc = Read(run.out / "testdata/imports_unused.rec.cc");
  size_t start = cc.find("kDescriptor");
  ASSERT_NE(start, std::string::npos) << cc;
  std::string literal = cc.substr(start, cc.find(";\n", start) - start);
  // One text: the literal's pieces joined where the generator broke its lines.
  for (size_t at; (at = literal.find("\"\n    \"")) != std::string::npos;) literal.erase(at, 7);
  EXPECT_NE(literal.find("testdata/kinds_good.proto"), std::string::npos) << literal;
  EXPECT_NE(literal.find("testdata/policypb/shared.proto"), std::string::npos) << literal;
  EXPECT_EQ(literal.find("tkctl/options.proto"), std::string::npos) << literal;
  EXPECT_EQ(literal.find("the_bundle"), std::string::npos) << literal;
}

// The sources of one library are compiled several to a translation unit, where the unnamed
// namespaces of one C++ namespace are one: no two sources of schema files of one package, nor
// the chunks of one file, may define the same name at namespace scope.
TEST(RecordSources, NoTwoSourcesOfAPackageDefineOneName) {
  PluginRun run = Protoc("chunks=2", {"testdata/policypb/ruleset.proto", "testdata/policypb/shared.proto"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Definitions start their line: "const char tk_strings_x[] =", "::tkctl::record::FileNode node_x{".
  const std::regex definition(R"(^(?:\[\[maybe_unused\]\] )?(?:const )?[\w:]+(?:\*)?(?: const)? (\w+)(?:\[\])? ?(?:=|\{))");
  std::map<std::string, std::string> defined;  // name -> the source that defines it
  size_t sources = 0;
  for (const char* name : {"ruleset.rec.cc", "ruleset.rec.chunk1.cc", "ruleset.rec.chunk2.cc", "shared.rec.cc",
                           "shared.rec.chunk1.cc", "shared.rec.chunk2.cc"}) {
    std::istringstream text(Read(run.out / "testdata/policypb" / name));
    ++sources;
    for (std::string line; std::getline(text, line);) {
      std::smatch m;
      // Aliases ("namespace rec = ...", "using K = ...") may be declared again alike.
      if (line.starts_with("namespace ") || line.starts_with("using ") || !std::regex_search(line, m, definition))
        continue;
      auto [at, fresh] = defined.emplace(m[1].str(), name);
      EXPECT_TRUE(fresh) << m[1] << " is defined in " << at->second << " and in " << name;
    }
  }
  EXPECT_EQ(sources, 6u);
  // The file tables, the pools and the registration of each file are among them.
  for (const char* name : {"kFile_ruleset", "kFile_shared", "tk_strings_ruleset_1", "tk_strings_ruleset_2",
                           "tk_refs_shared_2", "kDescriptor_shared", "node_ruleset", "linked_shared"})
    EXPECT_EQ(defined.count(name), 1u) << name;
}

// A record's Reset rebuilds it through its operations, which compile the record's constructor
// and destructor, and those of every record it holds: it is compiled once, in the source that
// holds the record's table (and its operations), and the header only declares it.
TEST(RecordSources, ResetIsCompiledOnceBesideTheRecordsTable) {
  PluginRun run = Protoc("chunks=2", {"testdata/policypb/ruleset.proto"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string header = Read(run.out / "testdata/policypb/ruleset.rec.h");
  const std::regex record(R"(^struct (\w+) \{$)");
  std::vector<std::string> records;
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, record)) records.push_back(m[1].str());
  }
  ASSERT_GE(records.size(), 10u);
  EXPECT_EQ(header.find("Reset() {"), std::string::npos) << header;
  size_t declared = 0;
  for (size_t at = 0; (at = header.find("  void Reset();\n", at)) != std::string::npos; ++at) ++declared;
  EXPECT_EQ(declared, records.size());
  std::map<std::string, int> defined;  // record -> sources that define its Reset
  for (const char* name : {"ruleset.rec.cc", "ruleset.rec.chunk1.cc", "ruleset.rec.chunk2.cc"}) {
    const std::string text = Read(run.out / "testdata/policypb" / name);
    for (const auto& r : records) {
      const std::string qualified = "::" + r + "::Reset() { ::tkctl::record::OpsFor<";
      for (size_t at = 0; (at = text.find(qualified, at)) != std::string::npos; ++at) {
        // The table of the record lies in the same source.
        EXPECT_NE(text.find("// " + r + "\n"), std::string::npos) << r << " in " << name;
        ++defined[r];
      }
    }
  }
  for (const auto& r : records) EXPECT_EQ(defined[r], 1) << r;
}

// A field's column tag and JSON tag give the same table row as the settings they stand for:
// the column name, its options and tag families, an unknown option ("type=") without effect,
// a column named id as the primary key, and the JSON key with its rule.
// Each source defines the source its tables name by number (the build's numbering, from the
// file's first source on; the files of one run one after the other), and its tables lie in an
// array of their own, which the header declares.
TEST(RecordSources, SourcesAreNumberedFromTheParameter) {
  PluginRun run = Protoc("chunks=2,source=40", {"testdata/policypb/ruleset.proto", "testdata/policypb/shared.proto"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::pair<const char*, int> sources[] = {{"ruleset.rec.cc", 40}, {"ruleset.rec.chunk1.cc", 41},
                                                 {"ruleset.rec.chunk2.cc", 42}, {"shared.rec.cc", 43},
                                                 {"shared.rec.chunk1.cc", 44}, {"shared.rec.chunk2.cc", 45}};
  int with_tables = 0;
  for (const auto& [name, id] : sources) {
    const std::string text = Read(run.out / "testdata/policypb" / name);
    const std::string source = "tkrec_source_" + std::to_string(id);
    if (text.find("::tkctl::record::MessageTable kTables") == std::string::npos) continue;
    ++with_tables;
    EXPECT_NE(text.find("extern \"C\" const ::tkctl::record::TableSource " + source + ";"), std::string::npos)
        << name;
    EXPECT_NE(text.find("const ::tkctl::record::TableSource " + source + " = {"), std::string::npos) << name;
    // Every table (a row that names no source of its own) names that source: the second last
    // number of its initializer.
    const std::regex table(R"(^    \{nullptr, .*, (\d+), \d+\},  // )");
    std::istringstream lines(text);
    int tables = 0;
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, table)) continue;
      ++tables;
      EXPECT_EQ(m[1].str(), std::to_string(id)) << name << ": " << line;
    }
    EXPECT_GT(tables, 0) << name;
  }
  EXPECT_GE(with_tables, 2);
  EXPECT_NE(Read(run.out / "testdata/policypb/ruleset.rec.h").find("extern const ::tkctl::record::MessageTable kTables"),
            std::string::npos);
}

TEST(RecordSources, ColumnAndJsonTagsReadAsSettings) {
  PluginRun run = Protoc("", {"testdata/column_tags.proto"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string cc = Read(run.out / "testdata/column_tags.rec.cc");
  // One text per literal: its pieces joined where the generator broke its lines.
  for (size_t at; (at = cc.find("\"\n    \"")) != std::string::npos;) cc.erase(at, 7);
  // The flags of a field's row: "{<number>, K::..., C::..., 0, <flags>, offsetof(...)"
  auto flags = [&cc](const std::string& member) {
    size_t end = cc.find(", offsetof(Row, " + member + ")");
    if (end == std::string::npos) return std::string("no row");
    size_t begin = cc.rfind(", 0, ", end);
    std::string out = cc.substr(begin + 5, end - begin - 5);
    for (size_t at; (at = out.find("::tkctl::record::")) != std::string::npos;) out.erase(at, 17);
    return out;
  };
  struct Case {
    const char* member;
    const char* flags;
    const char* column;  // the column name in the record's strings ("" for none of its own)
  };
  const std::vector<Case> cases = {
      {"not_null", "kUseZero | kNotNull | kYamlKey", "nn_col"},
      {"addresses", "kArray | kArrayLiteral | kColumnTagPg | kColumnTagSql | kYamlKey", "addr_col"},
      {"skipped", "kNoColumn | kYamlKey", ""},
      {"pg_not_null", "kNotNull | kColumnTagPg | kYamlKey", "pg_col"},
      {"typed", "kUseZero | kNotNull | kColumnDefault | kColumnType | kYamlKey", "typed_col"},
      {"misspelt", "kYamlKey", "misspelt_col"},
      {"id", "kPk | kYamlKey", ""},
      {"keyed", "kJsonAlways | kYamlKey", "keyed_key"},
      {"keyed_omitted", "kYamlKey", "omitted_key"},
      {"among_others", "kPk | kUnique | kYamlKey", "other_col"},
      {"zero", "kUseZero | kNotNull | kColumnTagPg | kYamlKey", "zero_col"},
      {"list", "kArray | kArrayLiteral | kYamlKey", "list_col"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(flags(c.member), c.flags) << c.member;
    if (*c.column) {
      EXPECT_NE(cc.find(std::string("\\000") + c.column + "\\000"), std::string::npos) << c.column;
    }
  }
  // The declared default and type of the typed column.
  EXPECT_NE(cc.find("\\000now()\\000timestamptz\\000"), std::string::npos) << cc;
}

TEST(KindRows, RefusedDeclarations) {
  struct Case {
    std::string parameter;
    std::string file;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"kinds=scheme", "testdata/kinds_bad.proto",
       "tkrec.testdata.Orphan: a kind needs an API version \"<group>.<suffix>/<version>\" (got \"\")"},
      {"kinds=clients", "testdata/kinds_nolist.proto",
       "tkrec.testdata.Lonely: list record LonelyList is not declared in testdata/kinds_nolist.proto"},
      {"kinds=scheme", "testdata/kinds_nospec.proto", "tkrec.testdata.Bare: spec_absent needs a record field spec"},
      {"kinds=scheme", "testdata/text_enum_field.proto", "no message of these files declares (tkctl.kind)"},
      {"kinds=other", "testdata/kinds_good.proto", "unknown parameter \"kinds=other\" (kinds=scheme or kinds=clients)"},
      {"", "testdata/version_bad.proto",
       "testdata/version_bad.proto: api_version needs \"<group>.<suffix>/<version>\" (got \"parts/v1\")"},
      {"kinds=scheme", "testdata/kinds_version_bad.proto",
       "testdata/kinds_version_bad.proto: api_version \"parts.example/v1\" is not the API version of its kinds "
       "(\"parts.example/v2\")"},
      {"kinds=clients", "testdata/kinds_groupext_bad.proto",
       "tkrec.testdata.Dial: group_ext_api needs ext_client \"ExtClient\""},
      {"", "testdata/text_enum_field.proto",
       "tkrec.testdata.fields.Paint.shade: tkrec.testdata.fields.Shade is a text enumeration; a field holding its "
       "values is a string field"},
      {"kinds=scheme", "testdata/kinds_sites_bad.proto",
       "tkrec.testdata.sites.Broken: artifact path \"spec.name\" does not lead through record fields"},
      {"", "testdata/kinds_secret_bad.proto", "tkrec.testdata.secretbad.Vault.pin: secret_site marks text fields only"},
      {"", "testdata/kinds_when_bad.proto",
       "tkrec.testdata.whenbad.Entry.value: secret_when field \"flags.sensitive\" does not lead through single records "
       "to a bool"},
      {"", "testdata/kinds_when_path_bad.proto",
       "tkrec.testdata.whenpath.Vault.entries: secret_path names \"label\", not a text field of the record it enters"},
      {"kinds=scheme", "testdata/kinds_hooks_parts.proto",
       "tkrec.testdata.hookparts.Hooked: a kind with hooks composes its class itself"},
      {"", "testdata/choice_bad.proto",
       "tkrec.testdata.choice.Place: json_choice: field note is neither the key, a member nor a record"},
      {"", "testdata/choice_shadow_bad.proto",
       "tkrec.testdata.choiceshadow.Spec: json_choice: raw member raw does not hold exactly one bytes field"},
      {"", "testdata/map_value_inline_bad.proto",
       "tkrec.testdata.mapvalue.Labels.labels: map_value_inline applies to maps of records only"},
      {"", "testdata/column_tag_unquoted_bad.proto",
       "tkrec.testdata.tagbad.Row.name: column tag \"sql:name\": expected key:\"value\" at \"sql:name\""},
      {"", "testdata/column_tag_open_bad.proto",
       "tkrec.testdata.tagopen.Row.name: column tag \"sql:\"name,notnull\": the value of sql has no closing quote"},
      {"", "testdata/column_tag_twice_bad.proto",
       "tkrec.testdata.tagtwice.Row.name: the column is declared by the column tag and by (tkctl.field) both"},
      {"", "testdata/json_tag_twice_bad.proto",
       "tkrec.testdata.jsontwice.Row.name: the JSON key is declared by the JSON tag and by (tkctl.field) both"},
      {"", "testdata/openapi_notes_bad.proto",
       "tkrec.testdata.openapinotes.Card.name: openapiv2_field member 5 is set by its API notes (api_title, "
       "api_description, api_read_only) too"},
      {"chunks=1,source=70000", "testdata/policypb/shared.proto", "protoc-gen-tkrec: source must be 0..65535, not 70000"},
      {"chunks=1,colour=red", "testdata/policypb/shared.proto", "protoc-gen-tkrec: unknown parameter colour=red"},
  };
  for (const auto& c : cases) {
    PluginRun run = Protoc(c.parameter, {c.file});
    EXPECT_NE(run.status, 0) << c.file;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.file << ": " << run.err;
  }
}

}  // namespace
}  // namespace tkrec
