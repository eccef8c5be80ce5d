// A test fixture for one kind's convertor: its stored record in a bound wrapper, a convertor and
// a hub object both made by a scheme (the project scheme unless given), as a caller would get
// them; the round trip of any such fixture, and the walk of the sharing cases of a kind. Every
// group's tests share it; it names no group's records, so that a test unit parses only the
// records of the kinds it tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/types/hub/commonpb/common.rec.h"

namespace tkctl::hub::storage {


template <class W, class Rec, const Scheme& (*SchemeOf)() = &types::ProjectScheme>
struct ConvertorFixture : BoundWrapper<W> {
  std::unique_ptr<Convertor> conv;
  std::unique_ptr<Hub> hub;
  // With `log`, a convertor that logs writes to it from before its binding on.
  explicit ConvertorFixture(common::liblog::Logger* log = nullptr) {
    conv = std::move(*SchemeOf().NewConvertorForSpoke(W::StaticType()));
    if (log != nullptr) (void)UseLogger(*conv, *log);
    hub = FreshHub();
    EXPECT_TRUE(conv->Init(W::StaticType(), &this->wrapper));
  }
  Rec& rec() { return dynamic_cast<Rec&>(*hub); }
  std::unique_ptr<Hub> FreshHub() { return std::move(*SchemeOf().NewForSpoke(W::StaticType())); }
};

// Hub -> stored -> hub for `in` on any fixture with object, conv, hub, rec() and FreshHub():
// ConvertFrom must leave the hub and ConvertTo the stored record as they were. `between` runs
// after ConvertFrom (checks of the stored side, and what the platform adds before reading it
// back). The hub read back is returned with the input's apiVersion and kind.
template <class Fx, class Rec>
Rec RoundTrip(Fx& fx, const Rec& in, const std::function<void()>& between = {}) {
  static_cast<Rec&>(fx.rec()) = in;
  EXPECT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.rec(), in);
  if (between) between();
  const auto stored = fx.object;
  auto out = fx.FreshHub();
  EXPECT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.object, stored);
  Rec got = dynamic_cast<Rec&>(*out);
  got.apiVersion = in.apiVersion;
  got.kind = in.kind;
  return got;
}

// A case of the sharing ConvertFrom stores: an edit of the sample hub record, then the share
// mode it stores and the projects of the stored rows.
template <class Rec, class Mode>
struct SharingCase {
  const char* name;
  std::function<void(Rec&)> edit;
  Mode mode;
  std::vector<std::string> rows;
};

// Each case's edit of `sample()` through ConvertFrom on a new Fx whose stored rows `seed` sets
// first; `rows` reads the projects of the stored rows after.
template <class Fx, class Rec, class Mode>
void ExpectSharingStored(const std::vector<SharingCase<Rec, Mode>>& cases, Rec (*sample)(),
                         const std::function<void(Fx&)>& seed,
                         const std::function<std::vector<std::string>(const Fx&)>& rows) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fx fx;
    Rec h = sample();
    c.edit(h);
    static_cast<Rec&>(fx.rec()) = h;
    seed(fx);
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.spec.shareMode, c.mode);
    EXPECT_EQ(rows(fx), c.rows);
  }
}

// A case of the sharing ConvertFrom stores given as the hub record's sharing (none: the sample's
// own is kept).
template <class Mode>
struct SharingSpecCase {
  const char* name;
  std::optional<commonpb::SharingSpec> sharing;
  Mode mode;
  std::vector<std::string> rows;
};

template <class Fx, class Rec, class Mode>
void ExpectSharingStored(const std::vector<SharingSpecCase<Mode>>& cases, Rec (*sample)(),
                         const std::function<void(Fx&)>& seed,
                         const std::function<std::vector<std::string>(const Fx&)>& rows) {
  std::vector<SharingCase<Rec, Mode>> edits;
  for (const auto& c : cases) {
    edits.push_back({c.name, [sharing = c.sharing](Rec& h) {
                       if (sharing) h.spec.get()->sharing = *sharing;
                     },
                     c.mode, c.rows});
  }
  ExpectSharingStored<Fx>(edits, sample, seed, rows);
}

// The projectID texts of stored sharing rows, in order.
template <class Rows>
std::vector<std::string> ProjectIDs(const Rows& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.projectID);
  return out;
}

}  // namespace tkctl::hub::storage
