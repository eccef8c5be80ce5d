/*
 * Changes a JSON document at the place a dotted path names, after DottedSteps has split the path.
 * Set walks the steps twice: a reading pass finds refusals, then a writing pass creates what is
 * missing and stores the value, relying on the first pass to have refused steps that do not fit.
 * Delete needs one pass, since its only change is the final erase. Both use Index to decide
 * whether a step can name a list element.
 */
#include "utils/jsonpath/edit.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "utils/json/kind.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::utils::jsonpath {
namespace {

// A list index: digits only.
std::optional<size_t> Index(std::string_view step) {
  // At most nine digits, so the largest index is 999999999 and the conversion below cannot
  // overflow; its result code is therefore not read.
  if (step.empty() || step.size() > 9 || step.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  size_t n = 0;
  std::from_chars(step.data(), step.data() + step.size(), n);
  return n;
}

Error Refusal(std::string_view path, std::string_view step, const json::Value& at) {
  return Error(fmt::format("cannot edit path {}: step {} meets {}", json::Quote(path), json::Quote(step),
                           json::KindName(at)));
}

}  // namespace

Result<void> Set(json::Value& root, std::string_view path, json::Value value) {
  const auto steps = DottedSteps(path);
  // Check the whole way first, so that a refused edit leaves the document as it was.
  {
    const json::Value* cur = &root;
    for (const auto& step : steps) {
      // Nothing stands from here on: the writing pass creates the rest, and no later step can be
      // refused.
      if (cur == nullptr || cur->is_null()) break;
      if (cur->is_object()) {
        auto it = cur->find(step);
        cur = it == cur->end() ? nullptr : &*it;
      } else if (cur->is_array()) {
        auto idx = Index(step);
        if (!idx) return std::unexpected(Refusal(path, step, *cur));
        cur = *idx < cur->size() ? &(*cur)[*idx] : nullptr;
      } else {
        return std::unexpected(Refusal(path, step, *cur));
      }
    }
  }
  json::Value* cur = &root;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string& step = steps[i];
    if (cur->is_null()) *cur = Index(step) ? json::Value::array() : json::Value::object();
    if (cur->is_object()) {
      cur = &(*cur)[step];
    } else {
      // Has a value here: the first pass refused other steps on an existing list, and a list made
      // above was made because this step is an index.
      size_t idx = *Index(step);
      while (cur->size() <= idx) cur->push_back(nullptr);
      cur = &(*cur)[idx];
    }
  }
  *cur = std::move(value);
  return {};
}

Result<void> Delete(json::Value& root, std::string_view path) {
  const auto steps = DottedSteps(path);
  json::Value* cur = &root;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string& step = steps[i];
    const bool last = i + 1 == steps.size();
    if (cur->is_object()) {
      auto it = cur->find(step);
      if (it == cur->end()) return {};
      if (last) {
        cur->erase(it);
        return {};
      }
      cur = &*it;
    } else if (cur->is_array()) {
      auto idx = Index(step);
      if (!idx) return std::unexpected(Refusal(path, step, *cur));
      if (*idx >= cur->size()) return {};
      if (last) {
        // Later elements move down: removing index 0 of [1,2] leaves [2], now at index 0.
        cur->erase(cur->begin() + static_cast<std::ptrdiff_t>(*idx));
        return {};
      }
      cur = &(*cur)[*idx];
    } else if (cur->is_null()) {
      return {};
    } else {
      return std::unexpected(Refusal(path, step, *cur));
    }
  }
  return {};
}

}  // namespace tkctl::utils::jsonpath
