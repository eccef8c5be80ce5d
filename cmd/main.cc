// Entry point of tkctl. The command tree is wired in cmd/root.cc.
#include <cstdio>

int main() {
  std::fputs("tkctl: command tree not built yet\n", stderr);
  return 1;
}
