// Error records whose texts name a resource, an operation or a file. Each converts to a
// utils::Error carrying its text.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::rerror {

struct ResourceNotFound {
  std::string Type;
  std::string Name;
  // "resource <name> of type <type> not found"
  std::string Text() const;
  operator utils::Error() const { return utils::Error(Text()); }
};

struct CrudErr {
  std::string Type;
  std::string Name;
  std::string Op;
  std::string Reason;
  // "could not complete operation <op> on resource <name> of type <type>", then
  // "\nReason: <reason>" when there is a reason.
  std::string Text() const;
  operator utils::Error() const { return utils::Error(Text()); }
};

struct FileUploadErr {
  std::string FileName;
  // "could not upload file <file name>"
  std::string Text() const;
  operator utils::Error() const { return utils::Error(Text()); }
};

}  // namespace tkctl::rerror
