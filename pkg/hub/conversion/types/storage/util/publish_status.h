// The publishing status of a kind delivered through snapshot conditions (workloads and
// namespaces): the digest of the first step of the delivery not done yet.
#pragma once

#include <string_view>
#include <vector>

#include "proto/types/common/common.rec.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage::util {

// How the unpublishing step reads: NotSet while it lasts, or Submitted until its condition
// succeeds (or is retried), then OK with "<noun> is unpublished".
enum class Unpublishing { kNotSet, kUntilDone };

// The names of a kind in its digests: `kind` begins the condition types ("<kind>Publish",
// "<kind>Deploy", "<kind>Ready"), `noun` the reasons ("<noun> is being scheduled").
struct PublishNames {
  std::string_view kind;
  std::string_view noun;
  Unpublishing unpublishing;
};

// The digest of a kind not published yet: the publish type, NotSet, the record's last change.
::tkctl::types::hub::commonpb::Status NotPublishedStatus(const PublishNames& names,
                                                         const ::tkctl::types::common::TovikMeta& md);

// The digest of a published kind, step by step: unpublishing, fetching the repository artifact,
// scheduling, deploying, then ready. `seen` says which conditions there are; the first of
// `conditions` of the step's type gives the time and, where a failed step counts, its reason.
::tkctl::types::hub::commonpb::Status PublishedStatus(
    const PublishNames& names, const std::vector<::tkctl::types::config::WorkloadSnapshotCondition>& seen,
    const std::vector<::tkctl::types::config::WorkloadSnapshotCondition>& conditions);

}  // namespace tkctl::hub::storage::util
