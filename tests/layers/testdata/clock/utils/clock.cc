// The system clock itself.
TimePoint Now() { return std::chrono::system_clock::now(); }
Clock& SystemClock() { return clock; }
