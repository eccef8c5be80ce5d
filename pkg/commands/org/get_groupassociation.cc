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
using Json = ::tkctl::org::Json;

// ":n1,n2" of a custom role's namespaces; "" for none.
std::string getNamespace(const Json& namespaces) {
  std::string out;
  if (!namespaces.is_array()) return out;
  for (const auto& n : namespaces) out += (out.empty() ? ":" : ",") + ::tkctl::org::TextOf(n, "namespaceName");
  return out;
}

std::vector<std::string> AssociationRow(const Json& a) {
  std::map<std::string, std::vector<std::string>> base;
  for (const auto& binding : a.value("roles", Json::array()))
    if (binding.is_object())
      base[::tkctl::org::TextOf(binding.value("role", Json()), "name")].push_back(
          ::tkctl::org::TextOf(binding, "namespace_name"));
  std::vector<std::string> custom;
  const Json customs = a.value("customRoles", Json::array());
  for (const auto& c : customs.is_array() ? customs : Json::array()) {
    const Json role = c.value("customRole", Json());
    const std::string name = ::tkctl::org::TextOf(role.value("metadata", Json()), "name");
    const std::string b = ::tkctl::org::TextOf(role.value("spec", Json()), "role_name");
    const Json namespaces = c.value("namespaces", Json::array());
    if (auto it = base.find(b); it != base.end()) {
      if (b.starts_with("NAMESPACE")) {
        std::set<std::string> covered;
        for (const auto& n : namespaces.is_array() ? namespaces : Json::array())
          covered.insert(::tkctl::org::TextOf(n, "namespaceName"));
        std::erase_if(it->second, [&](const std::string& n) { return covered.count(n) > 0; });
        if (it->second.empty()) base.erase(it);
      } else if (it->second.size() < 2) {
        base.erase(it);
      } else {
        it->second.erase(it->second.begin());
      }
    }
    custom.push_back(name + "(" + b + getNamespace(namespaces) + ")");
  }
  std::vector<std::string> texts;
  for (const auto& [role, namespaces] : base)
    texts.push_back(role.starts_with("NAMESPACE") ? role + "(" + utils::JoinFromFirstText(namespaces, ",") + ")" : role);
  const bool has_base = !texts.empty(), has_custom = !custom.empty();
  texts.insert(texts.end(), custom.begin(), custom.end());
  const std::string project = ::tkctl::org::TextOf(a.value("project", Json()), "name");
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
    auto associations = ::tkctl::org::ParseReply(*reply);
    if (!associations || !associations->is_array())
      return utils::Fail(Sprintf("failed to get groupassociation for %s", args[0]));
    const auto globals = ReadGlobalOptions(cmd);
    if (globals.OutputGiven) {
      const auto form = printer::ParseForm(globals.Output, printer::Dialect::kWords);
      auto [handled, printed] = printer::PrintRecord(form, *associations, factory_.Call(cmd).Out);
      return printed;
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& a : *associations) rows.push_back(AssociationRow(a.is_object() ? a : Json::object()));
    printer::PrintTable({"project", "roles", "role association"}, rows, factory_.Call(cmd).Out);
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(GetGroupassociationOptions);

}  // namespace
}  // namespace tkctl::commands::org
