// A test may read and set the process's environment.
const char* Saved() { return std::getenv("HOME"); }
