// The blueprint checks, which no cluster family goes through any more.
