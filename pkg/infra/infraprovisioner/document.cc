/*
 * Turns an infra provisioner document into the model and sends it as a create or an update.
 * ConvertInfraProvisionerYAMLToModel picks the known fields out of the parsed document, builds a
 * JSON record from them and lets the model's own reader fill the struct.
 * SendInfraProvisionerDocument passes that converter, together with a callback for the request, to
 * the shared SendOlderDocument, which drives the two.
 */
#include "pkg/infra/infraprovisioner/document.h"

#include "pkg/infra/infraprovisioner/infraprovisioner.h"
#include "pkg/services/documents/older.h"
#include "utils/json/fields.h"

namespace tkctl::infraprovisioner {
namespace {

using utils::json::At;
using utils::json::Member;
using utils::json::TextField;
using DocValue = utils::json::Value;

// Anything other than an object, a missing member included, gives an empty object, so labels and
// annotations are present in the record either way.
DocValue TextMap(const DocValue& v) {
  DocValue out = DocValue::object();
  if (v.is_object())
    for (const auto& [k, val] : v.items()) out[k] = TextField(val);
  return out;
}

// Each entry is rebuilt with exactly key, value and type; other members are dropped.
DocValue Entries(const DocValue& v) {
  DocValue out = DocValue::array();
  for (const auto& e : utils::json::ListField(v))
    out.push_back({{"key", TextField(Member(e, "key"))},
                   {"value", TextField(Member(e, "value"))},
                   {"type", TextField(Member(e, "type"))}});
  return out;
}

}  // namespace

utils::Result<models::InfraProvisioner> ConvertInfraProvisionerYAMLToModel(const utils::json::Value& doc) {
  const std::string name = TextField(At(doc, {"metadata", "name"}));
  const DocValue& spec = Member(doc, "spec");
  const std::string type = TextField(Member(spec, "type"));
  // The document has one name, which fills both name and displayName. config starts empty and
  // stays so for types other than Terraform, even if the document holds settings there.
  DocValue rec{{"metadata",
                {{"name", name},
                 {"displayName", name},
                 {"labels", TextMap(At(doc, {"metadata", "labels"}))},
                 {"annotations", TextMap(At(doc, {"metadata", "annotations"}))}}},
               {"spec",
                {{"type", type},
                 {"gitRepository", TextField(Member(spec, "gitRepository"))},
                 {"gitRevision", TextField(Member(spec, "gitRevision"))},
                 {"directoryPath", TextField(Member(spec, "directoryPath"))},
                 {"config", DocValue::object()}}}};
  // Only a Terraform provisioner carries Terraform settings.
  if (type == "Terraform") {
    const DocValue& tf = At(spec, {"config", "terraform"});
    // A Terraform document must bring this block; without it the conversion fails and no model is
    // produced.
    if (!tf.is_object()) return utils::Fail("terraform config is empty");
    DocValue terraform{{"version", TextField(Member(tf, "version"))},
                       {"tfvarsFile", TextField(Member(tf, "tfvarsFile"))},
                       {"inputVars", Entries(Member(tf, "inputVars"))},
                       {"envVars", Entries(Member(tf, "envVars"))}};
    // Optional, unlike the block around it: when it is missing the key is left out of the record,
    // not written empty.
    if (const DocValue& backend = Member(tf, "backendConfig"); backend.is_object())
      terraform["backendConfig"] = {{"file", TextField(Member(backend, "file"))},
                                    {"keyValues", Entries(Member(backend, "keyValues"))}};
    rec["spec"]["config"]["terraform"] = terraform;
  }
  models::InfraProvisioner out;
  // The record goes through text because the model reads JSON text; a record it rejects is
  // returned as the error.
  if (auto read = out.UnmarshalJSON(rec.dump()); !read) return std::unexpected(read.error());
  return out;
}

utils::Result<void> SendInfraProvisionerDocument(const config::Config& cfg, const std::string& project_id,
                                                 std::string_view document, bool create, std::ostream& messages) {
  return documents::SendOlderDocument(
      cfg, project_id, document, models::InfraProvisioner::kTable, ConvertInfraProvisionerYAMLToModel,
      [&](const std::string&, const std::string& project, const models::InfraProvisioner& rec) {
        return create ? CreateInfraProvisioner(cfg, project, rec) : UpdateInfraProvisioner(cfg, project, rec);
      },
      create ? documents::OutcomeLines{}
             : documents::OutcomeLines{"Failed to update InfraProvisioner: %s\n",
                                       "Successfully created/updated InfraProvisioner: %s\n"},
      messages);
}

}  // namespace tkctl::infraprovisioner
