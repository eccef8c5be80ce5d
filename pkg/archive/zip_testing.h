// A zip writer for tests: archives of stored and deflated members laid out as a zip writer
// does (local headers with the data, then the central directory and its end record), with
// knobs to make them lie about sizes, checksums, methods and flags.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkctl::archive::testing {

struct Entry {
  std::string name;
  std::string data;
  uint16_t method = 8;  // 8 deflated, 0 stored
  // Tampering: the directory's uncompressed size and CRC, the method written, the flags.
  std::optional<uint32_t> usize;
  std::optional<uint32_t> crc;
  std::optional<uint16_t> written_method;
  uint16_t flags = 0;

  Entry(std::string n, std::string d, uint16_t m = 8, std::optional<uint32_t> size = {},
        std::optional<uint32_t> sum = {}, std::optional<uint16_t> written = {}, uint16_t f = 0)
      : name(std::move(n)), data(std::move(d)), method(m), usize(size), crc(sum), written_method(written), flags(f) {}
};

inline void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8);
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xffff));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

inline std::string Deflate(const std::string& in) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&zs, in.size()), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// A zip archive of the entries, as a zip writer lays it out: local headers with the data,
// then the central directory and its end record.
inline std::string Zip(const std::vector<Entry>& entries) {
  std::string body, dir;
  for (const auto& e : entries) {
    std::string data = e.method == 8 ? Deflate(e.data) : e.data;
    uint32_t crc = e.crc.value_or(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()),
                                                              static_cast<uInt>(e.data.size()))));
    uint32_t usize = e.usize.value_or(static_cast<uint32_t>(e.data.size()));
    uint16_t method = e.written_method.value_or(e.method);
    uint32_t offset = static_cast<uint32_t>(body.size());
    auto common = [&](std::string& s) {
      Put16(s, 20);
      Put16(s, e.flags);
      Put16(s, method);
      Put16(s, 0);
      Put16(s, 0x21);
      Put32(s, crc);
      Put32(s, static_cast<uint32_t>(data.size()));
      Put32(s, usize);
      Put16(s, static_cast<uint16_t>(e.name.size()));
      Put16(s, 0);
    };
    Put32(body, 0x04034b50);
    common(body);
    body += e.name + data;
    Put32(dir, 0x02014b50);
    Put16(dir, 20);
    common(dir);
    Put16(dir, 0);  // comment
    Put16(dir, 0);  // disk
    Put16(dir, 0);
    Put32(dir, 0);
    Put32(dir, offset);
    dir += e.name;
  }
  std::string out = body + dir;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint16_t>(entries.size()));
  Put16(out, static_cast<uint16_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(dir.size()));
  Put32(out, static_cast<uint32_t>(body.size()));
  Put16(out, 0);
  return out;
}

}  // namespace tkctl::archive::testing
