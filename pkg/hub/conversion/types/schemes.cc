#include "pkg/hub/conversion/types/schemes.h"

#include <map>

#include "pkg/services/common/liblog.h"
#include "utils/clock.h"
#include "utils/error.h"

// The registration entry points of the group modules and their storage spokes, declared here
// rather than read from the groups' headers: those bring every group's records and kinds (some
// 5 CPU-seconds of parsing for this one source) to take the address of one function each. A
// declaration that drifted from its definition leaves the link with an undefined name.
namespace tkctl::hub {
namespace apps { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace billing { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace cost { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace dashboard { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace eaas { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace fake { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace gitops { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace infra { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace integrations { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace opa { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace paas { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace security { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace servicemesh { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace settings { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace system { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace tags { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace storage {
namespace apps { utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log); }
namespace billing { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace cost { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace dashboard { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace eaas { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace fake { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace gitops { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace infra { utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log, utils::Clock& clock); }
namespace integrations { utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log); }
namespace opa { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace paas { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace security { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace servicemesh { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace settings { utils::Result<void> AddToScheme(Scheme& scheme); }
namespace system { utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log); }
namespace tags { utils::Result<void> AddToScheme(Scheme& scheme); }
}  // namespace storage
}  // namespace tkctl::hub

namespace tkctl::hub::types {
namespace {

// The storage spokes of a package whose convertors log: the schemes are the process's own, so
// their convertors write to the common library's logger.
template <utils::Result<void> (*Add)(Scheme&, common::liblog::Logger&)>
utils::Result<void> withLibraryLogger(Scheme& scheme) {
  return Add(scheme, common::liblog::GetLogger());
}
// The same for a package whose convertors also stamp the time of their call: the process's
// schemes are built on first use, wherever that is, so they hand in the system clock.
template <utils::Result<void> (*Add)(Scheme&, common::liblog::Logger&, utils::Clock&)>
utils::Result<void> withLibraryLoggerAndClock(Scheme& scheme) {
  return Add(scheme, common::liblog::GetLogger(), utils::SystemClock());
}

// Registration entry points of the group modules and, right after each, its storage
// spokes. A group's schema module adds its line here when its kinds exist.
const std::map<std::string, std::vector<SchemeBuilder::Func>>& Modules() {
  static const std::map<std::string, std::vector<SchemeBuilder::Func>> modules = {
      {"apps", {&apps::AddToScheme, &withLibraryLogger<&storage::apps::AddToScheme>}},
      {"eaas", {&eaas::AddToScheme, &storage::eaas::AddToScheme}},
      {"fake", {&fake::AddToScheme, &storage::fake::AddToScheme}},
      {"gitops", {&gitops::AddToScheme, &storage::gitops::AddToScheme}},
      {"infra", {&infra::AddToScheme, &withLibraryLoggerAndClock<&storage::infra::AddToScheme>}},
      {"integrations", {&integrations::AddToScheme, &withLibraryLogger<&storage::integrations::AddToScheme>}},
      {"system", {&system::AddToScheme, &withLibraryLogger<&storage::system::AddToScheme>}},
      {"cost", {&cost::AddToScheme, &storage::cost::AddToScheme}},
      {"opa", {&opa::AddToScheme, &storage::opa::AddToScheme}},
      {"paas", {&paas::AddToScheme, &storage::paas::AddToScheme}},
      {"security", {&security::AddToScheme, &storage::security::AddToScheme}},
      {"servicemesh", {&servicemesh::AddToScheme, &storage::servicemesh::AddToScheme}},
      {"tags", {&tags::AddToScheme, &storage::tags::AddToScheme}},
      {"settings", {&settings::AddToScheme, &storage::settings::AddToScheme}},
      {"dashboard", {&dashboard::AddToScheme, &storage::dashboard::AddToScheme}},
      {"billing", {&billing::AddToScheme, &storage::billing::AddToScheme}},
  };
  return modules;
}

Scheme* Build(const std::vector<std::string>& groups) {
  auto* scheme = new Scheme();
  SchemeBuilder builder;
  for (const auto& g : groups) {
    auto it = Modules().find(g);
    if (it == Modules().end()) continue;
    for (const auto& f : it->second) builder.Register(f);
  }
  // A failing registration stops the rest; the scheme keeps what it has.
  (void)builder.AddToScheme(*scheme);
  return scheme;
}

}  // namespace

const std::vector<std::string>& AllSchemeGroups() {
  static const std::vector<std::string> g = {"system", "settings", "infra",       "apps", "gitops",
                                             "eaas",   "paas",     "integrations", "opa",  "security",
                                             "cost",   "servicemesh", "tags",      "dashboard", "billing"};
  return g;
}

const std::vector<std::string>& ProjectSchemeGroups() {
  static const std::vector<std::string> g = {"infra",       "settings", "apps",  "gitops",    "integrations",
                                             "opa",         "security", "cost",  "servicemesh", "eaas",
                                             "dashboard",   "paas",     "tags",  "billing"};
  return g;
}

const std::vector<std::string>& SystemSchemeGroups() {
  static const std::vector<std::string> g = {"system", "dashboard", "billing"};
  return g;
}

const Scheme& AllScheme() {
  static const Scheme* s = Build(AllSchemeGroups());
  return *s;
}
const Scheme& ProjectScheme() {
  static const Scheme* s = Build(ProjectSchemeGroups());
  return *s;
}
const Scheme& SystemScheme() {
  static const Scheme* s = Build(SystemSchemeGroups());
  return *s;
}
const Scheme& FakeScheme() {
  static const Scheme* s = Build({"fake"});
  return *s;
}

}  // namespace tkctl::hub::types
