// The hub cluster the bare-metal conversion tests start from, in its JSON form, and the BMC
// password it holds. The fuzz target of the stored documents writes it through the conversion
// as one of its seeds, so that what the tests convert is what the fuzzer starts from.
#pragma once

namespace tkctl::hub::storage::infra::clusterconversion::eksabm::eksabmtesting {

// The same text is written out again as bmcPassword inside kHubCluster rather than spliced in, so
// the two must be changed together, or a search for this constant in a converted document would
// miss. The document is a raw string that ends at the first closing parenthesis followed by a
// double quote, so no JSON value in it may contain that pair. The kubernetes, kernel and boot
// settings are strings that hold JSON themselves, hence their backslashes: the raw literal keeps
// these for the JSON parser, which turns the kubernetes one into an object text with maxPods 110.
inline constexpr const char* kPassword = "bmc-pa55word";
// Every sub-record the conversion always creates is present, so that what comes back can be
// compared whole.
inline constexpr const char* kHubCluster = R"({
  "apiVersion": "infra.plexora/v3", "kind": "Cluster",
  "metadata": {"name": "bm-1", "description": "edge site", "project": "edge", "labels": {"site": "a"},
               "annotations": {"other": "dropped"}},
  "spec": {"type": "Eksa_bm", "blueprint": {"name": "minimal", "version": "v1"}, "gateway": {"name": "site-gw"},
    "config": {"eksabmProject": "edge",
      "eksaClusterConfig": {"apiVersion": "anywhere.eks.amazonaws.com/v1alpha1", "kind": "Cluster",
        "metadata": {"name": "bm-1", "labels": {"l": "1"}, "annotations": {"a": "2"}},
        "spec": {"kubernetesVersion": "1.28",
          "clusterNetwork": {"proxy": {"enabled": true, "httpProxy": "http://p", "bootStrapCA": "CA"},
                             "cniConfig": {"cilium": {"policyEnforcementMode": "always"}},
                             "pods": {"cidrBlocks": ["192.168.0.0/16"]}, "services": {"cidrBlocks": ["10.96.0.0/12"]},
                             "nodes": {"cidrMaskSize": 24}},
          "controlPlaneConfiguration": {"count": 3, "endpoint": {"host": "10.0.0.100"},
            "machineGroupRef": {"kind": "TinkerbellMachineConfig", "name": "cp"},
            "taints": {"t": "NoSchedule"}, "labels": {"role": "cp"},
            "rolloutStrategy": {"type": "RollingUpdate", "rollingUpdate": {"maxSurge": 1}}},
          "workerNodeGroupConfigurations": [{"count": 2, "name": "md-0",
            "machineGroupRef": {"kind": "TinkerbellMachineConfig", "name": "wk"}, "labels": {"role": "wk"},
            "taints": {"w": "x"}, "rolloutStrategy": {"type": "RollingUpdate", "rollingUpdate": {"maxSurge": 1, "maxUnavailable": 2}}}],
          "managementCluster": {"name": "mgmt"},
          "dataCenterRef": {"kind": "TinkerbellDatacenterConfig", "name": "dc"}}},
      "tinkerbellDatacenterConfig": {"apiVersion": "anywhere.eks.amazonaws.com/v1alpha1", "kind": "TinkerbellDatacenterConfig",
        "metaData": {"name": "dc"}, "spec": {"tinkerbellIP": "10.0.0.200", "osImageURL": "http://img", "hookImagesURLPath": "http://hook"}},
      "tinkerbellMachineConfig": [{"apiVersion": "v1", "kind": "TinkerbellMachineConfig", "metaData": {"name": "cp"},
        "spec": {"hardwareSelector": {"type": "cp"}, "osFamily": "bottlerocket",
          "templateRef": {"kind": "TinkerbellTemplateConfig", "name": "tpl"},
          "users": [{"name": "ec2-user", "sshAuthorizedKeys": ["ssh-rsa AAA", "ssh-rsa BBB"]}],
          "hostOSConfiguration": {"ntpConfiguration": {"Servers": ["time.example"]},
            "certBundles": [{"name": "ca", "data": "PEM"}],
            "bottlerocketConfiguration": {"kubernetes": "{\"allowedUnsafeSysctls\":[\"net.core.somaxconn\"],\"maxPods\":110}",
              "kernel": "{\"sysctlSettings\":{\"vm.max_map_count\":\"262144\"}}",
              "boot": "{\"bootKernelParameters\":{\"console\":[\"tty0\"]}}"}}}}],
      "tinkerbellHardwareConfig": [{"hostname": "node-1", "bmcIP": "10.0.1.11", "bmcUserName": "admin",
        "bmcPassword": "bmc-pa55word", "mac": "00:00:00:00:00:01", "ipAddress": "10.0.0.11", "netmask": "255.255.255.0",
        "gateway": "10.0.0.1", "nameservers": "8.8.8.8", "labels": "type=cp", "disk": "/dev/sda"}],
      "tinkerbellTemplateConfig": [{"apiVersion": "v1", "kind": "TinkerbellTemplateConfig", "metaData": {"name": "tpl"},
                                    "spec": "template:\n  name: tpl\n"}]}}
})";

}  // namespace tkctl::hub::storage::infra::clusterconversion::eksabm::eksabmtesting
