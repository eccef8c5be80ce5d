// An organisation's kubectl access settings as the commands read, show and change them, held
// behind a pointer: the record's header brings the organisation's whole user family (with the
// schema records it imports), some 3 CPU-seconds of every unit that parses it, and these
// commands only need the record's forms.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::models {

struct KubeSetting;

// The settings an update names; one left unset keeps the value read from the platform.
struct KubeSettingChange {
  std::optional<bool> DisableCLIKubectl, DisableWebKubectl, EnablePrivateRelay, EnableSessionCheck,
      EnforceOrgAdminSecretAccess, DisableSecretCheck, DisablePodExecCheck;
  std::optional<int64_t> ValiditySeconds, SvcAccValiditySeconds;
};

class KubeSettingDoc {
 public:
  // The settings record a reply holds; the record reader's error when it holds none.
  static utils::Result<KubeSettingDoc> Read(std::string_view reply);

  KubeSettingDoc(KubeSettingDoc&&) noexcept;
  KubeSettingDoc& operator=(KubeSettingDoc&&) noexcept;
  ~KubeSettingDoc();

  // The record's JSON and YAML forms, and its text form (Output of kube_setting.h).
  utils::Result<std::string> MarshalJSON() const;
  std::string YAML() const;
  void Output(std::ostream& out) const;

  // Sets each setting the change names.
  void Apply(const KubeSettingChange& change);

 private:
  explicit KubeSettingDoc(std::unique_ptr<KubeSetting> setting);
  std::unique_ptr<KubeSetting> setting_;
};

}  // namespace tkctl::models
