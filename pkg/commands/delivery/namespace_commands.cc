// The namespace commands: create, update, delete and get take the typed road with the
// global v3 flag (delete only with a resource file); otherwise, and always for publish,
// unpublish and status, the REST namespace client. On the REST road create and update read
// a namespace resource file and turn it into the REST namespace record.
#include <set>

#include "pkg/commands/delivery/namespace_file.h"
#include "pkg/commands/delivery/common.h"
#include "pkg/commands/file_checks.h"
#include "pkg/commands/paging_flags.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/apps/delivery/wait.h"
#include "pkg/runtime/log/log.h"
#include "pkg/apps/namespace/namespace.h"
#include "pkg/apps/namespace/print.h"
#include "pkg/services/printer/printer.h"
#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::delivery {
namespace {

using utils::gofmt::Sprintf;
using Json = utils::json::Value;

// With v3 the typed road applies the resource file and reads no name: the file is needed and
// a name would be left unused, so both are refused. Otherwise a REST create takes the file
// alone or a name, and a REST update a name with or without the file.
utils::Result<void> ArgsWithFile(cli::Command& cmd, const std::string& path, const cli::Args& args, bool file_only) {
  const bool file_alone = file_only || V3Given(cmd);
  if (FileGiven(cmd)) {
    if (file_alone) return ExistingFileAlone(cmd, path, args);
    if (auto ok = FileMustExist(path); !ok) return ok;
  } else if (V3Given(cmd)) {
    return utils::Fail("please provide the namespace resource file (-f) when using --v3");
  }
  return cli::ExactArgs(1)(cmd, args);
}

// A namespace record in its two printed forms.
utils::Result<printer::RecordForms> FormsOf(const std::vector<models::Namespace>& list, bool one) {
  printer::RecordForms forms;
  if (one) {
    auto json = list.front().MarshalJSON();
    auto yaml = list.front().MarshalYAML();
    if (!json || !yaml) return utils::Fail(!json ? json.error() : yaml.error());
    forms.json = utils::json::Parse(*json).value_or(Json());
    forms.yaml = utils::yaml::Load(*yaml).value_or(Json());
    return forms;
  }
  // An empty list prints as JSON null and as an empty YAML sequence.
  forms.yaml = Json::array();
  for (const auto& ns : list) {
    auto json = ns.MarshalJSON();
    auto yaml = ns.MarshalYAML();
    if (!json || !yaml) return utils::Fail(!json ? json.error() : yaml.error());
    if (forms.json.is_null()) forms.json = Json::array();
    forms.json.push_back(utils::json::Parse(*json).value_or(Json()));
    forms.yaml.push_back(utils::yaml::Load(*yaml).value_or(Json()));
  }
  return forms;
}

// The project of the flag or the configuration, for the REST road's namespaces.
utils::Result<std::string> ProjectOfNamespaces(Factory& factory, cli::Command& cmd) {
  auto project = commands::GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return utils::Fail("failed to determine the project id");
  return project;
}

// One namespace of the REST road by name.
utils::Result<models::Namespace> FetchNamespace(const config::Config& cfg, const std::string& name,
                                                const std::string& project) {
  auto reply = namespace_::GetNamespace(cfg, name, project);
  if (!reply) return utils::Fail(Sprintf("failed to get namespace %s", name));
  auto ns = namespace_::NewNamespace(*reply);
  if (!ns) return utils::Fail(Sprintf("failed to get namespace %s", name));
  return ns;
}

// Create and update: a resource file applied on the typed road with v3, else the REST road.
class NamespaceFileOptions : public FactoryOptions {
 public:
  NamespaceFileOptions(Factory& factory, const char* usage, bool file_only)
      : FactoryOptions(factory), usage_(usage), file_only_(file_only) {}

  void AddFlags(cli::Command& cmd) override { AddYamlConfigFlagVar(&YamlConfigPath, cmd, usage_); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return ArgsWithFile(cmd, YamlConfigPath, args, file_only_);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd))
      return ::tkctl::delivery::NamespaceV3Apply(YamlConfigPath, factory_.Call(cmd), cmd.Flags().Changed("wait"),
                                                 {.clock = &factory_.Clock()});
    Log().Debugf("Start [%s]", cmd.CommandPath());
    return RunV2(cmd, args);
  }

  std::string YamlConfigPath;

 protected:
  // The REST road, after the debug line that starts it.
  virtual utils::Result<void> RunV2(cli::Command& cmd, const cli::Args& args) = 0;

  // The resource file and the REST record made from it; a failed conversion prints the
  // `failed` sentence with the file's name first.
  struct NamespaceDocument {
    NamespaceYamlConfig file;
    models::Namespace record;
  };
  utils::Result<NamespaceDocument> ReadDocument(cli::Command& cmd, const std::string& failed) {
    auto file = ReadNamespaceFile(factory_.Logger(), YamlConfigPath);
    if (!file) return std::unexpected(file.error());
    auto ns = ConvertNamespaceYAMLToModel(*file, YamlConfigPath);
    if (!ns) {
      cmd.Printf("%s:%s\n", failed, file->name);
      return std::unexpected(ns.error());
    }
    return NamespaceDocument{std::move(*file), std::move(*ns)};
  }

 private:
  const char* usage_;
  bool file_only_;
};

class CreateNamespaceOptions : public NamespaceFileOptions {
 public:
  explicit CreateNamespaceOptions(Factory& factory)
      : NamespaceFileOptions(factory, "Use this flag to create a namespace using a YAML file", true) {}

 protected:
  utils::Result<void> RunV2(cli::Command& cmd, const cli::Args& args) override {
    const auto& cfg = factory_.Config();
    if (cmd.Flags().Changed("config-file")) {
      auto doc = ReadDocument(cmd, "Failed to create namespace");
      if (!doc) return std::unexpected(doc.error());
      if (auto made = namespace_::CreateNamespace(cfg, doc->record, cfg.ProjectID); !made) {
        cmd.Printf("Failed to create namespace:%s\n", doc->file.name);
        return made;
      }
      cmd.Printf("Successfully created namespace:%s\n", doc->file.name);
      return {};
    }
    models::Namespace ns;
    ns.TovikTypeMeta.Kind = "Namespace";
    ns.Metadata.Name = args[0];
    ns.Spec.Type = "TovikWizard";
    if (auto made = namespace_::CreateNamespace(cfg, ns, cfg.ProjectID); !made) {
      cmd.Printf("Failed to create namespace:%s\n", args[0]);
      return made;
    }
    cmd.Printf("Successfully created namespace:%s\n", args[0]);
    return {};
  }
};

class UpdateNamespaceOptions : public NamespaceFileOptions {
 public:
  explicit UpdateNamespaceOptions(Factory& factory)
      : NamespaceFileOptions(factory, "Use this flag to update a namespace using a YAML file", false) {}

 protected:
  utils::Result<void> RunV2(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    // Nothing to update without a file: say so instead of succeeding silently.
    if (!cmd.Flags().Changed("config-file"))
      return utils::Fail("please provide the namespace resource file to update the namespace with (-f)");
    auto doc = ReadDocument(cmd, "Failed to convert namespace yaml to model");
    if (!doc) return std::unexpected(doc.error());
    if (doc->file.name != name)
      return utils::Fail(
          Sprintf("failed to update namespace:%s, namespace in yaml file and argument passed are not same", name));
    const auto& cfg = factory_.Config();
    if (auto sent = namespace_::UpdateNamespace(cfg, doc->record, name, cfg.ProjectID); !sent) {
      cmd.Printf("Failed to update namespace:%s\n", doc->file.name);
      return sent;
    }
    cmd.Printf("Successfully updated namespace:%s\n", doc->file.name);
    return {};
  }
};

class DeleteNamespaceOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to delete a namespace using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (!V3Given(cmd)) {
      if (auto n = cli::MinimumNArgs(1)(cmd, args); !n) return n;
      std::set<std::string> seen;
      for (const auto& a : args)
        if (!seen.insert(a).second) return utils::Fail(Sprintf("namespace %s is given more than once", a));
      return {};
    }
    if (FileGiven(cmd)) return ExistingFileAlone(cmd, YamlConfigPath, args);
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const auto& cfg = factory_.Config();
    if (V3Given(cmd) && cmd.Flags().Changed("config-file")) return namespace_::NamespaceV3Delete(cfg, YamlConfigPath);
    Log().Debugf("Start [%s]", cmd.CommandPath());
    for (const auto& name : args)
      if (auto gone = namespace_::DeleteNamespace(cfg, name, cfg.ProjectID); !gone) return gone;
    return {};
  }

  std::string YamlConfigPath;
};

// A list cut short by the window says so on the error stream, so that a page is never taken
// for the whole project (and JSON or YAML output stays clean).
void SayWhatTheWindowLeftOut(cli::Command& cmd, size_t shown, long long count, long long offset) {
  if (offset + static_cast<long long>(shown) >= count) return;
  cmd.Printf("%d of %d namespaces listed from offset %d; use --limit and --offset to list others\n", shown, count,
             offset);
}

// With a name, that namespace; without, a window of the project's namespaces: at most
// --limit of them from --offset on.
class GetNamespaceOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddPagingFlags(cmd, &Limit, 100, &Offset);
  }
  utils::Result<void> Validate(cli::Command&, const cli::Args&) override {
    if (Limit < 1) return utils::Fail(Sprintf("--limit must be at least 1, received %d", Limit));
    if (Offset < 0) return utils::Fail(Sprintf("--offset cannot be negative, received %d", Offset));
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd)) {
      if (args.size() == 1)
        return ::tkctl::hub::client::road::Get(factory_.Call(cmd), ::tkctl::delivery::kNamespaceRoad, args[0]);
      auto listed = ::tkctl::hub::client::road::List(factory_.Call(cmd), ::tkctl::delivery::kNamespaceRoad,
                                                     {.limit = Limit, .offset = Offset});
      if (!listed) return std::unexpected(listed.error());
      SayWhatTheWindowLeftOut(cmd, listed->shown, listed->count, Offset);
      return {};
    }
    return GetNamespaceV2Handler(cmd, args);
  }

  utils::Result<void> GetNamespaceV2Handler(cli::Command& cmd, const cli::Args& args) {
    Log().Debugf("Start [%s]", cmd.CommandPath());
    auto project = ProjectOfNamespaces(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    const auto& cfg = factory_.Config();
    std::vector<models::Namespace> list;
    long long count = 0;
    if (args.size() == 1) {
      auto ns = FetchNamespace(cfg, args[0], *project);
      if (!ns) return std::unexpected(ns.error());
      list.push_back(std::move(*ns));
    } else {
      auto window = namespace_::ListNamespaces(cfg, *project, Limit, Offset);
      if (!window) return utils::Fail("failed to list Namespaces");
      list = std::move(window->items);
      count = window->count;
    }
    if (cmd.Flags().Changed("output")) {
      auto format = cmd.Flags().GetString("output");
      if (!format) return std::unexpected(format.error());
      auto forms = FormsOf(list, args.size() == 1);
      if (!forms) return std::unexpected(forms.error());
      const auto form = printer::ParseForm(*format, printer::Dialect::kWords);
      auto [handled, printed] = printer::PrintRecord(form, *forms, factory_.Call(cmd).Out);
      if (!handled) return utils::Fail(printer::kUnsupportedFormat);
      if (!printed) return printed;
    } else {
      namespace_::PrintNamespaces(list, factory_.Call(cmd).Out);
    }
    if (args.size() == 1) {
      Log().Debugf("End [%s %s]", cmd.CommandPath(), args[0]);
      return {};
    }
    SayWhatTheWindowLeftOut(cmd, list.size(), count, Offset);
    Log().Debugf("End [%s]", cmd.CommandPath());
    return {};
  }

  int Limit = 100;
  int Offset = 0;
};

// Publish, unpublish and status: one name, the project of the flag or the configuration,
// one request, and the debug line that ends the work.
class NamespaceActionOptions : public FactoryOptions {
 public:
  NamespaceActionOptions(Factory& factory, bool log_start) : FactoryOptions(factory), log_start_(log_start) {}

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    if (log_start_) Log().Debugf("Start [%s %s]", cmd.CommandPath(), name);
    auto project = ProjectOfNamespaces(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    if (auto done = Act(cmd, name, *project); !done) return done;
    Log().Debugf("End [%s %s]", cmd.CommandPath(), name);
    return {};
  }

 protected:
  virtual utils::Result<void> Act(cli::Command& cmd, const std::string& name, const std::string& project) = 0;

 private:
  bool log_start_;  // the debug line "Start [<command> <name>]" first
};

class PublishNamespaceOptions : public NamespaceActionOptions {
 public:
  explicit PublishNamespaceOptions(Factory& factory) : NamespaceActionOptions(factory, true) {}

 protected:
  utils::Result<void> Act(cli::Command& cmd, const std::string& name, const std::string& project) override {
    namespace_::PublishWait wait{.wait = cmd.Flags().Changed("wait")};
    if (auto done = namespace_::PublishNamespace(factory_.Config(), name, project, factory_.Clock(), wait); !done) {
      Log().Debugf("publish of namespace %s failed: %s", name, done.error().Text());
      return utils::Fail(Sprintf("failed to publish namespace %s", name));
    }
    return {};
  }
};

class UnpublishedNamespaceOptions : public NamespaceActionOptions {
 public:
  explicit UnpublishedNamespaceOptions(Factory& factory) : NamespaceActionOptions(factory, true) {}

 protected:
  utils::Result<void> Act(cli::Command&, const std::string& name, const std::string& project) override {
    if (!namespace_::UnPublishNamespace(factory_.Config(), name, project))
      return utils::Fail(Sprintf("failed to unpublish namespace %s", name));
    return {};
  }
};

class NamespaceStatusOptions : public NamespaceActionOptions {
 public:
  explicit NamespaceStatusOptions(Factory& factory) : NamespaceActionOptions(factory, false) {}

 protected:
  utils::Result<void> Act(cli::Command& cmd, const std::string& name, const std::string& project) override {
    auto ns = FetchNamespace(factory_.Config(), name, project);
    if (!ns) return std::unexpected(ns.error());
    PrintNamespaceStatus({*ns}, factory_.Call(cmd).Out);
    return {};
  }
};

}  // namespace

TKCTL_REGISTER_OPTIONS(CreateNamespaceOptions);
TKCTL_REGISTER_OPTIONS(UpdateNamespaceOptions);
TKCTL_REGISTER_OPTIONS(DeleteNamespaceOptions);
TKCTL_REGISTER_OPTIONS(GetNamespaceOptions);
TKCTL_REGISTER_OPTIONS(PublishNamespaceOptions);
TKCTL_REGISTER_OPTIONS(UnpublishedNamespaceOptions);
TKCTL_REGISTER_OPTIONS(NamespaceStatusOptions);

}  // namespace tkctl::commands::delivery
