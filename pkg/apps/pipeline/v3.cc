/*
 * Describes the current pipeline kind to the shared road code and prints such pipelines as a
 * table. One description, kPipelineRoad, gathers the facts, the decoding, the printing and the
 * delete, and the decode, apply and delete functions are thin calls that pass it on. Deletes end
 * in the older client's DeletePipeline and so go over REST.
 */
#include "pkg/apps/pipeline/v3.h"

#include "pkg/hub/client/road/decode.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/road/rows.h"
#include "pkg/hub/kind.h"
#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/shown.h"
#include "pkg/services/config/config.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "proto/types/hub/gitopspb/gitops.clients.h"
#include "proto/types/hub/gitopspb/pipeline.rec.h"

namespace tkctl::pipeline {
namespace {

using types::hub::gitopspb::Pipeline;

std::string ActiveCell(const Pipeline& p) { return p.spec->active ? "true" : "false"; }
// "a:T1, b:T2" of the stages' names and types.
std::string StagesV3Cell(const Pipeline& p) {
  std::string out;
  for (const auto& s : p.spec->stages) out += (out.empty() ? "" : ", ") + s.name + ":" + s.type;
  return out;
}
// "a:b, a:c" of each stage's name and the names of the stages after it.
std::string EdgesV3Cell(const Pipeline& p) {
  // Edges are not stored as a list here but follow from each stage's next entries. A stage with
  // two successors gives two pairs, and a last stage appears only as a target.
  std::string out;
  for (const auto& s : p.spec->stages)
    for (const auto& n : s.next) out += (out.empty() ? "" : ", ") + s.name + ":" + n.name;
  return out;
}

// constinit makes the build fail if this object would need start-up code, so it is ready before
// any dynamic initialization in other files.
constinit const printer::StaticViewRow kPipelineV3View{[] {
  return printer::ViewRow{{
      {"Pipeline name", "metadata.name"},
      printer::RecordColumn<&ActiveCell>("Active"),
      printer::RecordColumn<&StagesV3Cell>("Stages"),
      printer::RecordColumn<&EdgesV3Cell>("Edges(source:target)"),
  }};
}};

}  // namespace

utils::Result<std::unique_ptr<hub::Hub>> DecodePipelineV3FromBinary(const std::string& file_name,
                                                                    std::string_view document) {
  return hub::client::road::DecodeV3(kPipelineRoad, file_name, document);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodePipelineV3(const std::string& file_path) {
  return hub::client::road::DecodeV3File(kPipelineRoad, file_path);
}

utils::Result<void> PipelineV3Apply(const context::Call& run, const std::string& file_path) {
  return hub::client::road::ApplyFile(run, kPipelineRoad, file_path);
}

// The table printer and list_row rest on the same view, so a column changed there changes in both.
// DeletePipeline is a template argument, which ties this entry to its parameter order: name, then
// project id.
const hub::client::road::KindRoad kPipelineRoad{
    .facts = &hub::client::typed::PipelineFacts,
    .reads = hub::client::road::KindRoad::Reads::kByName,
    .decode = {"pipeline"},
    .print = {.table = PrintPipelinesV3, .list_row = &kPipelineV3View},
    .masks = hub::client::road::kMasked,
    .deletes = {.older = hub::client::road::OlderById<DeletePipeline>}};

utils::Result<void> PipelineV3Delete(const context::Call& run, const std::string& file_path) {
  return hub::client::road::DeleteOlderFile(run.Config, &run.Logger, kPipelineRoad, file_path);
}

utils::Result<void> PipelineV3DeleteWithName(const context::Call& run, const std::string& name,
                                             const std::string& project) {
  return hub::client::road::Delete(run, kPipelineRoad, name, project);
}

void PrintPipelinesV3(const std::vector<const hub::Hub*>& items, std::ostream& out) {
  // Each row is read from the object's record: its cells need no JSON form of it.
  printer::ViewTable table(kPipelineV3View);
  table.Reserve(items.size());
  for (const hub::Hub* h : items)
    if (const auto* backed = dynamic_cast<const hub::RecordBacked*>(h))
      table.AddRecord({&backed->RecordTable(), backed->RecordData()});
  table.Print(out);
}

// Placed after kPipelineRoad, whose address it takes, so that within this file the road is
// initialized first.
const hub::client::road::RowRegistration kPipelineRows{&kPipelineRoad};

}  // namespace tkctl::pipeline
