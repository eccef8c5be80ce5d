// The Tinkerbell objects: host and bundle name patterns, the certificate check, the checks of
// the datacenter, hardware, machine and template objects (with the collecting walks over
// bundles, tasks and actions), the comparisons and the trimming of templates.
#include <sstream>

#include "proto/types/infra/v2/eksabmcommon/eksabm_test_support.h"
#include "tests/fakeplatform/cert.h"

namespace tkctl::types::infra::v2::eksabmcommon {
namespace {

using testing::ErrText;
using testing::FromJson;
using testing::kTemplateYaml;

TEST(Tinkerbell, NamePatterns) {
  // "a" and "0" pass because everything after the first character is optional, and "a..b" because
  // the middle puts no limit on runs of dots.
  for (const char* ok : {"node-1", "n1.example", "a", "a..b", "0"}) EXPECT_TRUE(ValidateHostName(ok)) << ok;
  // The last entry pins down that the end of the pattern means the end of the text: a final
  // newline is not overlooked.
  for (const char* bad : {"Node1", "a-", "-a", "a_b", "", "node-1\n"}) EXPECT_FALSE(ValidateHostName(bad)) << bad;
  // Three characters are the shortest name accepted. "a.b.cd" passes because "cd" supplies both
  // the last group and the closing character.
  for (const char* ok : {"abc", "my-ca", "a.b.cd"}) EXPECT_TRUE(IsValidNamingConvention(ok)) << ok;
  // "ab" has no character left for the closing place, and neither have "a-b" and "a.b.c" once the
  // separator has claimed its letter; "a--bc" fails because a group takes one separator at most.
  for (const char* bad : {"ab", "a-b", "a.b.c", "a--bc", "Abc", ""}) EXPECT_FALSE(IsValidNamingConvention(bad)) << bad;
}

TEST(Tinkerbell, CertificateContent) {
  auto cert = fakeplatform::MakeSelfSigned();
  ASSERT_TRUE(cert.has_value());
  // A reference into the generated certificate, which therefore has to live until the end of the
  // test.
  const std::string& pem = cert->cert_pem;
  EXPECT_EQ(ErrText(ValidateCertContent(pem)), "");
  EXPECT_EQ(ErrText(ValidateCertContent("some words first\n" + pem)), "");
  // The second block has the same body that is refused further down when it stands alone, so
  // success here shows that reading stops after the first block.
  EXPECT_EQ(ErrText(ValidateCertContent(pem + "-----BEGIN CERTIFICATE-----\nZ2FyYmFnZQ==\n-----END CERTIFICATE-----\n")), "");
  // An empty input and a text without any block end in the same message, since neither gives the
  // PEM reader a block to return.
  EXPECT_EQ(ErrText(ValidateCertContent("")), "failed to parse certificate PEM");
  EXPECT_EQ(ErrText(ValidateCertContent("not a pem")), "failed to parse certificate PEM");
  // A PEM block of any type is decoded; its bytes must be a certificate.
  EXPECT_EQ(ErrText(ValidateCertContent("-----BEGIN DATA-----\nZ2FyYmFnZQ==\n-----END DATA-----\n")),
            "failed to parse certificate: x509: malformed certificate");
  // A private key is proper PEM, so it gets through the first stage and fails only when its bytes
  // are read as a certificate.
  EXPECT_EQ(ErrText(ValidateCertContent(cert->key_pem)), "failed to parse certificate: x509: malformed certificate");
}

// One call covers the three outcomes for a bundle: bad name, good bundle, and good name with bad
// data. The good one stands between the two bad ones, so the walk must go on after an error to
// reach it.
TEST(Tinkerbell, HostOSBundlesPrintTheGoodOnesAndCollectTheBad) {
  auto cert = fakeplatform::MakeSelfSigned();
  ASSERT_TRUE(cert.has_value());
  HostOSConfiguration host;
  // "ab" carries a valid certificate, which leaves its two-letter name as the sole reason to fail;
  // "bad-ca" has a valid name, so its data is what gets refused.
  host.certBundles = {CertBundle{.name = "ab", .data = cert->cert_pem}, CertBundle{.name = "good-ca", .data = cert->cert_pem},
                      CertBundle{.name = "bad-ca", .data = "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"}};
  std::ostringstream out;
  // Entries keep the order of the bundles, each on a line of its own after a tab and a star, and
  // the combined text ends in an empty line.
  EXPECT_EQ(ErrText(Validate(host, {.metadata = {}, .out = &out})),
            "2 errors occurred:\n"
            "\t* Invalid CertBundle name (ab) : a lowercase RFC 1123 subdomain must consist of lower case alphanumeric "
            "characters, '-' or '.', and must start and end with an alphanumeric character\n"
            "\t* Invalid Certificate for CertBundle name(bad-ca), err: failed to parse certificate: x509: malformed "
            "certificate\n\n");
  // The name is written although the call as a whole returned an error.
  EXPECT_EQ(out.str(), "good-ca\n");
  // NTP and Bottlerocket settings are carried, not checked.
  auto only_settings = FromJson<HostOSConfiguration>(
      R"({"ntpConfiguration":{},"bottlerocketConfiguration":{"boot":{"bootKernelParameters":{"console":["tty0","ttyS0"]}}}})");
  // There are no bundles in this object, so the walk has nothing to do and the settings alone give
  // a success.
  EXPECT_EQ(ErrText(Validate(only_settings, {.metadata = {}, .out = &out})), "");
  // The round trip shows what is carried: the settings come back in full, and an NTP object given
  // without servers is written with "servers" as null.
  EXPECT_EQ(testing::JsonOf(only_settings),
            R"({"ntpConfiguration":{"servers":null},"bottlerocketConfiguration":{"boot":{"bootKernelParameters":{"console":["tty0","ttyS0"]}}}})");
}

TEST(Tinkerbell, DatacenterAndHardwareChecks) {
  // A valid object that each row below spoils in one way, so the expected message can be traced to
  // that change.
  const char* dc = R"({"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1","kind":"TinkerbellDatacenterConfig",
                      "metadata":{"name":"dc"},"spec":{"tinkerbellIP":"10.0.0.5"}})";
  // The rows follow the order of the checks. The second one spoils the kind as well as the API
  // version, which proves that the version is reported first. A lambda without captures converts
  // to the plain function pointer, and that pointer type also settles what auto& stands for.
  const struct {
    const char* what;
    void (*change)(TinkerbellDatacenterConfig&);  // plain: a std::function instantiated a wrapper per row
    const char* want;
  } dc_cases[] = {
      {"valid", [](auto&) {}, ""},
      {"API version first", [](auto& d) { d.apiVersion = "v1"; d.kind = "x"; }, "incorrect tinkerbell datacenter config api version"},
      {"kind", [](auto& d) { d.kind = "Datacenter"; }, "incorrect tinkerbell datacenter config kind"},
      {"no metadata", [](auto& d) { d.metadata.reset(); }, "tinkerbell datacenter metadata is required"},
      {"no name", [](auto& d) { d.metadata.mutable_get()->name.clear(); }, "TinkerbellDatacenterConfig name is required"},
      {"no spec", [](auto& d) { d.spec.reset(); }, "tinkerbell data center spec is required"},
      {"no IP", [](auto& d) { d.spec.mutable_get()->tinkerbellIP.clear(); }, "tinkerbell ip is required"},
  };
  for (const auto& c : dc_cases) {
    // Parsed anew for each row, so that no change leaks into the next one.
    auto rec = FromJson<TinkerbellDatacenterConfig>(dc);
    c.change(rec);
    // The description is printed on a failure, as the message alone would not tell which row it
    // came from.
    EXPECT_EQ(ErrText(Validate(rec)), c.want) << c.what;
  }

  // Has every required field and none of the BMC ones, so the first row also proves those
  // optional.
  const char* hw = R"({"hostname":"node-1","mac":"00:00:00:00:00:01","ip_address":"10.0.0.11","netmask":"255.255.255.0",
                      "gateway":"10.0.0.1","nameservers":"8.8.8.8","labels":"type=cp","disk":"/dev/sda"})";
  // Apart from the valid row and the upper-case hostname, each row empties one required field. The
  // hostname has two rows because an empty one and a malformed one get different messages.
  const struct {
    const char* what;
    void (*change)(TinkerbellHardwareConfig&);  // plain: a std::function instantiated a wrapper per row
    const char* want;
  } hw_cases[] = {
      {"valid without BMC", [](auto&) {}, ""},
      {"no hostname", [](auto& h) { h.hostname.clear(); }, "hardware hostname is required"},
      {"upper-case hostname", [](auto& h) { h.hostname = "Node-1"; },
       "incorrect hostname. should satisfy lowercase RFC 1123 subdomain pattern"},
      {"no mac", [](auto& h) { h.mac.clear(); }, "hardware mac address is required"},
      {"no ip", [](auto& h) { h.ip_address.clear(); }, "hardware ip address is required"},
      {"no netmask", [](auto& h) { h.netmask.clear(); }, "hardware netmask is required"},
      {"no gateway", [](auto& h) { h.gateway.clear(); }, "hardware gateway is required"},
      {"no nameservers", [](auto& h) { h.nameservers.clear(); }, "hardware separated name servers are required"},
      {"no labels", [](auto& h) { h.labels.clear(); }, "hardware labels are required"},
      {"no disk", [](auto& h) { h.disk.clear(); }, "hardware disk is required"},
  };
  for (const auto& c : hw_cases) {
    // A fresh record again, since the changes empty fields that later rows expect to be filled.
    auto rec = FromJson<TinkerbellHardwareConfig>(hw);
    c.change(rec);
    EXPECT_EQ(ErrText(Validate(rec)), c.want) << c.what;
  }
}

TEST(Tinkerbell, MachineChecks) {
  // Two valid users are needed so that the rows can tell a walk that stops at the first bad user
  // from one that collects.
  const char* mc = R"({"apiVersion":"anywhere.eks.amazonaws.com/v1alpha1","kind":"TinkerbellMachineConfig",
      "metadata":{"name":"cp"},"spec":{"osFamily":"bottlerocket",
      "users":[{"name":"u1","sshAuthorizedKeys":["k1"]},{"name":"u2","sshAuthorizedKeys":["k2"]}]}})";
  // The user without a name gives "user: : ", with nothing between the colons, because the prefix
  // is built from the empty name. The bundle row sets no data, yet only the name is reported, as
  // the data is not looked at once the name has failed; with a single entry the heading reads "1
  // error occurred:".
  const struct {
    const char* what;
    void (*change)(TinkerbellMachineConfig&);  // plain: a std::function instantiated a wrapper per row
    const char* want;
  } cases[] = {
      {"valid", [](auto&) {}, ""},
      {"API version", [](auto& m) { m.apiVersion = ""; }, "incorrect tinkerbell machine config api version"},
      {"kind", [](auto& m) { m.kind = "Machine"; }, "incorrect tinkerbell machine config kind"},
      {"no metadata", [](auto& m) { m.metadata.reset(); }, "tinkerbell machine config metadata is required"},
      {"no name", [](auto& m) { m.metadata.mutable_get()->name.clear(); }, "TinkerbellMachineConfig name is required"},
      {"no spec", [](auto& m) { m.spec.reset(); }, "tinkerbell machine spec is required"},
      {"no OS family", [](auto& m) { m.spec.mutable_get()->osFamily.clear(); }, "tinkerbell os family is required"},
      {"two bad users: the first, by name",
       [](auto& m) {
         // Both users are spoiled in different ways, yet the expected text mentions u1 alone.
         auto& users = m.spec.mutable_get()->users;
         users[0].sshAuthorizedKeys.clear();
         users[1].name.clear();
       },
       "user: u1: user ssh keys are required"},
      {"user without name", [](auto& m) { m.spec.mutable_get()->users[1].name.clear(); }, "user: : user name is required"},
      {"bad bundle", [](auto& m) { m.spec.mutable_get()->hostOSConfiguration.emplace().certBundles = {CertBundle{.name = "x"}}; },
       "1 error occurred:\n\t* Invalid CertBundle name (x) : a lowercase RFC 1123 subdomain must consist of lower case "
       "alphanumeric characters, '-' or '.', and must start and end with an alphanumeric character\n\n"},
  };
  for (const auto& c : cases) {
    // Rows reset metadata or spec entirely, so each one needs its own parsed object.
    auto rec = FromJson<TinkerbellMachineConfig>(mc);
    c.change(rec);
    EXPECT_EQ(ErrText(Validate(rec)), c.want) << c.what;
  }
  // The walk over users hands on addresses of list members and so cannot reach this branch; it is
  // called directly. The cast picks the overload, because a bare nullptr would fit the spec
  // pointers as well.
  EXPECT_EQ(ErrText(Validate(static_cast<const User*>(nullptr))), "user is required");
}

TEST(Tinkerbell, TemplateChecks) {
  // Wraps a template text in an object whose other fields are valid, so that a row has to name
  // only the text or the one field it changes.
  auto object = [](std::string spec) {
    TinkerbellTemplateConfig tc;
    tc.apiVersion = kEksaApiVersion;
    tc.kind = "TinkerbellTemplateConfig";
    tc.metadata.emplace().name = "tpl";
    tc.spec = std::move(spec);
    return tc;
  };
  const std::string valid = kTemplateYaml;
  // Changes the first occurrence in a copy of the sample. The searched text must be there: if the
  // sample changes and find returns npos, replace throws out_of_range instead of testing an
  // unchanged template.
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string s = valid;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // Ends in the name that object() sets. Rows about the outer fields expect messages without it,
  // because those checks run before the template text is read.
  const std::string prefix = "invalid template spec info is provided for tpl: ";
  // A want of "*" asks for the prefix and some further text, leaving the YAML reader's wording
  // open. The action timeout row ends in four newlines: the task's combined error closes with two,
  // and the template's adds two more. The inner error stays a single entry there, because the
  // "task: " prefix keeps it from being taken apart.
  const struct {
    const char* what;
    TinkerbellTemplateConfig tc;
    std::string want;
  } cases[] = {
      {"valid", object(valid), ""},
      {"empty spec", object(""), "tinkerbell template spec is required"},
      {"not YAML", object("template: [unclosed"), "*"},
      {"null document", object("~\n"), prefix + "tinkerbell template info is required"},
      {"no template", object("other: 1\n"), prefix + "tinkerbell template info is required"},
      {"template without name", object(replaced("  name: bm-1\n  tasks", "  tasks")), prefix + "tinkerbell template name is required"},
      {"zero global timeout", object(replaced("global_timeout: 6000", "global_timeout: 0")),
       prefix + "tinkerbell global timeout should be a non-zero value"},
      {"timeouts add up to the global one", object(replaced("global_timeout: 6000", "global_timeout: 300")),
       prefix + "tinkerbell global timeout should be more than summation of tasks timeout"},
      {"timeouts one below", object(replaced("global_timeout: 6000", "global_timeout: 301")), ""},
      {"summation checked before the version",
       object([&] {
         // Makes two faults at once: a global timeout equal to the sum of 300, and no version.
         // erase with one argument removes everything from the version line to the end of the
         // text.
         std::string s = replaced("global_timeout: 6000", "global_timeout: 300");
         s.erase(s.find("  version: \"0.1\"\n"));
         return s;
       }()),
       prefix + "tinkerbell global timeout should be more than summation of tasks timeout"},
      {"no version", object(replaced("  version: \"0.1\"\n", "")), prefix + "task version is required"},
      {"action timeout equal to the global one", object(replaced("timeout: 200", "timeout: 6000")),
       prefix + "1 error occurred:\n\t* task: bm-1: 1 error occurred:\n\t* action: reboot: action timeout should be less than global timeout\n\n\n\n"},
      {"task without volumes", object(replaced("    volumes: [\"/dev:/dev\"]\n", "")),
       prefix + "1 error occurred:\n\t* task: bm-1: task volumes are not specified\n\n"},
      {"task without worker", object(replaced("    worker: '{{.device_1}}'\n", "")),
       prefix + "1 error occurred:\n\t* task: bm-1: task worker is required\n\n"},
      {"wrong API version", [&] { auto t = object(valid); t.apiVersion = "v1"; return t; }(),
       "incorrect tinkerbell template config api version"},
      {"wrong kind", [&] { auto t = object(valid); t.kind = "Template"; return t; }(), "incorrect tinkerbell template config kind"},
      {"no metadata", [&] { auto t = object(valid); t.metadata.reset(); return t; }(), "tinkerbell template metadata is required"},
      {"no name", [&] { auto t = object(valid); t.metadata.mutable_get()->name.clear(); return t; }(),
       "TinkerbellTemplateConfig name is required"},
  };
  for (const auto& c : cases) {
    std::string got = ErrText(Validate(c.tc));
    if (c.want == "*") {
      // rfind with position 0 can match only at the very start, so this tests that the message
      // begins with the prefix.
      EXPECT_EQ(got.rfind(prefix, 0), 0u) << c.what << ": " << got;
      // Without this an error whose own text was empty would pass.
      EXPECT_GT(got.size(), prefix.size()) << c.what;
    } else {
      EXPECT_EQ(got, c.want) << c.what;
    }
  }
}

// The action walk checks every action and sums every timeout; an action that fails on its
// name adds its timeout all the same.
TEST(Tinkerbell, TaskAndActionWalks) {
  auto task = FromJson<Task>(R"({"name":"t","worker":"w","volumes":["v"],"actions":[
      {"name":"a1","timeout":10},{"name":"a2","image":"i","timeout":20},{"image":"i","timeout":30}]})");
  // All three timeouts are below 100, so the two errors come from the missing image and the
  // missing name alone; the sum is 10 + 20 + 30.
  TaskCheck check = Validate(task, 100);
  EXPECT_EQ(check.sum, 60);
  EXPECT_EQ(ErrText(check.result),
            "2 errors occurred:\n\t* action: a1: action image is required\n\t* action: : action name is required\n\n");
  // With the same actions still in place the sum drops to 0, which shows that an unnamed task is
  // turned away before its actions are walked.
  task.name.clear();
  check = Validate(task, 100);
  EXPECT_EQ(check.sum, 0);
  EXPECT_EQ(ErrText(check.result), "task name is required");

  // Rows run in the order of the checks. A timeout left out of the JSON reads as 0 and gets the
  // non-zero message, and the pair 99 and 100 marks the limit against a global timeout of 100.
  const struct {
    const char* json;
    int64_t global;
    const char* want;
  } actions[] = {
      {R"({"name":"a","image":"i","timeout":99})", 100, ""},
      {R"({"image":"i","timeout":1})", 100, "action name is required"},
      {R"({"name":"a","timeout":1})", 100, "action image is required"},
      {R"({"name":"a","image":"i"})", 100, "action timeout should be a non-zero value"},
      {R"({"name":"a","image":"i","timeout":100})", 100, "action timeout should be less than global timeout"},
  };
  for (const auto& a : actions) EXPECT_EQ(ErrText(Validate(FromJson<Action>(a.json), a.global)), a.want) << a.json;

  // Failing tasks still count towards the total: two tasks of 60 against a global 100.
  auto tpl = FromJson<TinkerbellTemplate>(R"({"name":"x","global_timeout":100,"version":"1","tasks":[
      {"name":"t1","worker":"w","volumes":["v"],"actions":[{"name":"a","image":"i","timeout":60}]},
      {"name":"t2","worker":"w","actions":[{"name":"b","image":"i","timeout":60}]}]})");
  // The timeouts make 120, already over the limit of 100, but the missing volumes of t2 are
  // reported first.
  EXPECT_EQ(ErrText(Validate(tpl)), "1 error occurred:\n\t* task: t2: task volumes are not specified\n\n");
  // With the last task error gone the same 120 is compared with 100, and the message about the sum
  // comes through.
  tpl.tasks[1].volumes = {"v"};
  EXPECT_EQ(ErrText(Validate(tpl)), "tinkerbell global timeout should be more than summation of tasks timeout");
}

TEST(Tinkerbell, Comparisons) {
  // Comparison does not require a valid object, so a few fields are enough here.
  auto hw = FromJson<TinkerbellHardwareConfig>(R"({"hostname":"h","mac":"m","bmc_password":"p1"})");
  auto hw2 = hw;
  EXPECT_TRUE(Equal(hw, hw2));
  // The password is the one difference, so this fails if the BMC fields are ever dropped from the
  // comparison.
  hw2.bmc_password = "p2";
  EXPECT_FALSE(Equal(hw, hw2));

  auto spec = [](const char* json) { return FromJson<TinkerbellMachineSpec>(json); };
  const char* base = R"({"osFamily":"ubuntu","hardwareSelector":{"type":"cp"},
      "users":[{"name":"a","sshAuthorizedKeys":["k1","k2"]},{"name":"b","sshAuthorizedKeys":["k3"]}]})";
  // The first row reorders users and keys and adds a selector entry, and still matches. The next
  // four differ in OS family, a missing selector entry, the number of users, and one key. The last
  // differs just in the template reference and the host OS settings, which are not compared. The
  // fifth has another template reference too, but it is k9 in place of k2 that decides.
  const struct {
    const char* other;
    bool want;
  } specs[] = {
      {R"({"osFamily":"ubuntu","hardwareSelector":{"type":"cp","x":"y"},
          "users":[{"name":"b","sshAuthorizedKeys":["k3"]},{"name":"a","sshAuthorizedKeys":["k2","k1"]}]})", true},
      {R"({"osFamily":"bottlerocket","hardwareSelector":{"type":"cp"},
          "users":[{"name":"a","sshAuthorizedKeys":["k1","k2"]},{"name":"b","sshAuthorizedKeys":["k3"]}]})", false},
      {R"({"osFamily":"ubuntu","hardwareSelector":{},
          "users":[{"name":"a","sshAuthorizedKeys":["k1","k2"]},{"name":"b","sshAuthorizedKeys":["k3"]}]})", false},
      {R"({"osFamily":"ubuntu","hardwareSelector":{"type":"cp"},
          "users":[{"name":"a","sshAuthorizedKeys":["k1","k2"]}]})", false},
      {R"({"osFamily":"ubuntu","hardwareSelector":{"type":"cp"},"templateRef":{"name":"other"},
          "users":[{"name":"a","sshAuthorizedKeys":["k1","k9"]},{"name":"b","sshAuthorizedKeys":["k3"]}]})", false},
      {R"({"osFamily":"ubuntu","hardwareSelector":{"type":"cp"},"templateRef":{"name":"other"},"hostOSConfiguration":{"certBundles":[{}]},
          "users":[{"name":"a","sshAuthorizedKeys":["k1","k2"]},{"name":"b","sshAuthorizedKeys":["k3"]}]})", true},
  };
  // The base is on the left in each row, and for the selector the side matters: the extra "x" on
  // the right is accepted, the missing "type" on the right is not.
  for (const auto& s : specs) EXPECT_EQ(Equal(spec(base), spec(s.other)), s.want) << s.other;

  TinkerbellMachineConfig m1, m2;
  // The kind is left unset on both sides, which compares equal.
  m1.apiVersion = m2.apiVersion = "v";
  m1.metadata.emplace().name = "cp";
  m2.metadata.emplace().name = "cp";
  m1.spec = spec(base);
  m2.spec = spec(base);
  EXPECT_TRUE(Equal(m1, m2));
  // Only the name in the metadata changes, so both the object and the metadata comparison must
  // notice it.
  m2.metadata.mutable_get()->name = "w";
  EXPECT_FALSE(Equal(m1, m2));
  EXPECT_FALSE(Equal(*m1.metadata, *m2.metadata));

  // Template objects compare their YAML texts, not the templates they hold.
  TinkerbellTemplateConfig t1, t2;
  t1.spec = kTemplateYaml;
  // The added newline leaves the template's content as it was, but the texts are no longer the
  // same.
  t2.spec = std::string(kTemplateYaml) + "\n";
  EXPECT_FALSE(Equal(t1, t2));
  t2.spec = kTemplateYaml;
  EXPECT_TRUE(Equal(t1, t2));

  auto tpl = [](const char* json) { return FromJson<TinkerbellTemplate>(json); };
  // The pid is set here and absent from the texts below; the first comparison would fail if pid
  // counted.
  const char* tbase = R"({"name":"x","id":"1","version":"v","global_timeout":10,"tasks":[{"name":"t","worker":"w",
      "volumes":["a","b"],"actions":[{"name":"a1","image":"i","timeout":1,"environment":{"K":"V"},"pid":"host"}]}]})";
  // Equal despite swapped volumes, a further environment variable on the right and no pid.
  EXPECT_TRUE(Equal(tpl(tbase), tpl(R"({"name":"x","id":"1","version":"v","global_timeout":10,"tasks":[{"name":"t",
      "worker":"w","volumes":["b","a"],"actions":[{"name":"a1","image":"i","timeout":1,"environment":{"K":"V","L":"W"}}]}]})")));
  // The differing timeout sits two levels down, so it is found only if the task comparison goes on
  // into its actions.
  EXPECT_FALSE(Equal(tpl(tbase), tpl(R"({"name":"x","id":"1","version":"v","global_timeout":10,"tasks":[{"name":"t",
      "worker":"w","volumes":["a","b"],"actions":[{"name":"a1","image":"i","timeout":2,"environment":{"K":"V"}}]}]})")));
  // The template's own id is the deciding difference.
  EXPECT_FALSE(Equal(tpl(tbase), tpl(R"({"name":"x","id":"2","version":"v","global_timeout":10,"tasks":[{"name":"t",
      "worker":"w","volumes":["a","b"],"actions":[{"name":"a1","image":"i","timeout":1,"environment":{"K":"V"}}]}]})")));
  // Both lists have two volumes, so the length test passes and the search for "b" has to fail.
  EXPECT_FALSE(Equal(tpl(tbase), tpl(R"({"name":"x","id":"1","version":"v","global_timeout":10,"tasks":[{"name":"t",
      "worker":"w","volumes":["a","c"],"actions":[{"name":"a1","image":"i","timeout":1,"environment":{"K":"V"}}]}]})")));
  TinkerbellTemplateSpec s1, s2;
  // Each side is parsed separately, so that the change to s2 below is a difference between two
  // templates.
  s1.template_ = tpl(tbase);
  s2.template_ = tpl(tbase);
  EXPECT_TRUE(Equal(s1, s2));
  s2.template_.mutable_get()->global_timeout = 11;
  EXPECT_FALSE(Equal(s1, s2));
}

// Templates that differ only in blanks around their texts compare equal once both are trimmed;
// environment keys keep their blanks.
TEST(Tinkerbell, SanitizeTrimsTexts) {
  // The blanks go beyond ASCII: an ideographic space, a no-break space and an em space stand
  // beside tab, newline and plain spaces, so a trim limited to ASCII would fail here.
  auto tpl = FromJson<TinkerbellTemplate>(R"({"id":" 1 ","name":"\u3000x\t","version":" v\n","global_timeout":10,
      "tasks":[{"name":" t ","worker":" w ","volumes":[" a "],"actions":[{"name":" a1 ","image":" i ","pid":" host ",
      "volumes":[" /v "],"environment":{" K ":" x ","B":"\u00a0y\u2003"}}]}]})");
  auto clean = FromJson<TinkerbellTemplate>(R"({"id":"1","name":"x","version":"v","global_timeout":10,
      "tasks":[{"name":"t","worker":"w","volumes":["a"],"actions":[{"name":"a1","image":"i","pid":"host",
      "volumes":["/v"],"environment":{" K ":"x","B":"y"}}]}]})");
  // Guards the test itself: without a difference beforehand the match after trimming would prove
  // nothing.
  EXPECT_FALSE(Equal(tpl, clean));
  Sanitize(tpl);
  EXPECT_TRUE(Equal(tpl, clean));
  // The JSON texts cover what Equal passes over, namely the action's pid and volumes.
  EXPECT_EQ(testing::JsonOf(tpl), testing::JsonOf(clean));
  // A text of nothing but blanks becomes empty, so a later Validate treats it as missing, and a
  // blank between two words is kept.
  Action only_blanks;
  only_blanks.name = " \t ";
  only_blanks.image = "a b";
  Sanitize(only_blanks);
  EXPECT_EQ(only_blanks.name, "");
  EXPECT_EQ(only_blanks.image, "a b");
}

}  // namespace
}  // namespace tkctl::types::infra::v2::eksabmcommon
