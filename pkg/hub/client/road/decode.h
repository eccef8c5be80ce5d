// Decoding of a typed kind's document: the document is read with the resource codec over
// every registered kind, must be of the decoder's kind, and its "file://" files are loaded
// from below the document's directory (local_files.h). No decoder writes the document
// anywhere: documents may hold credentials.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::hub::client::road {

// How one decoder reads: the word of its mismatch text ("unable to find <word> in file
// '%s'"), and whether it loads local files; the kinds it takes are its row's (road.h). A
// decoder whose mismatch text is worded otherwise gives it whole (one "%s", the path); one
// whose decode failure reads "unable to decode file '%s', <cause>" sets comma_cause.
struct DecodeSpec {
  std::string_view word;
  bool local_files = false;
  std::string_view mismatch = {};
  bool comma_cause = false;
};

// The text of a document that is not of the decoder's kind.
std::string MismatchText(const DecodeSpec& spec, const std::string& document_path);
// A document of one of `kinds`: "unable to decode file '%s': <cause>", the mismatch text, then
// the local-file texts.
utils::Result<std::unique_ptr<hub::Hub>> DecodeV3(const DecodeSpec& spec, std::span<const std::string_view> kinds,
                                                  const std::string& document_path, std::string_view document);
// The same, reading the document from its file first (a read error comes back unchanged).
utils::Result<std::unique_ptr<hub::Hub>> DecodeV3File(const DecodeSpec& spec, std::span<const std::string_view> kinds,
                                                      const std::string& path);

}  // namespace tkctl::hub::client::road
