#include "pkg/apps/pipeline/v3.h"

#include "pkg/hub/client/road/decode.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/shown.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/services/config/config.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "proto/types/hub/gitopspb/gitops.clients.h"
#include "utils/json/json.h"

namespace tkctl::pipeline {
namespace {

using Value = utils::json::Value;

const hub::client::road::DecodeSpec kPipelineV3{"pipeline", {"Pipeline"}, false};

inline constexpr auto kPipelines = [](const hub::client::typed::Client& c) { return c.GitopsV3().Pipeline(); };

const hub::codec::Codec& PipelineJSONCodec() {
  static const auto codec = hub::codec::NewJSONLCodec(hub::types::AllScheme());
  return *codec;
}

const Value& StagesOf(const Value& item) {
  static const Value kNone = Value::array();
  auto spec = item.find("spec");
  if (spec == item.end() || !spec->is_object()) return kNone;
  auto stages = spec->find("stages");
  return stages != spec->end() && stages->is_array() ? *stages : kNone;
}
std::string TextOf(const Value& v, const char* key) {
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string ActiveCell(const Value& item) {
  auto spec = item.find("spec");
  if (spec == item.end() || !spec->is_object()) return "false";
  auto active = spec->find("active");
  return active != spec->end() && active->is_boolean() && active->get<bool>() ? "true" : "false";
}
std::string StagesV3Cell(const Value& item) {
  std::string out;
  for (const auto& s : StagesOf(item)) out += (out.empty() ? "" : ", ") + TextOf(s, "name") + ":" + TextOf(s, "type");
  return out;
}
std::string EdgesV3Cell(const Value& item) {
  std::string out;
  for (const auto& s : StagesOf(item)) {
    auto next = s.find("next");
    if (next == s.end() || !next->is_array()) continue;
    for (const auto& n : *next) out += (out.empty() ? "" : ", ") + TextOf(s, "name") + ":" + TextOf(n, "name");
  }
  return out;
}

const printer::ViewRow kPipelineV3View{{
    {"Pipeline name", "metadata.name"},
    {"Active", "", &ActiveCell},
    {"Stages", "", &StagesV3Cell},
    {"Edges(source:target)", "", &EdgesV3Cell},
}};

// The project's id for the REST road's delete.
utils::Result<void> DeleteInProject(const context::Call& run, const std::string& name, const std::string& project) {
  auto id = config::GetProjectIdByNameInConfig(run.Config, project);
  if (!id) return std::unexpected(id.error());
  return DeletePipeline(run.Config, name, *id);
}

}  // namespace

utils::Result<std::unique_ptr<hub::Hub>> DecodePipelineV3FromBinary(const std::string& file_name,
                                                                    std::string_view document) {
  return hub::client::road::DecodeV3(kPipelineV3, file_name, document);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodePipelineV3(const std::string& file_path) {
  return hub::client::road::DecodeV3File(kPipelineV3, file_path);
}

utils::Result<void> PipelineV3Apply(const context::Call& run, const std::string& file_path) {
  auto object = DecodePipelineV3(file_path);
  if (!object) return std::unexpected(object.error());
  return hub::client::road::ApplyV3(run, **object);
}

const hub::client::road::KindRoad kPipelineRoad{.get = hub::client::road::GetWith<decltype(kPipelines), false>,
                                                .list = hub::client::road::ListWith<decltype(kPipelines)>,
                                                .print = PrintPipelinesV3,
                                                .mask = hub::client::road::MaskSecrets<hub::gitops::Pipeline>};

utils::Result<void> PipelineV3Delete(const context::Call& run, const std::string& file_path) {
  auto object = DecodePipelineV3(file_path);
  if (!object) return std::unexpected(object.error());
  auto encoded = PipelineJSONCodec().Encode(**object, {});
  if (!encoded) return std::unexpected(encoded.error());
  auto doc = utils::json::Parse(*encoded);
  if (!doc) return std::unexpected(doc.error());
  const Value& meta = doc->contains("metadata") ? (*doc)["metadata"] : Value::object();
  return DeleteInProject(run, TextOf(meta, "name"), TextOf(meta, "project"));
}

utils::Result<void> PipelineV3DeleteWithName(const context::Call& run, const std::string& name,
                                             const std::string& project) {
  return DeleteInProject(run, name, project.empty() ? run.Config.ProjectName : project);
}

void PrintPipelinesV3(const std::vector<const hub::Hub*>& items, std::ostream& out) {
  printer::ViewTable table(kPipelineV3View);
  for (const hub::Hub* h : items) {
    auto copy = h->Clone();
    auto encoded = PipelineJSONCodec().Encode(*copy, {});
    if (!encoded) continue;
    auto item = utils::json::Parse(*encoded);
    if (item) table.Add(*item);
  }
  table.Print(out);
}

}  // namespace tkctl::pipeline
