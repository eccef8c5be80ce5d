// A test may read and write the process's C streams.
void Test() { std::fprintf(stderr, "seen\n"); }
