// The process's last line before it stops, where no caller has a stream to hand in.
void AbortWith(const char* line) { std::fprintf(stderr, "%s\n", line); }
