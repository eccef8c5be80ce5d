// Hands the process's input, output and error streams to the base Factory.
ProcessFactory() : Factory({std::cin, std::cout, std::cerr}) {}
