// The column reader of every enumeration of the stored families, over the generated tables: a
// declared name gives its number, an undeclared name and the empty text give 0, NULL changes
// nothing; and the writer's text reads back to the same value.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "pkg/runtime/record/column.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"

namespace tkctl::record {
namespace {

bool StoredAsNumber(const EnumTable& e) { return e.flags & kEnumColumnNumber; }

TEST(EnumColumns, EveryEnumerationScansDeclaredUndeclaredAndEmptyNames) {
  size_t enums = 0;
  for (const FileTable* file : Files()) {
    for (uint16_t i = 0; i < file->enum_count; ++i) {
      const EnumTable& e = *file->enums[i];
      SCOPED_TRACE(e.full_name);
      ++enums;
      ASSERT_GT(e.value_count, 0);
      // The last value: one whose number is not 0 wherever the enumeration has such a value.
      const EnumValue& declared = e.values[e.value_count - 1];
      std::string declared_text = StoredAsNumber(e) ? std::to_string(declared.number) : declared.name;
      std::string undeclared = std::string(declared.name) + "_undeclared";
      std::string other_case = declared.name;
      for (char& c : other_case) c = static_cast<char>(c ^ 0x20 * (std::isalpha(static_cast<unsigned char>(c)) != 0));
      struct Case {
        const char* what;
        ColumnValue column;
        int32_t want;
      } cases[] = {
          {"declared", ColumnValue::Text(declared_text), declared.number},
          {"undeclared", ColumnValue::Text(StoredAsNumber(e) ? "x" + declared_text : undeclared), 0},
          {"declared name in another letter case",
           ColumnValue::Text(StoredAsNumber(e) ? "-" : other_case),
           !StoredAsNumber(e) && EnumNumber(e, other_case) ? *EnumNumber(e, other_case) : 0},
          {"empty", ColumnValue::Text(""), 0},
          {"NULL", ColumnValue::Null(), 77},
      };
      for (const auto& c : cases) {
        int32_t v = 77;
        ScanEnum(e, &v, c.column);
        EXPECT_EQ(v, c.want) << c.what;
        if (c.column.type == ColumnValue::Type::kText) {
          EXPECT_EQ(EnumScan(e, c.column.text), c.want) << c.what;
        }
      }
      // Every declared value reads back from what the writer stores for it.
      for (uint16_t k = 0; k < e.value_count; ++k) {
        ColumnValue stored = EnumColumnValue(e, e.values[k].number);
        int32_t v = -1;
        ScanEnum(e, &v, stored);
        int32_t want = e.values[k].number;
        // Two names of one number (aliases) read as that number either way.
        EXPECT_EQ(v, want) << e.values[k].name;
      }
      // A number without a name is stored as empty text (or as itself) and reads back as 0 (or
      // itself).
      int32_t unnamed = 123456;
      if (!EnumName(e, unnamed)) {
        int32_t v = -1;
        ScanEnum(e, &v, EnumColumnValue(e, unnamed));
        EXPECT_EQ(v, StoredAsNumber(e) ? unnamed : 0);
      }
    }
  }
  EXPECT_GT(enums, 100u);
}

// Cases the families state by name.
TEST(EnumColumns, NamedCases) {
  struct Case {
    const char* enumeration;
    const char* text;
    int32_t want;
  } cases[] = {
      {"corvane.pipeline.types.v2.ShareMode", "ALL", 1},
      {"corvane.pipeline.types.v2.ShareMode", "all", 0},
      {"corvane.pipeline.types.v2.ShareMode", "CUSTOM", 2},
      {"corvane.ostrel.types.v2.BootstrapTemplateHostType", "HostTypeExternal", 2},
      {"corvane.ostrel.types.v2.BootstrapTemplateHostType", "hosttypeexternal", 0},
      {"corvane.config.types.v2.HealthStatus", "HEALTHY", 1},
      {"corvane.config.types.v2.HealthStatus", "healthy", 0},
      {"corvane.config.types.v2.HealthStatus", "", 0},
      {"corvane.infra.types.v2.ClusterType", "Gke", 4},
      {"corvane.infra.types.v2.ClusterType", "GKE", 0},
  };
  for (const auto& c : cases) {
    const EnumTable* e = FindEnum(c.enumeration);
    ASSERT_NE(e, nullptr) << c.enumeration;
    EXPECT_EQ(EnumScan(*e, c.text), c.want) << c.enumeration << " " << c.text;
  }
  const EnumTable* share = FindEnum("corvane.pipeline.types.v2.ShareMode");
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(EnumColumnValue(*share, 2), ColumnValue::Text("CUSTOM"));
  EXPECT_EQ(EnumColumnValue(*share, 9), ColumnValue::Text(""));
}

}  // namespace
}  // namespace tkctl::record
