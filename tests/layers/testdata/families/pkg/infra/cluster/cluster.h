// A cluster is created with its blueprint: the door from the clusters to the blueprints.
#include "pkg/apps/blueprint/blueprint.h"
