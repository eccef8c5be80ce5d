// The conversions every environment-manager convertor shares: metadata, user metadata, files,
// environment variables, variables with their options, resource references, sharing and the
// common status. Each builds new records of the target package and never changes its input.
//
// The hub and stored records of a pair mostly share their field names, so the fills below are
// generic: one fill serves both directions, and an enumeration field goes by name one way and
// by its text form the other (ByName picks the direction from the two field types).
#pragma once

#include <type_traits>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "proto/common/types/v1/common.rec.h"
#include "proto/common/types/v1/context_data.rec.h"
#include "proto/common/types/v1/resource.rec.h"
#include "proto/common/types/v1/sharing.rec.h"
#include "proto/common/types/v1/variable.rec.h"
#include "proto/eaas/types/v1/configcontext.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/commonpb/resources.rec.h"
#include "proto/types/hub/eaaspb/common.rec.h"
#include "proto/types/hub/eaaspb/configcontext.rec.h"

namespace tkctl::hub::storage::eaas {

namespace cv1 = ::tkctl::common::types::v1;
namespace commonpb = ::tkctl::types::hub::commonpb;
namespace eaaspb = ::tkctl::types::hub::eaaspb;
namespace ev1 = ::tkctl::eaas::types::v1;

// ----- metadata -----------------------------------------------------------------------------

// Whether the stored-to-hub metadata mapping writes the hub createdBy and modifiedBy (the
// environment, environment template and resource template convertors) or leaves them.
enum class Users : bool { kLeft, kWritten };

// Stored to hub, written field by field into the hub object's own metadata: name, display
// name, id, labels, annotations, description, project id, modification time; the creation
// time normalised and only when the stored one is present; the users as `users` says.
void toHubMetadata(const cv1::Metadata& from, commonpb::Metadata& to, Users users);
// Hub to stored: a new record with name, display name, project id, project, description and
// copies of the labels and annotations without their reserved keys.
cv1::Metadata toSpokeMetadata(const commonpb::Metadata& from);

// Two fields of a pair whose names differ between the hub and the stored record: the source's
// one into the target's one, whichever the direction (inside a fill of `in` and `out`).
#define TK_PAIR(hub_field, stored_field)                         \
  if constexpr (requires { in.hub_field; }) {                    \
    out.stored_field = in.hub_field;                             \
  } else {                                                       \
    out.hub_field = in.stored_field;                             \
  }

// The steps of a kind whose spec and status convert by functions of their own, in order.
// Stored to hub: the metadata (the stored one must be present), then the spec (Result of a
// record pointer; an error ends there, the metadata written), then the status.
template <class H, class S, class Spec, class Status>
Result<void> convertToHub(H& hub, const S& stored, Users users, Spec&& spec, Status&& status) {
  auto md = Need(stored.metadata, "metadata");
  if (!md) return std::unexpected(md.error());
  toHubMetadata(**md, *hub.metadata.get(), users);
  auto s = spec(stored.spec);
  if (!s) return std::unexpected(s.error());
  hub.spec = std::move(*s);
  hub.status = status(stored.status);
  return {};
}
// Hub to stored: a new metadata, the spec by a fill (absent stays absent), the status.
template <class H, class S, class Spec, class Status>
void convertToSpoke(const H& hub, S& stored, Spec&& spec, Status&& status) {
  stored.metadata = toSpokeMetadata(*hub.metadata);
  WhenPresent(hub.spec, stored.spec, spec);
  stored.status = status(hub.status);
}

// ----- the option fields a conversion carries -----------------------------------------------

// The resource and entity-override conversions carry fewer option fields than the shared ones.
struct Carry {
  bool schema = true;      // options.schema
  bool selectors = true;   // options.override.selectors
  bool key_values = true;  // options.override.displayOverridden and .restrictedKeyValues
};

// A new record of type Out that fill(in, record) fills: a rule written once for both directions
// becomes the function of each.
template <class Out, class In, class F>
Out FilledBy(const In& in, F&& fill) {
  Out out;
  fill(in, out);
  return out;
}

// A fill that copies the fields both records hold under the same names (CopySameNamed).
inline constexpr auto sameNamedInto = [](const auto& in, auto& out) { CopySameNamed(in, out); };

// A schema: its two documents, carried over.
inline constexpr auto schemaInto = sameNamedInto;

// The override of a variable or an environment variable, either direction; `types` is the
// stored override enumeration.
inline auto overrideInto(const record::EnumTable& types, Carry carry = {}) {
  return [&types, carry](const auto& in, auto& out) {
    ByName(types, in.type, out.type);
    out.restrictedValues = in.restrictedValues;
    if (carry.selectors) out.selectors = in.selectors;
    if (carry.key_values) {
      out.displayOverridden = in.displayOverridden;
      out.restrictedKeyValues = in.restrictedKeyValues;
    }
  };
}

// The options of a variable or an environment variable, either direction. The hub `mask` has
// no stored peer and is never carried.
inline auto optionsInto(const record::EnumTable& types, Carry carry = {}) {
  return [&types, carry](const auto& in, auto& out) {
    CopySameNamed(in, out, {"schema", "override"});
    if (carry.schema) WhenPresent(in.schema, out.schema, schemaInto);
    WhenPresent(in.override, out.override, overrideInto(types, carry));
  };
}

// The options of a file, either direction (no `immutable`; the override holds only its type).
inline auto fileOptionsInto(Carry carry = {}) {
  return [carry](const auto& in, auto& out) {
    CopySameNamed(in, out, {"schema", "override"});
    if (carry.schema) WhenPresent(in.schema, out.schema, schemaInto);
    WhenPresent(in.override, out.override,
                [](const auto& i, auto& o) { ByName(cv1::FileOverrideType_table, i.type, o.type); });
  };
}

// A variable, either direction: name and value copied, the value type by name, the options.
inline auto variableInto(Carry carry = {}) {
  return [carry](const auto& in, auto& out) {
    CopySameNamed(in, out, {"valueType", "options"});
    ByName(cv1::VariableValueType_table, in.valueType, out.valueType);
    WhenPresent(in.options, out.options, optionsInto(cv1::VariableOverrideType_table, carry));
  };
}

// An environment variable, either direction: key, value and the sensitive flag copied, the
// options.
inline auto envDataInto(Carry carry = {}) {
  return [carry](const auto& in, auto& out) {
    CopySameNamed(in, out, {"options"});
    WhenPresent(in.options, out.options, optionsInto(cv1::EnvVarOverrideType_table, carry));
  };
}

// ----- shared value conversions -------------------------------------------------------------

// User metadata (id, flags, name, options with their override); the stored isOrgAdmin is not
// converted. Absent gives absent.
record::Ptr<eaaspb::UserMeta> FromEaasUserMeta(const record::Ptr<cv1::UserMeta>& in);
record::Ptr<cv1::UserMeta> ToEaasUserMeta(const record::Ptr<eaaspb::UserMeta>& in);

// Files: the hub name and mount path become the stored path and name (a mount path, when
// given, is the path and the name stays the name; else the name is the path) and back.
cv1::FileData toSpokeFile(const commonpb::File& in);
commonpb::File toHubFile(const cv1::FileData& in);

// The same as a fill of either direction.
inline constexpr struct {
  void operator()(const commonpb::File& in, cv1::FileData& out) const { out = toSpokeFile(in); }
  void operator()(const cv1::FileData& in, commonpb::File& out) const { out = toHubFile(in); }
} fileInto{};

cv1::EnvData toSpokeEnvData(const eaaspb::EnvData& in);
eaaspb::EnvData toHubEnvData(const cv1::EnvData& in);
cv1::Variable toSpokeVariable(const eaaspb::Variable& in);
eaaspb::Variable toHubVariable(const cv1::Variable& in);

// ----- references, sharing and the common status --------------------------------------------

// A stored ResourceRef and a hub ResourceNameAndVersionRef, either direction: name and version
// copied (the version state, a text on the hub and a number in the store, and the
// system-catalog flag are not carried).
inline constexpr auto refInto = [](const auto& in, auto& out) { CopySameNamed(in, out, {"versionState"}); };

// A version list, either direction: always present, every creation time normalised (an absent
// one is the epoch), the list metadata only when present.
template <class Out, class In>
void versionsInto(const record::Ptr<In>& in, record::Ptr<Out>& to) {
  Out& out = to.emplace();
  out = Out{};
  if (!in) return;
  ListInto(in->items, out.items, [](const auto& i, auto& o) {
    using Time = std::remove_cvref_t<decltype(*o.created_at)>;
    o.name = i.name;
    o.created_at = NormalisedTime<Time>(i.created_at);
  });
  WhenPresent(in->metadata, out.metadata, sameNamedInto);
}

// Sharing: the flag copied and each project by its name (the hub project id is not carried).
commonpb::SharingSpec toHubSharing(const cv1::SharingOptions& in);
cv1::SharingOptions toSpokeSharing(const commonpb::SharingSpec& in);
// The same as a fill of either direction.
inline constexpr struct {
  void operator()(const cv1::SharingOptions& in, commonpb::SharingSpec& out) const { out = toHubSharing(in); }
  void operator()(const commonpb::SharingSpec& in, cv1::SharingOptions& out) const { out = toSpokeSharing(in); }
} sharingInto{};

// Config context references, either direction: the name, and the inline environment
// variables, files and variables when present. Nothing is resolved.
eaaspb::ConfigContextCompoundRef ToHubConfigContextCompoundRef(const ev1::ConfigContextCompoundRef& in);
ev1::ConfigContextCompoundRef toSpokeConfigContextCompoundRef(const eaaspb::ConfigContextCompoundRef& in);
std::vector<eaaspb::ConfigContextCompoundRef> toHubConfigContextCompoundRefs(const std::vector<ev1::ConfigContextCompoundRef>& in);
std::vector<ev1::ConfigContextCompoundRef> toSpokeConfigContextCompoundRefs(const std::vector<eaaspb::ConfigContextCompoundRef>& in);
// The same as a fill of either direction.
inline constexpr struct {
  void operator()(const ev1::ConfigContextCompoundRef& in, eaaspb::ConfigContextCompoundRef& out) const {
    out = ToHubConfigContextCompoundRef(in);
  }
  void operator()(const eaaspb::ConfigContextCompoundRef& in, ev1::ConfigContextCompoundRef& out) const {
    out = toSpokeConfigContextCompoundRef(in);
  }
} contextRefInto{};

// The common status. Towards the hub: absent gives absent, the condition number copied, the
// extra files by name, content, path and flag without options. Towards the store: absent gives
// absent, and the stored extra is always present (an empty document when the hub has none).
record::Ptr<commonpb::Status> toHubStatus(const record::Ptr<cv1::Status>& in);
record::Ptr<cv1::Status> toSpokeStatus(const record::Ptr<commonpb::Status>& in);

}  // namespace tkctl::hub::storage::eaas
