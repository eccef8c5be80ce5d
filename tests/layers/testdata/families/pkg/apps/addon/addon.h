// An add-on helper that reaches across into the cluster family, which stands beside it.
#include "pkg/infra/cluster/cluster.h"
