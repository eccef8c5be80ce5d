// The operations on the EKS Anywhere bare-metal cluster document and the objects it carries:
// the checks (`Validate`, first failure, except the walks over machines, hardware, templates,
// tasks, actions and certificate bundles, which collect every failure into one combined
// error), the comparisons (`Equal`), the defaults of the upgrade strategies, the trimming of
// templates (`Sanitize`) and the supported Kubernetes versions (`GetEksaBmMetadata`).
//
// Nothing here keeps state; only the supported-versions look-up reaches the network.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "proto/types/infra/v2/eksabmcommon/eksabmcommon.rec.h"
#include "utils/error.h"

namespace tkctl::types::infra::v2::eksabmcommon {

using utils::Error;
using VoidResult = utils::Result<void>;

// The API version of every EKS Anywhere object the document carries.
inline constexpr std::string_view kEksaApiVersion = "anywhere.eks.amazonaws.com/v1alpha1";

// ----- combined errors ---------------------------------------------------------------------

// The failures of a walk, in the walk's order. Its text is "1 error occurred:" or
// "<n> errors occurred:", then for each failure a line break, a tab, "* " and its text, ended
// by two line breaks. Adding a combined error adds its entries one by one; any other error (a
// prefixed one that holds a combined error included) is added whole.
class MultiError {
 public:
  void Add(const Error& e);
  bool empty() const { return errors_.empty(); }
  const std::vector<Error>& Errors() const { return errors_; }
  Error ToError() const;

 private:
  std::vector<Error> errors_;
};

// The entries of a combined error (ToError), or null for any other error.
const std::vector<Error>* CombinedEntries(const Error& e);

// Every entry of `mine` is in `theirs` with the same value; entries only in `theirs` are not
// looked at. The comparisons' rule for maps.
bool MapMatchesOneWay(const std::map<std::string, std::string>& mine, const std::map<std::string, std::string>& theirs);

// ----- supported Kubernetes versions ---------------------------------------------------------

// Where the supported-versions document is fetched from: an https:// address on the
// platform's artifact repository (no host is built in), the CA bundle that vouches for it
// (empty: the system's), and a bound on the fetch.
struct MetadataSource {
  std::string endpoint;
  std::string ca_file;
  std::chrono::seconds timeout{30};
};

// What the checks need from outside: the metadata source and where the names of good
// certificate bundles are printed (not at all when null).
struct ValidateEnv {
  MetadataSource metadata;
  std::ostream* out = nullptr;
};

// The built-in supported-versions document: 1.20 to 1.24, release 27 / 0.14.0.
EksaBmMetadata DefaultEksaBmMetadata();
// The document read from a YAML text; fails when the text is not a YAML mapping of that shape.
utils::Result<EksaBmMetadata> ParseEksaBmMetadata(std::string_view yaml);
// The fetched document, or the built-in one when no endpoint is set or anything fails.
EksaBmMetadata GetEksaBmMetadata(const MetadataSource& source);

// ----- the bare-metal cluster document --------------------------------------------------------

VoidResult Validate(const EksaBmClusterConfig& doc, const ValidateEnv& env = {});
VoidResult Validate(const ClusterConfigMetadata& md);
VoidResult Validate(const Blueprint& bp);
VoidResult Validate(const EksaBmClusterSpec& spec, const ValidateEnv& env = {});
VoidResult Validate(const EksaBmConfig& config, const ValidateEnv& env = {});
// The cluster object's Kubernetes version once the spec passes its checks; "failed to validate
// cluster yaml config: <why>" otherwise (a document without a spec fails so too).
utils::Result<std::string> GetK8sVersion(const EksaBmClusterConfig& doc, const ValidateEnv& env = {});
bool Equal(const ClusterConfigMetadata& md, const Metadata& other);

// ----- the EKS Anywhere Cluster object ----------------------------------------------------------

VoidResult Validate(const EksaClusterConfig* cfg, const ValidateEnv& env = {});
VoidResult Validate(const EksaClusterConfigMetadata& md);
VoidResult Validate(const EksaClusterSpec& spec, std::string_view cluster_name, const ValidateEnv& env = {});
VoidResult Validate(const ControlPlaneConfiguration* cp);
VoidResult Validate(const WorkerNodeGroupConfiguration* wng);
VoidResult Validate(const Endpoint* ep);
VoidResult Validate(const MachineGroupRef* ref);
VoidResult Validate(const DataCenterRef* ref);
VoidResult Validate(const ManagementCluster& mc, std::string_view cluster_name);
VoidResult Validate(const ClusterNetwork* net);
VoidResult Validate(const Proxy& proxy);
VoidResult Validate(const Dns& dns);
VoidResult Validate(const CniConfig* cni);
VoidResult Validate(const Pods* pods);
VoidResult Validate(const Services* services);
VoidResult Validate(const IdentityProvidersRef& ref);
VoidResult Validate(const ExternalETCDConfiguration& etcd);
VoidResult Validate(const PodIAMConfig* iam);
VoidResult Validate(const GitOpsRef& ref);
VoidResult Validate(const ProxyConfiguration& proxy);
VoidResult Validate(const RegistryMirrorConfiguration& mirror);

bool Equal(const EksaClusterConfigMetadata& md, const Metadata& other);
bool Equal(const ControlPlaneConfiguration& a, const ControlPlaneConfiguration& b);
bool Equal(const WorkerNodeGroupConfiguration& a, const WorkerNodeGroupConfiguration& b);
bool Equal(const MachineGroupRef& a, const MachineGroupRef& b);
bool Equal(const DataCenterRef& a, const DataCenterRef& b);
bool Equal(const ManagementCluster& a, const ManagementCluster& b);

// Replace the upgrade strategy by a rolling update of surge 1 (workers: unavailable 0).
void SetDefaultRollingUpdateStrategy(ControlPlaneConfiguration& cp);
void SetDefaultRollingUpdateStrategy(WorkerNodeGroupConfiguration& wng);

// ----- the Tinkerbell objects ------------------------------------------------------------------

VoidResult Validate(const TinkerbellDatacenterConfig& dc);
VoidResult Validate(const TinkerbellDatacenterConfigMetadata& md);
VoidResult Validate(const TinkerbellDatacenterSpec* spec);
VoidResult Validate(const TinkerbellHardwareConfig& hw);
VoidResult Validate(const TinkerbellMachineConfig& mc, const ValidateEnv& env = {});
VoidResult Validate(const TinkerbellMachineConfigMetadata& md);
VoidResult Validate(const TinkerbellMachineSpec* spec, const ValidateEnv& env = {});
VoidResult Validate(const User* user);
VoidResult Validate(const HostOSConfiguration& host, const ValidateEnv& env = {});
VoidResult Validate(const CertBundle& bundle);
VoidResult Validate(const TinkerbellTemplateConfig& tc);
VoidResult Validate(const TinkerbellTemplateConfigMetadata& md);
VoidResult Validate(const TinkerbellTemplateSpec& spec);
VoidResult Validate(const TinkerbellTemplate& tpl);
// The sum of the task's action timeouts, with the task's result.
struct TaskCheck {
  int64_t sum = 0;
  VoidResult result;
};
TaskCheck Validate(const Task& task, int64_t global_timeout);
VoidResult Validate(const Action& action, int64_t global_timeout);

bool ValidateHostName(std::string_view hostname);
bool IsValidNamingConvention(std::string_view bundle_name);
VoidResult ValidateCertContent(std::string_view pem);

bool Equal(const TinkerbellHardwareConfig& a, const TinkerbellHardwareConfig& b);
bool Equal(const TinkerbellMachineConfig& a, const TinkerbellMachineConfig& b);
bool Equal(const TinkerbellMachineConfigMetadata& a, const TinkerbellMachineConfigMetadata& b);
bool Equal(const TinkerbellMachineSpec& a, const TinkerbellMachineSpec& b);
bool Equal(const User& a, const User& b);
bool Equal(const TinkerbellTemplateConfig& a, const TinkerbellTemplateConfig& b);
bool Equal(const TinkerbellTemplateConfigMetadata& a, const TinkerbellTemplateConfigMetadata& b);
bool Equal(const TinkerbellTemplateSpec& a, const TinkerbellTemplateSpec& b);
bool Equal(const TinkerbellTemplate& a, const TinkerbellTemplate& b);
bool Equal(const Task& a, const Task& b);
bool Equal(const Action& a, const Action& b);

// Trim white space (Unicode's) from both ends of the template's texts, in place.
void Sanitize(TinkerbellTemplate& tpl);
void Sanitize(Task& task);
void Sanitize(Action& action);

// ----- the GitOps, IAM authenticator and OIDC objects -------------------------------------------

VoidResult Validate(const Metadata& md);
VoidResult Validate(const GitOpsConfig& cfg);
VoidResult Validate(const GitOpsConfigSpec& spec);
VoidResult Validate(const Github& gh);
VoidResult Validate(const Git& git);
VoidResult Validate(const Flux& flux);
VoidResult Validate(const IAMAuthConfig& cfg);
VoidResult Validate(const IAMAuthConfigSpec* spec);
VoidResult Validate(const MapRoles& role);
VoidResult Validate(const MapUsers& user);
VoidResult Validate(const OIDCConfig& cfg);
VoidResult Validate(const OIDCConfigSpec* spec);
VoidResult Validate(const RequiredClaims& claim);

}  // namespace tkctl::types::infra::v2::eksabmcommon
