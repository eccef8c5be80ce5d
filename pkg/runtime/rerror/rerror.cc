/*
 * Builds the message texts of three error records from their fields; the conversions to
 * utils::Error in the header call these methods for their text.
 */
#include "pkg/runtime/rerror/rerror.h"

namespace tkctl::rerror {

std::string ResourceNotFound::Text() const { return "resource " + Name + " of type " + Type + " not found"; }

std::string CrudErr::Text() const {
  std::string text = "could not complete operation " + Op + " on resource " + Name + " of type " + Type;
  if (!Reason.empty()) text += "\nReason: " + Reason;
  return text;
}

std::string FileUploadErr::Text() const { return "could not upload file " + FileName; }

}  // namespace tkctl::rerror
