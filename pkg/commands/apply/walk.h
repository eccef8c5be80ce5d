// The multi-document walks of `apply -f` and `delete -f`: each is a table of rows, one per
// group key of the resource-file split (the kind; kind + "v2" for the older "corvane/v2"
// forms; "Cluster"/"ClusterV1" for the two cluster forms), in the order the groups are
// worked through. A row names what it calls and how its failures are treated; a row
// whose family has not landed in this build has no operation and reports each of its
// documents as not supported. Wiring a kind is filling its row's operation: kinds that
// are registered in the hub schemes go through the generic typed road (typed_road.h).
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/factory.h"
#include "pkg/services/documents/documents.h"
#include "pkg/hub/hub.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::apply {

struct ApplyFlags {
  bool dry_run = false;
  bool force = false;
  bool pelvo_pre_checks = false;
  bool wait = false;
  bool v3 = false;
};

// What one walk works with, and its tally of documents and failures.
struct WalkContext {
  cli::Command& cmd;
  Factory& factory;
  std::string file_path;   // the resource file ("" on the template road without one)
  std::string project_id;  // the configured project id when the run started
  ApplyFlags flags;
  // What the documents' positions count in, as messages name it: the resource file, or
  // the rendered templates.
  std::string source;
  int documents = 0;
  int failed = 0;

  // The call's message stream (standard error unless the command's output is redirected).
  std::ostream& Err() const { return factory.Call(cmd).Err; }
  // The call's output stream.
  std::ostream& Out() const { return factory.Call(cmd).Out; }
};

struct ApplyRow;
struct DeleteRow;

// One document of a row. Messages of success are the operation's own.
using ApplyDocumentOp = utils::Result<void> (*)(WalkContext& ctx, const ApplyRow& row, const std::string& document);
// A row that takes its whole group at once (the older-form clusters with their configs).
using ApplyGroupOp = utils::Result<void> (*)(WalkContext& ctx, const documents::GroupedDocuments& grouped);

// What a delete row reads from a document before it deletes: the object's identity and,
// on the typed road, the decoded object itself.
struct DeleteTarget {
  std::string kind;
  std::string name;
  std::string project;
  std::string parent;  // the template of a template snapshot
  std::shared_ptr<hub::Hub> object;
  // A document that could not be read but is reported by the delete rather than ending
  // the walk.
  std::optional<utils::Error> read_failure;
};
// Reading a document; its error ends the delete walk.
using DeleteReadOp = utils::Result<DeleteTarget> (*)(WalkContext& ctx, const DeleteRow& row,
                                                     const std::string& document);
// The delete itself; its error is reported in the row's failure line.
using DeleteOp = utils::Result<void> (*)(WalkContext& ctx, const DeleteRow& row, DeleteTarget& target);

enum class OnError {
  kEnds,    // the first failing document ends the command with its error
  kPrints,  // the failure is reported in one line and the next document follows
};

struct ApplyRow {
  std::string_view key;
  // What the row calls: a typed group accessor and kind ("InfraV3 Addon") or an operation.
  std::string_view target;
  OnError on_error = OnError::kEnds;
  // kPrints rows: the failure line, "%s" the reason.
  utils::gofmt::CheckedFormat<std::string> reason_format = {};
  // The type word of the dry-run notice; empty when the operation honours dry run itself.
  std::string_view dry_run_word = {};
  ApplyDocumentOp apply = nullptr;
  ApplyGroupOp apply_group = nullptr;
  // After this row's documents the walk ends (a file with current-form clusters).
  bool ends_walk = false;
  // Rows of the second table are walked only when the file has no current-form cluster.
  bool second_table = false;

  bool Wired() const { return apply != nullptr || apply_group != nullptr; }
};

// The debug line of a delete row: filled with the document's name, and with its project
// when the line has a second verb. A line with another count, or a verb that does not
// print a text, does not compile.
struct DeleteDebugLine {
  template <class S>
    requires std::convertible_to<const S&, std::string_view>
  consteval DeleteDebugLine(const S& s) : text(s), operands(utils::gofmt::OperandsOf(text).count) {
    if ((operands != 1 && operands != 2) || utils::gofmt::OperandsOf(text).reordered)
      utils::gofmt::FormatVerbsDoNotMatchTheOperands();
    if (operands == 1) utils::gofmt::CheckFormat<utils::gofmt::OperandKind::kText>(text);
    else utils::gofmt::CheckFormat<utils::gofmt::OperandKind::kText, utils::gofmt::OperandKind::kText>(text);
  }
  constexpr DeleteDebugLine() = default;  // no line
  std::string_view text;
  size_t operands = 0;
};

struct DeleteRow {
  std::string_view key;
  std::string_view target;         // the delete operation
  DeleteDebugLine debug_format;                   // none when empty
  utils::gofmt::CheckedFormat<std::string> failure_format;  // "%s" the reason
  DeleteReadOp read = nullptr;
  DeleteOp remove = nullptr;

  bool Wired() const { return read != nullptr && remove != nullptr; }
};

// The tables, in walk order.
std::span<const ApplyRow> ApplyTable();
std::span<const DeleteRow> DeleteTable();

// Both walks name a failed document in its message: the error that ends the walk, or the
// row's failure line, follows "<kind> <name> (document <n> of <source>): ".
//
// Applies the grouped documents in the table's order. Failures of kPrints rows and of
// documents this build cannot handle are reported and counted in ctx; the first failure
// of a kEnds row is returned. Keys no row names are reported as unknown kinds.
utils::Result<void> WalkApply(WalkContext& ctx, const documents::GroupedDocuments& grouped);
// Deletes the grouped documents in the table's order; every failure is reported and
// counted, and a document that cannot be read ends the walk with its error.
utils::Result<void> WalkDelete(WalkContext& ctx, const documents::GroupedDocuments& grouped);

// The reading of a delete row that needs only the document's header: the name and the project
// as metadata writes them ("" when missing).
utils::Result<DeleteTarget> ReadHeaderTarget(WalkContext& ctx, const DeleteRow& row, const std::string& document);
// The reading of a delete row of an older-form kind: the name, and the project the document
// names (by name, resolved to its id), else the configured one. An unreadable document
// ends the walk.
utils::Result<DeleteTarget> ReadOlderForm(WalkContext& ctx, const DeleteRow& row, const std::string& document);

// The outcome of a walk: with counted failures the summary line "%d of %d documents
// failed", after the error that ended the walk when there is one; else that error or
// success.
utils::Result<void> Summary(const WalkContext& ctx, const utils::Result<void>& walked = {});

}  // namespace tkctl::commands::apply
