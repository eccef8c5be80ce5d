// A throw-away self-signed certificate for 127.0.0.1 and localhost, made with OpenSSL
// when a test starts the HTTPS side of the fake platform.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::fakeplatform {

struct SelfSigned {
  std::string cert_pem;
  std::string key_pem;
};

utils::Result<SelfSigned> MakeSelfSigned();

}  // namespace tkctl::fakeplatform
