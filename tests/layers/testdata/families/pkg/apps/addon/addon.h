// An add-on helper that reaches up into the cluster family, which builds on add-ons.
#include "pkg/infra/cluster/cluster.h"
