// libFuzzer target of the auth service records' decoders (binary and JSON): no input may crash
// them; what decodes writes again to the same bytes, and every other writer takes it. Replayed
// over testdata/fuzz in CTest, whose generated/ folder holds a filled record of each type it
// reads (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/auth/v1/auth.rec.h"
#include "proto/auth/v1/legacy/models_auth_legacy.rec.h"
#include "proto/types/record_family_fuzz.h"

namespace a = tkctl::auth::v1;
namespace l = tkctl::auth::v1::legacy;

// Records that hold, between them, every record of the family: read from binary, and from JSON.
using BinaryRecords = tkctl::record::Records<
    a::GetSessionRequest, a::GetSessionResponse, a::GetAPIKeyRequest, a::GetAPIKeyResponse,
    a::IsRequestAllowedRequest, a::IsRequestAllowedResponse, a::AuthError, a::GetDefaultProjectByOrganizationRequest,
    a::GetDefaultProjectByOrganizationResponse, a::GetProjectListByIDRequest, a::GetProjectListByIDResponse,
    a::GetOrganizationByIDRequest, a::GetOrganizationByNameRequest, a::GetOrganizationResponse,
    a::GetOrganizationPrivateStatusResponse, a::GetPartnerByIDRequest, a::GetPartnerByNameRequest,
    a::GetPartnerResponse, a::GetPartnerSyntheticPartnersListResponse, l::OrganizationData, l::PartnerData>;
using JsonRecords = tkctl::record::Records<a::SessionData, a::GetAPIKeyResponse, a::IsRequestAllowedRequest,
                                           a::GetPartnerSyntheticPartnersListResponse, a::GetOrganizationResponse,
                                           l::PartnerData>;

using Family = tkctl::types::recordfuzz::Groups<tkctl::types::recordfuzz::Group<BinaryRecords, JsonRecords>>;

TK_RECORD_FAMILY_FUZZ_TARGET(Family)
