/*
 * Turns a YAML document into a typed object in a fixed order: decode it, check its kind against
 * the accepted ones, then load its local files if the spec asks for that. The first failing step
 * ends the work with its own text.
 */
#include "pkg/hub/client/road/decode.h"

#include <algorithm>

#include "pkg/hub/client/road/local_files.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::hub::client::road {
namespace {

using utils::gofmt::Sprintf;

const hub::codec::Codec& YAMLCodec() {
  // Built on first use and shared by later calls; the language makes this initialisation
  // thread-safe.
  static const auto codec = hub::codec::NewYAMLCodec(hub::types::AllScheme());
  return *codec;
}

}  // namespace

std::string MismatchText(const DecodeSpec& spec, const std::string& document_path) {
  if (spec.mismatch.empty()) return Sprintf("unable to find %s in file '%s'", spec.word, document_path);
  std::string text(spec.mismatch);
  // Replaces the first "%s" only: "no pool in %s" with a.yaml gives "no pool in 'a.yaml'". A text
  // without one stays as it is.
  if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, "'" + document_path + "'");
  return text;
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeV3(const DecodeSpec& spec, std::span<const std::string_view> kinds,
                                                  const std::string& document_path, std::string_view document) {
  auto decoded = YAMLCodec().Decode(document);
  if (!decoded && spec.comma_cause)
    return utils::Fail(Sprintf("unable to decode file '%s', %s", document_path, decoded.error().Text()));
  if (!decoded) return std::unexpected(decoded.error().Wrap(Sprintf("unable to decode file '%s'", document_path)));
  const std::string kind = (*decoded)->GetKind();
  // Checked before the files are loaded, so a document of the wrong kind causes no reads from
  // disk.
  if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
    return utils::Fail(MismatchText(spec, document_path));
  if (spec.local_files) {
    if (auto loaded = LoadLocalFiles(**decoded, document_path); !loaded) return std::unexpected(loaded.error());
  }
  return std::move(*decoded);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeV3File(const DecodeSpec& spec, std::span<const std::string_view> kinds,
                                                      const std::string& path) {
  auto text = ReadLocalFile(path);
  if (!text) return std::unexpected(text.error());
  return DecodeV3(spec, kinds, path, *text);
}

}  // namespace tkctl::hub::client::road
