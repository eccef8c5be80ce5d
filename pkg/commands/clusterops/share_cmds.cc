// Sharing a cluster, a cluster override or a cluster template with all projects, a chosen
// list of projects, or none (`share cluster`, `share cluster-override`, `share
// clustertemplate`): the same four flags, argument check and order of precedence; they
// differ in the look-up, the calls and what they print.
#include <cstdint>
#include <string>
#include <vector>

#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/apps/clusteroverride/calls.h"
#include "pkg/infra/clustertemplate/clustertemplate.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/share_flags.h"
#include "pkg/services/config/config.h"
#include "pkg/services/share/share.h"
#include "utils/gofmt/gofmt.h"
#include "utils/strings.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;

// The ids of comma-separated project names, looked up in turn; the first unknown name
// ends the look-up.
utils::Result<std::vector<std::string>> GetProjectIdListFromProjectsString(const config::Config& cfg,
                                                                           const std::string& names) {
  // All or nothing: when the second of three names is unknown, the id already found is dropped and
  // the error names that project. Choose passes the error on, so no sharing call is made with part
  // of the list.
  std::vector<std::string> ids;
  for (const auto& name : utils::SplitAt(names, ',')) {
    auto id = config::GetProjectIdByNameInConfig(cfg, name);
    if (!id) return utils::Fail(Sprintf("project %s was not found", name));
    ids.push_back(*id);
  }
  return ids;
}

// The id of the template of exactly that name. The platform's name filter matches more than
// the name asked for (a search for "t" also finds "t2"), so the filtered listing is read a
// page at a time until the name itself turns up or the listing ends.
utils::Result<std::string> TemplateIdByName(const config::Config& cfg, const std::string& project,
                                            const std::string& name) {
  constexpr int64_t kPage = 50;
  // The loop has no condition of its own and ends from the body. With 120 matches it reads offsets
  // 0, 50 and 100, and the third page, holding 20, is the last. With exactly 100 matches a third,
  // empty page is needed to learn that the listing has ended.
  for (int64_t offset = 0;; offset += kPage) {
    auto page = clustertemplate::GetClusterTemplates(cfg, project, name, kPage, offset);
    if (!page) return std::unexpected(page.error());
    for (const auto& t : page->Results)
      if (t.Name == name) return t.Id;
    if (static_cast<int64_t>(page->Results.size()) < kPage) break;
  }
  return utils::Fail("Could not get cluster template");
}

// The outcome of Choose. kNone means "take the sharing away from all projects", not "nothing was
// chosen"; having no choice at all is an error instead of a value here.
enum class Branch { kNone, kAll, kAssign, kUnassign };

// Base of the three share commands. It owns the flags, their check and the decision between them,
// while a subclass supplies its noun and a Run that looks the object up, calls Choose and makes
// the matching request. Each Run reads args[0] without testing the size, so an argument must be
// assured before it starts.
class ShareOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { AddShareFlags(cmd, share_, Noun()); }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    return commands::ValidateFlagSet(cmd, args);
  }

 protected:
  // The word handed to AddShareFlags. It is called from AddFlags and not from a constructor, so
  // the subclass's version is the one that runs.
  virtual std::string Noun() const = 0;

  // The branch to run and, for the two CUSTOM branches, the project ids.
  utils::Result<std::pair<Branch, std::vector<std::string>>> Choose() const {
    // The order of these tests is the precedence. If none is set along with a project list, the
    // list is ignored and its names are not even looked up.
    if (share_.none) return std::pair{Branch::kNone, std::vector<std::string>{}};
    if (share_.all) return std::pair{Branch::kAll, std::vector<std::string>{}};
    if (!share_.projects.empty() || !share_.unassign.empty()) {
      // When both lists are given, the one to assign wins and the one to unassign is dropped
      // without a message.
      const bool assign = !share_.projects.empty();
      auto ids = GetProjectIdListFromProjectsString(factory_.Config(), assign ? share_.projects : share_.unassign);
      if (!ids) return std::unexpected(ids.error());
      return std::pair{assign ? Branch::kAssign : Branch::kUnassign, std::move(*ids)};
    }
    // Reached when neither switch is set and both lists are empty, which includes a list flag
    // given with an empty value.
    return utils::Fail("something went wrong");
  }

  // Written by the flags that AddFlags binds and read by Choose, so Choose is meaningful only
  // after the command line has been parsed.
  ShareFlags share_;
};

// Looks the cluster up before evaluating the flags, so an unknown cluster is reported ahead of an
// unknown project. The text that a successful request returns is not printed.
class ShareClusterOptions : public ShareOptions {
 public:
  using ShareOptions::ShareOptions;
  utils::Result<void> Run(cli::Command&, const std::vector<std::string>& args) override {
    const std::string project = factory_.Config().ProjectID;
    auto c = cluster::GetAddressedCluster(factory_.Config(), args[0], project, "");
    if (!c) return std::unexpected(c.error());
    auto branch = Choose();
    if (!branch) return std::unexpected(branch.error());
    auto& [which, ids] = *branch;
    utils::Result<std::string> done;
    // Two calls cover four branches: "ALL" goes with an empty project list, "CUSTOM" with the ids
    // from Choose. Taking sharing away from everybody is thus an unassign with "ALL".
    switch (which) {
      case Branch::kNone:
        done = cluster::UnassignClusterFromProjects(factory_.Config(), c->ID, project, "ALL", {}, "", "");
        break;
      case Branch::kAll:
        done = cluster::AssignClusterToProjects(factory_.Config(), c->ID, project, "ALL", {}, "", "");
        break;
      case Branch::kAssign:
        done = cluster::AssignClusterToProjects(factory_.Config(), c->ID, project, "CUSTOM", ids, "", "");
        break;
      case Branch::kUnassign:
        done = cluster::UnassignClusterFromProjects(factory_.Config(), c->ID, project, "CUSTOM", ids, "", "");
        // The share mode, as read before the request, is consulted only after a failure. Sharing
        // with all projects cannot be narrowed by listing some, so the advice replaces the
        // request's own error; in other modes that error is returned below.
        if (!done && c->ShareMode == "ALL")
          return utils::Fail(Sprintf("Cluster %s is shared across all projects. If you want to unassign, use \"share "
                                     "cluster %s --none\" command and then assign to the required projects.",
                                     c->Name, c->Name));
        break;
    }
    if (!done) return std::unexpected(done.error());
    return {};
  }

 private:
  std::string Noun() const override { return "cluster"; }
};

// Works like the cluster command but addresses the override by name and type, and reports the
// outcome on the framework's print stream.
class ShareClusterOverrideOptions : public ShareOptions {
 public:
  using ShareOptions::ShareOptions;
  void AddFlags(cli::Command& cmd) override {
    ShareOptions::AddFlags(cmd);
    cmd.PersistentFlags().StringVar(
        &type_, "type", "", "",
        "Set the type of the cluster override; valid options are `ClusterOverrideTypeWorkload`, "
        "`ClusterOverrideTypeWorkloadSetting`, `ClusterOverrideTypeAddon` and `ClusterOverrideTypeAddonSetting` for "
        "v2 and `Workload`, `WorkloadSetting`,`Addon` and `AddonSetting` for V3 respectively. "
        "`ClusterOverrideTypeClusterQuota`(v2) or `ClusterQuota`(v3) type cannot be shared");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    std::string type = type_;
    if (type.empty()) {
      factory_.Call(cmd).Out << "--type is not provided; defaulting to 'ClusterOverrideTypeWorkload'\n";
      type = "ClusterOverrideTypeWorkload";
    }
    // Refused before the look-up, so no request is made for this type.
    if (type == "ClusterOverrideTypeClusterQuota")
      return utils::Fail("ClusterOverrideTypeClusterQuota is not supported for sharing");
    auto& cfg = factory_.Config();
    const std::string project = cfg.ProjectID;
    auto o = clusteroverride::GetClusterOverride(cfg, args[0], project, type);
    if (!o) return std::unexpected(o.error());
    const std::string name = o->TovikMeta.Name;
    auto branch = Choose();
    if (!branch) return std::unexpected(branch.error());
    auto& [which, ids] = *branch;
    std::string message;
    utils::Result<void> done;
    // A single call serves all four branches; its last argument is true to share and false to take
    // sharing away. None is therefore "ALL" with false.
    switch (which) {
      case Branch::kNone:
        done = clusteroverride::ShareClusterOverride(cfg, name, type, project, "ALL", {}, false);
        // The messages are composed before the outcome is known. They must not be printed inside
        // the switch: the check of done below comes first, so a failure prints no success line.
        message = Sprintf("Successfully shared cluster override: %s to NONE\n", name);
        break;
      case Branch::kAll:
        done = clusteroverride::ShareClusterOverride(cfg, name, type, project, "ALL", {}, true);
        message = Sprintf("Successfully shared cluster override: %s with ALL\n", name);
        break;
      case Branch::kAssign:
        done = clusteroverride::ShareClusterOverride(cfg, name, type, project, "CUSTOM", ids, true);
        // The projects are listed by id and not by the names typed, because ids is what Choose
        // returned.
        message = Sprintf("Successfully shared cluster override: %s, with projects: %s\n", name, utils::JoinFromFirstText(ids, ", "));
        break;
      case Branch::kUnassign:
        done = clusteroverride::ShareClusterOverride(cfg, name, type, project, "CUSTOM", ids, false);
        // Same replacement of the error as for clusters: when the override is shared with all
        // projects, a failed unassign of some is answered with the way to do it in two steps.
        if (!done && o->ClusterOverrideSpec.ShareMode == "ALL")
          return utils::Fail(Sprintf("ClusterOverride %s is shared across all projects. If you want to unassign, use "
                                     "\"share cluster-override %s --none\" command and then assign to the required "
                                     "projects",
                                     name, name));
        message = Sprintf("Successfully unshared cluster override: %s, with projects: %s\n", name, utils::JoinFromFirstText(ids, ", "));
        break;
    }
    if (!done) return std::unexpected(done.error());
    factory_.Call(cmd).Err << message;
    return {};
  }

 private:
  std::string Noun() const override { return "cluster override"; }
  std::string type_;
};

// The sharing calls take a template id, so the name is first resolved by TemplateIdByName; a
// listing that merely contains similar names ends in an error there.
class ShareClusterTemplateOptions : public ShareOptions {
 public:
  using ShareOptions::ShareOptions;
  utils::Result<void> Run(cli::Command&, const std::vector<std::string>& args) override {
    auto& cfg = factory_.Config();
    const std::string project = cfg.ProjectID;
    auto found = TemplateIdByName(cfg, project, args[0]);
    if (!found) return std::unexpected(found.error());
    const std::string id = *found;
    auto branch = Choose();
    if (!branch) return std::unexpected(branch.error());
    auto& [which, ids] = *branch;
    switch (which) {
      case Branch::kNone: return clustertemplate::UnassignClusterTemplateFromProjects(cfg, id, project, "ALL", {});
      case Branch::kAll: return clustertemplate::AssignClusterTemplateToProjects(cfg, id, project, "ALL", {});
      case Branch::kAssign: return clustertemplate::AssignClusterTemplateToProjects(cfg, id, project, "CUSTOM", ids);
      case Branch::kUnassign:
        return clustertemplate::UnassignClusterTemplateFromProjects(cfg, id, project, "CUSTOM", ids);
    }
    // The four cases all return, so this covers a value outside the enumerators and keeps the
    // function from running off its end.
    return utils::Fail("something went wrong");
  }

 private:
  std::string Noun() const override { return "cluster"; }
};

TKCTL_REGISTER_OPTIONS(ShareClusterOptions);
TKCTL_REGISTER_OPTIONS(ShareClusterTemplateOptions);
TKCTL_REGISTER_OPTIONS(ShareClusterOverrideOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
