// The resource codec: a document names its own type, so reading takes apiVersion and
// kind first, asks the scheme for a new defaulted object of that kind and then reads the
// whole document into it. Writing applies the metadata exclusion switches (to the
// caller's object itself) and can wrap objects in their kind's list record. The YAML
// codec works through the JSON form: YAML 1.1 scalars, bools and numbers becoming text
// where the record expects text, mappings written with sorted keys.
#pragma once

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

}  // namespace tkctl::hub::codec
