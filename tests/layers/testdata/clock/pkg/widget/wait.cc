// A domain wait that falls back on the system clock when its caller gives none.
utils::Clock& ClockOf(utils::Clock* given) { return given != nullptr ? *given : utils::SystemClock(); }
// One that reads the time itself.
auto Stamp() { return std::chrono::system_clock::now(); }
void Wait(utils::Clock& clock) { clock.Sleep(std::chrono::seconds(1)); }  // the given clock is fine
// The local time of the system clock, at a call and as a default; the declaration is no use.
record::Time LocalNow();
record::Time Stamped() { return record::LocalNow(); }
void Hook(Row& row, const NowFn& now = record::LocalNow);
