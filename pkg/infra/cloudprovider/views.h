// The table rows of cloud credentials (see pkg/services/printer/view.h for how a kind
// declares its row): on the typed road read from the typed record; on the older REST road
// from the provider record, its cloud's name and its ownership riding beside it.
#pragma once

#include <string>

#include "pkg/services/datecell/datecell.h"
#include "pkg/services/printer/view.h"
#include "proto/models/edge.rec.h"
#include "proto/types/hub/infrapb/credentials.rec.h"

namespace tkctl::cloudprovider {

namespace view_cells {
using types::hub::infrapb::Credentials;
std::string Name(const Credentials& r);
std::string Type(const Credentials& r);
std::string Provider(const Credentials& r);
std::string Description(const Credentials& r);

inline std::string ProviderName(const models::CloudProvider& c) { return c.Name; }
inline std::string ProviderCreatedAt(const models::CloudProvider& c) { return datecell::UnixDate(c.CreatedAt); }
inline std::string ProviderModifiedAt(const models::CloudProvider& c) { return datecell::UnixDate(c.ModifiedAt); }
}  // namespace view_cells

inline constinit const printer::StaticViewRow kCredentialsRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::Name>("Credentials name"),
      printer::RecordColumn<&view_cells::Type>("Type"),
      printer::RecordColumn<&view_cells::Provider>("Provider"),
      printer::RecordColumn<&view_cells::Description>("Description"),
      {"Ownership", "ownership"},  // seen from the current project, kept beside the record
  }};
}};

// `get credentials` on the REST road.
inline constinit const printer::StaticViewRow kCloudProviderRow{[] {
  return printer::ViewRow{{
      printer::RecordColumn<&view_cells::ProviderName>("name"),
      {"cloud", "cloud"},
      printer::RecordColumn<&view_cells::ProviderCreatedAt>("created at"),
      printer::RecordColumn<&view_cells::ProviderModifiedAt>("modified at"),
      {"ownership", "ownership"},
  }};
}};

}  // namespace tkctl::cloudprovider
