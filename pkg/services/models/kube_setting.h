// The text form of an organisation's kubectl access settings, as `tkctl get` prints them.
#pragma once

#include <ostream>

#include "proto/models/user.rec.h"

namespace tkctl::models {

// Writes the nine settings one per line, each a 28-character label ending in its colon, a
// blank and the value (booleans as true or false, numbers in decimal).
void Output(const KubeSetting& setting, std::ostream& out);

}  // namespace tkctl::models
