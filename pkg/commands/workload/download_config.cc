// `workload download-config` of the older group: a workload's definition from the platform
// as files in the current directory, in the form `workload create` reads back. The file
// names come from the platform: only a plain base name is used, and a file that exists
// already is never replaced.
#include <sys/stat.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "pkg/commands/file_checks.h"
#include "pkg/commands/workload/common.h"
#include "pkg/commands/workload/meta.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/helpers.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"

namespace tkctl::commands::workload {
namespace {

using utils::gofmt::Sprintf;

// A name the platform gave, as a file of the current directory: one plain path element.
utils::Result<std::string> LocalName(const std::string& name) {
  bool bad = name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
             name.find('\\') != std::string::npos || name.find(':') != std::string::npos;
  for (unsigned char c : name) bad = bad || c < ' ' || c == 0x7f;
  if (bad) return utils::Fail(Sprintf("the platform's file name %q is not a plain file name", name));
  return "./" + name;
}

void Remove(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
}

class WorkloadDownloadConfigOptions : public StaticCommand {
 public:
  using StaticCommand::StaticCommand;

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    Out(cmd) << "Deprecated, please use 'tkctl download workload'\n";
    auto ref = WorkloadOf(cmd, name);
    if (!ref) return;
    auto reply = Profile().AuthAndRequest(WorkloadPath(ref->project_id, ref->id), "GET", std::nullopt);
    if (!reply) return Fail(Sprintf("Failed to get a workload with id %s", ref->id), reply.error());
    auto parsed = utils::json::Parse(*reply);
    Json record = parsed && parsed->is_object() ? *parsed : Json::object();
    const std::string type = TextMember(record, "type");

    if (type.empty() || type == "Tovik") {
      const std::string wname = TextMember(record, "name");
      auto target = LocalName(wname + ".yaml");
      if (!target) return Fail(Sprintf("Failed to GET workload config for workload:  %s", wname), target.error());
      authprofile::Headers accept;
      accept.Add("Accept", "application/yaml");
      // A failed download leaves no file of its own, and a file that was there stays.
      if (auto got = Download(*ref, "workload_info", "?&extended=true", accept, *target); !got)
        return Fail(Sprintf("Failed to GET workload config for workload:  %s", wname), got.error());
      Out(cmd) << "Config file: " << wname << ".yaml\n";
      return;
    }

    const bool helm = type == "Helm" || type == "Helm3";
    Workload meta;
    meta.Name = TextMember(record, "name");
    meta.Description = TextMember(record, "description");
    meta.Namespace = TextMember(record, "namespace");
    meta.Type = type;
    auto failed = [&](const utils::Error& err) {
      Fail(Sprintf("Failed to write workload file locally for workload %s", meta.Name), err);
    };
    for (auto [member, field] : {std::pair{"uploaded_file_name", &Workload::PayloadFile},
                                 std::pair{"uploaded_values_file_name", &Workload::ValuesFile}}) {
      std::string given = TextMember(record, member);
      if (given.empty()) continue;
      auto local = LocalName(given);
      if (!local) return failed(local.error());
      meta.*field = *local;
    }
    auto project = config::GetProjectNameById(factory_.Config(), TextMember(record, "project_id"));
    if (!project) return Fail("Invalid project referred by workload. Download config failed.", project.error());
    meta.Project = *project;
    DecodePlacementPolicyForMetaFile(record, meta);
    auto meta_file = LocalName(meta.Name + ".yaml");
    if (!meta_file) return failed(meta_file.error());
    const std::string meta_text = EncodeMeta(meta);

    if (auto got = Download(*ref, "download_v2_payload", "", {}, meta.PayloadFile); !got) return failed(got.error());
    // Only the files this run made are taken back: a values file refused because the user
    // has one already stays.
    std::vector<std::string> made{meta.PayloadFile};
    auto cleanup = [&](const utils::Error& err) {
      for (const auto& file : made) Remove(file);
      failed(err);
    };
    if (helm) {
      if (auto got = Download(*ref, "download_values", "", {}, meta.ValuesFile); !got) return cleanup(got.error());
      made.push_back(meta.ValuesFile);
    }
    if (auto written = WriteNewFile(*meta_file, meta_text); !written) return cleanup(written.error());
    ::chmod(meta_file->c_str(), 0644);  // the meta file holds no secret

    Out(cmd) << "Meta file: " << meta.Name << ".yaml\n";
    Out(cmd) << "Payload file: " << (meta.PayloadFile.empty() ? "N/A" : meta.PayloadFile) << "\n";
    if (helm) Out(cmd) << "Values file: " << (meta.ValuesFile.empty() ? "N/A" : meta.ValuesFile) << "\n";
    Log().Info(Sprintf("End [%s %s]", cmd.CommandPath(), name));
  }

 private:
  utils::Result<void> Download(const WorkloadRef& ref, const char* endpoint, const char* suffix,
                               const authprofile::Headers& headers, const std::string& target) {
    if (target.empty()) return {};
    // A payload (a chart archive) may be large: it is streamed into the temporary file beside
    // the target, which appears only once complete.
    auto saved = utils::AtomicFileWriter::Create(target);
    if (!saved) return std::unexpected(saved.error());
    auto reply = Profile().AuthAndDownloadWithHeaders(
        WorkloadPath(ref.project_id, ref.id) + endpoint + "/" + suffix, "GET", std::nullopt, headers,
        saved->Appender());
    if (saved->WriteError()) return std::unexpected(*saved->WriteError());
    if (!reply) return utils::Fail(reply.error());
    if (auto fresh = RefuseExisting(target); !fresh) return fresh;
    return saved->Commit();
  }
};

TKCTL_REGISTER_OPTIONS(WorkloadDownloadConfigOptions);

}  // namespace
}  // namespace tkctl::commands::workload
