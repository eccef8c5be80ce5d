// The JSON forms of the pipeline records that hold a choice. The member stands under one key:
// a stage's or trigger's "config" and a provisioner stage's "action", chosen by the type beside
// it (exact texts); an override's "template" and a trigger's "repo", chosen by the keys the
// member's object holds. Unknown types and members that cannot be told apart are errors built
// on ErrInvalidStage; failures of the member's own reading are wrapped with what was being
// read. A trigger configuration without a repository is written without "repo", so that a
// pipeline holding one can still be written.
//
// What the readers take, the writers write back so that it reads the same: a member chosen by
// keys is written with those keys even when they are empty, a provisioner stage of a type
// other than Terraform is written without its action (which reading ignores), and a stage,
// trigger or override that holds nothing at all (a null in its list) is written as null.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "proto/types/hub/commonpb/variant_json.h"
#include "proto/types/hub/gitopspb/companions.h"
#include "proto/types/hub/gitopspb/pipeline.rec.h"

namespace tkctl::types::hub::gitopspb {

const utils::Error& ErrInvalidStage() {
  static const utils::Error* e = new utils::Error(utils::Error::Sentinel("invalid stage"));
  return *e;
}

namespace {

namespace rj = ::tkctl::record::json;
using utils::Error;
using utils::Result;

std::unexpected<Error> InvalidStage(const std::string& detail) { return std::unexpected(ErrInvalidStage().WithDetail(detail)); }

std::string RawOf(std::string_view doc, std::string_view key) {
  auto raw = commonpb::RawAt(doc, key);
  return raw ? std::string(*raw) : std::string();
}

bool Present(std::string_view doc, std::string_view path) { return commonpb::RawAt(doc, path).has_value(); }

// Reads a member from its raw text into a fresh record that then replaces `slot`; an empty
// text is the reader's end-of-input error. Failures are wrapped with `what`.
template <class T>
Result<void> ReadMember(record::Ptr<T>& slot, std::string_view raw, const char* what) {
  Result<void> r;
  T read;
  if (raw.empty()) r = utils::Fail("unexpected end of JSON input");
  else r = rj::ReadRecord(T::kTable, &read, raw);
  if (!r) return std::unexpected(r.error().Wrap(what));
  slot = std::move(read);
  return {};
}

// A member's JSON text, null when absent.
template <class T>
Result<std::string> MemberText(const record::Ptr<T>& member) {
  if (!member) return std::string("null");
  record::JsonOut out;
  if (!rj::WriteRecord(out, T::kTable, member.get())) return std::unexpected(out.error().value_or(Error("cannot write JSON")));
  return std::move(out.buf());
}

template <class T>
Result<commonpb::JsonMembers> Plain(const T& rec) {
  return commonpb::PlainMembers(rec);
}

bool Finish(record::JsonOut& out, Result<commonpb::JsonMembers> members, std::span<const std::string_view> order) {
  if (!members) return out.Fail(members.error());
  commonpb::WriteOrdered(out, *members, order);
  return true;
}

// A record that holds nothing is what a null reads as: it is written as null.
template <class Rec>
bool WroteNull(const Rec& rec, record::JsonOut& out) {
  if (!(rec == Rec())) return false;
  out.Raw("null");
  return true;
}

template <class Rec>
bool ReadHook(void* msg, record::JsonIn& in, Result<void> (*read)(Rec&, std::string_view), bool null_is_nothing) {
  if (null_is_nothing && in.IsNull()) return true;
  auto r = read(*static_cast<Rec*>(msg), in.raw());
  return r ? true : in.Fail(r.error());
}

// ----- stages ------------------------------------------------------------------------------

void ClearConfig(StageSpec& s) {
  s.approval.reset();
  s.workload.reset();
  s.workloadTemplate.reset();
  s.infraProvisioner.reset();
  s.systemSync.reset();
}

Result<void> ReadStage(StageSpec& s, std::string_view raw) {
  StageSpec plain;
  if (auto r = commonpb::ReadPlain(plain, raw); !r) return r;
  s.name = std::move(plain.name);
  s.type = std::move(plain.type);
  s.preConditions = std::move(plain.preConditions);
  s.variables = std::move(plain.variables);
  s.next = std::move(plain.next);
  std::string config = RawOf(raw, "config");
  StageSpec read;
  Result<void> r;
  if (s.type == "Approval") r = ReadMember(read.approval, config, "unable to unmarshal approval config");
  else if (s.type == "SystemSync") r = ReadMember(read.systemSync, config, "unable to unmarshal system sync config");
  else if (s.type == "DeployWorkload") r = ReadMember(read.workload, config, "unable to unmarshal deploy workload config");
  else if (s.type == "InfraProvisioner")
    r = ReadMember(read.infraProvisioner, config, "unable to unmarshal infra provisioner config");
  else if (s.type == "DeployWorkloadTemplate")
    r = ReadMember(read.workloadTemplate, config, "unable to unmarshal deploy workload template config");
  else return InvalidStage("got " + s.type);
  if (!r) return r;
  ClearConfig(s);
  s.approval = std::move(read.approval);
  s.systemSync = std::move(read.systemSync);
  s.workload = std::move(read.workload);
  s.infraProvisioner = std::move(read.infraProvisioner);
  s.workloadTemplate = std::move(read.workloadTemplate);
  return {};
}

Result<std::string> StageConfig(const StageSpec& s) {
  if (s.type == "Approval") return MemberText(s.approval);
  if (s.type == "SystemSync") return MemberText(s.systemSync);
  if (s.type == "DeployWorkload") return MemberText(s.workload);
  if (s.type == "InfraProvisioner") return MemberText(s.infraProvisioner);
  if (s.type == "DeployWorkloadTemplate") return MemberText(s.workloadTemplate);
  return InvalidStage("got " + s.type);
}

// ----- pre-conditions ----------------------------------------------------------------------

Result<void> ReadPreCondition(PreConditionSpec& p, std::string_view raw) {
  PreConditionSpec plain;
  if (auto r = commonpb::ReadPlain(plain, raw); !r) return std::unexpected(r.error().Wrap("unable to get pre condition type"));
  p.type = std::move(plain.type);
  if (p.type != "Expression") return {};
  auto config = commonpb::RawAt(raw, "config");
  std::string expression;
  if (config && *config != "null") {
    if ((*config)[0] != '"') {
      return std::unexpected(
          utils::Error(std::string("json: cannot unmarshal ") + rj::TypeOf(*config) + " into Go value of type string")
              .Wrap("unable to get pre condition expression"));
    }
    auto text = rj::Unquote(*config);
    if (!text) return std::unexpected(text.error().Wrap("unable to get pre condition expression"));
    expression = std::move(*text);
  }
  p.expression = std::move(expression);
  return {};
}

// ----- override templates ------------------------------------------------------------------

Result<void> ReadOverride(OverrideTemplate& o, std::string_view raw) {
  OverrideTemplate plain;
  if (auto r = commonpb::ReadPlain(plain, raw); !r) return r;
  o.type = std::move(plain.type);
  o.weight = plain.weight;
  std::string tmpl = RawOf(raw, "template");
  OverrideTemplate read;
  if (Present(raw, "template.inline")) {
    if (auto r = ReadMember(read.inline_, tmpl, "unable to unmarshal inline override template"); !r) return r;
  } else if (Present(raw, "template.repository")) {
    if (auto r = ReadMember(read.repo, tmpl, "unable to unmarshal repo override template"); !r) return r;
  } else {
    return InvalidStage("unable to determine override template type");
  }
  o.inline_ = std::move(read.inline_);
  o.repo = std::move(read.repo);
  return {};
}

// ----- provisioner stages ------------------------------------------------------------------

Result<void> ReadProvisionerConfig(InfraProvisionerConfig& c, std::string_view raw) {
  InfraProvisionerConfig plain;
  if (auto r = commonpb::ReadPlain(plain, raw); !r) return r;
  c.type = std::move(plain.type);
  c.provisioner = std::move(plain.provisioner);
  c.revision = std::move(plain.revision);
  c.workingDirectory = std::move(plain.workingDirectory);
  c.persistWorkingDirectory = plain.persistWorkingDirectory;
  c.agents = std::move(plain.agents);
  if (c.type != "Terraform") return {};
  return ReadMember(c.terraform, RawOf(raw, "action"), "unable to unmarshal terrafrom action");
}

// ----- triggers ----------------------------------------------------------------------------

Result<void> ReadTrigger(TriggerSpec& t, std::string_view raw) {
  TriggerSpec plain;
  if (auto r = commonpb::ReadPlain(plain, raw); !r) return r;
  t.type = std::move(plain.type);
  t.name = std::move(plain.name);
  t.variables = std::move(plain.variables);
  std::string config = RawOf(raw, "config");
  TriggerSpec read;
  if (t.type == "Cron") {
    if (auto r = ReadMember(read.cron, config, "unable to unmarshal cron triger config"); !r) return r;
  } else if (t.type == "Webhook") {
    if (auto r = ReadMember(read.webhook, config, "unable to unmarshal webhook trigger config"); !r) return r;
  } else {
    return InvalidStage("invalid trigger spec " + t.type);
  }
  t.cron = std::move(read.cron);
  t.webhook = std::move(read.webhook);
  return {};
}

// The repository of a trigger configuration, told by the keys of its "repo" object.
template <class Config>
Result<void> ReadRepo(Config& c, std::string_view raw) {
  std::string repo = RawOf(raw, "repo");
  bool has_repository = Present(raw, "repo.repository");
  bool git = has_repository && Present(raw, "repo.revision");
  bool helm = has_repository && Present(raw, "repo.chartName");
  Config read;
  if (git) {
    if (auto r = ReadMember(read.git, repo, "unable to unmarshal git repo config"); !r) return r;
  } else if (helm) {
    if (auto r = ReadMember(read.helm, repo, "unable to unmarshal helm repo config"); !r) return r;
  } else {
    return InvalidStage("unable to determine webhook trigger repo type");
  }
  c.git = std::move(read.git);
  c.helm = std::move(read.helm);
  return {};
}

Result<void> ReadWebhook(WebhookTriggerConfig& c, std::string_view raw) { return ReadRepo(c, raw); }

Result<void> ReadCron(CronTriggerConfig& c, std::string_view raw) {
  CronTriggerConfig plain;
  if (auto r = commonpb::ReadPlain(plain, raw); !r) return r;
  c.cronExpression = std::move(plain.cronExpression);
  return ReadRepo(c, raw);
}

// The members of a trigger configuration with its repository under "repo" (none: no key).
template <class Config>
Result<commonpb::JsonMembers> RepoMembers(const Config& c, Config plain) {
  plain.git.reset();
  plain.helm.reset();
  auto members = Plain(plain);
  if (!members) return members;
  if (!c.git && !c.helm) return members;
  static constexpr std::array<std::string_view, 2> kGit = {"repository", "revision"};
  static constexpr std::array<std::string_view, 2> kHelm = {"repository", "chartName"};
  auto repo = c.git ? commonpb::WithTellingKeys(*c.git, kGit) : commonpb::WithTellingKeys(*c.helm, kHelm);
  if (!repo) return std::unexpected(repo.error());
  members->emplace_back("repo", std::move(*repo));
  return members;
}

}  // namespace

bool StageSpec::JsonRead(void* msg, record::JsonIn& in) { return ReadHook(msg, in, &ReadStage, true); }
bool StageSpec::JsonWrite(const void* msg, record::JsonOut& out) {
  static constexpr std::array<std::string_view, 6> kOrder = {"name", "type", "config", "preConditions", "variables", "next"};
  const auto& s = *static_cast<const StageSpec*>(msg);
  if (WroteNull(s, out)) return true;
  auto config = StageConfig(s);
  if (!config) return out.Fail(config.error());
  StageSpec plain = s;
  ClearConfig(plain);
  auto members = Plain(plain);
  if (members) members->emplace_back("config", std::move(*config));
  return Finish(out, std::move(members), kOrder);
}
bool StageSpec::JsonIsEmpty(const void*) { return false; }

bool PreConditionSpec::JsonRead(void* msg, record::JsonIn& in) { return ReadHook(msg, in, &ReadPreCondition, true); }
bool PreConditionSpec::JsonWrite(const void* msg, record::JsonOut& out) {
  const auto& p = *static_cast<const PreConditionSpec*>(msg);
  commonpb::JsonMembers members;
  if (!p.type.empty()) {
    record::JsonOut type;
    type.Quoted(p.type);
    members.emplace_back("type", std::move(type.buf()));
  }
  if (p.type == "Expression") {
    record::JsonOut config;
    config.Quoted(p.expression.value_or(""));
    members.emplace_back("config", std::move(config.buf()));
  }
  static constexpr std::array<std::string_view, 2> kOrder = {"type", "config"};
  commonpb::WriteOrdered(out, members, kOrder);
  return true;
}
bool PreConditionSpec::JsonIsEmpty(const void*) { return false; }

bool OverrideTemplate::JsonRead(void* msg, record::JsonIn& in) { return ReadHook(msg, in, &ReadOverride, true); }
bool OverrideTemplate::JsonWrite(const void* msg, record::JsonOut& out) {
  static constexpr std::array<std::string_view, 3> kOrder = {"type", "weight", "template"};
  const auto& o = *static_cast<const OverrideTemplate*>(msg);
  if (WroteNull(o, out)) return true;
  OverrideTemplate plain = o;
  plain.inline_.reset();
  plain.repo.reset();
  auto members = Plain(plain);
  if (members && (o.inline_ || o.repo)) {
    static constexpr std::array<std::string_view, 1> kInline = {"inline"};
    static constexpr std::array<std::string_view, 1> kRepo = {"repository"};
    auto text = o.inline_ ? commonpb::WithTellingKeys(*o.inline_, kInline) : commonpb::WithTellingKeys(*o.repo, kRepo);
    if (!text) return out.Fail(text.error());
    members->emplace_back("template", std::move(*text));
  }
  return Finish(out, std::move(members), kOrder);
}
bool OverrideTemplate::JsonIsEmpty(const void*) { return false; }

bool InfraProvisionerConfig::JsonRead(void* msg, record::JsonIn& in) {
  return ReadHook(msg, in, &ReadProvisionerConfig, true);
}
bool InfraProvisionerConfig::JsonWrite(const void* msg, record::JsonOut& out) {
  static constexpr std::array<std::string_view, 7> kOrder = {
      "type", "provisioner", "revision", "workingDirectory", "persistWorkingDirectory", "agents", "action"};
  const auto& c = *static_cast<const InfraProvisionerConfig*>(msg);
  InfraProvisionerConfig plain = c;
  plain.terraform.reset();
  auto members = Plain(plain);
  if (c.type == "Terraform") {
    auto action = MemberText(c.terraform);
    if (!action) return out.Fail(action.error());
    if (members) members->emplace_back("action", std::move(*action));
  }
  return Finish(out, std::move(members), kOrder);
}
bool InfraProvisionerConfig::JsonIsEmpty(const void*) { return false; }

bool TriggerSpec::JsonRead(void* msg, record::JsonIn& in) { return ReadHook(msg, in, &ReadTrigger, true); }
bool TriggerSpec::JsonWrite(const void* msg, record::JsonOut& out) {
  static constexpr std::array<std::string_view, 4> kOrder = {"type", "name", "variables", "config"};
  const auto& t = *static_cast<const TriggerSpec*>(msg);
  if (WroteNull(t, out)) return true;
  if (t.type != "Cron" && t.type != "Webhook") {
    return out.Fail(ErrInvalidStage().WithDetail("invalid trigger type " + t.type));
  }
  auto config = t.type == "Cron" ? MemberText(t.cron) : MemberText(t.webhook);
  if (!config) return out.Fail(config.error());
  TriggerSpec plain = t;
  plain.cron.reset();
  plain.webhook.reset();
  auto members = Plain(plain);
  if (members) members->emplace_back("config", std::move(*config));
  return Finish(out, std::move(members), kOrder);
}
bool TriggerSpec::JsonIsEmpty(const void*) { return false; }

// A null configuration finds no repository and fails like any other without one.
bool WebhookTriggerConfig::JsonRead(void* msg, record::JsonIn& in) { return ReadHook(msg, in, &ReadWebhook, false); }
bool WebhookTriggerConfig::JsonWrite(const void* msg, record::JsonOut& out) {
  static constexpr std::array<std::string_view, 1> kOrder = {"repo"};
  const auto& c = *static_cast<const WebhookTriggerConfig*>(msg);
  return Finish(out, RepoMembers(c, WebhookTriggerConfig()), kOrder);
}
bool WebhookTriggerConfig::JsonIsEmpty(const void*) { return false; }

bool CronTriggerConfig::JsonRead(void* msg, record::JsonIn& in) { return ReadHook(msg, in, &ReadCron, false); }
bool CronTriggerConfig::JsonWrite(const void* msg, record::JsonOut& out) {
  static constexpr std::array<std::string_view, 2> kOrder = {"cronExpression", "repo"};
  const auto& c = *static_cast<const CronTriggerConfig*>(msg);
  return Finish(out, RepoMembers(c, c), kOrder);
}
bool CronTriggerConfig::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::gitopspb
