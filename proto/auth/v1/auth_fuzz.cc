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
  tkctl::record::FuzzBinary<a::GetSessionRequest>(in);
  tkctl::record::FuzzBinary<a::GetSessionResponse>(in);
  tkctl::record::FuzzBinary<a::GetAPIKeyRequest>(in);
  tkctl::record::FuzzBinary<a::GetAPIKeyResponse>(in);
  tkctl::record::FuzzBinary<a::IsRequestAllowedRequest>(in);
  tkctl::record::FuzzBinary<a::IsRequestAllowedResponse>(in);
  tkctl::record::FuzzBinary<a::AuthError>(in);
  tkctl::record::FuzzBinary<a::GetDefaultProjectByOrganizationRequest>(in);
  tkctl::record::FuzzBinary<a::GetDefaultProjectByOrganizationResponse>(in);
  tkctl::record::FuzzBinary<a::GetProjectListByIDRequest>(in);
  tkctl::record::FuzzBinary<a::GetProjectListByIDResponse>(in);
  tkctl::record::FuzzBinary<a::GetOrganizationByIDRequest>(in);
  tkctl::record::FuzzBinary<a::GetOrganizationByNameRequest>(in);
  tkctl::record::FuzzBinary<a::GetOrganizationResponse>(in);
  tkctl::record::FuzzBinary<a::GetOrganizationPrivateStatusResponse>(in);
  tkctl::record::FuzzBinary<a::GetPartnerByIDRequest>(in);
  tkctl::record::FuzzBinary<a::GetPartnerByNameRequest>(in);
  tkctl::record::FuzzBinary<a::GetPartnerResponse>(in);
  tkctl::record::FuzzBinary<a::GetPartnerSyntheticPartnersListResponse>(in);
  tkctl::record::FuzzBinary<l::OrganizationData>(in);
  tkctl::record::FuzzBinary<l::PartnerData>(in);
  tkctl::record::FuzzJson<a::SessionData>(in);
  tkctl::record::FuzzJson<a::GetAPIKeyResponse>(in);
  tkctl::record::FuzzJson<a::IsRequestAllowedRequest>(in);
  tkctl::record::FuzzJson<a::GetPartnerSyntheticPartnersListResponse>(in);
  tkctl::record::FuzzJson<a::GetOrganizationResponse>(in);
  tkctl::record::FuzzJson<l::PartnerData>(in);
  return 0;
}
