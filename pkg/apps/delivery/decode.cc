#include "pkg/apps/delivery/decode.h"

namespace tkctl::delivery {

const hub::client::road::DecodeSpec kAddon{"addon", {"Addon"}, true};
const hub::client::road::DecodeSpec kBlueprint{"blueprint", {"Blueprint"}, false};
const hub::client::road::DecodeSpec kNamespace{"namespace", {"Namespace"}, true};
const hub::client::road::DecodeSpec kWorkload{"workload", {"Workload"}, true};
const hub::client::road::DecodeSpec kWorkloadTemplate{"workloadtemplate", {"WorkloadTemplate"}, true};
const hub::client::road::DecodeSpec kCatalog{"catalog", {"Catalog"}, false};
// A repository's CA certificate and secret may be named as local files.
const hub::client::road::DecodeSpec kRepository{"repository", {"Repository"}, true};
const hub::client::road::DecodeSpec kContainerRegistry{"containerregistry", {"ContainerRegistry"}, false};
const hub::client::road::DecodeSpec kClusterOverride{"clusterOverride", {"AddonOverride", "Override", "ClusterQuotaOverride"}, true};

}  // namespace tkctl::delivery
