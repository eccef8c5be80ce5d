// A name read from the platform's record that the path of a later request is built from: the
// empty text names nothing (the path would name the collection, or another resource), so it
// is refused before anything is sent.
#pragma once

#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::delivery {

// The name, or "the platform's <what> <asked> has no name" when it is empty.
inline utils::Result<std::string> NameFromReply(const std::string& name, std::string_view what, std::string_view asked) {
  if (name.empty()) return utils::Failf("the platform's {} {} has no name", what, asked);
  return name;
}

}  // namespace tkctl::delivery
