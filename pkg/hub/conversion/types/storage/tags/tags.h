// The tags storage package: the tag groups and project tag associations of tags.plexora/v3 and
// their stored config records. Each kind is one stored record that its convertor binds itself
// (no wrapper); the scheme knows each kind by that record. AddToScheme is run by the schemes
// right after the group's hub kinds.
#pragma once

#include <vector>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/hub/tagspb/configtag.rec.h"
#include "proto/types/hub/tagspb/project_tag_association.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

namespace tkctl::hub::storage::tags {

namespace config = ::tkctl::types::config;
namespace tagspb = ::tkctl::types::hub::tagspb;

// ----- bindings, in registration order ------------------------------------------------------

struct TagGroupRecord : StoredRecord<config::TagGroup> {
  static constexpr std::string_view kNilText = "storage tag group is nil";
};

struct ProjectTagsAssociationRecord : StoredRecord<config::ProjectTagsAssociation> {
  static constexpr std::string_view kNilText = "storage project tags association is nil";
};

// ----- convertors ---------------------------------------------------------------------------

class tagGroupConvertor final : public StorageConvertor<TagGroupRecord, tagspb::TagGroup> {
 public:
  // The stored tags of a hub tag group, one new record per tag in order; none for a null group
  // or one without tags. The bound record is not used.
  static std::vector<config::TagConfig> FromTagConfigList(const tagspb::TagGroup* hub);

 protected:
  Result<void> To(tagspb::TagGroup& hub, config::TagGroup& stored) override;
  Result<void> From(const tagspb::TagGroup& hub, config::TagGroup& stored) override;
};

class projectTagsAssociationConvertor final
    : public StorageConvertor<ProjectTagsAssociationRecord, tagspb::ProjectTagsAssociation> {
 public:
  // The stored associations of a hub object, by the same rule; each tagID is 0.
  static std::vector<config::TagAssociation> FromProjectTagAssocList(const tagspb::ProjectTagsAssociation* hub);

 protected:
  Result<void> To(tagspb::ProjectTagsAssociation& hub, config::ProjectTagsAssociation& stored) override;
  Result<void> From(const tagspb::ProjectTagsAssociation& hub, config::ProjectTagsAssociation& stored) override;
};

// ----- registration -------------------------------------------------------------------------

// Registers both convertors with the scheme (the tags hub kinds must be registered before).
utils::Result<void> AddToScheme(Scheme& scheme);


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(tagGroupConvertor,
               "metadata.ID",
               "metadata.displayName",
               "metadata.id",
               "metadata.modifiedAt");
TK_NOT_CARRIED(projectTagsAssociationConvertor,
               "metadata.ID",
               "metadata.displayName",
               "metadata.id",
               "metadata.modifiedAt");

// The registered convertors, in registration order.
using Registered = SpokeRows<tagGroupConvertor,
                              projectTagsAssociationConvertor>;

}  // namespace tkctl::hub::storage::tags
