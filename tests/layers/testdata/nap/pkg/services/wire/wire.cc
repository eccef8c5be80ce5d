// Strings together calls that yield, sleep or wait on descriptors, among them near-identical ones
// that differ only in their arguments.
void Wait(Multi* m) {
  sched_yield();
  std::this_thread::yield();
  // sched_yield(); a comment does not count
  usleep(100);
  ::nanosleep(&ts, nullptr);
  clock.Sleep(interval);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Poll(m, 1000);
  using std::this_thread::sleep_for;
  sleep_for(std::chrono::milliseconds(1));
  tt::sleep_until(deadline);
  timer.sleep_for(interval);
  // With no descriptors to watch, only the 10 ms timeout or a signal ends this.
  poll(nullptr, 0, 10);
  ::poll(fds.data(), 0, static_cast<int>(wait.count()));
  poll(fds, 2, 10);
  // A zero timeout returns at once.
  poll(nullptr, 0, 0);
  ppoll(nullptr, 0, &ts, nullptr);
  ppoll(nullptr, 0, nullptr, &mask);
  select(0, nullptr, nullptr, nullptr, &tv);
  select(fd + 1, nullptr, NULL, 0, &tv);
  select(fd + 1, &readable, nullptr, nullptr, &tv);
  pselect(0, nullptr, nullptr, nullptr, &ts, &mask);
  curl_multi_poll(multi, nullptr, 0, wait_ms, nullptr);
  yield();
}
