// What the tests of the bare-metal document share: the fixtures (a valid template and document),
// JSON in and out, and the text of a check's result.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "proto/types/infra/v2/eksabmcommon/eksabm.h"
#include "proto/types/infra/v2/eksabmcommon/eksabm_testing.h"
#include "pkg/runtime/record/testing/json_forms.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::types::infra::v2::eksabmcommon::testing {

using record::testutil::ErrText;
using record::testutil::FromJson;
using record::testutil::JsonOf;

// The check of a record that may be absent, on the record read from `json`.
template <class T>
VoidResult ValidatePtr(std::string_view json) {
  T rec = FromJson<T>(json);
  return Validate(&rec);
}

}  // namespace tkctl::types::infra::v2::eksabmcommon::testing
