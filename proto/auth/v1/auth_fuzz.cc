// libFuzzer target of the auth service records' decoders (binary and JSON): no input may crash
// them; what decodes writes again to the same bytes, and every other writer takes it. Replayed
// over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/auth/v1/auth.rec.h"
#include "proto/auth/v1/legacy/models_auth_legacy.rec.h"

namespace {

template <class T>
void Binary(std::string_view in) {
  T r;
  if (!r.Unmarshal(in)) return;
  tkctl::record::CheckBinaryRoundTrip(r);
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

template <class T>
void Json(std::string_view in) {
  T r;
  if (!r.UnmarshalJSON(in)) return;
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace a = tkctl::auth::v1;
  namespace l = tkctl::auth::v1::legacy;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the family.
  Binary<a::GetSessionRequest>(in);
  Binary<a::GetSessionResponse>(in);
  Binary<a::GetAPIKeyRequest>(in);
  Binary<a::GetAPIKeyResponse>(in);
  Binary<a::IsRequestAllowedRequest>(in);
  Binary<a::IsRequestAllowedResponse>(in);
  Binary<a::AuthError>(in);
  Binary<a::GetDefaultProjectByOrganizationRequest>(in);
  Binary<a::GetDefaultProjectByOrganizationResponse>(in);
  Binary<a::GetProjectListByIDRequest>(in);
  Binary<a::GetProjectListByIDResponse>(in);
  Binary<a::GetOrganizationByIDRequest>(in);
  Binary<a::GetOrganizationByNameRequest>(in);
  Binary<a::GetOrganizationResponse>(in);
  Binary<a::GetOrganizationPrivateStatusResponse>(in);
  Binary<a::GetPartnerByIDRequest>(in);
  Binary<a::GetPartnerByNameRequest>(in);
  Binary<a::GetPartnerResponse>(in);
  Binary<a::GetPartnerSyntheticPartnersListResponse>(in);
  Binary<l::OrganizationData>(in);
  Binary<l::PartnerData>(in);
  Json<a::SessionData>(in);
  Json<a::GetAPIKeyResponse>(in);
  Json<a::IsRequestAllowedRequest>(in);
  Json<a::GetPartnerSyntheticPartnersListResponse>(in);
  Json<a::GetOrganizationResponse>(in);
  Json<l::PartnerData>(in);
  return 0;
}
