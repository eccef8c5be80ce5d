// A connection that carries a copy of the run's output.
struct Connection {
  std::ostream* standard_out = nullptr;
  std::ostream* standard_output_lines = nullptr;  // nor is a longer name
};
