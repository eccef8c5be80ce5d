// The fake storage package: FakeSpoke, the stored form of the test kind FakeHub (a name, labels
// and annotations), its convertor and its registration, run by the fake scheme only.
#pragma once

#include <map>
#include <string>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/types/hub/fakepb/fake.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

namespace tkctl::hub::storage::fake {

namespace fakepb = ::tkctl::types::hub::fakepb;

// The stored test record; registered itself, without a wrapper (Init refuses only a null one).
struct FakeSpoke {
  std::string Name;
  std::map<std::string, std::string> Labels;
  std::map<std::string, std::string> Annotations;
  TK_STORAGE_WRAPPER(FakeSpoke, "fake", "storage fake spoke is nil", ((void)w, true))
};

TK_STORAGE_CONVERTOR(fakeConvertor, FakeSpoke, fakepb::FakeHub);

// Registers the fake convertor with the scheme; the fake hub kind must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme);


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(fakeConvertor);
// The fake stored record holds the name, labels and annotations as members of its own (rows.h).
TK_RENAMED(fakeConvertor,
           {"metadata.name", "Name"},
           {"metadata.labels", "Labels"},
           {"metadata.annotations", "Annotations"});
// It holds nothing else: the type header (the kind's own), the rest of the metadata and the spec
// are left behind.
TK_WRITTEN_OTHERWISE(fakeConvertor,
                     kUnstoredHubNames,
                     "spec",
                     "metadata.description",
                     "metadata.displayName",
                     "metadata.id",
                     "metadata.modifiedAt",
                     "metadata.projectID");

// The registered convertors, in registration order.
using Registered = SpokeRows<fakeConvertor>;

}  // namespace tkctl::hub::storage::fake
