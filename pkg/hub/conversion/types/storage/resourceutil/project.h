// The project resource quota between its stored form (17 float32 numbers, 0 for not set: the
// ostrel ProjectResourceQuota or the config ResourceQuota, same fields) and the hub form (17
// quantity texts), and a profile quota's instance count.
#pragma once

#include <cstdint>
#include <string>

#include "pkg/hub/conversion/types/storage/resourceutil/parse.h"
#include "proto/types/hub/systempb/project.rec.h"
#include "utils/error.h"

namespace tkctl::hub::storage::resourceutil {

namespace systempb = ::tkctl::types::hub::systempb;

// The 17 fields in order: name, suffix of the hub text, resource name of the way back, and for
// the ephemeral-storage fields the word of their error (their text must end in "Mi").
#define TK_QUOTA_FIELDS(X)                              \
  X(cpuRequests, "m", "cpu", nullptr)                     \
  X(memoryRequests, "Mi", "memory", nullptr)              \
  X(cpuLimits, "m", "cpu", nullptr)                       \
  X(memoryLimits, "Mi", "memory", nullptr)                \
  X(configMaps, "", "", nullptr)                          \
  X(persistentVolumeClaims, "", "", nullptr)              \
  X(secrets, "", "", nullptr)                             \
  X(services, "", "", nullptr)                            \
  X(servicesLoadBalancers, "", "", nullptr)               \
  X(servicesNodePorts, "", "", nullptr)                   \
  X(storageRequests, "Gi", "storage", nullptr)            \
  X(pods, "", "", nullptr)                                \
  X(replicationControllers, "", "", nullptr)              \
  X(gpuRequests, "", "", nullptr)                         \
  X(gpuLimits, "", "", nullptr)                           \
  X(ephemeralStorageRequests, "Mi", "memory", "requests")     \
  X(ephemeralStorageLimits, "Mi", "memory", "limits")

// "%.0f" followed by the suffix (an exact half goes to the even neighbour).
std::string QuotaText(float v, const char* suffix);
// One hub text as its stored number; `mi_only` names the field in the error of a text that
// does not end in "Mi".
utils::Result<float> QuotaNumber(const std::string& text, const char* resource, const char* mi_only);

// Stored numbers to hub texts: a number of 0 leaves its text empty.
template <class Stored>
systempb::ProjectResourceQuota ConvertToString(const Stored& s) {
  systempb::ProjectResourceQuota out;
#define TK_TO(f, suffix, resource, mi) \
  if (s.f != 0) out.f = QuotaText(s.f, suffix);
  TK_QUOTA_FIELDS(TK_TO)
#undef TK_TO
  return out;
}

// Hub texts to stored numbers. On an error, `out` holds the numbers of the fields before the
// failing one and 0 from it on.
template <class Stored>
utils::Result<void> ConvertFromString(const systempb::ProjectResourceQuota& h, Stored& out) {
  out = Stored();
#define TK_FROM(f, suffix, resource, mi)                                                          \
  if (!h.f.empty()) {                                                                             \
    auto n = QuotaNumber(h.f, resource, mi);                                                      \
    if (!n) return std::unexpected(n.error());                                                    \
    out.f = *n;                                                                                   \
  }
  TK_QUOTA_FIELDS(TK_FROM)
#undef TK_FROM
  return {};
}

// maxInstances as a signed decimal integer kept to its low 32 bits; "" gives 0.
utils::Result<int32_t> ConvertProfileQuotaFromSystem(const systempb::ProfileQuota& q);

}  // namespace tkctl::hub::storage::resourceutil
