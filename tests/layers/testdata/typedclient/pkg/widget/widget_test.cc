// A test may build the client it checks.
void Test() { auto client = typed::NewClient(url, key); }
