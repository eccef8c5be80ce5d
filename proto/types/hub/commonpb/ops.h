// Operations of the hub's shared records beyond what the generated structs carry: the hub
// Timestamp's clock and range tests, the status text, and the error value both JSON
// operations of ArtifactSpec wrap.
#pragma once

#include <cstdint>
#include <string>

#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/commonpb/timestamppb/timestamp.rec.h"
#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::types::hub::commonpb {

// "invalid artifact": callers recognise artifact failures by identity.
const utils::Error& ErrInvalidArtifact();

// "<conditionType>/<reason>".
inline std::string PrettyString(const Status& s) { return s.conditionType + "/" + s.reason; }
inline std::string PrettyString(const record::Ptr<Status>& s) { return PrettyString(*s); }

// The set artifact variant's display name ("*commonpb.ArtifactSpec_HelmInGitRepo"), or
// "<nil>" when none is set.
std::string ArtifactVariantName(const ArtifactSpec& spec);

}  // namespace tkctl::types::hub::commonpb

namespace tkctl::types::hub::commonpb::timestamppb {

// Seconds of 0001-01-01T00:00:00Z and of 10000-01-01T00:00:00Z.
inline constexpr int64_t kMinValidSeconds = -62135596800LL;
inline constexpr int64_t kMaxValidSecondsExclusive = 253402300800LL;

// The clock's time.
Timestamp Now(utils::Clock& clock);
// The instant with nanos normalised into 0..999999999 (whole seconds carried); an absent
// record (null) gives the Unix epoch.
Timestamp AsTime(const Timestamp* t);
bool IsValid(const Timestamp* t);
// "invalid nil Timestamp", "timestamp (%v) before 0001-01-01", "timestamp (%v) after
// 9999-12-31", "timestamp (%v) has out-of-range nanos", in that order, behind the runtime's
// "proto: " prefix.
utils::Result<void> CheckValid(const Timestamp* t);

}  // namespace tkctl::types::hub::commonpb::timestamppb
