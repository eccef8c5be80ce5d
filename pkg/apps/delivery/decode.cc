#include "pkg/apps/delivery/decode.h"

namespace tkctl::delivery {

using hub::client::road::DecodeSpec;

const DecodeSpec kAddon{"addon", {"Addon"}, true};
const DecodeSpec kBlueprint{"blueprint", {"Blueprint"}, false};
const DecodeSpec kNamespace{"namespace", {"Namespace"}, true};
const DecodeSpec kWorkload{"workload", {"Workload"}, true};
const DecodeSpec kWorkloadTemplate{"workloadtemplate", {"WorkloadTemplate"}, true};
const DecodeSpec kCatalog{"catalog", {"Catalog"}, false};
// A repository's CA certificate and secret may be named as local files.
const DecodeSpec kRepository{"repository", {"Repository"}, true};
const DecodeSpec kContainerRegistry{"containerregistry", {"ContainerRegistry"}, false};
const DecodeSpec kClusterOverride{"clusterOverride", {"AddonOverride", "Override", "ClusterQuotaOverride"}, true};

}  // namespace tkctl::delivery
