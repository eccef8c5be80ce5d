// The convertor fixture of the infrastructure tests: the kit's (fixture_testing.h), with the
// package's convertors.
#pragma once

#include "pkg/hub/conversion/types/storage/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
