// The table row of cloud credentials on the typed road (see pkg/services/printer/view.h for how a
// kind declares its row), read from the typed record.
#pragma once

#include <string>

#include "pkg/services/printer/view.h"
#include "proto/types/hub/infrapb/credentials.rec.h"

namespace tkctl::cloudprovider {

namespace view_cells {
using types::hub::infrapb::Credentials;
std::string Name(const Credentials& r);
std::string Type(const Credentials& r);
std::string Provider(const Credentials& r);
std::string Description(const Credentials& r);
// "self" unless the credentials are shared; then whose they are, seen from their project.
std::string Ownership(const Credentials& r);
}  // namespace view_cells

inline const printer::ViewRow kCredentialsRow{{
    printer::RecordColumn<&view_cells::Name>("Credentials name"),
    printer::RecordColumn<&view_cells::Type>("Type"),
    printer::RecordColumn<&view_cells::Provider>("Provider"),
    printer::RecordColumn<&view_cells::Description>("Description"),
    printer::RecordColumn<&view_cells::Ownership>("Ownership"),
}};

}  // namespace tkctl::cloudprovider
