// The library read before utils/json/nlohmann.h: its literal keeps its body.
#include <nlohmann/json.hpp>
#include "utils/json/nlohmann.h"
