// The artifact files and secret fields of a kind, found at the sites its schema marks.
#include <string>
#include <string_view>

#include "proto/types/hub/commonpb/companions.h"
#include "proto/types/hub/commonpb/secrets.h"

namespace tkctl::types::hub::commonpb {

// The result points at File records inside rec and owns none of them, so it is usable only while
// rec lives and its lists are not resized.
FileRefs ArtifactFilesAt(const record::MessageTable& table, void* rec, std::span<const record::FieldSite> sites) {
  struct Ctx {
    FileRefs out;
    uint32_t setting = 0;
  } ctx;
  for (const record::FieldSite& site : sites) {
    // The callback sees only the context pointer, so the site's setting must be stored before each
    // visit.
    ctx.setting = site.setting;
    record::VisitSite(table, rec, site, &ctx, [](void* c, void* value, const record::MessageTable* t, long) {
      auto& x = *static_cast<Ctx*>(c);
      // The table's address identifies the record behind the untyped pointer and makes the cast
      // valid; values of other types are passed over.
      if (t == &File::kTable) {
        x.out.push_back(static_cast<File*>(value));
      } else if (t == &ArtifactSpec::kTable) {
        auto* artifact = static_cast<ArtifactSpec*>(value);
        if (x.setting == 2) {
          AddUploadedYAMLFiles(artifact, x.out);
        } else {
          AddArtifactFiles(artifact, x.setting == 1 ? AlertManagerFiles::kListed : AlertManagerFiles::kNone, x.out);
        }
      }
    });
  }
  return std::move(ctx.out);
}

SecretSlots SecretSlotsAt(const record::MessageTable& table, void* rec, std::span<const record::FieldSite> sites) {
  struct Ctx {
    SecretSlots out;
    std::string_view path;
  } ctx;
  for (const record::FieldSite& site : sites) {
    ctx.path = site.text;
    record::VisitSite(table, rec, site, &ctx, [](void* c, void* value, const record::MessageTable* t, long index) {
      auto& x = *static_cast<Ctx*>(c);
      // A null table marks a plain text field. Records at a site are skipped, since casting one to
      // a string would be invalid.
      if (t != nullptr) return;
      std::string path(x.path);
      // Replaces the first placeholder only, 7 being its length: "a.{index}.b" with index 2 gives
      // "a.2.b".
      if (auto at = path.find("{index}"); at != std::string::npos) path.replace(at, 7, std::to_string(index));
      x.out.push_back({std::move(path), static_cast<std::string*>(value)});
    });
  }
  return std::move(ctx.out);
}

// Appends to out without clearing it, so its slots can follow those from SecretSlotsAt. Each path
// is copied into an owned string.
void AddSecretSlotsWhen(const record::MessageTable& table, void* rec, std::span<const record::WhenSite> sites,
                        SecretSlots& out) {
  record::VisitWhenSites(table, rec, sites.data(), sites.size(), &out,
                         [](void* c, std::string* text, std::string_view path) {
                           static_cast<SecretSlots*>(c)->push_back({std::string(path), text});
                         });
}

}  // namespace tkctl::types::hub::commonpb
