// A zip reader for archives held in memory: the end-of-directory record, the central
// directory and each member's local header, stored (method 0) and deflated (method 8)
// members, each checked against its size and CRC. Zip64 archives, spanned archives and
// encrypted members are refused; a snapshot archive needs none of them.
#include <zlib.h>

#include <cctype>
#include <optional>
#include <string>

#include "pkg/archive/archive.h"

namespace tkctl::archive {
namespace {

constexpr uint32_t kEndSig = 0x06054b50;
constexpr uint32_t kDirSig = 0x02014b50;
constexpr uint32_t kLocalSig = 0x04034b50;
constexpr size_t kEndLen = 22;
constexpr size_t kDirLen = 46;
constexpr size_t kLocalLen = 30;

utils::Error NotZip() { return utils::Error("zip: not a valid zip file"); }

// Little-endian fields at a position known to be inside the bytes.
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16; }

// The end-of-directory record: the last signature whose comment fits the bytes.
std::optional<size_t> FindEnd(std::string_view b) {
  if (b.size() < kEndLen) return std::nullopt;
  size_t lowest = b.size() - kEndLen > 0xffff ? b.size() - kEndLen - 0xffff : 0;
  for (size_t i = b.size() - kEndLen + 1; i-- > lowest;) {
    if (U32(b, i) == kEndSig && i + kEndLen + U16(b, i + 20) <= b.size()) return i;
  }
  return std::nullopt;
}

// A name that would leave the directory it is extracted to, on any system the platform's
// clients run on: absolute, with a drive letter, or with a ".." element ("/" and "\" both
// separate).
bool Insecure(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return true;
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return true;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return true;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

utils::Result<std::string> Inflate(std::string_view in, uint64_t size) {
  z_stream zs{};
  if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return utils::Fail("zip: cannot start inflating");
  std::string out;
  char chunk[1 << 16];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof(chunk);
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;  // corrupt, or the input ended early
    size_t got = sizeof(chunk) - zs.avail_out;
    if (out.size() + got > size) {  // more than the directory says
      rc = Z_DATA_ERROR;
      break;
    }
    out.append(chunk, got);
    if (rc == Z_OK && got == 0 && zs.avail_in == 0) break;
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::unexpected(NotZip());
  return out;
}

}  // namespace

utils::Result<std::vector<Member>> ReadZip(std::string_view b, const Limits& limits) {
  auto end = FindEnd(b);
  if (!end) return std::unexpected(NotZip());
  const size_t e = *end;
  const uint16_t disk = U16(b, e + 4), dir_disk = U16(b, e + 6);
  const uint16_t count = U16(b, e + 10);
  const uint32_t dir_size = U32(b, e + 12), dir_offset = U32(b, e + 16);
  if (count == 0xffff || dir_size == 0xffffffff || dir_offset == 0xffffffff)
    return utils::Fail("zip: zip64 archives are not supported");
  if (disk != 0 || dir_disk != 0 || U16(b, e + 8) != count) return std::unexpected(NotZip());
  if (count > limits.max_members) return utils::Fail("zip: more than " + std::to_string(limits.max_members) + " members");
  if (uint64_t{dir_offset} + dir_size > e || uint64_t{count} * kDirLen > dir_size) return std::unexpected(NotZip());

  std::vector<Member> out;
  out.reserve(count);
  uint64_t budget = limits.max_inflated_bytes;
  size_t at = dir_offset;
  const size_t dir_end = size_t{dir_offset} + dir_size;
  for (uint16_t i = 0; i < count; ++i) {
    if (at + kDirLen > dir_end || U32(b, at) != kDirSig) return std::unexpected(NotZip());
    const uint16_t flags = U16(b, at + 8), method = U16(b, at + 10);
    const uint32_t crc = U32(b, at + 16), csize = U32(b, at + 20), usize = U32(b, at + 24);
    const size_t name_len = U16(b, at + 28), extra_len = U16(b, at + 30), comment_len = U16(b, at + 32);
    const uint32_t local = U32(b, at + 42);
    if (at + kDirLen + name_len + extra_len + comment_len > dir_end) return std::unexpected(NotZip());
    Member m;
    m.name = std::string(b.substr(at + kDirLen, name_len));
    at += kDirLen + name_len + extra_len + comment_len;

    if (Insecure(m.name)) return utils::Fail("zip: insecure file path");
    if (flags & 0x1) return utils::Fail("zip: encrypted members are not supported");
    if (method != 0 && method != 8) return utils::Fail("zip: unsupported compression algorithm");
    if (usize > budget)
      return utils::Fail("zip: members inflate to more than " + std::to_string(limits.max_inflated_bytes) + " bytes");
    // The local header gives only where the data starts; the directory's sizes hold (the
    // local ones are zero when a data descriptor follows).
    if (uint64_t{local} + kLocalLen > b.size() || U32(b, local) != kLocalSig) return std::unexpected(NotZip());
    const uint64_t data = uint64_t{local} + kLocalLen + U16(b, local + 26) + U16(b, local + 28);
    if (data + csize > b.size()) return std::unexpected(NotZip());
    std::string_view raw = b.substr(data, csize);
    if (method == 0) {
      if (csize != usize) return std::unexpected(NotZip());
      m.data = std::string(raw);
    } else {
      auto inflated = Inflate(raw, usize);
      if (!inflated) return std::unexpected(inflated.error());
      m.data = std::move(*inflated);
    }
    if (m.data.size() != usize) return std::unexpected(NotZip());
    if (crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size())) != crc)
      return utils::Fail("zip: checksum error");
    budget -= usize;
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace tkctl::archive
