// Reads a reply's id by key and converts it to text.
std::string Id(const Json& reply) { return reply["id"].get<std::string>(); }
