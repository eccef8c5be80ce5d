// The alert subscriptions of a scope (which alert classes are on, who receives them) on the
// hub and as the event service stores them. The project kind (settings) and the organization
// kind (system) have the same shape on two hub records, so one conversion serves both.
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "proto/rpc/event/AlertConfig.rec.h"
#include "proto/types/hub/settingspb/alertconfig.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

namespace tkctl::hub::storage::settings {

namespace event = ::tkctl::rpc::event;
namespace settingspb = ::tkctl::types::hub::settingspb;

// The keys of the stored alerts map, in the order the stored map is written.
inline constexpr const char* kPodAlerts = "pod";
inline constexpr const char* kPvcAlerts = "pvc";
inline constexpr const char* kClusterAlerts = "cluster";
inline constexpr const char* kNodeAlerts = "node";
inline constexpr const char* kAgentHealthAlerts = "agentHealth";

// Stored -> hub: name, id, the labels and annotations when the stored record has any, a new
// set of five flags (a key that is missing, or spelled otherwise, is false) and the recipients.
// The name and the maps go by the same-named merge (an empty stored map leaves the hub's); the
// query's display name is not read back.
template <class Alerts, class Meta, class Spec>
void AlertConfigToHub(const event::AlertConfigSettings& s, Meta& md, Spec& spec) {
  MergeSameNamed(s.opts, md, {"displayName"});
  md.id = s.opts.ID;
  auto flag = [&](const char* key) {
    auto it = s.alerts.find(key);
    return it != s.alerts.end() && it->second;
  };
  Alerts a;
  a.pod = flag(kPodAlerts);
  a.pvc = flag(kPvcAlerts);
  a.cluster = flag(kClusterAlerts);
  a.node = flag(kNodeAlerts);
  a.agentHealth = flag(kAgentHealthAlerts);
  spec.alerts = std::move(a);
  spec.emails = s.emails;
}

// Hub -> stored: name, id, a new map of exactly the five classes (false ones too) and the
// recipients; every other member of the stored query options keeps what the caller bound.
template <class Meta, class Spec>
Result<void> AlertConfigFromHub(const Meta& md, const Spec& spec, event::AlertConfigSettings& s) {
  auto alerts = Need(spec.alerts, "spec.alerts");
  if (!alerts) return std::unexpected(alerts.error());
  const auto& a = **alerts;
  s.opts.name = md.name;
  s.opts.ID = md.id;
  s.alerts = {{kPodAlerts, a.pod},
              {kPvcAlerts, a.pvc},
              {kClusterAlerts, a.cluster},
              {kNodeAlerts, a.node},
              {kAgentHealthAlerts, a.agentHealth}};
  s.emails = spec.emails;
  return {};
}

// The project kind's wrapper and convertor.
TK_OBJECT_WRAPPER(StorageAlertConfig, event::AlertConfigSettings, "settings", "storage object is nil")

TK_STORAGE_CONVERTOR(alertConfigConvertor, StorageAlertConfig, settingspb::AlertConfiguration);


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(alertConfigConvertor);

// The registered convertors, in registration order.
using Registered = SpokeRows<alertConfigConvertor>;

}  // namespace tkctl::hub::storage::settings
