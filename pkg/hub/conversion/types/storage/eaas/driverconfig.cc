#include "pkg/hub/conversion/types/storage/eaas/driverconfig.h"

#include <type_traits>

namespace tkctl::hub::storage::eaas {
namespace {

constexpr auto wrappedInto = [](const auto& in, auto& out) { out.value = in.value; };

// A wrapped flag of a pair whose names differ: absent stays absent.
#define TK_WRAPPED_PAIR(hub_field, stored_field)                        \
  if constexpr (requires { in.hub_field; }) {                           \
    WhenPresent(in.hub_field, out.stored_field, wrappedInto);           \
  } else {                                                              \
    WhenPresent(in.stored_field, out.hub_field, wrappedInto);           \
  }

// A container volume; the backup flag only where `backup` says (the list elements).
inline auto volumeFill(bool backup) {
  return [backup](const auto& in, auto& out) {
    TK_WRAPPED_PAIR(usePVC, use_pvc)
    TK_PAIR(mountPath, mount_path)
    TK_PAIR(pvcSizeGB, pvc_size_gb)
    TK_PAIR(pvcStorageClass, pvc_storage_class)
    if (backup) {
      TK_PAIR(enableBackupAndRestore, enable_backup_and_restore)
    }
  };
}

// The image pull credentials are carried whole: registry, user name and password.
constexpr auto credentialsInto = sameNamedInto;

// The namespace, resources, labels, tolerations and affinity go by the same-named copy.
constexpr auto kubeOptionsInto = [](const auto& in, auto& out) {
  CopySameNamed(in, out);
  TK_PAIR(serviceAccountName, service_account_name)
  TK_PAIR(nodeSelector, node_selector)
  auto security = [](const auto& i, auto& o) {
    const auto& in = i;
    auto& out = o;
    TK_WRAPPED_PAIR(readOnlyRootFileSystem, read_only_root_file_system)
    WhenPresent(in.privileged, out.privileged, wrappedInto);
  };
  if constexpr (requires { in.securityContext; }) WhenPresent(in.securityContext, out.security_context, security);
  else WhenPresent(in.security_context, out.securityContext, security);
};

// The image, arguments, commands and files go by the same-named copy; the volumes' fields are
// spelled otherwise on each side and go by their pairs.
constexpr auto containerFill = [](const auto& in, auto& out) {
  CopySameNamed(in, out, {"volumes"});
  TK_PAIR(envVars, env_vars)
  TK_PAIR(workingDirPath, working_dir_path)
  TK_PAIR(cpuLimitMilli, cpu_limit_milli)
  TK_PAIR(memoryLimitMb, memory_limit_mb)
  ListInto(in.volumes, out.volumes, volumeFill(true));
  if constexpr (requires { in.volumeOptions; }) {
    WhenPresent(in.volumeOptions, out.volume_options, volumeFill(false));
    WhenPresent(in.kubeConfigOptions, out.kube_config_options, [](const auto& i, auto& o) {
      o.out_of_cluster = i.outOfCluster;
      o.kube_config = i.kubeConfig;
    });
    WhenPresent(in.kubeOptions, out.kube_options, kubeOptionsInto);
    WhenPresent(in.imagePullCredentials, out.image_pull_credentials, credentialsInto);
  } else {
    WhenPresent(in.volume_options, out.volumeOptions, volumeFill(false));
    WhenPresent(in.kube_config_options, out.kubeConfigOptions, [](const auto& i, auto& o) {
      o.outOfCluster = i.out_of_cluster;
      o.kubeConfig = i.kube_config;
    });
    WhenPresent(in.kube_options, out.kubeOptions, kubeOptionsInto);
    WhenPresent(in.image_pull_credentials, out.imagePullCredentials, credentialsInto);
  }
};

constexpr auto httpFill = [](const auto& in, auto& out) {
  CopySameNamed(in, out);  // the endpoint, method, headers, body and insecure flag
  TK_PAIR(caCert, ca_cert)
};

// The name, source and image go by the same-named copy.
constexpr auto functionFill = [](const auto& in, auto& out) {
  CopySameNamed(in, out, {"language"});
  ByName(cv1::FunctionLanguage_table, in.language, out.language);
  TK_PAIR(functionDependencies, function_dependencies)
  TK_PAIR(systemPackages, system_packages)
  TK_PAIR(targetPlatforms, target_platforms)
  TK_PAIR(languageVersion, language_version)
  TK_PAIR(buildArgs, build_args)
  TK_PAIR(buildSecrets, build_secrets)
  TK_PAIR(cpuLimitMilli, cpu_limit_milli)
  TK_PAIR(memoryLimitMb, memory_limit_mb)
  // skipBuild is always present afterwards, false for an absent source.
  if constexpr (requires { in.skipBuild; }) out.skip_build.emplace().value = in.skipBuild->value;
  else out.skipBuild.emplace().value = in.skip_build->value;
  TK_PAIR(functionProcess, function_process)
  TK_PAIR(maxConcurrency, max_concurrency)
  TK_PAIR(numReplicas, num_replicas)
  TK_PAIR(inactivityTimeoutSeconds, inactivity_timeout_seconds)
  if constexpr (requires { in.kubeOptions; }) {
    WhenPresent(in.kubeOptions, out.kube_options, kubeOptionsInto);
    WhenPresent(in.imagePullCredentials, out.image_pull_credentials, credentialsInto);
  } else {
    WhenPresent(in.kube_options, out.kubeOptions, kubeOptionsInto);
    WhenPresent(in.image_pull_credentials, out.imagePullCredentials, credentialsInto);
  }
  // The stored variables and headers have no hub peer.
};

#undef TK_WRAPPED_PAIR

template <class Out>
Out hubConfigOf(const cv1::DriverConfig& in) {
  Out out;
  ByName(cv1::DriverType_table, in.type, out.type);
  out.timeoutSeconds = in.timeout_seconds;
  out.maxRetryCount = in.max_retry_count;
  out.successCondition = in.success_condition;
  WhenPresent(in.polling_config, out.pollingConfig, sameNamedInto);
  switch (in.type) {
    case cv1::DriverType::DRIVER_TYPE_CONTAINER: WhenPresent(in.container, out.container, containerFill); break;
    case cv1::DriverType::DRIVER_TYPE_HTTP: WhenPresent(in.http, out.http, httpFill); break;
    case cv1::DriverType::DRIVER_TYPE_FUNCTION: WhenPresent(in.function, out.function, functionFill); break;
    default: break;
  }
  return out;
}

template <class In>
cv1::DriverConfig spokeConfigOf(const In& in) {
  cv1::DriverConfig out;
  ByName(cv1::DriverType_table, in.type, out.type);
  out.timeout_seconds = in.timeoutSeconds;
  out.max_retry_count = in.maxRetryCount;
  out.success_condition = in.successCondition;
  WhenPresent(in.pollingConfig, out.polling_config, sameNamedInto);
  if (in.type == "container") WhenPresent(in.container, out.container, containerFill);
  else if (in.type == "function") WhenPresent(in.function, out.function, functionFill);
  else if (in.type == "http") WhenPresent(in.http, out.http, httpFill);
  return out;
}

}  // namespace

eaaspb::DriverConfig toHubDriverConfig(const cv1::DriverConfig& in) { return hubConfigOf<eaaspb::DriverConfig>(in); }
eaaspb::WorkflowHandlerConfig toHubWorkflowHandlerConfig(const cv1::DriverConfig& in) {
  return hubConfigOf<eaaspb::WorkflowHandlerConfig>(in);
}
cv1::DriverConfig toSpokeDriverConfig(const eaaspb::DriverConfig& in) { return spokeConfigOf(in); }
cv1::DriverConfig toSpokeWorkflowHandlerConfig(const eaaspb::WorkflowHandlerConfig& in) { return spokeConfigOf(in); }

namespace {

// A workflow handler reference either way: the name, and of the inline handler the configuration,
// the inputs (each by the routine of the direction) and the outputs.
template <class Out, class In, class Config, class Inputs>
record::Ptr<Out> handlerRefOf(const record::Ptr<In>& in, Config config, Inputs inputs) {
  record::Ptr<Out> out;
  WhenPresent(in, out, [&](const auto& i, auto& o) {
    o.name = i.name;
    WhenPresent(i.data, o.data, [&](const auto& di, auto& dout) {
      WhenPresent(di.config, dout.config, [&](const auto& c, auto& co) { co = config(c); });
      dout.inputs = inputs(di.inputs);
      dout.outputs = di.outputs;
    });
  });
  return out;
}

}  // namespace

record::Ptr<eaaspb::WorkflowHandlerCompoundRef> toHubWorkflowHandlerCompoundRef(const record::Ptr<ev1::DriverCompoundRef>& in) {
  return handlerRefOf<eaaspb::WorkflowHandlerCompoundRef>(in, toHubWorkflowHandlerConfig,
                                                          toHubConfigContextCompoundRefs);
}

record::Ptr<ev1::DriverCompoundRef> toSpokeWorkflowHandlerCompoundRef(const record::Ptr<eaaspb::WorkflowHandlerCompoundRef>& in) {
  return handlerRefOf<ev1::DriverCompoundRef>(in, toSpokeWorkflowHandlerConfig, toSpokeConfigContextCompoundRefs);
}

}  // namespace tkctl::hub::storage::eaas
