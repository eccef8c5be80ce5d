/* Runs a program and writes its peak resident memory in KiB to a file:
 *   tk_peakmem <file> <program> <arguments...>
 * ending with the program's exit code (128 + the signal when it was killed). The peak the
 * kernel reports for a program started straight from a test process counts the test process's
 * own memory as well (the program starts in a child that shares it), so the program is
 * started from this small process instead, in a child of its own. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: tk_peakmem <file> <program> [arguments...]\n");
    return 127;
  }
  pid_t pid = fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) < 0) return 127;
  FILE* f = fopen(argv[1], "w");
  if (f != NULL) {
    fprintf(f, "%ld\n", usage.ru_maxrss);
    fclose(f);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}
