// Where a file lands: the hub names a file and the path it is mounted at apart, the store keeps
// the path first and the name beside it. A hub file without a mount path is stored under its
// name as the path, and a stored file without a name goes back with its path as the name.
#pragma once

#include <string>

namespace tkctl::hub::storage::util {

// The hub's name and mount path into the stored path and name (a name the path stands for is
// not written).
inline void StoredFilePlace(const std::string& name, const std::string& mountPath, std::string& storedPath,
                            std::string& storedName) {
  if (!mountPath.empty()) {
    storedPath = mountPath;
    storedName = name;
  } else {
    storedPath = name;
  }
}

// The stored name and path into the hub's name and mount path (no mount path when the stored
// file has no name).
inline void HubFilePlace(const std::string& storedName, const std::string& storedPath, std::string& name,
                         std::string& mountPath) {
  if (!storedName.empty()) {
    name = storedName;
    mountPath = storedPath;
  } else {
    name = storedPath;
  }
}

}  // namespace tkctl::hub::storage::util
