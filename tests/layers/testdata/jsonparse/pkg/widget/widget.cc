// A reply read with the JSON library itself, by its names and the aliases of them.
auto a = nlohmann::json::parse(reply);
auto b = Json::parse(reply, nullptr, false);
bool c = Doc::accept(reply);
auto d = nlohmann::basic_json<std::map>::parse(reply);
  // nlohmann::json::parse(reply) in a comment does not count.
// A parse of something else is none.
auto e = fmt::formatter<std::string_view>::parse(ctx);
// Through the reader is fine.
auto f = utils::json::Parse<nlohmann::json>(reply);
