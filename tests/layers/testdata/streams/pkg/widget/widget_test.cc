// A test may read and write the process's streams.
void Test() { std::cerr << "seen\n"; }
