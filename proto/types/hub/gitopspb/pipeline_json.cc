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

constexpr std::array<commonpb::TypedMember, 5> kStageMembers = {{
    {"Approval", 17, "unable to unmarshal approval config"},
    {"SystemSync", 21, "unable to unmarshal system sync config"},
    {"DeployWorkload", 18, "unable to unmarshal deploy workload config"},
    {"InfraProvisioner", 20, "unable to unmarshal infra provisioner config"},
    {"DeployWorkloadTemplate", 19, "unable to unmarshal deploy workload template config"},
}};
constexpr std::array<std::string_view, 6> kStageOrder = {"name",          "type",      "config",
                                                         "preConditions", "variables", "next"};
const commonpb::TypedVariant kStageForm = {
    "type", "config", kStageMembers, kStageOrder, false, &ErrInvalidStage, "got ", "got "};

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

// An inline template wins over a repository one when the object holds the keys of both.
const std::array<commonpb::VariantKeys, 2> kOverrideKeys = {{
    {"inline", {}, {"inline"}, 13, "unable to unmarshal inline override template"},
    {"repo", {}, {"repository"}, 14, "unable to unmarshal repo override template"},
}};
constexpr std::array<std::string_view, 3> kOverrideOrder = {"type", "weight", "template"};
const commonpb::KeyedVariant kOverrideForm = {"template", kOverrideKeys, kOverrideOrder, &ErrInvalidStage,
                                              "unable to determine override template type"};

// ----- provisioner stages ------------------------------------------------------------------

// Only a Terraform provisioner has an action: another type is written without one and read
// without looking at it.
constexpr std::array<commonpb::TypedMember, 1> kProvisionerMembers = {{
    {"Terraform", 17, "unable to unmarshal terrafrom action"},
}};
constexpr std::array<std::string_view, 7> kProvisionerOrder = {
    "type", "provisioner", "revision", "workingDirectory", "persistWorkingDirectory", "agents", "action"};
const commonpb::TypedVariant kProvisionerForm = {
    "type", "action", kProvisionerMembers, kProvisionerOrder, true, nullptr, "", ""};

// ----- triggers ----------------------------------------------------------------------------

constexpr std::array<commonpb::TypedMember, 2> kTriggerMembers = {{
    {"Cron", 15, "unable to unmarshal cron triger config"},
    {"Webhook", 14, "unable to unmarshal webhook trigger config"},
}};
constexpr std::array<std::string_view, 4> kTriggerOrder = {"type", "name", "variables", "config"};
const commonpb::TypedVariant kTriggerForm = {
    "type", "config", kTriggerMembers, kTriggerOrder, false, &ErrInvalidStage,
    "invalid trigger spec ", "invalid trigger type "};

// The hooks of a record of the typed form; a null is nothing.
bool ReadTyped(const commonpb::TypedVariant& form, const record::MessageTable& t, void* msg, record::JsonIn& in) {
  if (in.IsNull()) return true;
  auto r = commonpb::TypedVariantRead(form, t, msg, in.raw());
  return r ? true : in.Fail(r.error());
}

// The repository of a trigger configuration, told by the keys of its "repo" object.
template <class Config>
Result<void> ReadRepo(Config& c, std::string_view raw) {
  // A configuration whose repository is not set yet is written without "repo" (see
  // RepoMembers); that object reads back as it was. A null configuration, or a "repo" that
  // tells no repository type, is still refused.
  const size_t first = raw.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && raw[first] == '{' && !Present(raw, "repo")) {
    c.git.reset();
    c.helm.reset();
    return {};
  }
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

bool StageSpec::JsonRead(void* msg, record::JsonIn& in) { return ReadTyped(kStageForm, kTable, msg, in); }
bool StageSpec::JsonWrite(const void* msg, record::JsonOut& out) {
  if (WroteNull(*static_cast<const StageSpec*>(msg), out)) return true;
  return commonpb::TypedVariantWrite(kStageForm, kTable, msg, out);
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

bool OverrideTemplate::JsonRead(void* msg, record::JsonIn& in) {
  if (in.IsNull()) return true;
  auto r = commonpb::KeyedVariantRead(kOverrideForm, kTable, msg, in.raw());
  return r ? true : in.Fail(r.error());
}
bool OverrideTemplate::JsonWrite(const void* msg, record::JsonOut& out) {
  if (WroteNull(*static_cast<const OverrideTemplate*>(msg), out)) return true;
  return commonpb::KeyedVariantWrite(kOverrideForm, kTable, msg, out);
}
bool OverrideTemplate::JsonIsEmpty(const void*) { return false; }

bool InfraProvisionerConfig::JsonRead(void* msg, record::JsonIn& in) {
  return ReadTyped(kProvisionerForm, kTable, msg, in);
}
bool InfraProvisionerConfig::JsonWrite(const void* msg, record::JsonOut& out) {
  return commonpb::TypedVariantWrite(kProvisionerForm, kTable, msg, out);
}
bool InfraProvisionerConfig::JsonIsEmpty(const void*) { return false; }

bool TriggerSpec::JsonRead(void* msg, record::JsonIn& in) { return ReadTyped(kTriggerForm, kTable, msg, in); }
bool TriggerSpec::JsonWrite(const void* msg, record::JsonOut& out) {
  if (WroteNull(*static_cast<const TriggerSpec*>(msg), out)) return true;
  return commonpb::TypedVariantWrite(kTriggerForm, kTable, msg, out);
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
