/* Preloaded into tkctl by end-to-end tests whose flows pause for fixed times: every sleep
 * returns at once, and the seconds asked for are appended, one line per sleep, to the file
 * named by TK_FASTSLEEP_LOG (when set), so a test can check the pauses without waiting. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void note(const struct timespec* req) {
  const char* path = getenv("TK_FASTSLEEP_LOG");
  if (path == NULL || req == NULL) return;
  FILE* f = fopen(path, "a");
  if (f == NULL) return;
  fprintf(f, "%lld\n", (long long)req->tv_sec);
  fclose(f);
}

int nanosleep(const struct timespec* req, struct timespec* rem) {
  note(req);
  if (rem != NULL) rem->tv_sec = rem->tv_nsec = 0;
  return 0;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* req, struct timespec* rem) {
  (void)clock;
  /* Absolute sleeps are not noted: their value is a time of day, not a length. */
  if (!(flags & TIMER_ABSTIME)) note(req);
  if (rem != NULL) rem->tv_sec = rem->tv_nsec = 0;
  return 0;
}
