// A command hands the process's standard output to the code below it.
void Run() { Widget(std::cout); }
