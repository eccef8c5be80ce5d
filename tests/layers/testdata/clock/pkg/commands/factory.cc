// The production factory hands the system clock to the commands.
utils::Clock& Clock() { return utils::SystemClock(); }
