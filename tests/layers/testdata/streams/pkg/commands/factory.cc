// The process's factory hands the process's standard streams to the command framework.
IOStreams Streams() override { return {std::cin, std::cout, std::cerr}; }
