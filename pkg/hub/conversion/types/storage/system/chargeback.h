// What the four chargeback convertors share: the metadata both ways and the enumerations, which
// the hub holds as the stored value's exact name.
#pragma once

#include <string>
#include <string_view>

#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system::chargeback {

// The hub metadata from the stored: name, id, labels, annotations (the description from its key
// when the stored annotations are present), the owning project's id text, and the modification
// time when the hub holds none or an earlier one.
void toHubMeta(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md);
// The stored metadata from the hub: name, labels, annotations with the description key when the
// hub has annotations, and the display name when asked.
void toSpokeMeta(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s, bool display_name);

// The number of the value whose name is exactly the text (letter case counts); an empty text is
// the name of 0. None when no value has that name.
std::optional<int32_t> EnumNumber(const record::EnumTable& t, std::string_view text);

// The stored record the wrapper holds, or an error when it holds none.
template <class W>
Result<decltype(W::Object)> Object(W& w) {
  return Need(w.Object, "storage object");
}

}  // namespace tkctl::hub::storage::system::chargeback
