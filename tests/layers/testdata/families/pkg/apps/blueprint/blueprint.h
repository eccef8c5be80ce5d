// The blueprint checks a cluster's creation goes through.
