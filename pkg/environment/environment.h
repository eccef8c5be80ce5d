// Clients of the six environment-manager kinds (eaas.zenthal/v1: drivers, workflow handlers,
// config contexts, environments, environment templates, resource templates) and the deploy and
// destroy of an environment. The kinds are rows over the generic typed-kind calls of the
// governance family: each row adds the kind's table, the walk that blanks its secrets before
// any printing, and the check of template versions before an apply. Every call takes plain
// values: the connection the command resolved and the writer to print on.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/governance/governance.h"
#include "utils/error.h"

namespace tkctl::environment {

using governance::Connection;
using governance::Kind;

// The row of an environment-manager kind ("Driver", "WorkflowHandler", "ConfigContext",
// "Environment", "EnvironmentTemplate", "ResourceTemplate"); null for any other kind.
const Kind* FindKind(std::string_view kind);
// The row of an environment-manager kind named by its facts (`typed::DriverFacts`, facts.h), as
// a command names the kind it serves; any other kind is refused ("no environment row for
// CustomRole").
utils::Result<const Kind*> RowOf(const hub::client::typed::KindFacts& kind);

// The registration of the rows, which the program's list of registrations names (road/rows.h).
extern const hub::client::road::RowRegistration kEnvironmentRows;

// With a file path, the object the file holds; without, a bare object named by the first word
// (description the same, the configured project, no spec). Nothing is printed on success
// (the apply's lines, which these kinds have none of, would go to `out`).
utils::Result<void> ApplyFileOrName(const Connection& conn, const Kind& kind, const std::vector<std::string>& args,
                                    const std::string& path, std::ostream& out);
// One document of a multi-document file (`file_name` only names it in messages).
utils::Result<void> ApplyDocument(const Connection& conn, const Kind& kind, const std::string& file_name,
                                  std::string_view document, std::ostream& out);

// Deletes the object of that name in the configured project.
utils::Result<void> Delete(const Connection& conn, const Kind& kind, const std::string& name);
// One object, or one page of the configured project's objects (a negative limit or offset is
// refused before anything is sent), printed as JSON or YAML when `output` was given, else as
// the kind's table. Secrets are blanked in every form.
utils::Result<void> Get(const Connection& conn, const Kind& kind, const std::string& name,
                        const std::optional<std::string>& output, std::ostream& out);
utils::Result<void> List(const Connection& conn, const Kind& kind, long long limit, long long offset,
                         const std::optional<std::string>& output, std::ostream& out);

// Starts the deploy or the destroy of a named environment of the configured project; the
// reply's body is not read.
utils::Result<void> EnvironmentV1Deploy(const Connection& conn, const std::string& name);
utils::Result<void> EnvironmentV1Destroy(const Connection& conn, const std::string& name);

// Blanks every secret the kind's secret walk reaches ("********" for a value that is not
// empty). An object that is not an environment-manager kind is refused.
utils::Result<void> MaskSecrets(hub::Hub& object);

// The tables.
extern const printer::StaticViewRow kDriverView, kWorkflowHandlerView, kConfigContextView, kEnvironmentView,
    kEnvironmentTemplateView, kResourceTemplateView;

}  // namespace tkctl::environment
