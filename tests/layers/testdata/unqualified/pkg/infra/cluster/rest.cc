// The file that defines the process-wide REST profile.
authprofile::Profile AppProfile() { return config::GetConfig().GetAppAuthProfile(); }
