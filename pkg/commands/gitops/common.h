// What the GitOps commands share: the project of the older road, the resource file of a
// create or update, and records printed as JSON, YAML or a view table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pkg/commands/common.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "pkg/commands/project_flag.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/runtime/log/log.h"
#include "utils/error.h"

namespace tkctl::commands::gitops {

// The bytes of a create or update file: it must exist and end in .yml or .yaml. Its
// content may hold credentials and is never logged.
utils::Result<std::string> ReadResourceFile(log::Logger& logger, const std::string& path);

// The check of a create or update from a file: the file flag is required (else the missing
// sentence, "See examples: \n" and the example) and takes no word beside it ("when
// providing the -f flag, ..." with the example).
utils::Result<void> RequireFile(cli::Command& cmd, const cli::Args& args, std::string_view missing,
                                std::string_view example);

// The check of a command on the runs of one pipeline: no word, and the pipeline flag given
// (else "pipeline name is required. See examples: \n" and the example).
utils::Result<void> RequirePipelineFlag(cli::Command& cmd, const cli::Args& args, const std::string& pipeline);

// The flags of a Docker agent's download: "output-dir" (default ".") and "run".
void AddAgentDownloadFlags(cli::Command& cmd, std::string& output_dir, bool& run);

// Deletes the names in order with the older road's delete; the first failure ends the run
// (what was deleted before it stays deleted). Each deletion is logged at info level.
template <class Delete>
utils::Result<void> DeleteEach(Factory& factory, const cli::Args& names, Delete remove) {
  for (const auto& name : names) {
    if (auto gone = remove(name); !gone) return gone;
    factory.Logger().Infof("Deleted %s", name);
  }
  return {};
}

// A record, or a list of records, printed as the output flag asks when it was given
// ("json" or "yaml"; any other value prints nothing and fails), else as its table.
template <class T, class Table>
utils::Result<void> PrintRecords(cli::Command& cmd, std::ostream& out, const T& value, Table table) {
  if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(value), out);
  table(value, out);
  return {};
}

// One record: JSON or YAML of the record itself, or its list's table with one row.
template <class T, class Table>
utils::Result<void> PrintOneRecord(cli::Command& cmd, std::ostream& out, const T& rec, Table table) {
  if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(rec), out);
  table(std::vector<T>{rec}, out);
  return {};
}

// The older road's get of a kind: the project of the command line or the configuration,
// then one record by name (printed alone) or one page of records.
template <class GetOne, class ListPage, class Table>
utils::Result<void> GetOneOrPage(Factory& factory, cli::Command& cmd, const cli::Args& args, GetOne get_one,
                                 ListPage list_page, Table table) {
  auto project = GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return std::unexpected(project.error());
  if (args.size() == 1) {
    auto one = get_one(args[0], *project);
    if (!one) return std::unexpected(one.error());
    return PrintOneRecord(cmd, factory.Call(cmd).Out, *one, table);
  }
  auto page = list_page(*project);
  if (!page) return std::unexpected(page.error());
  return PrintRecords(cmd, factory.Call(cmd).Out, *page, table);
}

}  // namespace tkctl::commands::gitops
