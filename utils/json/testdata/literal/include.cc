// utils/json/nlohmann.h over a stand-in for the library header (the include path names which).
#include "utils/json/nlohmann.h"
