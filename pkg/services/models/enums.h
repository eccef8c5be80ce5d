// Values of the text enumerations of the older REST records. The records carry these as plain
// text (a value outside the list passes through unchanged); callers compare against and build
// with the names. Each enumeration is declared in the schema file of its records
// (proto/models/*.proto, option (tkctl.enumeration).text) and generated as a struct of
// constants; kValues lists each enumeration in order. This header gathers them all.
#pragma once

#include "proto/models/common.rec.h"
#include "proto/models/edge.rec.h"
#include "proto/models/namespace.rec.h"
#include "proto/models/pipeline.rec.h"
#include "proto/models/repository.rec.h"
#include "proto/models/trigger.rec.h"
#include "proto/models/workload.rec.h"
