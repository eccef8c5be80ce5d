// Outside the defining folders an unqualified name is a function of its own.
Profile AppProfile(const Config& cfg) { return cfg.GetAppAuthProfile(); }
void Widget(const Config& cfg) { auto p = AppProfile(cfg); }
