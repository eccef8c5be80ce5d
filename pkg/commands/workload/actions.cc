// The older `workload` commands that look a workload up and act on it: list, show, status,
// validate, publish, unpublish, delete and set-image. Most have newer counterparts and say
// so on standard output before they work.
#include <cstdio>
#include <set>

#include "pkg/commands/workload/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/services/output/print.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::commands::workload {
namespace {

using utils::gofmt::Sprintf;

output::LayoutFn Layout(std::vector<output::ColumnSpec> columns) {
  return [columns](const output::Value& reply) {
    output::OutputListSpec spec{.NRows = 0, .Base = "$.result[%d]", .Columns = columns};
    if (reply.is_object() && reply.contains("result") && reply["result"].is_array())
      spec.NRows = static_cast<int>(reply["result"].size());
    return spec;
  };
}

class WorkloadListOptions : public StaticCommand {
 public:
  explicit WorkloadListOptions(commands::Factory& f) : StaticCommand(f) {}

 protected:
  void Execute(cli::Command& cmd, const cli::Args&) override {
    Log().Info(Sprintf("Start [%s]", cmd.CommandPath()));
    documents::ShowDeprecatedMessageOutput("Deprecated, please use 'tkctl get workload' from now on",
                                           OutputFormat(cmd), Out());
    auto project = GetProjectIdFromFlagAndConfig(cmd, factory_);
    auto list = project ? ListWorkloads(factory_, *project) : utils::Result<std::string>(utils::Fail(project.error()));
    if (!list) return Fail("Failed to list workloads", list.error());
    auto layout = Layout({{"NAME", "name"}, {"NAMESPACE", "namespace"}, {"TYPE", "type"}, {"STATE", "state"}, {"ID", "id"}});
    if (auto printed = output::PrintList(OutputFormat(cmd), *list, layout, Log(), Out()); !printed) return Fail("", printed.error());
    Log().Info(Sprintf("End [%s]", cmd.CommandPath()));
  }
};

class WorkloadShowOptions : public StaticCommand {
 public:
  explicit WorkloadShowOptions(commands::Factory& f) : StaticCommand(f) {}
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().BoolVar(&published_, "published", "b", false,
                        "Show the Kubernetes objects that were created by the last published version of the workload.");
  }

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    documents::ShowDeprecatedMessageOutput("Deprecated, please use 'tkctl get workload <workload name>' from now on",
                                           OutputFormat(cmd), Out());
    Log().Info(Sprintf("Start [%s %s]", cmd.CommandPath(), name));
    auto ref = GetProjectIdAndWorkloadId(cmd, factory_, name);
    if (!ref) return Fail("Failed to determine the workload id", ref.error());
    const char* view = published_ ? "published_view" : "current_view";
    auto reply = Profile().AuthAndRequest(Sprintf("/config/v1/projects/%s/workloads/%s/%s/?", ref->project_id, ref->id, view),
                                          "GET", std::nullopt);
    if (!reply) {
      if (ref->type == "NativeHelm") return;
      if (IsNotFound(reply.error())) {
        Out() << "Workload is not published yet.\n";
        return;
      }
      return Fail("Failed to get workload components", reply.error());
    }
    auto b = reply->find_first_not_of(" \t\r\n\v\f");
    std::string text = b == std::string::npos ? "" : reply->substr(b, reply->find_last_not_of(" \t\r\n\v\f") - b + 1);
    if (!text.empty()) {
      Out() << text << "\n";
    } else {
      Out() << (published_ ? "Workload is not published yet." : "Workload is empty.") << "\n";
    }
    Log().Info(Sprintf("End [%s %s]", cmd.CommandPath(), name));
  }

 private:
  bool published_ = false;
};

class WorkloadStatusOptions : public StaticCommand {
 public:
  explicit WorkloadStatusOptions(commands::Factory& f) : StaticCommand(f) {}

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    documents::ShowDeprecatedMessageOutput("Deprecated, please use 'tkctl status workload' from now on",
                                           OutputFormat(cmd), Out());
    auto project = GetProjectIdFromFlagAndConfig(cmd, factory_);
    if (!project) return Fail("Failed to list workloads", project.error());
    auto reply = Profile().AuthAndRequest(
        Sprintf("/v2/config/project/%s/aggregate/status/%s", *project, utils::PathSegment(name)), "GET", std::nullopt);
    if (!reply) {
      if (IsNotFound(reply.error())) {
        Out() << "Workload is not published.\n";
        return;
      }
      return Fail(Sprintf("Failed to get workload published status for workload %s. Was the workload published?", name),
                  reply.error());
    }
    auto status = utils::json::Parse(*reply);
    if (!status || !status->is_object())
      return Fail(Sprintf("Internal CLI error. Error: %s",
                          status ? std::string("the status reply is not a JSON object") : status.error().Text()));
    Json rows = Json::array();
    std::set<std::string> named;
    auto add = [&](const std::string& cluster, const char* state, const std::string& info) {
      Json row = Json::object();
      if (!cluster.empty()) row["name"] = cluster;
      row["status"] = state;
      if (!info.empty()) row["info"] = info;
      rows.push_back(std::move(row));
      named.insert(cluster);
    };
    auto each = [&](const char* list, auto fn) {
      auto it = status->find(list);
      if (it == status->end() || !it->is_array()) return;
      for (const auto& e : *it) fn(TextOf(e, "clusterName"), TextOf(e, "reason"));
    };
    each("readyClusters", [&](const std::string& c, const std::string&) { add(c, "Ready", ""); });
    each("failedClusters", [&](const std::string& c, const std::string& reason) { add(c, "Failed", reason); });
    each("assignedClusters", [&](const std::string& c, const std::string&) {
      if (!named.count(c)) add(c, "Asssigned", "");
    });
    auto text = utils::json::Marshal(Json{{"result", rows}});
    if (!text) return Fail(Sprintf("Failed to parse the result. Error: %s", text.error().Text()));
    auto layout = Layout({{"CLUSTER", "name"}, {"PUBLISH STATUS", "status"}, {"MORE INFO", "info"}});
    if (auto printed = output::PrintList(OutputFormat(cmd), *text, layout, Log(), Out()); !printed) return Fail("", printed.error());
    Log().Info(Sprintf("End [%s %s]", cmd.CommandPath(), name));
  }

 private:
  static std::string TextOf(const Json& e, const char* key) {
    if (!e.is_object()) return "";
    auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : "";
  }
};

// validate, publish, unpublish and delete: one request on the workload's id.
struct Action {
  const char* deprecation;
  const char* method;
  utils::gofmt::CheckedFormat<2> path;  // project id, workload id
  bool empty_body;
  utils::gofmt::CheckedFormat<1> failure;  // workload name
};

class WorkloadActionOptions : public StaticCommand {
 public:
  WorkloadActionOptions(commands::Factory& f, Action action) : StaticCommand(f), action_(action) {}

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    Out() << action_.deprecation << "\n";
    Log().Info(Sprintf("Start [%s %s]", cmd.CommandPath(), name));
    auto ref = GetProjectIdAndWorkloadId(cmd, factory_, name);
    if (!ref) return Fail("Failed to determine the workload id", ref.error());
    authprofile::Profile::Body body;
    if (action_.empty_body) body = Json("");
    auto reply = Profile().AuthAndRequest(Sprintf(action_.path, ref->project_id, ref->id), action_.method, body);
    if (!reply) return Fail(Sprintf(action_.failure, name), reply.error());
    if (std::string_view(action_.method) == "POST" && action_.path.text.find("unpublish") != std::string_view::npos) {
      Log().Infof("End [%s %s] result: %s", cmd.CommandPath(), name, *reply);
    } else {
      Log().Info(Sprintf("End [%s %s]", cmd.CommandPath(), name));
    }
  }

 private:
  Action action_;
};

class WorkloadValidateOptions : public WorkloadActionOptions {
 public:
  explicit WorkloadValidateOptions(commands::Factory& f)
      : WorkloadActionOptions(f, {"Deprecated, please use 'tkctl validate workload'", "GET",
                                  "/config/v1/projects/%s/workloads/%s/validate/", false, "Failed to validate workload %s"}) {}
  // Parsed and shown in help; the run does not read them.
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().BoolVar(&json_, "json", "j", false, "new workload format is in JSON.");
    cmd.Flags().BoolVar(&new_, "new", "n", false,
                        "New workload to be validated provided by the path to the yaml or json file.");
  }

 private:
  bool json_ = false;
  bool new_ = false;
};

// The hidden --wait flag of publish and update: accepted, and without effect.
void AddIgnoredWait(cli::Command& cmd, std::int64_t* target, const char* process) {
  cmd.Flags().Int64Var(target, "wait", "w", 0,
                       Sprintf("Wait <Seconds> for completion. The default value is 0 (i.e. none-blocking). Any value "
                               "less than 0 halts the process indefinitely until either (1) the %s process finalizes or "
                               "(2) 5 minutes passes.",
                               process));
  if (auto hidden = cmd.Flags().MarkHidden("wait"); !hidden) std::printf("Error hiding flag:\n%s\n", hidden.error().Text().c_str());
}

class WorkloadPublishOptions : public WorkloadActionOptions {
 public:
  explicit WorkloadPublishOptions(commands::Factory& f)
      : WorkloadActionOptions(f, {"Deprecated, please use 'tkctl publish workload'", "POST",
                                  "/config/v1/projects/%s/workloads/%s/publish/", true, "Failed to publish workload %s"}) {}
  void AddFlags(cli::Command& cmd) override { AddIgnoredWait(cmd, &wait_, "publish"); }

 private:
  std::int64_t wait_ = 0;
};

class WorkloadUnpublishOptions : public WorkloadActionOptions {
 public:
  explicit WorkloadUnpublishOptions(commands::Factory& f)
      : WorkloadActionOptions(f, {"Deprecated, please use 'tkctl unpublish workload'", "POST",
                                  "/config/v1/projects/%s/workloads/%s/unpublish/", true,
                                  "Failed to unpublish workload %s"}) {}
};

class WorkloadDeleteOptions : public WorkloadActionOptions {
 public:
  explicit WorkloadDeleteOptions(commands::Factory& f)
      : WorkloadActionOptions(f, {"Deprecated, please use 'tkctl delete workload <workload name>'", "DELETE",
                                  "/config/v1/projects/%s/workloads/%s/", true, "Failed to delete workload %s"}) {}
};

class WorkloadSetImageOptions : public StaticCommand {
 public:
  explicit WorkloadSetImageOptions(commands::Factory& f) : StaticCommand(f) {}

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    Log().Info(Sprintf("Start [%s %s]", cmd.CommandPath(), name));
    auto ref = GetProjectIdAndWorkloadId(cmd, factory_, name);
    if (!ref) return Fail("Failed to determine the workload id", ref.error());
    if ((args.size() - 1) % 2 != 0)
      return Fail("Invalid number of arguments. After workload name, repeated component image:tag should be present.");
    Json components = Json::array();
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
      const std::string& image = args[i + 1];
      auto colon = image.rfind(':');
      if (colon == std::string::npos || colon == 0)
        return Fail("Invalid image:tag argument. It should be of the format repository/image:tag.");
      Json c = Json::object();
      if (!args[i].empty()) c["name"] = args[i];
      c["image_name"] = image.substr(0, colon);
      if (colon + 1 < image.size()) c["image_tag"] = image.substr(colon + 1);
      components.push_back(std::move(c));
    }
    auto reply = Profile().AuthAndRequest(Sprintf("/config/v1/projects/%s/workloads/%s/set_image/", ref->project_id, ref->id),
                                          "POST", Json{{"components", components}});
    if (!reply) return Fail(Sprintf("Failed to set image for workload %s. Response was %s", name, ""), reply.error());
  }
};

TKCTL_REGISTER_OPTIONS(WorkloadListOptions);
TKCTL_REGISTER_OPTIONS(WorkloadShowOptions);
TKCTL_REGISTER_OPTIONS(WorkloadStatusOptions);
TKCTL_REGISTER_OPTIONS(WorkloadValidateOptions);
TKCTL_REGISTER_OPTIONS(WorkloadPublishOptions);
TKCTL_REGISTER_OPTIONS(WorkloadUnpublishOptions);
TKCTL_REGISTER_OPTIONS(WorkloadDeleteOptions);
TKCTL_REGISTER_OPTIONS(WorkloadSetImageOptions);

}  // namespace
}  // namespace tkctl::commands::workload
