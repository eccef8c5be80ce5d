// A domain function that prints on the process's standard output instead of its caller's stream.
void Widget(std::ostream& out) {
  std::cout << "made\n";
  // std::cout in a comment is no use of it.
  out << "made\n";  // the stream the caller hands in is fine
}
