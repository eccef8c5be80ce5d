// Test helpers of the models records (included by tests only): the Hashids salt of the
// golden replies, reading of test files, and a JSON comparison that names the first
// difference.
#pragma once

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "utils/json/nlohmann.h"

#include "pkg/services/hashid/hashid.h"
#include "pkg/services/hashid/hashids.h"
#include "proto/models/tovik_id.h"
#include "utils/strings.h"

namespace tkctl::models::testing {

// The salt of the ids in testdata/ (see testdata/README.md).
inline constexpr const char* kTestSalt = "Tk9$mQ2%vX7#pL4*rZ8&wN3yB6cJ1h";

// Puts the test encoder in place for the ids of every record until destroyed.
class TestIDs {
 public:
  TestIDs() : encoder_(*hashid::Hashids::New(kTestSalt, hashid::kMinLength, hashid::kAlphabet)) {
    UseHashids(&encoder_);
  }
  ~TestIDs() { UseHashids(nullptr); }
  TestIDs(const TestIDs&) = delete;
  TestIDs& operator=(const TestIDs&) = delete;
  const hashid::Hashids& encoder() const { return encoder_; }

 private:
  hashid::Hashids encoder_;
};

// The text of testdata/<name>.
inline std::string ReadTestdata(std::string_view name) {
  std::ifstream in(std::string(TK_MODELS_TESTDATA) + "/" + std::string(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool SameKey(const std::string& a, const std::string& b, bool fold) {
  if (!fold) return a == b;
  return utils::EqualFold(a, b);
}

// Empty when equal; otherwise the path and both values of the first difference. Object
// keys are compared in order; with fold_case, without regard to their letter case.
inline std::string Diff(const nlohmann::ordered_json& want, const nlohmann::ordered_json& got,
                        bool fold_case = false, const std::string& path = "$") {
  if (want.is_object() && got.is_object()) {
    auto w = want.items().begin();
    auto g = got.items().begin();
    for (; w != want.items().end() && g != got.items().end(); ++w, ++g) {
      if (!SameKey(w.key(), g.key(), fold_case))
        return path + ": key " + w.key() + " expected, got " + g.key();
      if (auto d = Diff(w.value(), g.value(), fold_case, path + "." + w.key()); !d.empty()) return d;
    }
    if (w != want.items().end()) return path + ": missing key " + w.key();
    if (g != got.items().end()) return path + ": extra key " + g.key();
    return "";
  }
  if (want.is_array() && got.is_array()) {
    if (want.size() != got.size())
      return path + ": " + std::to_string(want.size()) + " elements expected, got " +
             std::to_string(got.size());
    for (size_t i = 0; i < want.size(); ++i)
      if (auto d = Diff(want[i], got[i], fold_case, path + "[" + std::to_string(i) + "]"); !d.empty())
        return d;
    return "";
  }
  if (want == got) return "";
  return path + ": " + want.dump() + " expected, got " + got.dump();
}

}  // namespace tkctl::models::testing
