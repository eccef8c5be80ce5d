// The file that defines the common library's logger.
Logger& GetCtxLogger(const void*) { return GetLogger(); }
Logger& Default() { return liblog::GetLogger(); }
