// Every dialect word table: its size, and that the indexed lookup returns exactly what a
// linear search for the first equal entry returns, for every stored word in any case.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "parser/dialects/qvrASAParser.h"
#include "parser/dialects/qvrDB2Parser.h"
#include "parser/dialects/qvrIBParser.h"
#include "parser/dialects/qvrLocalSQLWords.h"
#include "parser/dialects/qvrMSSQLParser.h"
#include "parser/dialects/qvrOracleParser.h"
#include "parser/dialects/qvrPGSQLParser.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Fixes the version so that the lookup fits the one-argument function pointers used in the tables
// below.
TTokenCode TokenOfWordIBLatest(std::string_view w) {
  return TokenOfWordIB(w, st_Firebird_40);
}
// The code of the word in whichever version reserves it.
TTokenCode TokenOfWordIBAll(std::string_view w) {
  // Versions are asked in index order and the first code other than 1 wins; 1 is the result for a
  // word that is not reserved.
  for (int v = 0; v < IBVersionCount; ++v)
    if (TTokenCode code = TokenOfWordIB(w, static_cast<TIBSQLServerVersionType>(v)); code != 1)
      return code;
  return 1;
}

// Pairs a table with its expected size and its own lookup. The span only refers to the table, so
// no words are copied.
struct TTableCase {
  const char* Name;
  std::span<const TResWordSymb> Table;
  std::size_t Size;
  TTokenCode (*Lookup)(std::string_view);
};

// InterBase has no row because its lookup also takes a version; its size is checked in
// RepeatedWordsKeepTheirCode and its lookup in the InterBase tests.
const TTableCase kTables[] = {
    {"ASA", ASATokenTable, 125, TokenOfWordASA},
    {"Oracle", OracleTokenTable, 112, TokenOfWordOracle},
    {"MSSQL", MSSQLTokenTable, 194, TokenOfWordMSSQL},
    {"PG", PGTokenTable, 98, TokenOfWordPG},
    {"DB2", DB2TokenTable, 82, TokenOfWordDB2},
    {"Local", LocalSQLTokenTable, 215, TokenOfWordLocal},
};

// The plain reference for the indexed lookups. It compares the exact spelling, so callers pass
// words as stored, and it returns 1 when nothing matches, as the lookups do.
TTokenCode FirstEqual(std::span<const TResWordSymb> table, std::string_view word) {
  for (const TResWordSymb& e : table)
    if (e.Word == word) return e.Token;
  return 1;
}

TEST(DialectTables, IndexedLookupMatchesFirstEqualEntry) {
  for (const TTableCase& t : kTables) {
    SCOPED_TRACE(t.Name);
    EXPECT_EQ(t.Table.size(), t.Size);
    for (const TResWordSymb& e : t.Table) {
      // Stored codes start at 30, so the result 1 for "not found" can never be mistaken for the
      // code of a stored word.
      EXPECT_GE(e.Token, 30) << e.Word;
      // Entries that are not all upper case (such as "<Label:>") cannot be found by an
      // upper-casing lookup; every other word must find its first entry.
      if (UpperCase(e.Word) != e.Word) continue;
      EXPECT_EQ(t.Lookup(e.Word), FirstEqual(t.Table, e.Word)) << e.Word;
      // The lower-case spelling must reach the same first entry, which shows that the lookup folds
      // case and does not depend on how the script was typed.
      EXPECT_EQ(t.Lookup(LowerCase(e.Word)), FirstEqual(t.Table, e.Word)) << e.Word;
    }
    EXPECT_EQ(t.Lookup("NOSUCHWORD"), 1);
    EXPECT_EQ(t.Lookup(""), 1);
  }
}

// A word stored twice keeps its code; "<*=>" is the one entry whose repeat differs.
TEST(DialectTables, RepeatedWordsKeepTheirCode) {
  // These are the tables of kTables plus the InterBase one.
  const std::span<const TResWordSymb> tables[] = {
      IBTokenTable, ASATokenTable, OracleTokenTable,  MSSQLTokenTable,
      PGTokenTable, DB2TokenTable, LocalSQLTokenTable};
  for (std::span<const TResWordSymb> table : tables)
    for (const TResWordSymb& e : table) {
      if (e.Word == "<*=>") continue;
      // An entry stored once is compared with itself and passes. A second entry with a different
      // code fails here, because FirstEqual still returns the earlier code.
      EXPECT_EQ(FirstEqual(table, e.Word), e.Token) << e.Word;
    }
  EXPECT_EQ(IBTokenTable.size(), 198u);
}

// Words that are synonyms or stored twice share one code.
TEST(DialectTables, SharedCodes) {
  // Each pair carries its own lookup, so dialects can share one list and both words are resolved
  // by the same table.
  struct TPair {
    TTokenCode (*Lookup)(std::string_view);
    const char* A;
    const char* B;
  };
  const TPair pairs[] = {
      {TokenOfWordIBLatest, "INTEGER", "INT"},   {TokenOfWordIBLatest, "CHAR", "CHARACTER"},
      {TokenOfWordIBLatest, "DECIMAL", "DEC"},   {TokenOfWordIBAll, "ASC", "ASCENDING"},
      {TokenOfWordIBAll, "DESC", "DESCENDING"},  {TokenOfWordASA, "CHAR", "CHARACTER"},
      {TokenOfWordASA, "DEC", "DECIMAL"},        {TokenOfWordASA, "EXEC", "EXECUTE"},
      {TokenOfWordASA, "INT", "INTEGER"},        {TokenOfWordASA, "PROC", "PROCEDURE"},
      {TokenOfWordASA, "TRAN", "TRANSACTION"},   {TokenOfWordASA, "UNIQUE", "UNIQUEIDENTIFIER"},
      {TokenOfWordMSSQL, "EXEC", "EXECUTE"},     {TokenOfWordMSSQL, "PROC", "PROCEDURE"},
      {TokenOfWordMSSQL, "TRAN", "TRANSACTION"}, {TokenOfWordDB2, "CHAR", "CHARACTER"},
      {TokenOfWordLocal, "ASC", "ASCENDING"},    {TokenOfWordLocal, "INT", "INTEGER"},
  };
  for (const TPair& p : pairs) {
    // Without this check two unknown words would both give 1 and pass as synonyms.
    EXPECT_NE(p.Lookup(p.A), 1) << p.A;
    EXPECT_EQ(p.Lookup(p.A), p.Lookup(p.B)) << p.A << " " << p.B;
  }
}

// Literal numbers catch a shift of codes that comparing a table with itself cannot show. The
// parser relies on them: DELETE is 77 here, and the Local SQL parser test requires the same lookup
// to equal tkLocalDelete, so table and constants must change together.
TEST(DialectTables, StatedCodes) {
  struct TCode {
    TTokenCode (*Lookup)(std::string_view);
    const char* Word;
    int Code;
  };
  const TCode codes[] = {
      {TokenOfWordLocal, "IACTIVE", 30},   {TokenOfWordLocal, "ASC", 38},
      {TokenOfWordLocal, "ASCENDING", 38}, {TokenOfWordLocal, "CHAR", 54},
      {TokenOfWordLocal, "CHARACTER", 54}, {TokenOfWordLocal, "DEC", 74},
      {TokenOfWordLocal, "DECIMAL", 74},   {TokenOfWordLocal, "DELETE", 77},
      {TokenOfWordLocal, "DESC", 78},      {TokenOfWordLocal, "DESCENDING", 78},
      {TokenOfWordLocal, "FROM", 99},      {TokenOfWordLocal, "INSERT", 116},
      {TokenOfWordLocal, "INT", 117},      {TokenOfWordLocal, "INTEGER", 117},
      {TokenOfWordLocal, "INTO", 118},     {TokenOfWordLocal, "SET", 190},
      {TokenOfWordLocal, "UPDATE", 223},   {TokenOfWordLocal, "UPPER", 224},
      {TokenOfWordLocal, "USER", 240},     {TokenOfWordLocal, "YEAR", 254},
      {TokenOfWordLocal, "COMMITED", 60},  {TokenOfWordLocal, "COMMITTED", 1},
      {TokenOfWordOracle, "ACCESS", 30},   {TokenOfWordOracle, "WITH", 141},
      {TokenOfWordPG, "ALL", 30},          {TokenOfWordPG, "WHERE", 122},
      {TokenOfWordPG, "::", 125},          {TokenOfWordPG, ">>", 127},
      {TokenOfWordMSSQL, "<*=>", 156},     {TokenOfWordMSSQL, "<::>", 209},
      {TokenOfWordMSSQL, "\"!<\"", 153},   {TokenOfWordMSSQL, "END CONVERSATION", 212},
  };
  for (const TCode& c : codes) EXPECT_EQ(c.Lookup(c.Word), c.Code) << c.Word;
  // Words are found by their stored spelling, letter for letter.
  EXPECT_NE(TokenOfWordASA("REMAME"), 1);
  EXPECT_EQ(TokenOfWordASA("RENAME"), 1);
}

}  // namespace
