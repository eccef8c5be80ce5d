// libFuzzer target of the auth service records' decoders (binary and JSON): no input may crash
// them; what decodes writes again to the same bytes, and every other writer takes it. Replayed
// over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/auth/v1/auth.rec.h"
#include "proto/auth/v1/legacy/models_auth_legacy.rec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace a = tkctl::auth::v1;
  namespace l = tkctl::auth::v1::legacy;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the family.
  tkctl::record::FuzzBinaryAs<a::GetSessionRequest>(in);
  tkctl::record::FuzzBinaryAs<a::GetSessionResponse>(in);
  tkctl::record::FuzzBinaryAs<a::GetAPIKeyRequest>(in);
  tkctl::record::FuzzBinaryAs<a::GetAPIKeyResponse>(in);
  tkctl::record::FuzzBinaryAs<a::IsRequestAllowedRequest>(in);
  tkctl::record::FuzzBinaryAs<a::IsRequestAllowedResponse>(in);
  tkctl::record::FuzzBinaryAs<a::AuthError>(in);
  tkctl::record::FuzzBinaryAs<a::GetDefaultProjectByOrganizationRequest>(in);
  tkctl::record::FuzzBinaryAs<a::GetDefaultProjectByOrganizationResponse>(in);
  tkctl::record::FuzzBinaryAs<a::GetProjectListByIDRequest>(in);
  tkctl::record::FuzzBinaryAs<a::GetProjectListByIDResponse>(in);
  tkctl::record::FuzzBinaryAs<a::GetOrganizationByIDRequest>(in);
  tkctl::record::FuzzBinaryAs<a::GetOrganizationByNameRequest>(in);
  tkctl::record::FuzzBinaryAs<a::GetOrganizationResponse>(in);
  tkctl::record::FuzzBinaryAs<a::GetOrganizationPrivateStatusResponse>(in);
  tkctl::record::FuzzBinaryAs<a::GetPartnerByIDRequest>(in);
  tkctl::record::FuzzBinaryAs<a::GetPartnerByNameRequest>(in);
  tkctl::record::FuzzBinaryAs<a::GetPartnerResponse>(in);
  tkctl::record::FuzzBinaryAs<a::GetPartnerSyntheticPartnersListResponse>(in);
  tkctl::record::FuzzBinaryAs<l::OrganizationData>(in);
  tkctl::record::FuzzBinaryAs<l::PartnerData>(in);
  tkctl::record::FuzzJsonAs<a::SessionData>(in);
  tkctl::record::FuzzJsonAs<a::GetAPIKeyResponse>(in);
  tkctl::record::FuzzJsonAs<a::IsRequestAllowedRequest>(in);
  tkctl::record::FuzzJsonAs<a::GetPartnerSyntheticPartnersListResponse>(in);
  tkctl::record::FuzzJsonAs<a::GetOrganizationResponse>(in);
  tkctl::record::FuzzJsonAs<l::PartnerData>(in);
  return 0;
}
