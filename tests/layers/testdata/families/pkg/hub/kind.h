// A kind of the hub that reaches up into the cluster family.
#include "pkg/infra/cluster/cluster.h"
