// Where a file lands: the hub names a file and the path it is mounted at apart, the store keeps
// the path first and the name beside it. A hub file without a mount path is stored under its
// name as the path, and a stored file without a name goes back with its path as the name.
#pragma once

#include <string>

namespace tkctl::hub::storage::util {

// The one rule both ways: `first` and `second` from `given` and `other` when `given` is set,
// else `first` alone from `other`.
inline void FilePlace(const std::string& given, const std::string& other, std::string& first, std::string& second) {
  if (!given.empty()) {
    first = given;
    second = other;
  } else {
    first = other;
  }
}

// The hub's name and mount path into the stored path and name (a name the path stands for is
// not written).
inline void StoredFilePlace(const std::string& name, const std::string& mountPath, std::string& storedPath,
                            std::string& storedName) {
  FilePlace(mountPath, name, storedPath, storedName);
}

// The stored name and path into the hub's name and mount path (no mount path when the stored
// file has no name).
inline void HubFilePlace(const std::string& storedName, const std::string& storedPath, std::string& name,
                         std::string& mountPath) {
  FilePlace(storedName, storedPath, name, mountPath);
}

}  // namespace tkctl::hub::storage::util
