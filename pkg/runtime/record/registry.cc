/*
 * Answers lookups of record, enum and file tables by name, and compresses and expands file
 * descriptors. LinkFile pushes nodes onto one linked list; the first call that needs the maps runs
 * Build, which sorts the list and fills two sets of maps, index 0 for kNameTable and 1 for
 * kDescriptor. A file linked after that is not picked up, so linking has to finish before the
 * first lookup. Descriptors are gzipped separately, on the first request for each file, and kept
 * in a cache.
 */
#include "pkg/runtime/record/registry.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/wire.h"
#include "utils/abort.h"

namespace tkctl::record {

namespace {

FileNode* g_files = nullptr;  // constant-initialized: safe to use from any start-up code

struct Registries {
  std::map<std::string, const MessageTable*, std::less<>> messages[2];
  std::map<std::string, const EnumTable*, std::less<>> enums[2];
  std::map<std::string, const FileTable*, std::less<>> files[2];
  std::vector<const FileTable*> order;
  std::vector<std::string> log;
};

[[noreturn]] void Stop(const std::string& text) {
  utils::AbortWith(text);
}

void AddEnum(Registries& r, const EnumTable& e, int which) {
  auto [it, inserted] = r.enums[which].emplace(e.full_name, &e);
  if (!inserted) Stop(std::string("proto: duplicate enum registered: ") + e.full_name);
}

void AddMessage(Registries& r, const MessageTable& m, int which) {
  auto [it, inserted] = r.messages[which].emplace(m.full_name(), &m);
  if (inserted) return;
  if (which == 0) {
    r.log.push_back(fmt::format("proto: duplicate proto type registered: {}", m.full_name()));
  } else if (m.flags & kMapEntry) {
    Stop(fmt::format("proto: duplicate proto message registered: {}", m.full_name()));
  }
  // Conflicting record descriptors of the standard registry are ignored.
}

// The names of the files that a file's descriptor imports, in their stored order.
std::vector<std::string_view> Imports(const FileTable& f) {
  // The returned names are views into the descriptor's own bytes, so they are valid as long as
  // those bytes are. Malformed input ends the scan, and the names found so far are still returned.
  std::string_view d(reinterpret_cast<const char*>(f.descriptor), f.descriptor_size);
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (pos < d.size()) {
    size_t start = pos;
    uint64_t key = 0, len = 0;
    if (wire::ReadVarint(d, &pos, &key) != wire::ReadStatus::kOk) break;
    // Field 3 with wire type 2 gives key 26. Comparing len with the bytes left, rather than pos +
    // len with the size, keeps a huge len from overflowing.
    if (key == ((3u << 3) | 2u)) {  // dependency: a length-delimited file name
      if (wire::ReadVarint(d, &pos, &len) != wire::ReadStatus::kOk || len > d.size() - pos) break;
      out.push_back(d.substr(pos, len));
      pos += len;
      continue;
    }
    auto n = SkipField(d.substr(start));
    if (!n) break;
    pos = start + *n;
  }
  return out;
}

// Files in rank and path order, except that a file marked kImportsFirst comes after the marked
// files of its package (and rank) that it imports, in the order of its imports.
std::vector<const FileTable*> RegistrationOrder(std::vector<const FileTable*> sorted) {
  std::map<std::string_view, std::vector<const FileTable*>> by_name;
  for (const FileTable* f : sorted)
    if (f->flags & kImportsFirst) by_name[f->registered_name].push_back(f);
  std::vector<const FileTable*> order;
  std::map<const FileTable*, bool> placed;
  auto place = [&](auto& self, const FileTable* f) -> void {
    if (placed[f]) return;
    // Set before the imports are visited, so files that import each other in a circle end the
    // recursion instead of repeating it.
    placed[f] = true;
    if (f->flags & kImportsFirst)
      for (std::string_view name : Imports(*f)) {
        auto it = by_name.find(name);
        if (it == by_name.end()) continue;
        for (const FileTable* g : it->second)
          if (g->rank == f->rank && std::string_view(g->package) == f->package) self(self, g);
      }
    // Appended after its imports: if marked file a imports marked file b, the sorted order a, b
    // becomes b, a, and b's own turn later finds it already placed.
    order.push_back(f);
  };
  for (const FileTable* f : sorted) place(place, f);
  return order;
}

Registries& Build() {
  // A function-local static is initialized once even with concurrent first callers. The object is
  // never deleted, so lookups still work while other statics are being destroyed.
  static Registries* reg = [] {
    auto* r = new Registries();
    // The list runs from the latest link to the earliest, and the stable sort keeps that order for
    // files equal in rank and path.
    for (FileNode* n = g_files; n; n = n->next) r->order.push_back(n->file);
    std::stable_sort(r->order.begin(), r->order.end(), [](const FileTable* a, const FileTable* b) {
      if (a->rank != b->rank) return a->rank < b->rank;
      return std::string_view(a->proto_path) < std::string_view(b->proto_path);
    });
    r->order = RegistrationOrder(std::move(r->order));
    for (const FileTable* f : r->order) {
      for (int which = 0; which < 2; ++which) {
        uint32_t flag = which == 0 ? kRegisterNameTable : kRegisterDescriptor;
        if (!(f->flags & flag)) continue;
        for (uint16_t i = 0; i < f->enum_count; ++i) AddEnum(*r, *f->enums[i], which);
      }
      for (uint16_t i = 0; i < f->message_count; ++i)
        for (int which = 0; which < 2; ++which) {
          uint32_t flag = which == 0 ? kRegisterNameTable : kRegisterDescriptor;
          if (f->flags & flag) AddMessage(*r, *f->messages[i], which);
        }
      if (f->flags & kRegisterNameTable) r->files[0][f->registered_name] = f;  // a repeated name replaces
      if (f->flags & kRegisterDescriptor) r->files[1].emplace(f->registered_name, f);  // conflicts ignored
    }
    return r;
  }();
  return *reg;
}

}  // namespace

// The node is linked in place, not copied, so it has to stay alive as long as the list is used.
bool LinkFile(FileNode* node) {
  node->next = g_files;
  g_files = node;
  return true;
}

const MessageTable* FindMessage(std::string_view name, Registry r) {
  auto& m = Build().messages[r == Registry::kNameTable ? 0 : 1];
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

const EnumTable* FindEnum(std::string_view name, Registry r) {
  auto& m = Build().enums[r == Registry::kNameTable ? 0 : 1];
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

const FileTable* FindFile(std::string_view name, Registry r) {
  auto& m = Build().files[r == Registry::kNameTable ? 0 : 1];
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

std::vector<const FileTable*> Files() { return Build().order; }
std::vector<std::string> RegistrationLog() { return Build().log; }

void RegisterEnum(const EnumTable& e) {
  // Building first puts the generated enums in the map, so a clash with one of them is caught
  // here. The entry goes to the name table alone; a kDescriptor lookup does not see it.
  Registries& r = Build();
  AddEnum(r, e, 0);
}

namespace {

std::string Gzip(const unsigned char* data, size_t size) {
  z_stream z{};
  // Window bits 15 plus 16 ask zlib for a gzip wrapper. The bound, taken after this call, sizes
  // the buffer so that a single Z_FINISH call can write everything.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, size) + 32, '\0');
  z.next_in = const_cast<unsigned char*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = reinterpret_cast<unsigned char*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

struct Compressed {
  std::once_flag once;
  std::string gz;
};

}  // namespace

std::string_view CompressedDescriptor(const FileTable& f) {
  static std::mutex mu;
  static std::map<const FileTable*, std::unique_ptr<Compressed>>* cache =
      new std::map<const FileTable*, std::unique_ptr<Compressed>>();
  Compressed* c;
  {
    // The lock covers only the slot lookup. Compression runs outside it under the slot's own flag,
    // so different files don't hold each other up. The returned view stays valid because slots are
    // never erased.
    std::lock_guard<std::mutex> lock(mu);
    auto& slot = (*cache)[&f];
    if (!slot) slot = std::make_unique<Compressed>();
    c = slot.get();
  }
  std::call_once(c->once, [&] { c->gz = Gzip(f.descriptor, f.descriptor_size); });
  return c->gz;
}

utils::Result<std::string> Gunzip(std::string_view gz) {
  z_stream z{};
  if (inflateInit2(&z, 15 + 16) != Z_OK) return utils::Fail("proto: invalid compressed file descriptor: init");
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
  z.avail_in = static_cast<uInt>(gz.size());
  char buf[16384];
  int rc;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      // Input that runs out makes inflate return Z_BUF_ERROR without a message, so empty or
      // truncated data is reported as "unexpected EOF".
      std::string msg = z.msg ? z.msg : (rc == Z_BUF_ERROR ? "unexpected EOF" : "invalid data");
      inflateEnd(&z);
      return utils::Failf("proto: invalid compressed file descriptor: {}", msg);
    }
    // Only the filled part of the buffer is taken: 20000 bytes of output arrive as 16384 and then
    // 3616.
    out.append(buf, sizeof buf - z.avail_out);
  } while (rc != Z_STREAM_END);
  inflateEnd(&z);
  return out;
}

DescriptorRef Describe(const MessageTable& t) {
  return {t.file() ? CompressedDescriptor(*t.file()) : std::string_view(), {t.path(), t.path_len}};
}
DescriptorRef Describe(const EnumTable& t) {
  return {t.file ? CompressedDescriptor(*t.file) : std::string_view(), {t.path, t.path_len}};
}

const char* EnumName(const EnumTable& t, int32_t v) {
  // The first match wins, so of two names with one number the earlier in the table is returned.
  for (uint16_t i = 0; i < t.value_count; ++i)
    if (t.values[i].number == v) return t.values[i].name;
  return nullptr;
}

std::string EnumString(const EnumTable& t, int32_t v) {
  const char* n = EnumName(t, v);
  // An unknown number becomes its decimal text, such as "7". EnumNumber compares names exactly and
  // does not parse digits.
  return n ? std::string(n) : std::to_string(v);
}

std::optional<int32_t> EnumNumber(const EnumTable& t, std::string_view name) {
  for (uint16_t i = 0; i < t.value_count; ++i)
    if (name == t.values[i].name) return t.values[i].number;
  return std::nullopt;
}

}  // namespace tkctl::record
