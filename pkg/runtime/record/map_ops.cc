// The operations of the maps most records hold, compiled once here at the record runtime's
// optimisation level (record.h declares them extern): the decoder's insert of each entry read.
#include <map>
#include <string>

#include "pkg/runtime/record/record.h"

namespace tkctl::record {

template struct MapOpsFor<std::map<std::string, std::string>>;
template struct MapOpsFor<std::map<std::string, bool>>;

}  // namespace tkctl::record
