// A test fixture for one kind's convertor of the integrations package: the shared fixture of
// the storage tests (stored record in a bound wrapper, convertor and hub made by the project
// scheme) with the package's log lines caught from before the binding on.
#pragma once

#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/integrations/convertors.h"

namespace tkctl::hub::storage::integrations {

// The project that owns the records of the tests, and a second one they are shared with.
inline const std::string kOwner = ProjectIDText(10);
inline const std::string kP2 = ProjectIDText(20);

struct LogCapture {
  std::vector<std::string> lines;
  common::liblog::Logger logger{common::liblog::Config{}, [this](std::string_view l) { lines.emplace_back(l); },
                                [] { return record::Time::Unix(0); }};
  std::string All() const {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
};

template <class W, class Rec>
struct ConvertorFixture : LogCapture, storage::ConvertorFixture<W, Rec> {
  ConvertorFixture() : storage::ConvertorFixture<W, Rec>(&logger) {}
};

}  // namespace tkctl::hub::storage::integrations
