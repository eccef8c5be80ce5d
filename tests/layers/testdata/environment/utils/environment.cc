// The process's environment itself.
const char* v = std::getenv(name.c_str());
for (char** e = environ; e != nullptr && *e != nullptr; ++e) out.emplace_back(*e);
