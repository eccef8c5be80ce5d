// The command layer is above the rule.
void Run() { auto client = typed::NewClient(url, key); }
