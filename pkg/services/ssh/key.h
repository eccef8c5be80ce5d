// Private keys for node connections: read from a file on the operator's machine and parsed
// without a pass phrase (an encrypted key is refused plainly, never prompted for).
#pragma once

#include <memory>
#include <string>

#include "utils/error.h"

struct ssh_key_struct;

namespace tkctl::ssh {

class Key {
 public:
  Key() = default;
  ssh_key_struct* get() const { return key_.get(); }

 private:
  friend utils::Result<Key> ParsePrivateKey(const std::string& text);
  std::shared_ptr<ssh_key_struct> key_;
};

// The file's bytes; the error is the system's ("open <path>: No such file or directory").
utils::Result<std::string> ReadPrivateKey(const std::string& path);

// PEM and OpenSSH encodings of RSA, ECDSA and Ed25519 keys. A key that needs a pass phrase
// fails with "the key is encrypted with a pass phrase, which is not supported".
utils::Result<Key> ParsePrivateKey(const std::string& text);

}  // namespace tkctl::ssh
