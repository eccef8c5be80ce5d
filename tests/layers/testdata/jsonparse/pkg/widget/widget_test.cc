// A test reads what was sent as it likes.
auto sent = nlohmann::json::parse(body);
