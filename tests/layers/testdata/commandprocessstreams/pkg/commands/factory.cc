IOStreams Streams() override { return {std::cin, std::cout, std::cerr}; }
