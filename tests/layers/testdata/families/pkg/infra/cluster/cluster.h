// A cluster is created with its blueprint of add-ons: the cluster family sits above them.
