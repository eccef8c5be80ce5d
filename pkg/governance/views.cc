/*
 * Computes the table cells that a plain field path cannot give: names, lists written one entry per
 * line, artifact summaries and alert settings. A function here either is a cell function, reading
 * one record item and returning text, or builds such a function from a dotted path for a column to
 * keep. Nothing is shared between calls except one empty artifact that stands in for a missing
 * one. Missing data shows as text, mostly an empty cell, and not as an error.
 */
#include "pkg/governance/views.h"

#include "pkg/hub/hub.h"
#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "proto/types/hub/settingspb/alertconfig.rec.h"
#include "proto/types/hub/systempb/organizationalertconfig.rec.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::governance {
namespace {

namespace commonpb = types::hub::commonpb;

// The lines of each entry of the list of records at `path`.
template <class Line>
printer::RecordCellFunction EachLineOf(std::string path, Line line) {
  // The path is split once, when the column is built; the closure owns the steps and `line`, so it
  // can outlive this call.
  return [steps = utils::jsonpath::DottedSteps(path), line](const Item& item) {
    std::string out;
    if (auto entries = printer::RecordsAtPath(item, steps))
      for (const Item& entry : *entries) out += line(entry) + "\n";
    return out;
  };
}

// The object's spec.artifact (an empty one when it has none).
const commonpb::ArtifactSpec& ArtifactOf(const Item& item) {
  // A static empty spec lets callers hold a reference and read fields without a null check.
  static const commonpb::ArtifactSpec kNone;
  const auto* artifact = printer::RecordAt<commonpb::ArtifactSpec>(item, {"spec", "artifact"});
  return artifact != nullptr ? *artifact : kNone;
}

// "cluster:true pod:true" of the switches that are on, in that order.
template <class Alerts>
std::string SwitchesOn(const Alerts& a) {
  std::string out;
  const std::pair<const char*, bool> switches[] = {
      {"cluster", a.cluster}, {"pod", a.pod}, {"pvc", a.pvc}, {"node", a.node}, {"agentHealth", a.agentHealth}};
  // The blank goes in only once something is written: cluster and pvc on give "cluster:true
  // pvc:true", no switch gives an empty cell.
  for (const auto& [name, on] : switches)
    if (on) out += (out.empty() ? "" : " ") + std::string(name) + ":true";
  return out;
}

std::string EmailsOf(const std::vector<std::string>& emails) {
  std::string out;
  for (const auto& e : emails) out += e + ", ";
  return out;
}

}  // namespace

std::string NameCell(const Item& item) {
  const auto* metadata = printer::RecordAt<hub::commonpb::Metadata>(item, {"metadata"});
  return metadata != nullptr ? metadata->name : "";
}

printer::ViewColumn NameColumn(std::string heading) { return {std::move(heading), {}, nullptr, NameCell}; }

printer::RecordCellFunction EachName(std::string path) {
  return EachLineOf(std::move(path), [](const Item& entry) { return printer::TextAt(entry, {"name"}); });
}

printer::RecordCellFunction EachNameWithVersion(std::string path) {
  return EachLineOf(std::move(path), [](const Item& entry) {
    return printer::TextAt(entry, {"name"}) + "(" + printer::TextAt(entry, {"version"}) + ")";
  });
}

std::string ArtifactTypeCell(const Item& item) { return ArtifactOf(item).type; }

std::string ArtifactFiles(const Item& item) {
  const commonpb::ArtifactSpec& artifact = ArtifactOf(item);
  if (artifact.type != "Yaml") return "";
  // Git wins when uploaded YAML is set too.
  if (artifact.yamlInGitRepo) {
    const auto& paths = artifact.yamlInGitRepo->paths;
    return paths.empty() ? "" : paths.front().name;
  }
  return artifact.uploadedYAML ? artifact.uploadedYAML->String() : "<nil>";
}

std::string ArtifactRepository(const Item& item) {
  const commonpb::ArtifactSpec& artifact = ArtifactOf(item);
  // The type is not checked here, so a repository can show beside an empty files cell.
  if (artifact.yamlInGitRepo) return artifact.yamlInGitRepo->repository;
  return "";
}

std::string AlertSwitches(const Item& item) {
  // The two alert kinds are separate record types, so each is tried in turn.
  if (const auto* r = item.As<types::hub::settingspb::AlertConfiguration>())
    return r->spec->alerts ? SwitchesOn(*r->spec->alerts) : "";
  if (const auto* r = item.As<types::hub::systempb::OrganizationAlertConfiguration>())
    return r->spec->alerts ? SwitchesOn(*r->spec->alerts) : "";
  return "";
}

std::string AlertEmails(const Item& item) {
  if (const auto* r = item.As<types::hub::settingspb::AlertConfiguration>()) return EmailsOf(r->spec->emails);
  if (const auto* r = item.As<types::hub::systempb::OrganizationAlertConfiguration>())
    return EmailsOf(r->spec->emails);
  return "";
}

}  // namespace tkctl::governance
