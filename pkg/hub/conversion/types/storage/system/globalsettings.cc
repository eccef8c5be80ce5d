// GlobalSettings <-> the stored ostrel ConfigContext: organisation-wide environment variables,
// files and typed variables. The hub's sharing and secret are not stored; a file without a
// mount path is stored under its name as the mount path.
#include "proto/common/types/v1/variable.rec.h"
#include "proto/types/hub/eaaspb/common.rec.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"
#include "pkg/hub/conversion/types/storage/util/file.h"

namespace tkctl::hub::storage::system {

namespace eaaspb = ::tkctl::types::hub::eaaspb;

namespace globalsettings {
namespace {

// The options both ways: description, sensitive and required; the schema is not carried.
template <class To, class From>
record::Ptr<To> gsOptions(const record::Ptr<From>& in) {
  if (!in) return {};
  To out;
  CopySameNamed(*in, out, {"schema"});
  return out;
}

// An environment variable (key, value, options; the hub's own sensitive flag stays) or a
// variable (name, value type as it stands, value, options), both ways.
template <class To, class From>
To gsCopied(const From& in) {
  To out;
  CopySameNamed(in, out, {"options.schema"});
  return out;
}

}  // namespace

std::string StoredValueType(std::string_view hub) {
  const auto& t = ::tkctl::common::types::v1::VariableValueType_table;
  return record::EnumToString(t, EnumByName(t, hub, "VARIABLE_VALUE_TYPE_"));
}

ostrel::EnvData toSpokeEnvData(const eaaspb::EnvData& in) { return gsCopied<ostrel::EnvData>(in); }

ostrel::File toSpokeFile(const commonpb::File& in) {
  ostrel::File out;
  out.data = in.data;
  util::StoredFilePlace(in.name, in.mountPath, out.mountPath, out.name);
  out.options = gsOptions<ostrel::FileOptions>(in.options);
  return out;
}

ostrel::Variable toSpokeVariable(const eaaspb::Variable& in) {
  auto out = gsCopied<ostrel::Variable>(in);
  out.valueType = StoredValueType(in.valueType);
  return out;
}

}  // namespace globalsettings

namespace {

systempb::ConfigContextSpec gsToHubSpec(const ostrel::ConfigContextSpec& s) {
  systempb::ConfigContextSpec out;
  out.envs = MapList<eaaspb::EnvData>(s.envs, &globalsettings::gsCopied<eaaspb::EnvData, ostrel::EnvData>);
  out.files = MapList<commonpb::File>(s.files, [](const ostrel::File& f) {
    commonpb::File h;
    h.data = f.data;
    util::HubFilePlace(f.name, f.mountPath, h.name, h.mountPath);
    h.options = globalsettings::gsOptions<commonpb::FileOptions>(f.options);
    return h;
  });
  out.variables = MapList<eaaspb::Variable>(s.variables, &globalsettings::gsCopied<eaaspb::Variable, ostrel::Variable>);
  return out;
}

ostrel::ConfigContextSpec gsToSpokeSpec(const systempb::ConfigContextSpec& h) {
  ostrel::ConfigContextSpec out;
  out.envs = MapList<ostrel::EnvData>(h.envs, &globalsettings::toSpokeEnvData);
  out.files = MapList<ostrel::File>(h.files, &globalsettings::toSpokeFile);
  out.variables = MapList<ostrel::Variable>(h.variables, &globalsettings::toSpokeVariable);
  return out;
}

}  // namespace

Result<void> globalSettingsConvertor::To(systempb::GlobalSettings& hub, StorageGlobalSettings& stored) {
  const auto& o = *stored.Object;
  auto spec = Need(o.spec, "storage config context spec");
  if (!spec) return std::unexpected(spec.error());
  if (o.metadata) {
    const auto& s = *o.metadata;
    auto& md = *hub.metadata.get();
    // The name, display name, labels and annotations; the stored times are not read back.
    CopySameNamed(s, md, {"createdAt", "modifiedAt"});
    md.id = s.ID;
    md.projectID = s.requestMeta.projectID;
  }
  hub.spec = gsToHubSpec(**spec);
  return {};
}

Result<void> globalSettingsConvertor::From(const systempb::GlobalSettings& hub, StorageGlobalSettings& stored) {
  auto& o = *stored.Object;
  if (hub.metadata) {
    const auto& md = *hub.metadata;
    ::tkctl::types::common::TovikMetaV2 s;
    CopySameNamed(md, s, {"labels", "annotations", "createdAt", "modifiedAt"});  // the name and display name
    s.requestMeta.projectID = md.projectID;
    s.labels = WithoutReservedKeys(md.labels);
    s.annotations = WithoutReservedKeys(md.annotations);
    o.metadata = std::move(s);
  }
  o.spec = gsToSpokeSpec(*hub.spec);
  return {};
}

}  // namespace tkctl::hub::storage::system
