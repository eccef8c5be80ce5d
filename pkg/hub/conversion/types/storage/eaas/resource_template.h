// The parts of the resource template conversion that stand on the package's shared conversions
// and the hook conversion: the spec fields other than config contexts, the artifact handler
// reference and actions; the provider options other than their handler reference; the status
// both ways. The convertor itself also needs the config-context, action and workflow handler
// reference conversions, which are not written yet: it is not registered.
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

// The spec fields both records share, either direction. Towards the store the provider
// options are chosen by the hub provider text itself; towards the hub by the stored provider's
// text form.
void resourceTemplateSpecFieldsInto(const ev1::ResourceTemplateSpec& in, eaaspb::ResourceTemplateSpec& out);
void resourceTemplateSpecFieldsInto(const eaaspb::ResourceTemplateSpec& in, ev1::ResourceTemplateSpec& out);

// The status: versions always present, the common status. Absent gives absent.
record::Ptr<eaaspb::ResourceTemplateStatus> toResourceTemplateHubStatus(const record::Ptr<ev1::ResourceTemplateStatus>& in);
record::Ptr<ev1::ResourceTemplateStatus> toResourceTemplateSpokeStatus(const record::Ptr<eaaspb::ResourceTemplateStatus>& in);

}  // namespace tkctl::hub::storage::eaas
