// The file that defines the common library's logger.
Logger& GetCtxLogger(const void*) { return GetLogger(); }
Logger& Default() { return liblog::GetLogger(); }
// The time of a log line, read here as the real file still does (listed as pending).
Time Stamp() { return LocalNow(); }
