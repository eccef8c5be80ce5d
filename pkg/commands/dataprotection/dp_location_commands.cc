// The data-protection location commands: `create`, `update`, `delete` and `get dp-location`.
#include <algorithm>

#include "pkg/services/datecell/datecell.h"
#include "pkg/commands/dataprotection/common.h"
#include "pkg/commands/kind_verb.h"
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"
#include "pkg/dataprotection/dplocation/dplocation.h"

namespace tkctl::commands::dataprotection {
namespace {

std::string LocationTypeCell(const utils::json::Value& item) {
  auto it = item.find("dataProtectionLocationType");
  const bool control_plane = it != item.end() && it->is_string() && it->get<std::string>() == "K8sObjectLocation";
  return control_plane ? "Control Plane Backup" : "Volume Backup";
}

constinit const printer::StaticViewRow kDPLocationView{[] {
  return printer::ViewRow{{
      {"Name", "metadata.name"},
      {"Type", "", &LocationTypeCell},
      {"Created At", "", &datecell::CreatedAtCell},
  }};
}};

bool OneOf(const std::string& v, std::initializer_list<const char*> valid) {
  return std::any_of(valid.begin(), valid.end(), [&](const char* x) { return v == x; });
}

// The type checks create and update share.
utils::Result<void> CheckLocationTypes(const dplocation::LocationArgs& a) {
  if (!OneOf(a.backup_type, {"controlplanebackup", "volumebackup"})) return utils::Fail("Please provide a valid backup type");
  if (!OneOf(a.target_type, {"amazon", "s3compatible", "azure"})) return utils::Fail("Please provide a valid target type");
  if (a.target_type == "azure" && a.resource_group.empty())
    return utils::Fail("Please provide the resource group for this specific target type");
  return {};
}

void AddLocationFlags(cli::Command& cmd, dplocation::LocationArgs& a) {
  cmd.Flags().StringVar(&a.backup_type, "backup-type", "", "", "Backup type for the location");
  cmd.Flags().StringVar(&a.target_type, "target-type", "", "", "Target type for the location");
  cmd.Flags().StringVar(&a.region, "region", "", "", "Region for the location");
  cmd.Flags().StringVar(&a.url, "url", "", "", "URL for the S3 endpoint for the location");
  cmd.Flags().StringVar(&a.bucket_name, "bucket-name", "", "", "Bucketname for the location");
  cmd.Flags().StringVar(&a.resource_group, "resource-group", "", "", "Resourcegroup for the location");
  cmd.Flags().StringVar(&a.storage_account, "storage-account", "", "", "Storageaccount for the location");
}

// create and update: the location's flags and type checks, then the row's request with the
// name the command gives.
struct DPLocationRow {
  utils::Result<void> (*send)(log::Logger&, const config::Config&, const dplocation::LocationArgs&, std::ostream&);
};

class DPLocationOptions : public FactoryOptions {
 public:
  DPLocationOptions(Factory& factory, const DPLocationRow& row) : FactoryOptions(factory), row_(row) {}
  void AddFlags(cli::Command& cmd) override { AddLocationFlags(cmd, args_); }
  utils::Result<void> Validate(cli::Command&, const cli::Args&) override { return CheckLocationTypes(args_); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    dplocation::LocationArgs a = args_;
    a.name = args[0];
    const context::Call run = factory_.Call(cmd);
    return row_.send(run.Logger, run.Config, a, run.Out);
  }

 protected:
  dplocation::LocationArgs args_;

 private:
  const DPLocationRow& row_;
};

constexpr DPLocationRow kCreateDPLocation{dplocation::Create};
class createDPLocationOptions : public OfKind<DPLocationOptions, kCreateDPLocation> {
 public:
  using OfKind::OfKind;
  void MemberFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&args_.prefix, "prefix", "", "", "prefix within the bucket under which to store backups");
    cmd.Flags().StringVar(&args_.kms_key_id, "kms-key-id", "", "", "AWS KMS key ID");
    cmd.Flags().StringVar(&args_.encryption_type, "encryption-type", "", "", "server-side encryption algorithm");
    cmd.Flags().StringVar(&args_.additional_config, "additional-config", "", "",
                          "additional configuration options <key1=value1,key2=value2,...");
    cmd.Flags().BoolVar(&args_.enable_sse_c, "enable-sse-c", "", false,
                        "Enable Server-Side Encryption with Customer-Provided Keys");
    cmd.Flags().BoolVar(&skip_tls_verify_, "skip-tls-verify", "", false,
                        "Not supported: the certificate of the location's endpoint is always checked");
    (void)cmd.MarkFlagRequired("backup-type");
    (void)cmd.MarkFlagRequired("target-type");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (args_.backup_type.empty()) return utils::Fail("Please provide the backup type for the location");
    if (args_.target_type.empty()) return utils::Fail("Please provide the target type for the location");
    if (auto ok = DPLocationOptions::Validate(cmd, args); !ok) return ok;
    // The location record has no place for it: a backup endpoint whose certificate is not
    // checked is refused rather than silently checked after all.
    if (skip_tls_verify_)
      return utils::Fail("--skip-tls-verify is not supported: the certificate of the location's endpoint is always checked");
    return {};
  }

 private:
  bool skip_tls_verify_ = false;
};
TKCTL_REGISTER_OPTIONS(createDPLocationOptions);

constexpr DPLocationRow kUpdateDPLocation{dplocation::Update};
using updateDPLocationOptions = OfKind<DPLocationOptions, kUpdateDPLocation>;
TKCTL_REGISTER_OPTIONS(updateDPLocationOptions);

using deleteDPLocationOptions = DPDeleteOptions<&dplocation::Delete>;
TKCTL_REGISTER_OPTIONS(deleteDPLocationOptions);

using getDPLocationOptions =
    DPRecordGetOptions<&dplocation::Get, &dplocation::ListDataProtectionLocation, kDPLocationView,
                       &DPRow<models::DataProtectionLocation>>;
TKCTL_REGISTER_OPTIONS(getDPLocationOptions);

}  // namespace
}  // namespace tkctl::commands::dataprotection
