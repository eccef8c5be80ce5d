// A test may use the process-wide configuration.
void Test() { config::GetConfig(); }
