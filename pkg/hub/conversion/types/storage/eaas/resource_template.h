// The resource template conversion's operations besides the convertor: the spec and its
// provider options, the status.
#pragma once

#include <string_view>

#include "pkg/hub/conversion/types/storage/eaas/util.h"
#include "proto/eaas/types/v1/resourcetemplate.rec.h"
#include "proto/types/hub/eaaspb/resource_template.rec.h"

namespace tkctl::hub::storage::eaas {

// The provider options of the named provider (compared exactly, letter case included): only
// its own sub-record is converted, and only when present; every other one is dropped.
eaaspb::ResourceTemplateProviderOptions toHubProviderOptions(std::string_view provider,
                                                              const ev1::ResourceTemplateProviderOptions& in);
ev1::ResourceTemplateProviderOptions toSpokeProviderOptions(std::string_view provider,
                                                             const eaaspb::ResourceTemplateProviderOptions& in);

// The spec, either direction. Towards the store the provider options are chosen by the hub
// provider text itself; towards the hub by the stored provider's text form. The hub secret has
// no stored peer; the artifact handler is the hub workflow handler, else its driver.
void resourceTemplateSpecFieldsInto(const ev1::ResourceTemplateSpec& in, eaaspb::ResourceTemplateSpec& out);
void resourceTemplateSpecFieldsInto(const eaaspb::ResourceTemplateSpec& in, ev1::ResourceTemplateSpec& out);

// The status: versions always present, the common status. Absent gives absent.
record::Ptr<eaaspb::ResourceTemplateStatus> toResourceTemplateHubStatus(const record::Ptr<ev1::ResourceTemplateStatus>& in);
record::Ptr<ev1::ResourceTemplateStatus> toResourceTemplateSpokeStatus(const record::Ptr<eaaspb::ResourceTemplateStatus>& in);

}  // namespace tkctl::hub::storage::eaas
