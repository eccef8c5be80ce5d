// A test that writes straight to the process's standard output.
TEST(Widget, Prints) { std::cout << "a test may\n"; }
