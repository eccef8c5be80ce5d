// Declares the process-wide REST profile: a declaration is no call.
authprofile::Profile AppProfile();
