#include "pkg/commands/apply/template_rows.h"

#include "pkg/infra/clustertemplate/clustertemplate.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/helpers.h"

namespace tkctl::commands::apply {

namespace ct = clustertemplate;

utils::Result<void> ApplyClusterTemplate(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  const config::Config& cfg = ctx.factory.Config();
  auto project = ct::FindProject(cfg, document, ctx.project_id);
  if (!project) return std::unexpected(project.error());
  auto reply = ct::CreateTemplate(cfg, *project, document);
  if (!reply) return std::unexpected(reply.error());
  documents::PrettyPrint(*reply, ctx.Out());
  return {};
}

utils::Result<void> ApplyClusterTemplateSnapshot(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  const config::Config& cfg = ctx.factory.Config();
  auto project = ct::FindProject(cfg, document, ctx.project_id);
  if (!project) return std::unexpected(project.error());
  auto template_name = ct::GetTemplateNameFromSnapshotYaml(document);
  if (!template_name) return std::unexpected(template_name.error());
  auto template_id = ct::GetClusterTemplateId(cfg, *project, *template_name);
  if (!template_id) return std::unexpected(template_id.error());
  auto reply = ct::CreateTemplateSnapshot(cfg, *project, *template_id, document);
  if (!reply) return std::unexpected(reply.error());
  documents::PrettyPrint(*reply, ctx.Out());
  return {};
}

utils::Result<DeleteTarget> ReadClusterTemplate(WalkContext& ctx, const DeleteRow& row, const std::string& document) {
  DeleteTarget target;
  target.kind = std::string(row.key);
  auto project = ct::FindProject(ctx.factory.Config(), document, ctx.project_id);
  if (!project) return std::unexpected(project.error());
  auto name = ct::GetNameFromYaml(document);
  if (!name) return std::unexpected(name.error());
  target.project = *project;
  target.name = *name;
  return target;
}

utils::Result<DeleteTarget> ReadClusterTemplateSnapshot(WalkContext& ctx, const DeleteRow& row,
                                                        const std::string& document) {
  auto target = ReadClusterTemplate(ctx, row, document);
  if (!target) return target;
  auto template_name = ct::GetTemplateNameFromSnapshotYaml(document);
  if (!template_name) return std::unexpected(template_name.error());
  target->parent = *template_name;
  return target;
}

utils::Result<void> RemoveClusterTemplate(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  return ct::DeleteClusterTemplate(ctx.factory.Config(), target.project, target.name);
}

utils::Result<void> RemoveClusterTemplateSnapshot(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  return ct::DeleteClusterTemplateSnapshot(ctx.factory.Config(), target.project, target.parent, target.name);
}

}  // namespace tkctl::commands::apply
