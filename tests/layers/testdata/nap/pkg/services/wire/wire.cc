void Wait(Multi* m) {
  sched_yield();
  std::this_thread::yield();
  // sched_yield(); a comment does not count
  usleep(100);
  ::nanosleep(&ts, nullptr);
  clock.Sleep(interval);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Poll(m, 1000);
}
