// A test may read the system clock.
auto Start() { return std::chrono::system_clock::now(); }
