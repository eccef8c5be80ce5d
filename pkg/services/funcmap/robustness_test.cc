// Every function of the table takes any arguments without crashing: wrong kinds, out
// of range numbers and odd texts give an error value or a result, never a fault.
#include <random>

#include <gtest/gtest.h>

#include "pkg/services/funcmap/funcmap.h"
#include "pkg/services/templates/template.h"

namespace tkctl::funcmap {
namespace {

using templates::ListType;
using templates::Value;

TEST(FuncMapRobustnessTest, RandomArgumentsNeverCrash) {
  SetSleeper([](std::chrono::milliseconds) {});
  const Value pool[] = {
      Value(), Value::Bool(true), Value::Int(0), Value::Int(-1), Value::Int(255), Value::Int(256),
      Value::Int64(INT64_MIN), Value::Int64(INT64_MAX), Value::Int64(65536), Value::Float(1.5),
      Value::Float(1e300), Value::String(""), Value::String("10.0.0.1"), Value::String("fe80::1"),
      Value::String("[+1,*R,/0].[].[%0].[x]"), Value::String("[,]:[-1]"), Value::String("%d %s %!"),
      Value::String("\xff\xfe\xc3"), Value::String("(["), Value::String("a/b/../c.tar.gz"),
      Value::List({Value::Int64(1), Value::Int64(-300), Value::Int64(70000)}, ListType::kInt64),
      Value::List({Value::String("zz"), Value::String("-9223372036854775809")}, ListType::kString),
      Value::List({}, ListType::kInt64), Value::List({Value::Int(1)}), Value::Map({{"k", Value::Int(1)}}),
  };
  std::mt19937 rng(4242);
  std::vector<const templates::Function*> funcs;
  for (const auto& [name, f] : FuncMap()) funcs.push_back(f.get());
  int ok = 0, failed = 0;
  for (int i = 0; i < 50000; ++i) {
    const templates::Function* f = funcs[rng() % funcs.size()];
    std::vector<Value> args;
    int n = f->max_args >= 0 ? f->min_args + static_cast<int>(rng() % (f->max_args - f->min_args + 1))
                             : f->min_args + static_cast<int>(rng() % 4);
    if (rng() % 10 == 0) n = rng() % 6;  // wrong counts too
    for (int k = 0; k < n; ++k) args.push_back(pool[rng() % std::size(pool)]);
    auto r = templates::CallFunctionValue(*f, args);
    if (r) {
      ++ok;
    } else {
      ++failed;
      EXPECT_FALSE(r.error().Text().empty());
    }
  }
  EXPECT_GT(ok, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace tkctl::funcmap
