// InterBase/Firebird: reserved codes by server version and the dialect-3 quoting test.
#include <gtest/gtest.h>

#include "parser/dialects/qvrIBParser.h"

namespace {

// Each row pins one name at one server version, so a word can be seen entering and leaving the
// reserved set: KEY needs quotes at st_Firebird_25, none at st_Firebird_30 and quotes again at
// st_Firebird_40. Rows such as "customer", "1ST" and "A B" test the spelling instead.
TEST(IBDialect, VersionGating) {
  struct TCase {
    const char* Name;
    TIBSQLServerVersionType Version;
    bool Quoted;
  };
  const TCase cases[] = {
      {"ROLE", st_InterBase_4x, false},    {"ROLE", st_InterBase_5x, true},
      {"ROLE", st_Firebird_25, false},     {"ROLE", st_Firebird_40, false},
      {"ROWS", st_InterBase_6x, true},     {"ROWS", st_FireBird_1x, false},
      {"ROWS", st_Firebird_20, true},      {"KEY", st_Firebird_25, true},
      {"KEY", st_Firebird_30, false},      {"KEY", st_Firebird_40, true},
      {"CASE", st_Yaffil_1x, true},        {"COLUMN", st_Yaffil_1x, false},
      {"YEAR", st_InterBase_5x, false},    {"YEAR", st_InterBase_6x, true},
      {"SCHEMA", st_InterBase_4x, true},  // keyword list only
      {"SCHEMA", st_Yaffil_1x, false},    // Yaffil has no keyword list
      {"OVER", st_Firebird_21, false},     {"OVER", st_Firebird_25, true},
      {"SYSTEM", st_InterBase_2020, true}, {"SYSTEM", st_InterBase_75, false},
      {"CUSTOMER", st_Firebird_40, false}, {"CUST_1$", st_InterBase_4x, false},
      {"customer", st_InterBase_4x, true}, {"Customer", st_Firebird_40, true},
      {"1ST", st_Firebird_40, true},       {"_X", st_Firebird_40, true},
      {"A B", st_Firebird_40, true},       {"A\"B", st_Firebird_40, true},
      {"", st_Firebird_40, false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(NeedsQuoteIB(c.Name, c.Version), c.Quoted) << c.Name << " v" << int(c.Version);
  // A version byte past the known ones reserves nothing: only the character rule applies.
  const auto unknown = static_cast<TIBSQLServerVersionType>(200);
  // The two cases of one word separate the rules: upper case passes the character rule, so false
  // proves that no word is reserved, while lower case needs quotes for its letters alone.
  EXPECT_FALSE(NeedsQuoteIB("SCHEMA", unknown));
  EXPECT_TRUE(NeedsQuoteIB("schema", unknown));
}

TEST(IBDialect, DescribeIsNeverReservedAndBreakOnlyInFirebird1x) {
  // The index is cast straight to the enum, so the version values must run from 0 to
  // IBVersionCount - 1 without gaps.
  for (int v = 0; v < IBVersionCount; ++v) {
    const auto version = static_cast<TIBSQLServerVersionType>(v);
    EXPECT_FALSE(NeedsQuoteIB("DESCRIBE", version)) << v;
    EXPECT_EQ(TokenOfWordIB("describe", version), 1) << v;
    EXPECT_EQ(NeedsQuoteIB("BREAK", version), version == st_FireBird_1x) << v;
  }
}

TEST(IBDialect, TokenOfWordFollowsTheVersionSet) {
  for (int v = 0; v < IBVersionCount; ++v) {
    const auto version = static_cast<TIBSQLServerVersionType>(v);
    for (const TResWordSymb& e : IBTokenTable) {
      if (e.Word == "_<charset>") continue;  // not reachable through an upper-casing lookup
      // The lookup returns the code of the first entry with this word, so a later repeat is judged
      // by that first code and not by its own.
      TTokenCode first = 0;
      for (const TResWordSymb& f : IBTokenTable)
        if (f.Word == e.Word) {
          first = f.Token;
          break;
        }
      // A word whose code is missing from the version's set reads as 1, the same result as for an
      // unknown word.
      const TTokenCode expected = IBVersionTokenSets[v].Has(first) ? first : TTokenCode{1};
      EXPECT_EQ(TokenOfWordIB(e.Word, version), expected) << e.Word << " v" << v;
    }
  }
  EXPECT_EQ(TokenOfWordIB("select", st_InterBase_4x), TokenOfWordIB("SELECT", st_InterBase_4x));
  EXPECT_EQ(TokenOfWordIB("NOSUCHWORD", st_Firebird_40), 1);
}

TEST(IBDialect, KeywordListSizes) {
  // Position is the version value, so a new version needs its size inserted at the matching index.
  // An entry left off the end would become 0 and expect an empty list.
  const std::size_t sizes[IBVersionCount] = {35, 36, 44, 52, 0, 54, 49, 49, 60, 60, 61, 91, 96, 53};
  for (int v = 0; v < IBVersionCount; ++v) EXPECT_EQ(IBVersionKeywords[v].size(), sizes[v]) << v;
}

}  // namespace
