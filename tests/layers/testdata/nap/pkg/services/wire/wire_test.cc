// Blocks the calling thread for at least one millisecond.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
