/*
 * Converts the records that environment-manager kinds have in common between their stored form
 * (cv1, ev1) and their hub form (commonpb, eaaspb). Most public functions are thin: they run a
 * generic fill over a new record, and the compiler instantiates that fill once for each direction.
 * Fields with equal names go by CopySameNamed; the names listed there are skipped and then set by
 * hand, because their types or meanings differ. Metadata towards the hub is the exception, as it
 * writes into a record the caller already holds. No state is kept between calls.
 */
#include "pkg/hub/conversion/types/storage/eaas/util.h"
#include "pkg/hub/conversion/types/storage/util/file.h"

namespace tkctl::hub::storage::eaas {
namespace {

// The fields of a metadata user that the hub's common UserMeta has.
record::Ptr<commonpb::UserMeta> hubUser(const record::Ptr<cv1::UserMeta>& in) {
  // Starts absent and is filled when there is a source, so assigning the result also clears a user
  // that the target held before.
  record::Ptr<commonpb::UserMeta> out;
  WhenPresent(in, out, sameNamedInto);
  return out;
}

// User metadata, either direction; the override type goes by name.
constexpr auto userMetaInto = [](const auto& in, auto& out) {
  // The override is skipped because its type is a number on one side and a text on the other. The
  // copy comes first, so that the override is then filled inside options already carried over.
  CopySameNamed(in, out, {"options.override"});
  if (!in.options) return;
  WhenPresent(in.options->override, out.options.get()->override, [](const auto& oi, auto& oo) {
    ByName(cv1::UserMetaOverrideType_table, oi.type, oo.type);
    oo.restrictedValues = oi.restrictedValues;
  });
};

// A status file: name and flag copied, content and path under their names on each side (the
// name is not exchanged with the path here), no options.
constexpr auto statusFileToHub = [](const cv1::FileData& in, commonpb::File& out) {
  CopySameNamed(in, out, {"options"});
  out.data = in.content;
  out.mountPath = in.path;
};
// Unlike toSpokeFile, a file named "f.txt" with no mount path keeps its name and gets an empty
// path here; there the name would move into the path.
constexpr auto statusFileToSpoke = [](const commonpb::File& in, cv1::FileData& out) {
  CopySameNamed(in, out, {"options"});
  out.path = in.mountPath;
  out.content = in.data;
};

}  // namespace

void toHubMetadata(const cv1::Metadata& from, commonpb::Metadata& to, Users users) {
  // The project name is not read back; the creation time and the users follow their rules.
  CopySameNamed(from, to, {"project", "createdAt", "createdBy", "modifiedBy"});
  // The two records spell this name differently (projectId, projectID), so the same-named copy
  // does not reach it.
  to.projectID = from.projectId;
  // An absent creation time leaves the hub's value alone, whereas an absent modification time
  // clears it through the copy above.
  if (from.createdAt) to.createdAt = NormalisedTime<record::Timestamp>(*from.createdAt);
  if (users == Users::kWritten) {
    to.createdBy = hubUser(from.createdBy);
    to.modifiedBy = hubUser(from.modifiedBy);
  }
}

// Not the mirror of toHubMetadata: the project passes in this direction alone, and the id, the
// times and the users are not written.
cv1::Metadata toSpokeMetadata(const commonpb::Metadata& from) {
  cv1::Metadata to;
  ToSpokeNamedMeta(from, to);
  to.project = from.project;
  return to;
}

record::Ptr<eaaspb::UserMeta> FromEaasUserMeta(const record::Ptr<cv1::UserMeta>& in) {
  record::Ptr<eaaspb::UserMeta> out;
  WhenPresent(in, out, userMetaInto);
  return out;
}

record::Ptr<cv1::UserMeta> ToEaasUserMeta(const record::Ptr<eaaspb::UserMeta>& in) {
  record::Ptr<cv1::UserMeta> out;
  WhenPresent(in, out, userMetaInto);
  return out;
}

cv1::FileData toSpokeFile(const commonpb::File& in) {
  cv1::FileData out;
  out.content = in.data;
  out.sensitive = in.sensitive;
  // With no mount path, "f.txt" becomes path "f.txt" and an empty name. This is why the fields are
  // set by hand: a same-named copy would leave the name in place.
  util::StoredFilePlace(in.name, in.mountPath, out.path, out.name);
  WhenPresent(in.options, out.options, fileOptionsInto());
  return out;
}

commonpb::File toHubFile(const cv1::FileData& in) {
  commonpb::File out;
  out.data = in.content;
  out.sensitive = in.sensitive;
  // The reverse rule: an empty stored name makes the path the hub name. A hub file with just the
  // mount path "/etc/x" therefore returns with that text as its name.
  util::HubFilePlace(in.name, in.path, out.name, out.mountPath);
  WhenPresent(in.options, out.options, fileOptionsInto());
  return out;
}

cv1::EnvData toSpokeEnvData(const eaaspb::EnvData& in) { return FilledBy<cv1::EnvData>(in, envDataInto()); }

eaaspb::EnvData toHubEnvData(const cv1::EnvData& in) { return FilledBy<eaaspb::EnvData>(in, envDataInto()); }

cv1::Variable toSpokeVariable(const eaaspb::Variable& in) { return FilledBy<cv1::Variable>(in, variableInto()); }

eaaspb::Variable toHubVariable(const cv1::Variable& in) { return FilledBy<eaaspb::Variable>(in, variableInto()); }

// The projects' names are the only fields their two records share.
commonpb::SharingSpec toHubSharing(const cv1::SharingOptions& in) { return SameNamed<commonpb::SharingSpec>(in); }

cv1::SharingOptions toSpokeSharing(const commonpb::SharingSpec& in) { return SameNamed<cv1::SharingOptions>(in); }

namespace {
// This does the real work for both directions. It must not go through contextRefInto, which itself
// calls the functions built on this fill.
constexpr auto contextRefFill = [](const auto& in, auto& out) {
  out.name = in.name;
  WhenPresent(in.data, out.data, [](const auto& i, auto& o) {
    // envDataInto and variableInto are factories that take a Carry, hence the calls; fileInto is
    // itself the fill.
    ListInto(i.envs, o.envs, envDataInto());
    ListInto(i.files, o.files, fileInto);
    ListInto(i.variables, o.variables, variableInto());
  });
};
}  // namespace

eaaspb::ConfigContextCompoundRef ToHubConfigContextCompoundRef(const ev1::ConfigContextCompoundRef& in) {
  return FilledBy<eaaspb::ConfigContextCompoundRef>(in, contextRefFill);
}

ev1::ConfigContextCompoundRef toSpokeConfigContextCompoundRef(const eaaspb::ConfigContextCompoundRef& in) {
  return FilledBy<ev1::ConfigContextCompoundRef>(in, contextRefFill);
}

std::vector<eaaspb::ConfigContextCompoundRef> toHubConfigContextCompoundRefs(const std::vector<ev1::ConfigContextCompoundRef>& in) {
  return MapList<eaaspb::ConfigContextCompoundRef>(in, ToHubConfigContextCompoundRef);
}

std::vector<ev1::ConfigContextCompoundRef> toSpokeConfigContextCompoundRefs(const std::vector<eaaspb::ConfigContextCompoundRef>& in) {
  return MapList<ev1::ConfigContextCompoundRef>(in, toSpokeConfigContextCompoundRef);
}

record::Ptr<commonpb::Status> toHubStatus(const record::Ptr<cv1::Status>& in) {
  record::Ptr<commonpb::Status> out;
  WhenPresent(in, out, [](const cv1::Status& i, commonpb::Status& o) {
    CopySameNamed(i, o, {"conditionStatus", "extra"});  // the type, reason and last update
    // The number is carried over unchanged, so the two enumerations have to keep the same
    // numbering.
    o.conditionStatus = static_cast<commonpb::ConditionStatus>(i.conditionStatus);
    WhenPresent(i.extra, o.extra, [](const cv1::Extra& ie, commonpb::Extra& oe) {
      ListInto(ie.files, oe.files, statusFileToHub);
      oe.data = ie.data;
    });
  });
  return out;
}

record::Ptr<cv1::Status> toSpokeStatus(const record::Ptr<commonpb::Status>& in) {
  record::Ptr<cv1::Status> out;
  WhenPresent(in, out, [](const commonpb::Status& i, cv1::Status& o) {
    CopySameNamed(i, o, {"conditionStatus", "extra"});
    o.conditionStatus = static_cast<cv1::ConditionStatus>(i.conditionStatus);
    // Created before the source is looked at, so a hub status without extra returns from a round
    // trip with one.
    auto& extra = o.extra.emplace();
    if (i.extra) {
      ListInto(i.extra->files, extra.files, statusFileToSpoke);
      extra.data = i.extra->data;
    } else {
      // Just for a missing hub extra. One that is present but has no document keeps the document
      // absent.
      extra.data = record::Struct();
    }
  });
  return out;
}

}  // namespace tkctl::hub::storage::eaas
