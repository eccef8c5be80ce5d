// What the PaaS convertors share: the metadata steps with their forms, and the conversions of
// variables, environment variables, files and output variables with their options.
#include <string>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/paas/paas.h"
#include "pkg/hub/conversion/types/storage/util/file.h"

namespace tkctl::hub::storage::paas {
namespace util_parts {

// The stored metadata fields each form writes beyond name, displayName, description, projectId
// and the filtered labels and annotations.
enum class CreatedAt { kNone, kCopied, kNormalised };
struct FormRow {
  MetadataForm form;
  bool id;
  CreatedAt created;
  bool modified;
  bool project;
};
constexpr FormRow kForms[] = {
    {MetadataForm::A, true, CreatedAt::kCopied, true, false},
    {MetadataForm::B, true, CreatedAt::kNone, true, false},
    {MetadataForm::C, true, CreatedAt::kNormalised, true, false},
    {MetadataForm::D, false, CreatedAt::kNone, false, true},
};

// The option records of both sides: description, sensitive, required and displayMetadata are
// copied (mask is not); the override goes by name with the enumeration's prefix towards the store
// and by ToString towards the hub, with its restricted values where the record has them.
template <class To, class From>
void copyOptionFields(const From& from, To& to) {
  CopySameNamed(from, to, {"override", "mask"});
}

template <class To, class From>
record::Ptr<To> spokeOptions(const record::Ptr<From>& options, const record::EnumTable& types, std::string_view prefix) {
  return WhenPresent(options, [&](const From& o) {
    To so;
    copyOptionFields(o, so);
    so.override = WhenPresent(o.override, [&](const auto& ov) {
      std::decay_t<decltype(*so.override)> r;
      r.type = static_cast<decltype(r.type)>(EnumByName(types, ov.type, prefix));
      if constexpr (requires { r.restrictedValues; }) r.restrictedValues = ov.restrictedValues;
      return r;
    });
    return so;
  });
}

template <class To, class From>
record::Ptr<To> hubOptions(const record::Ptr<From>& options) {
  return WhenPresent(options, [](const From& o) {
    To ho;
    copyOptionFields(o, ho);
    ho.override = WhenPresent(o.override, [](const auto& ov) {
      std::decay_t<decltype(*ho.override)> r;
      r.type = ToString(ov.type);
      if constexpr (requires { r.restrictedValues; }) r.restrictedValues = ov.restrictedValues;
      return r;
    });
    return ho;
  });
}

commonpb::UserMeta toHubUser(const pc::UserMeta& u) { return SameNamed<commonpb::UserMeta>(u); }

}  // namespace util_parts

Result<void> toHubMetadata(const record::Ptr<pc::Metadata>& stored, record::Ptr<commonpb::Metadata>& hub,
                           HubMetadataFields fields) {
  if (!stored) return utils::Fail("stored metadata is not set");
  if (!hub) return utils::Fail("metadata is not set");
  const pc::Metadata& s = *stored;
  commonpb::Metadata& h = *hub.get();
  // The project name is not read back; the creation time, the users and the workspace follow
  // their rules. An absent or empty stored map of annotations gives an empty one.
  CopySameNamed(s, h, {"project", "createdAt", "createdBy", "modifiedBy", "workspace"});
  h.projectID = s.projectId;
  if (s.createdAt) h.createdAt = Normalised(*s.createdAt);
  if (fields.users) {
    h.createdBy = WhenPresent(s.createdBy, util_parts::toHubUser);
    h.modifiedBy = WhenPresent(s.modifiedBy, util_parts::toHubUser);
  }
  if (fields.workspace) {
    h.workspace = s.workspace;
    h.workspaceID = s.workspaceId;
  }
  return {};
}

Result<void> toSpokeMetadata(const record::Ptr<commonpb::Metadata>& hub, record::Ptr<pc::Metadata>& stored,
                             MetadataForm form) {
  if (!hub) return utils::Fail("metadata is not set");
  const commonpb::Metadata& h = *hub;
  const util_parts::FormRow& row = util_parts::kForms[static_cast<int>(form)];
  pc::Metadata s;
  ToSpokeNamedMeta(h, s);
  if (row.id) s.id = h.id;
  if (row.modified) s.modifiedAt = h.modifiedAt;
  if (row.created == util_parts::CreatedAt::kCopied) s.createdAt = h.createdAt;
  if (row.created == util_parts::CreatedAt::kNormalised) s.createdAt = WhenPresent(h.createdAt, Normalised);
  if (row.project) s.project = h.project;
  stored = std::move(s);
  return {};
}

pc::Variable toSpokeVariable(const paaspb::PaasVariable& v) {
  pc::Variable out;
  CopySameNamed(v, out, {"valueType", "options"});  // the name and value
  out.valueType = static_cast<pc::VariableValueType>(EnumByName(pc::VariableValueType_table, v.valueType, "VARIABLE_VALUE_TYPE_"));
  out.options = util_parts::spokeOptions<pc::VariableOptions>(v.options, pc::VariableOverrideType_table,
                                                             "VARIABLE_OVERRIDE_TYPE_");
  return out;
}

paaspb::PaasVariable toHubVariable(const pc::Variable& v) {
  paaspb::PaasVariable out;
  CopySameNamed(v, out, {"valueType", "options"});
  out.valueType = ToString(v.valueType);
  out.options = util_parts::hubOptions<paaspb::PaasVariableOptions>(v.options);
  return out;
}

pc::EnvData toSpokeEnvData(const paaspb::PaasEnvData& e) {
  pc::EnvData out;
  CopySameNamed(e, out, {"options"});  // the key, value and sensitive flag
  out.options = util_parts::spokeOptions<pc::EnvVarOptions>(e.options, pc::EnvVarOverrideType_table,
                                                           "ENV_VAR_OVERRIDE_TYPE_");
  return out;
}

paaspb::PaasEnvData toHubEnvData(const pc::EnvData& e) {
  paaspb::PaasEnvData out;
  CopySameNamed(e, out, {"options"});
  out.options = util_parts::hubOptions<paaspb::PaasEnvVarOptions>(e.options);
  return out;
}

pc::FileData toSpokeFile(const paaspb::PaasFileData& f) {
  pc::FileData out;
  util::StoredFilePlace(f.name, f.mountPath, out.path, out.name);
  out.content = f.content;
  out.options = util_parts::spokeOptions<pc::FileOptions>(f.options, pc::FileOverrideType_table, "FILE_OVERRIDE_TYPE_");
  return out;
}

paaspb::PaasFileData toHubFile(const pc::FileData& f) {
  paaspb::PaasFileData out;
  util::HubFilePlace(f.name, f.path, out.name, out.mountPath);
  out.content = f.content;
  out.options = util_parts::hubOptions<paaspb::PaasFileOptions>(f.options);
  return out;
}

pc::OutputVariable toSpokeOutputVariable(const paaspb::OutputVariable& o) {
  return SameNamed<pc::OutputVariable>(o);  // the name and the options
}

std::vector<pc::OutputVariable> toSpokeOutputVariables(const std::vector<paaspb::OutputVariable>& in) {
  return MapList<pc::OutputVariable>(in, toSpokeOutputVariable);
}

paaspb::OutputVariable toHubOutputVariable(const pc::OutputVariable& o) {
  return SameNamed<paaspb::OutputVariable>(o);
}

pc::ResourceRef toSpokeRef(const commonpb::ResourceRef& r) { return SameNamed<pc::ResourceRef>(r); }

commonpb::ResourceRef toHubRef(const pc::ResourceRef& r) { return SameNamed<commonpb::ResourceRef>(r); }

namespace util_parts {

// The condition either way: its type, status (by number), last update and reason; the extra
// record and the cluster lists are not carried.
template <class To, class From>
To commonStatusCopy(const From& s) {
  To out;
  CopySameNamed(s, out, {"conditionStatus", "extra"});
  out.conditionStatus = static_cast<decltype(out.conditionStatus)>(s.conditionStatus);
  return out;
}

}  // namespace util_parts

commonpb::Status toHubCommonStatus(const pc::Status& s) { return util_parts::commonStatusCopy<commonpb::Status>(s); }

pc::Status toSpokeCommonStatus(const commonpb::Status& s) { return util_parts::commonStatusCopy<pc::Status>(s); }

}  // namespace tkctl::hub::storage::paas
