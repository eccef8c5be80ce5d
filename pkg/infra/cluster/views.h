// The table rows of the cluster group's kinds on the older REST road and of the cluster parts
// served through it (see pkg/services/printer/view.h for how a kind declares its row).
#pragma once

#include "pkg/services/printer/view.h"

namespace tkctl::cluster {

// A cluster: the detailed row of one (`get cluster <name>`) and the row of each cluster of a
// listing. They read the record's JSON form with the printout's extra members "ownership"
// (listing) and "environment_created" (both) set beside it.
inline constinit const printer::StaticViewRow kClusterDetailView{[] {
  return printer::ViewRow{{
      {"name", "name"},
      {"created at", "created_at"},
      {"type", "cluster_type"},
      {"status", "status"},
      {"blueprint", "cluster_blueprint"},
      {"provision status", "provision.status"},
      {"environment_created", "environment_created"},
  }};
}};

inline constinit const printer::StaticViewRow kClusterListView{[] {
  return printer::ViewRow{{
      {"name", "name"},
      {"type", "cluster_type"},
      {"ownership", "ownership"},
      {"provision status", "provision.status"},
      {"environment_created", "environment_created"},
  }};
}};

inline constinit const printer::StaticViewRow kClusterTemplateView{[] {
  return printer::ViewRow{{
      {"name", "name"},
      {"cluster type", "cluster_type"},
      {"created at", "created_at"},
  }};
}};

inline constinit const printer::StaticViewRow kClusterTemplateSnapshotView{[] {
  return printer::ViewRow{{
      {"name", "name"},
      {"cluster type", "cluster_type"},
      {"template name", "template_name"},
      {"created at", "created_at"},
      {"publish", "publish"},
  }};
}};

// The managed add-ons of an EKS cluster.
inline constinit const printer::StaticViewRow kEKSAddonView{[] {
  return printer::ViewRow{{
      {"name", "name"},
      {"version", "version"},
      {"service_account_role_arn", "serviceAccountRoleARN"},
      {"attach_policy_arns", "attachPolicyARNs"},
  }};
}};

// IAM service accounts of a cluster, without and with their status (`--status`).
inline constinit const printer::StaticViewRow kIAMServiceAccountView{[] {
  return printer::ViewRow{{
      {"name", "metadata.name"},
      {"namespace", "metadata.namespace"},
  }};
}};
inline constinit const printer::StaticViewRow kIAMServiceAccountStatusView{[] {
  return printer::ViewRow{{
      {"name", "metadata.name"},
      {"namespace", "metadata.namespace"},
      {"role ARN", "status.roleARN"},
  }};
}};

// The IAM identity mappings of a cluster: its ARNs, and its accounts (each cell the account
// as compact JSON).
inline constinit const printer::StaticViewRow kIdentityMappingView{[] {
  return printer::ViewRow{{
      {"arn", "arn"},
      {"group", "group"},
      {"username", "username"},
  }};
}};
inline constinit const printer::StaticViewRow kIdentityMappingAccountView{[] {
  return printer::ViewRow{{
      {"accounts", "", &printer::CompactJsonCell},
  }};
}};

}  // namespace tkctl::cluster
