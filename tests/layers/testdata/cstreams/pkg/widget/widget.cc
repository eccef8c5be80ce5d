// A domain function that writes on the process's C streams instead of its caller's stream.
void Widget(std::FILE* out, bool is_stderr) {
  std::fprintf(stderr, "made\n");
  std::fwrite("made\n", 1, 5, stdout);
  std::FILE* f = stderr;
  int c = std::fgetc(stdin);
  // stderr in a comment is no use of it.
  std::fputs("build/stdout", out);  // nor is stdout in a text or after a comment's start
  std::fputs("a \"quoted\" stdin\\", out);
  std::fprintf(out, "%d\n", is_stderr || my_stdout_count);  // a longer name is no use either
  std::fprintf(out, "made\n");  // the stream the caller hands in is fine
}
