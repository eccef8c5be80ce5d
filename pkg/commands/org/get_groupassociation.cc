// `get groupassociation`: a group's role bindings per project, custom roles merged with the
// base-role bindings the platform reports for them.
#include <map>
#include <set>

#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/printer.h"
#include "utils/gofmt/gofmt.h"
#include "utils/strings.h"

namespace tkctl::commands::org {
namespace {

using utils::gofmt::Sprintf;

// ":n1,n2" of a custom role's namespaces; "" for none.
std::string getNamespace(const std::vector<types::ostrel::NamespaceABAC>& namespaces) {
  // The first name gets ":" because out is still empty, later ones get ",". Namespaces a and b
  // give ":a,b", which AssociationRow appends to the base role's name.
  std::string out;
  for (const auto& n : namespaces) out += (out.empty() ? ":" : ",") + n.namespaceName;
  return out;
}

// Builds one table row: project, roles, kind of association. Bindings are grouped by role name,
// then those explained by a custom role are taken out, so that what remains in base was assigned
// directly. For example, NAMESPACE_X bound in a, b and c, with custom role dev over a and b,
// leaves c under the base role and adds "dev(NAMESPACE_X:a,b)", marked "CUSTOM + BASE".
std::vector<std::string> AssociationRow(const models::GroupAssociationRoles& a) {
  std::map<std::string, std::vector<std::string>> base;
  for (const auto& binding : a.Roles) base[binding.Role.Name].push_back(binding.NamespaceName);
  std::vector<std::string> custom;
  for (const auto& c : a.CustomRoles) {
    const std::string& name = c.CustomRole->metadata.name;
    const std::string& b = c.CustomRole->spec.baseRoleName;
    if (auto it = base.find(b); it != base.end()) {
      if (b.starts_with("NAMESPACE")) {
        std::set<std::string> covered;
        for (const auto& n : c.Namespaces) covered.insert(n.namespaceName);
        // Removes the bindings in namespaces this custom role covers. A role left with no
        // namespace is dropped, or it would still be listed as a base role.
        std::erase_if(it->second, [&](const std::string& n) { return covered.count(n) > 0; });
        if (it->second.empty()) base.erase(it);
      } else if (it->second.size() < 2) {
        // Outside namespace roles the bindings are only counted: each custom role uses up one.
        // With two bindings and one custom role, one binding remains and the base role is still
        // shown.
        base.erase(it);
      } else {
        it->second.erase(it->second.begin());
      }
    }
    custom.push_back(name + "(" + b + getNamespace(c.Namespaces) + ")");
  }
  std::vector<std::string> texts;
  // The map is ordered by name, so base roles come out sorted; custom roles follow in the order of
  // the reply.
  for (const auto& [role, namespaces] : base)
    texts.push_back(role.starts_with("NAMESPACE") ? role + "(" + utils::JoinFromFirstText(namespaces, ",") + ")" : role);
  // Both flags must be taken before the custom texts are appended, or a purely custom association
  // would count as having base roles.
  const bool has_base = !texts.empty(), has_custom = !custom.empty();
  texts.insert(texts.end(), custom.begin(), custom.end());
  const std::string& project = a.Project.Name;
  // An association without a project name is the one across all projects.
  return {project.empty() ? "ALL_PROJECTS" : project, utils::JoinFromFirstText(texts, ", "),
          has_base && has_custom ? "CUSTOM + BASE" : has_base ? "BASE" : has_custom ? "CUSTOM" : ""};
}

class GetGroupassociationOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    auto reply = ::tkctl::org::GetProjectAssociatedWithGroup(factory_.Config(), args[0]);
    if (!reply) return utils::Fail(Sprintf("group %s does not exist (or) groupassociation does not exist", args[0]));
    auto associations = ::tkctl::org::DecodeList<models::GroupAssociationRoles>(*reply);
    if (!associations) return utils::Fail(Sprintf("failed to get groupassociation for %s", args[0]));
    const auto globals = ReadGlobalOptions(cmd);
    // With an output format given, the records are printed as decoded; the merging in
    // AssociationRow applies to the table only.
    if (globals.OutputGiven) {
      // The decoded records, each in its own JSON form.
      auto printable = ::tkctl::org::RecordArrayBody(*associations);
      if (!printable) return std::unexpected(printable.error());
      const auto form = printer::ParseForm(globals.Output, printer::Dialect::kWords);
      auto [handled, printed] = printer::PrintRecord(form, *printable, factory_.Call(cmd).Out);
      return printed;
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& a : *associations) rows.push_back(AssociationRow(a));
    printer::PrintTable({"project", "roles", "role association"}, rows, factory_.Call(cmd).Out);
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(GetGroupassociationOptions);

}  // namespace
}  // namespace tkctl::commands::org
