// Oracle word table and identifier quoting.
#include "parser/dialects/qvrOracleParser.h"

#include <iterator>

#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/StrUtils.h"

namespace {

// clang-format off
constexpr TResWordSymb kOracleTokenTable[] = {
    {"ACCESS", 30}, {"ADD", 31}, {"ALL", 32}, {"ALTER", 33}, {"AND", 34}, {"ANY", 35},
    {"ARRAYLEN", 36}, {"AS", 37}, {"ASC", 38}, {"AUDIT", 39}, {"BETWEEN", 40}, {"BY", 41},
    {"CHAR", 42}, {"CHECK", 43}, {"CLUSTER", 44}, {"COLUMN", 45}, {"COMMENT", 46}, {"COMPRESS", 47},
    {"CONNECT", 48}, {"CREATE", 49}, {"CURRENT", 50}, {"DATE", 51}, {"DECIMAL", 52},
    {"DEFAULT", 53}, {"DELETE", 54}, {"DESC", 55}, {"DISTINCT", 56}, {"DROP", 57}, {"ELSE", 58},
    {"EXCLUSIVE", 59}, {"EXISTS", 60}, {"FILE", 61}, {"FLOAT", 62}, {"FOR", 63}, {"FROM", 64},
    {"GRANT", 65}, {"GROUP", 66}, {"HAVING", 67}, {"IDENTIFIER", 68}, {"IMMEDIATE", 69}, {"IN", 70},
    {"INCREMENT", 71}, {"INDEX", 72}, {"INITIAL", 73}, {"INSERT", 74}, {"INTEGER", 75},
    {"INTERSECT", 76}, {"INTO", 77}, {"IS", 78}, {"LEVEL", 79}, {"LIKE", 80}, {"LOCK", 81},
    {"LONG", 82}, {"MAXEXTENTS", 83}, {"MINUS", 84}, {"MODE", 85}, {"MODIFY", 86}, {"NOAUDIT", 87},
    {"NOCOMPRESS", 88}, {"NOT", 89}, {"NOTFOUND", 90}, {"NOWAIT", 91}, {"NULL", 92}, {"NUMBER", 93},
    {"OF", 94}, {"OFFLINE", 95}, {"ON", 96}, {"ONLINE", 97}, {"OPTION", 98}, {"OR", 99},
    {"ORDER", 100}, {"PCTFREE", 101}, {"PRIOR", 102}, {"PRIVILEGES", 103}, {"PUBLIC", 104},
    {"RAW", 105}, {"RENAME", 106}, {"RESOURCE", 107}, {"REVOKE", 108}, {"ROW", 109}, {"ROWID", 110},
    {"ROWLABEL", 111}, {"ROWNUM", 112}, {"ROWS", 113}, {"START", 114}, {"SELECT", 115},
    {"SESSION", 116}, {"SET", 117}, {"SHARE", 118}, {"SIZE", 119}, {"SMALLINT", 120},
    {"SQLBUF", 121}, {"SUCCESSFUL", 122}, {"SYNONYM", 123}, {"SYSDATE", 124}, {"TABLE", 125},
    {"THEN", 126}, {"TO", 127}, {"TRIGGER", 128}, {"UID", 129}, {"UNION", 130}, {"UNIQUE", 131},
    {"UPDATE", 132}, {"USER", 133}, {"VALIDATE", 134}, {"VALUES", 135}, {"VARCHAR", 136},
    {"VARCHAR2", 137}, {"VIEW", 138}, {"WHENEVER", 139}, {"WHERE", 140}, {"WITH", 141}};
// clang-format on

static_assert(std::size(kOracleTokenTable) == 112);

}  // namespace

// The codes have a meaning only together with this table, since the dialects number their words
// independently: 30 is ACCESS here but ALL in the PostgreSQL table.
constexpr std::span<const TResWordSymb, 112> OracleTokenTable{kOracleTokenTable};

namespace {

// The stored order is not alphabetical throughout (START stands before SELECT), so a binary search
// has to go through this sorted index and not through the table itself.
constexpr TWordIndex kTokenIndex{OracleTokenTable};

// Applies from the second character on. The first must be an upper-case letter, so EMP$1 can stay
// bare while $EMP and 1EMP are quoted.
bool IsLaterIdentChar(unsigned char c) {
  return IsUpperAsciiLetter(c) || IsAsciiDigit(c) || c == '#' || c == '$' || c == '_';
}

bool NeedsQuote(std::string_view name) {
  if (name.empty()) return false;
  // The table holds upper-case words, so the name is folded for this lookup only; QuoteIdentOracle
  // writes it in its original case.
  if (kTokenIndex.Contains(AnsiUpperCase(name))) return true;
  // Lower case fails this test, so Emp is quoted and keeps its spelling, where Oracle would fold a
  // bare Emp to EMP.
  return !IsPlainIdent(name, IsUpperAsciiLetter, IsLaterIdentChar);
}

}  // namespace

TTokenCode TokenOfWordOracle(std::string_view Word) {
  // The index yields a stored position and the table the code at it: select is folded to SELECT,
  // found at position 85 and returned as 115. A word without an entry, the empty one included,
  // gives 1.
  return TokenOfIndexedWord(kTokenIndex, OracleTokenTable, UpperCase(Word));
}

void QuoteIdentOracle(std::string_view Name, std::string& Result) {
  // A double quote inside the name is doubled: A"B is written as "A""B".
  std::string out = NeedsQuote(Name) ? EncloseIdent(Name, '"', '"') : std::string(Name);
  Result = std::move(out);
}
