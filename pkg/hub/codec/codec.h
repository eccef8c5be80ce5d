// The resource codec: a document names its own type, so reading takes apiVersion and
// kind first, asks the scheme for a new defaulted object of that kind and then reads the
// whole document into it. Writing applies the metadata exclusion switches (to the
// caller's object itself) and can wrap objects in their kind's list record. The YAML
// codec works through the JSON form: YAML 1.1 scalars, bools and numbers becoming text
// where the record expects text, mappings written with sorted keys.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/scheme.h"
#include "utils/error.h"

namespace tkctl::hub::codec {

// Per-call exclusion switches; each changes the object's metadata before it is written.
struct EncodeOptions {
  bool ExcludeID = false;
  bool ExcludeModifiedAt = false;
  bool ExcludeCreatedAt = false;
  bool ExcludeProjectID = false;
  bool ExcludeLineage = false;  // the annotation "corvane/lineage"
  bool ExcludeCreatedBy = false;
  bool ExcludeModifiedBy = false;
};

class Codec {
 public:
  virtual ~Codec() = default;
  virtual std::string ContentType() const = 0;
  virtual utils::Result<std::unique_ptr<Hub>> Decode(std::string_view data) const = 0;
  virtual utils::Result<std::unique_ptr<HubLister>> DecodeList(std::string_view data) const = 0;
  virtual utils::Result<std::string> Encode(Hub& hub, const EncodeOptions& options) const = 0;
  // The element type is the first of `types`, else the type of the first object; with
  // neither the result is the text null.
  virtual utils::Result<std::string> EncodeList(const std::vector<Hub*>& hubs, const EncodeOptions& options,
                                                const std::vector<const TypeInfo*>& types = {}) const = 0;
  virtual utils::Result<std::string> EncodeResourceList(const ResourceList& list,
                                                        const std::vector<const TypeInfo*>& types = {}) const = 0;
  virtual std::string Extension() const = 0;
};

// The scheme must outlive the codec. `remove_modified_at` drops every encoded object's
// modifiedAt whatever the per-call switches say (off in every codec of the program).
std::unique_ptr<Codec> NewJSONLCodec(const Scheme& scheme, bool remove_modified_at = false);
std::unique_ptr<Codec> NewYAMLCodec(const Scheme& scheme, bool remove_modified_at = false);

// Applies the switches to a metadata record.
void ApplyExclusions(commonpb::Metadata& metadata, const EncodeOptions& options);

struct ListText;

// A JSON list document read one item at a time, so that a long list is never held decoded
// whole: the text is checked and indexed in one pass, the list's own members (apiVersion, kind,
// metadata) are read at once, and each item is read from the text when it is asked for, as the
// whole list reads it. A text that this reading does not take on (not one JSON object, items
// holding null, the items given twice or under another spelling ...) is read whole as
// DecodeList reads it, with its errors.
class ListItems {
 public:
  ListItems();
  ListItems(ListItems&&) noexcept;
  ListItems& operator=(ListItems&&) noexcept;
  ~ListItems();

  size_t size() const;
  // The list record with its members but no items.
  HubLister& Envelope() const;
  // The i-th item, read anew on each call (an object of the list's item record). An item that
  // cannot be read fails with the error that reading the whole list gives. Once the listing is
  // written (WriteListItems) its items are spent.
  utils::Result<std::unique_ptr<Hub>> Item(size_t i) const;

  struct State;  // the reading's own

 private:
  friend utils::Result<ListItems> DecodeListItems(const Scheme& scheme, std::string data);
  friend utils::Result<ListText> WriteListItems(const ListItems& listing, size_t count,
                                                       const std::function<utils::Result<void>(Hub&)>& each,
                                                       bool shown);
  std::unique_ptr<State> state_;
};

// The list document (JSON) read so; it fails as the JSON codec's DecodeList fails, before any
// item is handed out, when the text or the list's own members cannot be read.
utils::Result<ListItems> DecodeListItems(const Scheme& scheme, std::string data);

// The compact JSON of a listing's first items as the JSON codec's EncodeList writes them (every
// switch off), in parts: `text` is the list's form whose "items" value at [at, end) stands for
// `items`, the items' texts in order; with no items, `text` is the whole form. The texts are
// held in the listing's reply, or in `own`: they live as long as both.
struct ListText {
  std::string text;
  size_t at = 0;
  size_t end = 0;
  std::vector<std::string_view> items;
  std::deque<std::string> own;
};

// Every item of the listing read (the first that cannot be read fails), and the first `count`
// of them handed to `each` (which may change them: masking, say) and written, one at a time: a
// long list is never decoded whole, and each item's text takes the place of the bytes it was
// read from where it fits, so that the list is held about once. With `shown`, the form is the
// one ShownJSON gives the whole list's form, the fields the schemas mark secret blanked.
utils::Result<ListText> WriteListItems(const ListItems& listing, size_t count,
                                       const std::function<utils::Result<void>(Hub&)>& each, bool shown);

}  // namespace tkctl::hub::codec
