// libssh's entry points that the SSH layer calls, served by a copy of libssh loaded on the
// first call rather than when the program starts: libssh brings its crypto and Kerberos
// libraries with it, and commands that never reach a node should not pay for mapping them.
// The functions carry libssh's own names and signatures, so the layer includes
// <libssh/libssh.h> and uses it as usual; a new function needs one line here. When libssh
// cannot be loaded, ssh_new returns no session and the caller reports that it cannot create
// one (the other functions are only reached with a session).
#include <dlfcn.h>
#include <libssh/libssh.h>

namespace {

void* Symbol(const char* name) {
  // Loaded once, by whichever thread gets here first; it stays for the life of the process.
  static void* const lib = dlopen("libssh.so.4", RTLD_NOW | RTLD_LOCAL);
  return lib != nullptr ? dlsym(lib, name) : nullptr;
}

template <class F>
F* Bound(const char* name) {
  return reinterpret_cast<F*>(Symbol(name));
}

}  // namespace

#define TK_SSH_CALL(name, fallback, ...)                            \
  static auto* const fn = Bound<decltype(::name)>(#name);          \
  if (fn == nullptr) return fallback;                              \
  return fn(__VA_ARGS__)

extern "C" {

ssh_session ssh_new(void) { TK_SSH_CALL(ssh_new, nullptr); }
void ssh_free(ssh_session s) { TK_SSH_CALL(ssh_free, void(), s); }
int ssh_options_set(ssh_session s, enum ssh_options_e type, const void* value) {
  TK_SSH_CALL(ssh_options_set, SSH_ERROR, s, type, value);
}
int ssh_connect(ssh_session s) { TK_SSH_CALL(ssh_connect, SSH_ERROR, s); }
void ssh_disconnect(ssh_session s) { TK_SSH_CALL(ssh_disconnect, void(), s); }
int ssh_is_connected(ssh_session s) { TK_SSH_CALL(ssh_is_connected, 0, s); }
const char* ssh_get_error(void* error) { TK_SSH_CALL(ssh_get_error, "libssh is not available", error); }
enum ssh_known_hosts_e ssh_session_is_known_server(ssh_session s) {
  TK_SSH_CALL(ssh_session_is_known_server, SSH_KNOWN_HOSTS_ERROR, s);
}
int ssh_userauth_publickey(ssh_session s, const char* user, const ssh_key key) {
  TK_SSH_CALL(ssh_userauth_publickey, SSH_AUTH_ERROR, s, user, key);
}
ssh_channel ssh_channel_new(ssh_session s) { TK_SSH_CALL(ssh_channel_new, nullptr, s); }
void ssh_channel_free(ssh_channel c) { TK_SSH_CALL(ssh_channel_free, void(), c); }
int ssh_channel_open_session(ssh_channel c) { TK_SSH_CALL(ssh_channel_open_session, SSH_ERROR, c); }
int ssh_channel_request_exec(ssh_channel c, const char* cmd) { TK_SSH_CALL(ssh_channel_request_exec, SSH_ERROR, c, cmd); }
int ssh_channel_write(ssh_channel c, const void* data, uint32_t len) {
  TK_SSH_CALL(ssh_channel_write, SSH_ERROR, c, data, len);
}
int ssh_channel_send_eof(ssh_channel c) { TK_SSH_CALL(ssh_channel_send_eof, SSH_ERROR, c); }
int ssh_channel_read_nonblocking(ssh_channel c, void* dest, uint32_t count, int is_stderr) {
  TK_SSH_CALL(ssh_channel_read_nonblocking, SSH_ERROR, c, dest, count, is_stderr);
}
int ssh_channel_read(ssh_channel c, void* dest, uint32_t count, int is_stderr) {
  TK_SSH_CALL(ssh_channel_read, SSH_ERROR, c, dest, count, is_stderr);
}
int ssh_channel_is_eof(ssh_channel c) { TK_SSH_CALL(ssh_channel_is_eof, 1, c); }
int ssh_channel_is_open(ssh_channel c) { TK_SSH_CALL(ssh_channel_is_open, 0, c); }
ssh_event ssh_event_new(void) { TK_SSH_CALL(ssh_event_new, nullptr); }
int ssh_event_add_session(ssh_event e, ssh_session s) { TK_SSH_CALL(ssh_event_add_session, SSH_ERROR, e, s); }
int ssh_event_dopoll(ssh_event e, int timeout) { TK_SSH_CALL(ssh_event_dopoll, SSH_ERROR, e, timeout); }
int ssh_event_remove_session(ssh_event e, ssh_session s) { TK_SSH_CALL(ssh_event_remove_session, SSH_ERROR, e, s); }
void ssh_event_free(ssh_event e) { TK_SSH_CALL(ssh_event_free, void(), e); }
int ssh_channel_get_exit_status(ssh_channel c) { TK_SSH_CALL(ssh_channel_get_exit_status, -1, c); }
int ssh_channel_close(ssh_channel c) { TK_SSH_CALL(ssh_channel_close, SSH_ERROR, c); }
ssh_session ssh_channel_get_session(ssh_channel c) { TK_SSH_CALL(ssh_channel_get_session, nullptr, c); }
int ssh_pki_import_privkey_base64(const char* b64_key, const char* passphrase, ssh_auth_callback auth_fn,
                                  void* auth_data, ssh_key* pkey) {
  TK_SSH_CALL(ssh_pki_import_privkey_base64, SSH_ERROR, b64_key, passphrase, auth_fn, auth_data, pkey);
}
void ssh_key_free(ssh_key key) { TK_SSH_CALL(ssh_key_free, void(), key); }

}  // extern "C"
