// Local files named inside resource documents: an embedded file whose name begins with
// "file://" is read from disk below the directory of the document that names it. The rest
// of the name may not leave that directory: absolute paths, ".." steps and symbolic links
// that lead outside are refused, so a document cannot make the client upload files from
// elsewhere on the user's machine.
#pragma once

#include <string>
#include <string_view>

#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::hub::client::road {

inline constexpr std::string_view kLocalFilePrefix = "file://";

// The path of `rest` (the name after the prefix) below the directory of `document_path`
// ("." when the path names no directory), in the form error texts show. Refused with
// "path '<rest>' leaves the directory of the document" when it would leave it.
utils::Result<std::string> ResolveLocalFile(const std::string& document_path, std::string_view rest);

// The whole file: "open <path>: <reason>", "read <path>: is a directory".
utils::Result<std::string> ReadLocalFile(const std::string& path);

// Reads every "file://" file of the object's embedded files (none when the object has no
// files) into the embedded file of that name; the name keeps its prefix. Texts:
// "unable to list artifacts from this file '%s'", "unable to read artifact at '%s'",
// "unable to set artifact %s at path '%s'", each followed by ": " and the cause.
utils::Result<void> LoadLocalFiles(hub::Hub& object, const std::string& document_path);

}  // namespace tkctl::hub::client::road
