/*
 * Fills an object's embedded files from disk. LoadLocalFiles walks the names the object lists,
 * passes what follows the prefix to ResolveLocalFile, reads the path that comes back and stores
 * the bytes under the full name. Resolving checks the path twice, first by its spelling and then
 * by where symbolic links lead, and both must pass before the file is opened.
 */
#include "pkg/hub/client/road/local_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "utils/gofmt/gofmt.h"

namespace tkctl::hub::client::road {
namespace {

namespace fs = std::filesystem;
using utils::gofmt::Sprintf;

// The path as the platform's joining writes it: cleaned, no trailing separator.
std::string Clean(const fs::path& p) {
  // "a/./b/" becomes "a/b"; a lone "/" is kept.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? "." : s;
}

// True when `inner` is `outer` or below it (both absolute and free of "." and "..").
bool Within(const fs::path& outer, const fs::path& inner) {
  // Compares whole path elements, not characters, so "/a/bc" is not below "/a/b".
  auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  if (o == outer.end()) return true;
  // "dir/" ends in an empty element.
  return std::next(o) == outer.end() && o->empty();
}

// The system's reason, in lower case as the other texts are.
std::string Reason(int err) {
  std::string text = std::strerror(err);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

utils::Result<std::string> ReadLocalFile(const std::string& path) {
  std::error_code ec;
  // A missing path gives false here rather than an exception, and the open below then reports the
  // reason.
  if (fs::is_directory(path, ec)) return utils::Fail(Sprintf("read %s: is a directory", path));
  // Cleared so that an older error is not reported as this one; if the open sets none, ENOENT
  // stands in.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return utils::Fail(Sprintf("open %s: %s", path, Reason(errno != 0 ? errno : ENOENT)));
  std::ostringstream out;
  out << in.rdbuf();
  // An empty file is no error: it sets a failure flag on out, not on in, and yields an empty
  // string.
  if (in.bad()) return utils::Fail(Sprintf("read %s: %s", path, Reason(EIO)));
  return out.str();
}

utils::Result<std::string> ResolveLocalFile(const std::string& document_path, std::string_view rest) {
  fs::path dir = fs::path(document_path).parent_path();
  // A bare "pool.yaml" has no parent part, so the current directory is used.
  if (dir.empty()) dir = ".";
  const fs::path rel{std::string(rest)};
  auto refuse = [&] { return utils::Fail(Sprintf("path '%s' leaves the directory of the document", rest)); };
  if (rel.has_root_directory() || rel.has_root_name()) return refuse();
  // Refuses ".." anywhere, even in "a/../b", which would end up inside.
  for (const auto& part : rel)
    if (part == "..") return refuse();
  const std::string joined = Clean(dir / rel);
  // Symbolic links: where the path really leads must still be below the directory.
  std::error_code ec;
  const fs::path real_dir = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  if (ec) return utils::Fail(Sprintf("cannot resolve the directory of '%s': %s", document_path, ec.message()));
  // Resolves links in the part of the path that exists; a missing file passes here and fails when
  // it is read.
  const fs::path real = fs::weakly_canonical(fs::absolute(joined, ec), ec);
  if (ec) return utils::Fail(Sprintf("cannot resolve '%s': %s", joined, ec.message()));
  if (!Within(real_dir, real)) return refuse();
  return joined;
}

utils::Result<void> LoadLocalFiles(hub::Hub& object, const std::string& document_path) {
  auto* files = dynamic_cast<hub::ArtifactAccessor*>(&object);
  if (files == nullptr) return {};
  auto names = files->ArtifactList();
  if (!names) return std::unexpected(names.error().Wrap(Sprintf("unable to list artifacts from this file '%s'", document_path)));
  for (const auto& name : *names) {
    if (!name.starts_with(kLocalFilePrefix)) continue;
    const std::string_view rest = std::string_view(name).substr(kLocalFilePrefix.size());
    auto path = ResolveLocalFile(document_path, rest);
    if (!path) return std::unexpected(path.error().Wrap(Sprintf("unable to read artifact at '%s'", rest)));
    auto data = ReadLocalFile(*path);
    if (!data) return std::unexpected(data.error().Wrap(Sprintf("unable to read artifact at '%s'", *path)));
    // A failure ends the loop, and files set in earlier rounds stay in the object.
    if (auto set = files->ArtifactSet(name, *data); !set)
      return std::unexpected(set.error().Wrap(Sprintf("unable to set artifact %s at path '%s'", name, *path)));
  }
  return {};
}

}  // namespace tkctl::hub::client::road
