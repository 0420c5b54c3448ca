// PostgreSQL word table and identifier quoting.
#include "parser/dialects/qvrPGSQLParser.h"

#include <iterator>

#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/StrUtils.h"

namespace {

// clang-format off
constexpr TResWordSymb kPGTokenTable[] = {
    {"ALL", 30}, {"ANALYSE", 31}, {"ANALYZE", 32}, {"AND", 33}, {"ANY", 34}, {"ARRAY", 35},
    {"AS", 36}, {"ASC", 37}, {"ASYMMETRIC", 38}, {"AUTHORIZATION", 39}, {"BETWEEN", 40},
    {"BINARY", 41}, {"BOTH", 42}, {"CASE", 43}, {"CAST", 44}, {"CHECK", 45}, {"COLLATE", 46},
    {"COLUMN", 47}, {"CONSTRAINT", 48}, {"CREATE", 49}, {"CROSS", 50}, {"CURRENT_DATE", 51},
    {"CURRENT_ROLE", 52}, {"CURRENT_TIME", 53}, {"CURRENT_TIMESTAMP", 54}, {"CURRENT_USER", 55},
    {"DEFAULT", 56}, {"DEFERRABLE", 57}, {"DESC", 58}, {"DISTINCT", 59}, {"DO", 60}, {"ELSE", 61},
    {"END", 62}, {"EXCEPT", 63}, {"FALSE", 64}, {"FOR", 65}, {"FOREIGN", 66}, {"FREEZE", 67},
    {"FROM", 68}, {"FULL", 69}, {"GRANT", 70}, {"GROUP", 71}, {"HAVING", 72}, {"ILIKE", 73},
    {"IN", 74}, {"INITIALLY", 75}, {"INNER", 76}, {"INTERSECT", 77}, {"INTO", 78}, {"IS", 79},
    {"ISNULL", 80}, {"JOIN", 81}, {"LEADING", 82}, {"LEFT", 83}, {"LIKE", 84}, {"LIMIT", 85},
    {"LOCALTIME", 86}, {"LOCALTIMESTAMP", 87}, {"NATURAL", 88}, {"NEW", 89}, {"NOT", 90},
    {"NOTNULL", 91}, {"NULL", 92}, {"OFF", 93}, {"OFFSET", 94}, {"OLD", 95}, {"ON", 96},
    {"ONLY", 97}, {"OR", 98}, {"ORDER", 99}, {"OUTER", 100}, {"OVERLAPS", 101}, {"PLACING", 102},
    {"PRIMARY", 103}, {"REFERENCES", 104}, {"RIGHT", 105}, {"SELECT", 106}, {"SESSION_USER", 107},
    {"SIMILAR", 108}, {"SOME", 109}, {"SYMMETRIC", 110}, {"TABLE", 111}, {"THEN", 112}, {"TO", 113},
    {"TRAILING", 114}, {"TRUE", 115}, {"UNION", 116}, {"UNIQUE", 117}, {"USER", 118},
    {"USING", 119}, {"VERBOSE", 120}, {"WHEN", 121}, {"WHERE", 122}, {":=", 123}, {"..", 124},
    {"::", 125}, {"<<", 126}, {">>", 127}};
// clang-format on

static_assert(std::size(kPGTokenTable) == 98);

}  // namespace

// Besides words the table ends in five operators, := to >>, which share the same run of codes. Its
// extent must agree with the header's declaration.
constexpr std::span<const TResWordSymb, 98> PGTokenTable{kPGTokenTable};

namespace {

constexpr TWordIndex kTokenIndex{PGTokenTable};

bool IsLowerLetter(unsigned char c) {
  return c >= 'a' && c <= 'z';
}
// Digits and $ are left out because PostgreSQL does not let an identifier begin with them; $1, for
// one, reads as a parameter.
bool IsFirstIdentChar(unsigned char c) {
  return IsLowerLetter(c) || c == '_';
}
// Only ASCII letters count as lower case, so a name with an accented letter is quoted.
bool IsLaterIdentChar(unsigned char c) {
  return IsLowerLetter(c) || IsAsciiDigit(c) || c == '$' || c == '_';
}

}  // namespace

TTokenCode TokenOfWordPG(std::string_view Word) {
  // Folding leaves the operator entries as they are, so :: is found like a word and gives 125,
  // just as user gives 118 through USER.
  return TokenOfIndexedWord(kTokenIndex, PGTokenTable, UpperCase(Word));
}

// Bare names fold to lower case, so an upper-case letter is kept only inside quotes.
bool NeedsQuotePG(std::string_view Name) {
  // There is nothing to quote in an empty name. Without this line IsPlainIdent, which is false for
  // an empty name, would turn it into a pair of quotes.
  if (Name.empty()) return false;
  if (!IsPlainIdent(Name, IsFirstIdentChar, IsLaterIdentChar)) return true;
  // Only plain lower-case names get this far, so they are folded up to match the table: user is
  // found as USER and quoted, user_1 is not found and stays bare. The operator entries cannot
  // match here, as their characters have failed the test above.
  return kTokenIndex.Contains(AnsiUpperCase(Name));
}

void QuoteIdentPG(std::string_view Name, std::string& Result) {
  std::string out = NeedsQuotePG(Name) ? EncloseIdent(Name, '"', '"') : std::string(Name);
  // Replaces the old content only after Name has been read to its end, which lets a caller pass
  // the same string as both arguments.
  Result = std::move(out);
}
