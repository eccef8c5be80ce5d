// A domain function that makes its own typed client and connection instead of asking the
// factory for them.
void Widget() {
  auto client = hub::client::typed::NewClientWithUserAgent(url, key, agent);
  // typed::NewClient(url, key) in a comment is no call.
  Connection conn;
  conn.user_agent = authprofile::GetUserAgent();
  auto call = hub::client::factory::Connect(given);  // asking the factory is fine
}
