/*
 * Turns older trigger documents into the platform's trigger records, and sends, lists, finds and
 * deletes those records below a project's trigger path. A document goes through SpecOf, which
 * checks it and rebuilds its spec as JSON before reading it into a typed spec; SendTriggerDocument
 * then has CreateTrigger or UpdateTrigger send it, as the use says. Finding by name is a search of
 * one listing, and both the plain update and the delete depend on it. No state is kept between
 * calls: configuration, project and name are passed in each time.
 */
#include "pkg/apps/trigger/trigger.h"

#include <algorithm>
#include <array>
#include "utils/json/nlohmann.h"

#include "pkg/services/datecell/datecell.h"
#include "pkg/runtime/rerror/rerror.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/fields.h"
#include "utils/url.h"

namespace tkctl::trigger {
namespace {

using utils::gofmt::Sprintf;
using utils::json::At;
using utils::json::Member;
using utils::json::TextField;
using TriggerValue = utils::json::Value;

// The page size GetTrigger asks for, starting at offset 0; a trigger past that page is not found
// by name, and so can be neither updated in place nor deleted here.
constexpr long long kTriggerLookUp = 10000;
// The spellings sent to the platform. SpecOf branches on them and its error text lists them again
// by hand, so a new type needs an entry here, a branch and a change to that text.
constexpr std::array<const char*, 3> kTriggerTypes = {"WebhookTrigger", "PeriodicTrigger", "PeriodicSCMTrigger"};

// Project 42 gives /v2/pipeline/project/42/trigger. Callers append a slash and the trigger's name,
// itself passed through PathSegment, to address a single trigger.
std::string Triggers(const std::string& project_id) {
  return "/v2/pipeline/project/" + utils::PathSegment(project_id) + "/trigger";
}

// Takes its arguments by value because it lowers both in place; the caller's strings keep their
// case.
bool SameLetters(std::string a, std::string b) {
  auto lower = [](std::string& s) {
    // The unsigned char parameter keeps std::tolower defined for bytes above 127, which are
    // negative where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  };
  lower(a);
  lower(b);
  return a == b;
}

// Serves both periodic kinds, which carry the same two keys. Both keys are written whatever the
// document holds, and neither is required here.
TriggerValue Schedule(const TriggerValue& v) {
  return {{"periodicity", utils::json::IntField(Member(v, "periodicity"))},
          {"cronExpression", TextField(Member(v, "cronExpression"))}};
}

// Copies the spec key by key, so a key not named here is dropped. The checks run in order, type
// first and then repository, and the first to fail ends the reading; use changes only the wording
// of the repository error.
utils::Result<models::TriggerSpec> SpecOf(const TriggerValue& doc, TriggerDocumentUse use) {
  const TriggerValue& spec = Member(doc, "spec");
  const std::string written = TextField(Member(spec, "triggerType"));
  std::string type;
  // Puts the document's spelling into the platform's: "webhooktrigger" becomes "WebhookTrigger".
  // With no match type stays empty and reaches the last branch below, whose message quotes the
  // text as written.
  for (const char* t : kTriggerTypes)
    if (SameLetters(written, t)) type = t;
  const TriggerValue& config = Member(spec, "triggerConfig");
  TriggerValue trigger_config = TriggerValue::object();
  if (type == "WebhookTrigger") {
    const TriggerValue& hook = Member(config, "webhook");
    trigger_config["webhook"] = {{"configType", TextField(Member(hook, "configType"))},
                                 {"payloadType", TextField(Member(hook, "payloadType"))}};
  } else if (type == "PeriodicTrigger") {
    trigger_config["periodic"] = Schedule(Member(config, "periodic"));
  } else if (type == "PeriodicSCMTrigger") {
    trigger_config["periodicSCM"] = Schedule(Member(config, "periodicSCM"));
  } else {
    return utils::Fail(Sprintf("invalid triggerType %s, must one of [%s]", written,
                               "WebhookTrigger|PeriodicTrigger|PeriodicSCMTrigger"));
  }
  const TriggerValue& repo = Member(spec, "repositoryConfig");
  TriggerValue repository_config = TriggerValue::object();
  // A non-empty git revision selects git, and helm is then not looked at even if given. A git
  // block without a revision counts as absent, so helm is tried next.
  if (const std::string revision = TextField(At(repo, {"git", "revision"})); !revision.empty()) {
    // Begins as an array, so that a document without paths gives [] and not null.
    TriggerValue paths = TriggerValue::array();
    for (const auto& p : utils::json::ListField(At(repo, {"git", "paths"}))) paths.push_back(TextField(p));
    repository_config["git"] = {{"revision", revision}, {"paths", paths}};
  } else if (const std::string chart = TextField(At(repo, {"helm", "chartName"})); !chart.empty()) {
    repository_config["helm"] = {{"chartName", chart}, {"revision", TextField(At(repo, {"helm", "revision"}))}};
  } else {
    return utils::Fail(use == TriggerDocumentUse::kCreate
                           ? "Required respositoryConfig.git or respositoryConfig.helm"
                           : "Failed to create/update Trigger. Required respositoryConfig.git or respositoryConfig.helm");
  }
  TriggerValue variables = TriggerValue::array();
  for (const auto& v : utils::json::ListField(Member(spec, "variables")))
    variables.push_back({{"name", TextField(Member(v, "name"))},
                         {"type", TextField(Member(v, "type"))},
                         {"value", TextField(Member(v, "value"))}});
  // The agent cluster of a document is not sent: the platform chooses it.
  TriggerValue out{{"triggerType", type},
                   {"pipelineRef", TextField(Member(spec, "pipelineRef"))},
                   {"repositoryRef", TextField(Member(spec, "repositoryRef"))},
                   {"agentClusterID", ""},
                   {"triggerConfig", trigger_config},
                   {"repositoryConfig", repository_config},
                   {"variables", variables}};
  // The record's own reader turns the JSON into typed fields; if it refuses the JSON, its error is
  // returned in place of a spec.
  models::TriggerSpec result;
  if (auto read = result.UnmarshalJSON(out.dump()); !read) return std::unexpected(read.error());
  return result;
}

// Each row pairs a column title with a path into the record; the last has an empty path and names
// CreatedAtCell for its text. With constinit the compiler rejects dynamic initialisation, so the
// view cannot depend on the start-up order of other globals.
constinit const printer::StaticViewRow kTriggerView{[] {
  return printer::ViewRow{{
      {"Trigger name", "metadata.displayName"},
      {"Type", "spec.triggerType"},
      {"Pipeline Reference", "spec.pipelineRef"},
      {"Repository Reference", "spec.repositoryRef"},
      {"Create AT", "", &datecell::CreatedAtCell},
  }};
}};

}  // namespace

utils::Result<void> CreateTrigger(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                  const models::TriggerSpec& spec) {
  models::Trigger rec;
  rec.TovikMeta.Name = name;
  rec.TriggerSpec = spec;
  return documents::SendReadBack(cfg, Triggers(project_id), "POST", rec);
}

// The two %d take limit and then offset, so 20 and 40 give ?options.limit=20&options.offset=40.
utils::Result<std::vector<models::Trigger>> ListTriggers(const config::Config& cfg, const std::string& project_id,
                                                         long long limit, long long offset) {
  return documents::ListOlderPage<models::TriggerList>(cfg, Triggers(project_id), "?options.limit=%d&options.offset=%d",
                                                       limit, offset, "there was an error while fetching triggers",
                                                       rerror::CrudErr{"trigger", "", "list", ""});
}

utils::Result<models::Trigger> GetTrigger(const config::Config& cfg, const std::string& name,
                                          const std::string& project_id) {
  return documents::FindNamed(ListTriggers(cfg, project_id, kTriggerLookUp, 0), "trigger", name);
}

utils::Result<void> UpdateTrigger(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                  bool create_or_replace, const models::TriggerSpec& spec) {
  models::Trigger rec;
  // The stored record is read first so that everything but its spec goes back as it was. With
  // create_or_replace there is no look-up and the name is not set in the record, only in the path.
  if (!create_or_replace) {
    auto found = GetTrigger(cfg, name, project_id);
    if (!found) return std::unexpected(found.error());
    rec = std::move(*found);
  }
  rec.TriggerSpec = spec;
  return documents::SendReadBack(cfg, Triggers(project_id) + "/" + utils::PathSegment(name), "PUT", rec);
}

utils::Result<void> DeleteTrigger(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  // The path is built from the name handed to the callback, not from the argument. The callback
  // holds project_id by reference, so it must not outlive this call.
  return documents::DeleteFound(cfg, GetTrigger(cfg, name, project_id), [&](const std::string& found) {
    return Triggers(project_id) + "/" + utils::PathSegment(found);
  });
}

utils::Result<void> SendTriggerDocument(const config::Config& cfg, const std::string& project_id,
                                        std::string_view document, TriggerDocumentUse use, std::ostream& messages) {
  const bool create = use == TriggerDocumentUse::kCreate;
  return documents::SendOlderDocument(
      cfg, project_id, document, models::Trigger::kTable, [use](const TriggerValue& doc) { return SpecOf(doc, use); },
      [&](const std::string& name, const std::string& project, const models::TriggerSpec& spec) {
        // kUpdate passes false and so needs an existing trigger; kCreateOrReplace passes true and
        // skips that look-up. Both share the second pair of outcome lines.
        return create ? CreateTrigger(cfg, name, project, spec)
                      : UpdateTrigger(cfg, name, project, use == TriggerDocumentUse::kCreateOrReplace, spec);
      },
      create ? documents::OutcomeLines{"Failed to create Trigger: %s\n", "Successfully created trigger: %s\n"}
             : documents::OutcomeLines{"Failed to update Trigger: %s\n", "Successfully created/updated Trigger: %s\n"},
      messages);
}

void PrintTriggers(const std::vector<models::Trigger>& triggers, std::ostream& out) {
  printer::PrintTable(kTriggerView, triggers, out);
}

}  // namespace tkctl::trigger
