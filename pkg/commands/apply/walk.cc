#include "pkg/commands/apply/walk.h"

#include <ostream>
#include <set>

#include "pkg/commands/apply/document.h"
#include "pkg/hub/client/road/masked.h"
#include "pkg/hub/client/road/rows.h"
#include "pkg/services/documents/masked.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::apply {
namespace {

using utils::gofmt::Sprintf;

// ClusterConfig documents travel with their older-form cluster.
constexpr std::string_view kClusterConfig = "ClusterConfig";

void Report(WalkContext& ctx, const std::string& line) {
  ctx.Err() << line << "\n";
  ctx.failed++;
}

// Keys no row of the walk names: each document is reported and counted as failed.
// `line` tells the kinds that the other walk knows from unknown ones.
template <class Rows, class Line>
void ReportUnknown(WalkContext& ctx, const documents::GroupedDocuments& grouped, const Rows& rows, Line line) {
  std::set<std::string_view> known{kClusterConfig};
  for (const auto& row : rows) known.insert(row.key);
  for (const auto& [key, docs] : grouped.groups) {
    if (known.count(key)) continue;
    for (const auto& doc : docs) {
      ctx.documents++;
      Report(ctx, line(key, ReadDocumentHeader(doc)));
    }
  }
}

// A document holding what the get of its row's kind printed in place of a secret, refused
// whatever the row does with its other failures (a dry run included). The older forms' rows,
// keyed by no kind, are refused by their roads, before any request.
utils::Result<void> RefuseMasked(std::string_view key, const std::string& document) {
  const hub::client::road::KindRoad* row = hub::client::road::FindRow(key);
  if (row == nullptr) return {};
  auto doc = utils::yaml::Load(document);
  if (!doc || !doc->is_object()) return {};
  return hub::client::road::RefuseMasked(*row, *doc);
}

bool InApplyTable(std::string_view key) {
  for (const auto& row : ApplyTable())
    if (row.key == key) return true;
  return false;
}

// How the failure of the index-th document of a group names it: "<kind> <name> (document
// <n> of <source>)", before the error or the row's failure line.
std::string Identity(const WalkContext& ctx, const documents::GroupedDocuments& grouped, std::string_view key,
                     size_t index, const DocumentHeader& header) {
  return DocumentIdentity(header, grouped.Position(std::string(key), index), ctx.source);
}

void ReportFailure(WalkContext& ctx, const std::string& identity,
                   utils::gofmt::CheckedFormat<std::string> failure_format, const utils::Error& error) {
  ctx.Err() << identity << ": " << Sprintf(failure_format, error.Text());
  ctx.failed++;
}

utils::Result<void> ApplyRowDocuments(WalkContext& ctx, const ApplyRow& row, const documents::GroupedDocuments& grouped,
                                      const std::vector<std::string>& docs) {
  log::Logger& logger = ctx.factory.Logger();
  for (size_t i = 0; i < docs.size(); ++i) {
    const std::string& doc = docs[i];
    ctx.documents++;
    DocumentHeader header = ReadDocumentHeader(doc);
    if (!row.Wired()) {
      Report(ctx, NotSupportedLine(header));
      continue;
    }
    // A printout's mask text would be stored as the secret.
    if (auto refused = RefuseMasked(row.key, doc); !refused) {
      Report(ctx, refused.error().Text());
      continue;
    }
    if (ctx.flags.dry_run && !row.dry_run_word.empty()) {
      ctx.Err() << DryRunNoticeLine(row.dry_run_word);
      continue;
    }
    logger.Debugf("apply %s '%s' in project '%s'", header.kind, header.name, header.project);
    auto applied = row.apply(ctx, row, doc);
    if (applied) continue;
    // A road's refusal of a masked document fails that document alone, in the same line.
    if (applied.error().Payload<documents::MaskedValue>() != nullptr) {
      Report(ctx, applied.error().Text());
      continue;
    }
    const std::string identity = Identity(ctx, grouped, row.key, i, header);
    if (row.on_error == OnError::kEnds) return std::unexpected(applied.error().Wrap(identity));
    ReportFailure(ctx, identity, row.reason_format, applied.error());
  }
  return {};
}

}  // namespace

utils::Result<void> WalkApply(WalkContext& ctx, const documents::GroupedDocuments& grouped) {
  auto rows = ApplyTable();
  ReportUnknown(ctx, grouped, rows,
                [](std::string_view, const DocumentHeader& doc) { return UnknownKindLine(doc, "applied"); });
  bool ended = false;
  for (const ApplyRow& row : rows) {
    const auto& docs = grouped.Get(std::string(row.key));
    if (docs.empty()) continue;
    if (ended) {
      // A file with current-form clusters ends after them; what follows in the table is
      // named, not applied.
      for (const auto& doc : docs) ctx.Err() << NotAppliedAfterClustersLine(ReadDocumentHeader(doc)) << "\n";
      continue;
    }
    if (row.apply_group != nullptr) {
      ctx.documents += static_cast<int>(docs.size());
      if (auto done = row.apply_group(ctx, grouped); !done) return done;
    } else if (auto done = ApplyRowDocuments(ctx, row, grouped, docs); !done) {
      return done;
    }
    ended = row.ends_walk;
  }
  return {};
}

utils::Result<void> WalkDelete(WalkContext& ctx, const documents::GroupedDocuments& grouped) {
  auto rows = DeleteTable();
  ReportUnknown(ctx, grouped, rows, [](std::string_view key, const DocumentHeader& doc) {
    if (InApplyTable(key)) return doc.kind + " " + doc.name + ": cannot be deleted from a file";
    return UnknownKindLine(doc, "deleted");
  });
  log::Logger& logger = ctx.factory.Logger();
  for (const DeleteRow& row : rows) {
    const auto& docs = grouped.Get(std::string(row.key));
    for (size_t i = 0; i < docs.size(); ++i) {
      const std::string& doc = docs[i];
      ctx.documents++;
      if (!row.Wired()) {
        Report(ctx, NotSupportedLine(ReadDocumentHeader(doc)));
        continue;
      }
      auto target = row.read(ctx, row, doc);
      if (!target) return std::unexpected(target.error().Wrap(Identity(ctx, grouped, row.key, i, ReadDocumentHeader(doc))));
      const auto debug = utils::gofmt::Runtime(row.debug_format.text);
      if (row.debug_format.operands == 1) logger.Debugf(debug, target->name);
      if (row.debug_format.operands == 2) logger.Debugf(debug, target->name, target->project);
      if (auto removed = row.remove(ctx, row, *target); !removed)
        ReportFailure(ctx, Identity(ctx, grouped, row.key, i, ReadDocumentHeader(doc)), row.failure_format,
                      removed.error());
    }
  }
  return {};
}

namespace {

DeleteTarget HeaderTarget(const DeleteRow& row, const DocumentHeader& header) {
  DeleteTarget target;
  target.kind = std::string(row.key);
  target.name = header.name;
  target.project = header.project;
  return target;
}

}  // namespace

utils::Result<DeleteTarget> ReadHeaderTarget(WalkContext&, const DeleteRow& row, const std::string& document) {
  return HeaderTarget(row, ReadDocumentHeader(document));
}

utils::Result<DeleteTarget> ReadOlderForm(WalkContext& ctx, const DeleteRow& row, const std::string& document) {
  if (auto v = utils::yaml::Load(document); !v) return std::unexpected(v.error());
  DocumentHeader header = ReadDocumentHeader(document);
  const config::Config& cfg = ctx.factory.Config();
  auto project = DocumentProjectID(header, ctx.project_id, [&cfg](const std::string& name) {
    return config::GetProjectIdByNameInConfig(cfg, name);
  });
  if (!project) return std::unexpected(project.error());
  DeleteTarget target = HeaderTarget(row, header);
  target.project = *project;
  return target;
}

utils::Result<void> Summary(const WalkContext& ctx, const utils::Result<void>& walked) {
  if (ctx.failed == 0) return walked;
  std::string line = Sprintf("%d of %d documents failed", ctx.failed, ctx.documents);
  if (!walked) return utils::Fail(Sprintf("%s\n%s", walked.error().Text(), line));
  return utils::Fail(line);
}

}  // namespace tkctl::commands::apply
