// The process's factory is made with the process's standard streams, which it hands to the command framework.
ProcessFactory() : Factory({std::cin, std::cout, std::cerr}) {}
