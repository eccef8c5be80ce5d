// The file that defines the process-wide configuration.
Config& GetConfig() { return config::GetConfig(); }
