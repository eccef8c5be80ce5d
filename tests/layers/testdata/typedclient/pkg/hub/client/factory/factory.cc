// The typed-client factory builds the client.
Result NewTypedClient(const Connection& conn) {
  conn.user_agent = authprofile::GetUserAgent();
  return typed::NewClientWithUserAgent(conn.endpoint, conn.api_key, conn.user_agent);
}
