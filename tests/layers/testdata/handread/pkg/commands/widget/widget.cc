// A command that reads a reply's member by hand: reply.value("id", "") in a comment does not count.
std::string Id(const Json& reply) { return reply.value("id", std::string()); }
