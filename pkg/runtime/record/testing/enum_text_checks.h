// Test support: the text form of one enumeration (kEnumJsonTextForm), checked value by value
// from its table, so that every package with such enumerations runs the same checks.
#pragma once

#include "pkg/runtime/record/table.h"

namespace tkctl::record::testutil {

// Every declared value's word is its name without the table's prefix in lower case; it is
// written as that word in quotes (0 as null) and reads back from it in any letter case; the
// value's full name in lower case is no word (the prefix would be put in front twice) and
// leaves the value read into unchanged; an undeclared number is written nowhere and shown as its
// decimal text. Failures go to GoogleTest.
void ExpectTextForm(const EnumTable& t);

}  // namespace tkctl::record::testutil
