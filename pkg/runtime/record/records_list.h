// A fuzz target's list of record types, named once: its body reads the input as each of them
// (pkg/runtime/record/fuzz_body.h) and its seeds hold a record of each
// (pkg/runtime/record/testing/fuzz_seeds.h). A header of its own, so that the seeds' code
// needs no test records' headers.
#pragma once

namespace tkctl::record {

template <class... T>
struct Records {};

}  // namespace tkctl::record
