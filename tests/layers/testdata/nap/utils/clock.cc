// Sleeps by blocking the calling thread for at least the given duration.
void SystemClock::Sleep(std::chrono::nanoseconds d) { std::this_thread::sleep_for(d); }
