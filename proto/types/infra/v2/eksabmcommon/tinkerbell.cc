// The Tinkerbell datacenter, hardware, machine and template objects: checks, comparisons and
// the trimming of templates.
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <re2/re2.h>

#include <ostream>
#include <memory>
#include <unordered_map>

#include "proto/types/infra/v2/eksabmcommon/eksabm.h"
#include "utils/json/json.h"
#include "utils/unicode/unicode.h"
#include "utils/yaml/yaml.h"

namespace tkctl::types::infra::v2::eksabmcommon {

namespace {

// Members matched by name: each side as a table from name to member (the later of two with
// one name stands for it); the lists are as long, and each of this side's members has a
// member of its name on the other side that it equals.
template <class T>
bool MatchedByName(const std::vector<T>& mine, const std::vector<T>& theirs) {
  // The lookup runs one way only. With distinct names on each side equal lengths make that enough,
  // since an extra member over there would leave one of these without a partner.
  if (mine.size() != theirs.size()) return false;
  // The tables point into the two vectors, which must stay unchanged while they are in use; just
  // the names are copied.
  std::unordered_map<std::string, const T*> a, b;
  for (const T& m : mine) a[m.name] = &m;
  for (const T& m : theirs) b[m.name] = &m;
  for (const auto& [name, m] : a) {
    auto it = b.find(name);
    // Equal is picked by the type of T, so users, tasks and actions each bring their own
    // comparison. The name lookup has to come first, because the end iterator may not be
    // dereferenced.
    if (it == b.end() || !Equal(*m, *it->second)) return false;
  }
  return true;
}

// Order does not count: ["k1","k2"] matches ["k2","k1"], while a list of another length fails at
// once. Each text is searched for from the start of the other list, so the cost grows with the
// product of the two lengths.
bool SameTextSet(const std::vector<std::string>& mine, const std::vector<std::string>& theirs) {
  if (mine.size() != theirs.size()) return false;
  return std::ranges::all_of(mine, [&](const std::string& s) { return std::ranges::find(theirs, s) != theirs.end(); });
}

// Unicode white space off both ends, in place.
void TrimBlanks(std::string& s) { s = std::string(utils::unicode::TrimBlanks(s)); }

// The template of a template object, read from its YAML text through the JSON form.
utils::Result<TinkerbellTemplateSpec> ReadTemplateSpec(const std::string& yaml) {
  // Starts without a template and is filled in at the end by UnmarshalJSON. Going through JSON
  // lets the YAML text follow the same field names and reading rules as the type's JSON form, with
  // no second reader to keep in step.
  TinkerbellTemplateSpec spec;
  auto value = utils::yaml::Load(yaml);
  if (!value) return std::unexpected(value.error());
  // The empty spec goes back as a success; it is Validate on the spec that then reports
  // "tinkerbell template info is required".
  if (value->is_null()) return spec;  // an empty document: no template
  auto json = utils::json::Marshal(*value);
  if (!json) return std::unexpected(json.error());
  if (auto r = spec.UnmarshalJSON(*json); !r) return std::unexpected(r.error());
  return spec;
}

}  // namespace

// ----- datacenter --------------------------------------------------------------------------

VoidResult Validate(const TinkerbellDatacenterConfig& dc) {
  // The first failing check decides the message, so the order here is visible to callers: an
  // object with both a wrong version and a wrong kind is reported for its version.
  if (dc.apiVersion != kEksaApiVersion) return utils::Fail("incorrect tinkerbell datacenter config api version");
  if (dc.kind != "TinkerbellDatacenterConfig") return utils::Fail("incorrect tinkerbell datacenter config kind");
  if (!dc.metadata) return utils::Fail("tinkerbell datacenter metadata is required");
  if (auto r = Validate(*dc.metadata); !r) return r;
  // Passed as a pointer so that the overload for the spec can report an absent one itself.
  return Validate(dc.spec.get());
}

VoidResult Validate(const TinkerbellDatacenterConfigMetadata& md) {
  if (md.name.empty()) return utils::Fail("TinkerbellDatacenterConfig name is required");
  return {};
}

VoidResult Validate(const TinkerbellDatacenterSpec* spec) {
  if (spec == nullptr) return utils::Fail("tinkerbell data center spec is required");
  if (spec->tinkerbellIP.empty()) return utils::Fail("tinkerbell ip is required");
  return {};
}

// ----- hardware ----------------------------------------------------------------------------

bool ValidateHostName(std::string_view hostname) {
  // Compiled on the first call and kept for later ones. The group is optional, so a single
  // character such as "a" passes; inside a longer name dots and hyphens may stand in any run, as
  // in "a..b", but both ends must be a letter or digit.
  static const RE2 pattern("^[a-z0-9]([a-z0-9-.]*[a-z0-9])?$");
  return RE2::FullMatch(re2::StringPiece(hostname.data(), hostname.size()), pattern);
}

// The BMC address, user and password are optional and never quoted by a message.
VoidResult Validate(const TinkerbellHardwareConfig& hw) {
  // Tested before the pattern, which would refuse an empty name too, so that a missing hostname
  // gets its own message.
  if (hw.hostname.empty()) return utils::Fail("hardware hostname is required");
  if (!ValidateHostName(hw.hostname))
    return utils::Fail("incorrect hostname. should satisfy lowercase RFC 1123 subdomain pattern");
  // From here on the fields need only be present; the form of an address, mask or label is not
  // examined.
  if (hw.mac.empty()) return utils::Fail("hardware mac address is required");
  if (hw.ip_address.empty()) return utils::Fail("hardware ip address is required");
  if (hw.netmask.empty()) return utils::Fail("hardware netmask is required");
  if (hw.gateway.empty()) return utils::Fail("hardware gateway is required");
  if (hw.nameservers.empty()) return utils::Fail("hardware separated name servers are required");
  if (hw.labels.empty()) return utils::Fail("hardware labels are required");
  if (hw.disk.empty()) return utils::Fail("hardware disk is required");
  return {};
}

// The BMC fields count here although Validate asks nothing of them. Values are compared as they
// are written, so one address spelled in two ways is a difference.
bool Equal(const TinkerbellHardwareConfig& a, const TinkerbellHardwareConfig& b) {
  return a.mac == b.mac && a.hostname == b.hostname && a.ip_address == b.ip_address && a.disk == b.disk &&
         a.netmask == b.netmask && a.labels == b.labels && a.nameservers == b.nameservers && a.gateway == b.gateway &&
         a.bmc_password == b.bmc_password && a.bmc_ip == b.bmc_ip && a.bmc_username == b.bmc_username;
}

// ----- machines ----------------------------------------------------------------------------

VoidResult Validate(const TinkerbellMachineConfig& mc, const ValidateEnv& env) {
  if (mc.apiVersion != kEksaApiVersion) return utils::Fail("incorrect tinkerbell machine config api version");
  if (mc.kind != "TinkerbellMachineConfig") return utils::Fail("incorrect tinkerbell machine config kind");
  if (!mc.metadata) return utils::Fail("tinkerbell machine config metadata is required");
  if (auto r = Validate(*mc.metadata); !r) return r;
  // The env is handed down for the certificate bundles alone; nothing above this line uses it.
  return Validate(mc.spec.get(), env);
}

VoidResult Validate(const TinkerbellMachineConfigMetadata& md) {
  if (md.name.empty()) return utils::Fail("TinkerbellMachineConfig name is required");
  return {};
}

VoidResult Validate(const TinkerbellMachineSpec* spec, const ValidateEnv& env) {
  if (spec == nullptr) return utils::Fail("tinkerbell machine spec is required");
  if (spec->osFamily.empty()) return utils::Fail("tinkerbell os family is required");
  // Stops at the first bad user, unlike the walk over bundles, which collects. The prefix turns
  // the message into, for example, "user: u1: user ssh keys are required".
  for (const User& user : spec->users) {
    if (auto r = Validate(&user); !r) return utils::Fail(r.error().Wrap("user: " + user.name));
  }
  // Optional and checked last, so no bundle name is written when the OS family or a user has
  // already failed.
  if (spec->hostOSConfiguration) return Validate(*spec->hostOSConfiguration, env);
  return {};
}

VoidResult Validate(const User* user) {
  if (user == nullptr) return utils::Fail("user is required");
  if (user->name.empty()) return utils::Fail("user name is required");
  if (user->sshAuthorizedKeys.empty()) return utils::Fail("user ssh keys are required");
  return {};
}

// Checks every bundle instead of stopping at the first bad one. Names of good bundles are written
// as the walk goes, one to a line, so they appear even when the call ends in an error; without an
// output stream they are dropped.
VoidResult Validate(const HostOSConfiguration& host, const ValidateEnv& env) {
  MultiError errs;
  for (const CertBundle& bundle : host.certBundles) {
    if (auto r = Validate(bundle); !r) {
      errs.Add(r.error());
    } else {
      if (env.out != nullptr) *env.out << bundle.name << "\n";
    }
  }
  // The test for entries is needed, as ToError on an empty collection would still build an error,
  // reading "0 errors occurred:".
  if (!errs.empty()) return utils::Fail(errs.ToError());
  return {};
}

// Stricter than the host name pattern. After the first character come one or more groups of an
// optional single separator and a letter or digit, then one more letter or digit. So a name has at
// least three characters and ends in two without a separator: "a.b.cd" splits into a, .b, .c, d,
// while "a-b" has nothing left for the last place.
bool IsValidNamingConvention(std::string_view bundle_name) {
  static const RE2 pattern(R"(^[a-z0-9]([-\.]?[a-z0-9])+[a-z0-9]$)");
  return RE2::FullMatch(re2::StringPiece(bundle_name.data(), bundle_name.size()), pattern);
}

// The name is settled first, so a bundle with both a bad name and bad data yields just the name
// error.
VoidResult Validate(const CertBundle& bundle) {
  if (!IsValidNamingConvention(bundle.name))
    return utils::Failf(
        "Invalid CertBundle name ({}) : a lowercase RFC 1123 subdomain must consist of lower case alphanumeric "
        "characters, '-' or '.', and must start and end with an alphanumeric character",
        bundle.name);
  if (auto r = ValidateCertContent(bundle.data); !r)
    return utils::Failf("Invalid Certificate for CertBundle name({}), err: {}", bundle.name, r.error().Text());
  return {};
}

// Works in two stages, PEM to DER and DER to X.509, each with its own message. The certificate is
// parsed only to see whether its encoding holds and is freed on return.
VoidResult ValidateCertContent(std::string_view pem) {
  // The BIO reads straight from the caller's bytes without copying them. The length is given
  // because a string_view need not end in a zero byte.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  // The three pointers receive buffers allocated by OpenSSL, which this function must free. They
  // start as null so that the frees below do no harm when no block is found.
  char* name = nullptr;
  char* header = nullptr;
  unsigned char* data = nullptr;
  long len = 0;
  // The first block of any type; text before it is skipped, later blocks are not read.
  int ok = bio ? PEM_read_bio(bio.get(), &name, &header, &data, &len) : 0;
  // Name and header are released unread, which is why the type of the block plays no part in the
  // result.
  OPENSSL_free(name);
  OPENSSL_free(header);
  // Takes ownership before the first return, so no path leaks the buffer. The lambda is there
  // because OPENSSL_free is a macro and cannot be passed as a function.
  std::unique_ptr<unsigned char, void (*)(unsigned char*)> der(data, [](unsigned char* p) { OPENSSL_free(p); });
  if (!ok) return utils::Fail("failed to parse certificate PEM");
  // d2i_X509 moves the pointer it is given past the bytes it has read, so it gets a copy while der
  // keeps the start for the free and for the comparison below.
  const unsigned char* p = der.get();
  std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, len), X509_free);
  if (!cert) return utils::Fail("failed to parse certificate: x509: malformed certificate");
  // A certificate followed by more bytes within the same block leaves p short of the end and is
  // refused.
  if (p != der.get() + len) return utils::Fail("failed to parse certificate: x509: trailing data");
  return {};
}

bool Equal(const TinkerbellMachineConfigMetadata& a, const TinkerbellMachineConfigMetadata& b) { return a.name == b.name; }

bool Equal(const TinkerbellMachineConfig& a, const TinkerbellMachineConfig& b) {
  return a.apiVersion == b.apiVersion && a.kind == b.kind && a.metadata->name == b.metadata->name &&
         Equal(*a.spec, *b.spec);
}

// Users may stand in any order. The selector is compared in one direction: an entry that b alone
// has is accepted, one that a alone has is not, so swapping the arguments can change the answer.
// The host OS settings take no part.
bool Equal(const TinkerbellMachineSpec& a, const TinkerbellMachineSpec& b) {
  return MatchedByName(a.users, b.users) && a.osFamily == b.osFamily &&
         MapMatchesOneWay(a.hardwareSelector, b.hardwareSelector);
}

bool Equal(const User& a, const User& b) { return a.name == b.name && SameTextSet(a.sshAuthorizedKeys, b.sshAuthorizedKeys); }

// ----- templates ---------------------------------------------------------------------------

VoidResult Validate(const TinkerbellTemplateConfig& tc) {
  if (tc.apiVersion != kEksaApiVersion) return utils::Fail("incorrect tinkerbell template config api version");
  if (tc.kind != "TinkerbellTemplateConfig") return utils::Fail("incorrect tinkerbell template config kind");
  if (!tc.metadata) return utils::Fail("tinkerbell template metadata is required");
  if (auto r = Validate(*tc.metadata); !r) return r;
  if (tc.spec.empty()) return utils::Fail("tinkerbell template spec is required");
  // Put before both reading and checking errors of the template text, so that they name the
  // object; the failures above are returned without it.
  const std::string prefix = "invalid template spec info is provided for " + tc.metadata->name;
  auto spec = ReadTemplateSpec(tc.spec);
  if (!spec) return utils::Fail(spec.error().Wrap(prefix));
  if (auto r = Validate(*spec); !r) return utils::Fail(r.error().Wrap(prefix));
  return {};
}

VoidResult Validate(const TinkerbellTemplateConfigMetadata& md) {
  if (md.name.empty()) return utils::Fail("TinkerbellTemplateConfig name is required");
  return {};
}

VoidResult Validate(const TinkerbellTemplateSpec& spec) {
  if (!spec.template_) return utils::Fail("tinkerbell template info is required");
  return Validate(*spec.template_);
}

// Checks run from name and global timeout through the tasks to the sum and last the version, and
// the first stage that fails decides the message.
VoidResult Validate(const TinkerbellTemplate& tpl) {
  if (tpl.name.empty()) return utils::Fail("tinkerbell template name is required");
  if (tpl.global_timeout == 0) return utils::Fail("tinkerbell global timeout should be a non-zero value");
  MultiError errs;
  int64_t total = 0;
  for (const Task& task : tpl.tasks) {
    TaskCheck check = Validate(task, tpl.global_timeout);
    if (!check.result) errs.Add(check.result.error().Wrap("task: " + task.name));
    // Added for failing tasks as well, but the total is compared only once all tasks have passed.
    total += check.sum;
  }
  if (!errs.empty()) return utils::Fail(errs.ToError());
  // The sum must stay strictly below the global timeout: tasks adding up to 300 fail against 300
  // and pass against 301.
  if (total >= tpl.global_timeout)
    return utils::Fail("tinkerbell global timeout should be more than summation of tasks timeout");
  if (tpl.version.empty()) return utils::Fail("task version is required");
  return {};
}

// Hands back the sum of the action timeouts beside the result, so the template can total them
// without a second walk. A task without a name returns before the walk, with a sum of 0.
TaskCheck Validate(const Task& task, int64_t global_timeout) {
  if (task.name.empty()) return {0, utils::Fail("task name is required")};
  MultiError errs;
  int64_t sum = 0;
  for (const Action& action : task.actions) {
    if (auto r = Validate(action, global_timeout); !r) errs.Add(r.error().Wrap("action: " + action.name));
    sum += action.timeout;
  }
  // Action errors hide a missing volume list or worker; those are reported once the actions pass.
  if (!errs.empty()) return {sum, utils::Fail(errs.ToError())};
  if (task.volumes.empty()) return {sum, utils::Fail("task volumes are not specified")};
  if (task.worker.empty()) return {sum, utils::Fail("task worker is required")};
  return {sum, {}};
}

VoidResult Validate(const Action& action, int64_t global_timeout) {
  if (action.name.empty()) return utils::Fail("action name is required");
  if (action.image.empty()) return utils::Fail("action image is required");
  if (action.timeout == 0) return utils::Fail("action timeout should be a non-zero value");
  // Also strict: against a global timeout of 100 an action may have 99 but not 100.
  if (action.timeout >= global_timeout) return utils::Fail("action timeout should be less than global timeout");
  return {};
}

bool Equal(const TinkerbellTemplateConfigMetadata& a, const TinkerbellTemplateConfigMetadata& b) { return a.name == b.name; }

// The spec is compared as raw YAML text, so a trailing newline alone makes two objects differ.
bool Equal(const TinkerbellTemplateConfig& a, const TinkerbellTemplateConfig& b) {
  return a.apiVersion == b.apiVersion && a.kind == b.kind && a.metadata->name == b.metadata->name && a.spec == b.spec;
}

bool Equal(const TinkerbellTemplateSpec& a, const TinkerbellTemplateSpec& b) { return Equal(*a.template_, *b.template_); }

bool Equal(const TinkerbellTemplate& a, const TinkerbellTemplate& b) {
  return MatchedByName(a.tasks, b.tasks) && a.name == b.name && a.global_timeout == b.global_timeout && a.id == b.id &&
         a.version == b.version;
}

// Actions are paired by name and volumes looked up by text, so the order of either is not noticed.
bool Equal(const Task& a, const Task& b) {
  return MatchedByName(a.actions, b.actions) && SameTextSet(a.volumes, b.volumes) && a.name == b.name &&
         a.worker == b.worker;
}

// The pid and the volumes are left out of the comparison, and the environment is matched one way:
// b may have further variables.
bool Equal(const Action& a, const Action& b) {
  return a.name == b.name && a.timeout == b.timeout && a.image == b.image &&
         MapMatchesOneWay(a.environment, b.environment);
}

// Trims in place and works down through tasks and actions. Comparisons look members up by exact
// name, so templates differing only in outer blanks match after both have been through here.
void Sanitize(TinkerbellTemplate& tpl) {
  TrimBlanks(tpl.id);
  TrimBlanks(tpl.name);
  TrimBlanks(tpl.version);
  for (Task& task : tpl.tasks) Sanitize(task);
}

void Sanitize(Task& task) {
  TrimBlanks(task.name);
  TrimBlanks(task.worker);
  for (std::string& v : task.volumes) TrimBlanks(v);
  for (Action& action : task.actions) Sanitize(action);
}

void Sanitize(Action& action) {
  // Values only; a key such as " K " stays as it is, and so remains a different variable from "K".
  for (auto& [key, value] : action.environment) TrimBlanks(value);
  TrimBlanks(action.name);
  TrimBlanks(action.image);
  TrimBlanks(action.pid);
  for (std::string& v : action.volumes) TrimBlanks(v);
}

}  // namespace tkctl::types::infra::v2::eksabmcommon
