/*
 * Creates a GKE cluster from a configuration file or by preparing a gcloud call from flags. One
 * table of pass-through flags serves both ends: AddFlags registers its rows, and
 * prepareGKECreateArgs later turns their values into gcloud options. The platform's own settings,
 * blueprint and location, are kept out of that table so they do not reach gcloud. The finished
 * argument list travels with the platform project and the other settings to the shared cluster
 * creation code, which takes over from there.
 */
#include "pkg/commands/cloudcluster/create_cluster_gke.h"

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/cloud_tool_flags.h"
#include "pkg/commands/common.h"
#include "pkg/commands/cluster_roads.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::cloudcluster {
namespace {

// The flags passed through to gcloud's cluster create call, in the order they are added.
constexpr PassThroughFlag kPassThrough[] = {
    {"cluster-version", "", false, "", "Version of Kubernetes to use for creating the cluster"},
    {"network", "", false, "", "The Compute Engine Network that the cluster will connect to."},
    {"subnetwork", "", false, "", "The Compute Engine Sub Network that the cluster will connect to."},
    {"service-account", "", false, "", "The Google Cloud Platform Service Account to be used by the node VMs."},
    {"enable-binauthz", "", true, "", "Enable Binary Authorization for this cluster."},
    {"disk-size", "", false, "100GB", "Size for node VM boot disks."},
    {"disk-type", "", false, "pd-standard", "Type of the node VM boot disk."},
    {"reservation", "", false, "", "The name of the reservation, required when --reservation-affinity=specific."},
    {"reservation-affinity", "", false, "",
     "The type of the reservation for the default initial node pool. Must be one of: any, none, specific"},
    {"enable-autoscaling", "", true, "", "Enables autoscaling for a node pool."},
    {"max-nodes", "", false, "", "Maximum number of nodes in the node pool."},
    {"min-nodes", "", false, "", "Minimum number of nodes in the node pool."},
    {"enable-network-policy", "", true, "", "Enable network policy enforcement for this cluster."},
    {"image-type", "", false, "", "The image type to use for the cluster."},
    {"machine-type", "", false, "e2-medium", "The type of machine to use for nodes."},
    {"max-nodes-per-pool", "", false, "", "The maximum number of nodes to allocate per default initial node pool."},
    {"max-pods-per-node", "", false, "", "The max number of pods per node for this node pool."},
    {"metadata", "", false, "",
     "Compute Engine metadata to be made available to the guest operating system running on nodes within the node "
     "pool."},
    {"metadata-from-file", "", false, "",
     "Same as --metadata except that the value for the entry will be read from a local file."},
    {"node-labels", "", false, "", "Applies the given kubernetes labels on all nodes in the new node pool."},
    {"node-taints", "", false, "",
     "Applies the given kubernetes taints on all nodes in default node pool(s) in new cluster, which can be used with "
     "tolerations for pod scheduling."},
    {"node-locations", "", false, "", "The set of zones in which the specified node footprint should be replicated."},
    {"node-version", "", false, "", "The Kubernetes version to use for nodes. Defaults to server-specified."},
    {"num-nodes", "", false, "3", "The number of nodes to be created in each of the cluster's zones."},
    {"enable-basic-auth", "", true, "", "Enable basic (username/password) auth for the cluster."},
    // gcloud takes the password only on its command line, where other local users can read
    // it while gcloud runs; the help says so, and debug lines blank it.
    {"password", "", false, "",
     "The password to use for cluster auth. Defaults to a server-specified randomly-generated string. It is passed "
     "to gcloud on its command line, where other local users may see it while gcloud runs."},
    {"username", "", false, "", "The user name to use for basic auth for the cluster."},
    {"region", "", false, "", "Compute region (e.g. us-central1) for the cluster."},
    {"zone", "z", false, "", "Compute zone (e.g. us-central1-a) for the cluster. "},
    {"enable-master-authorized-networks", "", true, "",
     "Allow only specified set of CIDR blocks to connect to Kubernetes master through HTTPS"},
    {"enable-ip-alias", "", true, "",
     "Enable use of alias IPs for Pod IPs. This will require at least two secondary ranges in the subnetwork, one for "
     "the pod IPs and another to reserve space for the services range."},
    {"enable-private-nodes", "", true, "", "indicates that the cluster's nodes do not have external IP addresses."},
    {"enable-private-endpoint", "", true, "",
     "indicates that the cluster is managed using the private IP address of the control plane API endpoint."},
    {"master-authorized-networks", "", false, "",
     "The list of CIDR blocks (up to 50) that are allowed to connect to Kubernetes master through HTTPS. Specified in "
     "CIDR notation (e.g. 1.2.3.4/30). Can not be specified unless --enable-master-authorized-networks is also "
     "specified."},
    {"master-ipv4-cidr", "", false, "", "Specifies an internal IP address range for the control plane"},
};

}  // namespace

// Builds the words that follow the gcloud program name. For the name "demo" and the project "p1"
// the list starts as container clusters create demo --project p1, and a given --zone us-central1-a
// adds two more words. The project here is the Google Cloud one, not the platform project.
std::vector<std::string> prepareGKECreateArgs(cli::Command& cmd, const std::string& name,
                                              const std::string& gcp_project) {
  std::vector<std::string> args{"container", "clusters", "create", name, "--project", gcp_project};
  // Each option and value is its own element, so a value with spaces stays one word. No row of the
  // table asks for splitting, so a comma-separated list such as --node-locations=a,b is also
  // passed as a single value.
  AppendPassThrough(cmd, kPassThrough, args);
  return args;
}

void CreateClusterGKEOptions::AddFlags(cli::Command& cmd) {
  auto& f = cmd.PersistentFlags();
  AddBlueprintAndLocationFlags(f);
  // Registered apart from the table because gcloud knows it under another name:
  // prepareGKECreateArgs writes it as --project. As a table row it would also be passed as
  // --gkeproject.
  f.String("gkeproject", "", "", "GKE Project Name");
  // A row added to the table becomes a flag here and an option in the gcloud call with no further
  // code, so its name must be one that gcloud accepts.
  AddPassThroughFlags(f, kPassThrough);
}

utils::Result<void> CreateClusterGKEOptions::Validate(cli::Command& cmd, const std::vector<std::string>& args) {
  // Returns before any flag is marked as required, so a call with a file does not have to repeat
  // the project, zone and location as flags.
  if (ConfigFile(cmd).given) return NoWordBesideFile(cmd, args);
  if (auto ok = cli::ExactArgs(1)(cmd, args); !ok) return ok;
  // Marked here and not in AddFlags because the need depends on the road, which is known only once
  // the command line has been read. Marking a flag does not test its value at this point; the loop
  // returns an error only when the marking itself fails. Region is not in the list and stays
  // optional.
  for (const char* required : {"gkeproject", "zone", "location"}) {
    if (auto ok = cmd.MarkFlagRequired(required); !ok) return ok;
  }
  return {};
}

utils::Result<void> CreateClusterGKEOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  // Asks the same question as Validate, so the road that was checked is the road that runs.
  if (ConfigFile(cmd).given) return gkeClusterConfigFile(cmd, factory_);
  return handleGKEClusterCLI(cmd, factory_, args);
}

utils::Result<void> handleGKEClusterCLI(cli::Command& cmd, Factory& factory, const std::vector<std::string>& args) {
  // Validate has made sure of exactly one word on this road; another caller must pass at least
  // one, or at() throws.
  const std::string& name = args.at(0);
  // This is the platform project that will own the cluster. It is resolved first, so a failure
  // here ends the command before any gcloud arguments are put together.
  auto project = commands::GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return std::unexpected(project.error());
  // Held in a variable because it is needed twice, as a setting of its own and inside the gcloud
  // arguments, and the two must agree.
  std::string gcp_project = FlagText(cmd, "gkeproject");
  // check_blueprint is true only when the user gave the flag, which tells an explicit "default"
  // from the one filled in by AddFlags. Region and zone appear twice on purpose: as settings for
  // the creation code and, being rows of the table, within create_args. Both readings come from
  // the same flags, so they match.
  return clustercreate::handleGKEClusterCLI(RoadOf(factory, cmd), {.name = name,
                                                              .project = *project,
                                                              .blueprint = FlagText(cmd, "blueprint"),
                                                              .check_blueprint = cmd.Flags().Changed("blueprint"),
                                                              .location = FlagText(cmd, "location"),
                                                              .region = FlagText(cmd, "region"),
                                                              .zone = FlagText(cmd, "zone"),
                                                              .gcp_project = gcp_project,
                                                              .create_args = prepareGKECreateArgs(cmd, name, gcp_project)});
}

TKCTL_REGISTER_OPTIONS(CreateClusterGKEOptions);

}  // namespace tkctl::commands::cloudcluster
