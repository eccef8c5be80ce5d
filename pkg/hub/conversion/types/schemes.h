// The four scheme instances of the program, filled on first use from the group modules
// in a fixed order and read-only afterwards:
//   AllScheme      every group (the codecs resolve apiVersion and kind against it)
//   ProjectScheme  the groups addressed per project by the dynamic client
//   SystemScheme   system, dashboard and billing: addressed at system level (asked first)
//   FakeScheme     the fake group only
#pragma once

#include <string>
#include <vector>

#include "pkg/hub/scheme.h"

namespace tkctl::hub::types {

const Scheme& AllScheme();
const Scheme& ProjectScheme();
const Scheme& SystemScheme();
const Scheme& FakeScheme();

// Group words of each scheme, in registration order (a group without a module yet is
// skipped when the scheme is filled).
const std::vector<std::string>& AllSchemeGroups();
const std::vector<std::string>& ProjectSchemeGroups();
const std::vector<std::string>& SystemSchemeGroups();

}  // namespace tkctl::hub::types
