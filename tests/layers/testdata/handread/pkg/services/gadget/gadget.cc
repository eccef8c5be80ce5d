// Tells whether a reply holds an array under its items key.
bool Listed(const Json& reply) { return reply["items"].is_array(); }
