// The process's factory hands the process's C streams to its loggers.
void Make() { GetLogger().UseSink(FileSink(stderr)); }
