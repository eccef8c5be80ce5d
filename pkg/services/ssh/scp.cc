// The copy side of the SCP protocol over one session: the node runs "scp -p -t <path>"
// (its receiving end, keeping the mode we announce), and we send one file record, the
// bytes and a final zero, reading the node's acknowledgement after each step.
#include <libssh/libssh.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "pkg/services/ssh/quote.h"
#include "pkg/services/ssh/session.h"

namespace tkctl::ssh {
namespace {

// One acknowledgement: 0 is success; 1 and 2 carry a message line.
utils::Result<void> ReadAck(ssh_channel c) {
  char code = 0;
  int n = ssh_channel_read(c, &code, 1, 0);
  if (n != 1) return utils::Fail("the node closed the copy without an answer");
  if (code == 0) return {};
  std::string message;
  char ch = 0;
  while (ssh_channel_read(c, &ch, 1, 0) == 1 && ch != '\n') message += ch;
  return utils::Fail(message.empty() ? "the node refused the copy" : message);
}

utils::Result<void> WriteAll(ssh_channel c, std::string_view data) {
  while (!data.empty()) {
    int n = ssh_channel_write(c, data.data(), static_cast<uint32_t>(data.size()));
    if (n <= 0) return utils::Fail(ssh_get_error(ssh_channel_get_session(c)));
    data.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

std::string BaseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

utils::Result<void> Connection::CopyFile(const std::string& local_path, const std::string& remote_path) {
  struct stat st {};
  if (::stat(local_path.c_str(), &st) != 0) return utils::Failf("stat {}: {}", local_path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return utils::Failf("{} is not a regular file", local_path);
  std::ifstream in(local_path, std::ios::binary);
  if (!in) return utils::Failf("open {}: {}", local_path, std::strerror(errno));
  const std::string name = BaseName(local_path);
  if (name.find('\n') != std::string::npos) return utils::Failf("{}: a file name with a line break", local_path);

  auto session = OpenSession();
  if (!session) return std::unexpected(session.error());
  ssh_channel c = session->channel_.get();
  if (ssh_channel_request_exec(c, ("scp -p -t " + Quote(remote_path)).c_str()) != SSH_OK) {
    return utils::Fail(ssh_get_error(ssh_channel_get_session(c)));
  }
  if (auto r = ReadAck(c); !r) return r;
  char header[64];
  std::snprintf(header, sizeof header, "C%04o %lld ", static_cast<unsigned>(st.st_mode & 07777),
                static_cast<long long>(st.st_size));
  if (auto r = WriteAll(c, std::string(header) + name + "\n"); !r) return r;
  if (auto r = ReadAck(c); !r) return r;
  char buf[32768];
  long long left = st.st_size;
  while (left > 0) {
    in.read(buf, std::min<long long>(left, sizeof buf));
    if (in.gcount() <= 0) break;
    if (auto r = WriteAll(c, std::string_view(buf, static_cast<size_t>(in.gcount()))); !r) return r;
    left -= in.gcount();
  }
  if (left != 0) return utils::Failf("read {}: the file changed while it was copied", local_path);
  if (auto r = WriteAll(c, std::string_view("\0", 1)); !r) return r;
  if (auto r = ReadAck(c); !r) return r;
  ssh_channel_send_eof(c);
  return {};
}

}  // namespace tkctl::ssh
