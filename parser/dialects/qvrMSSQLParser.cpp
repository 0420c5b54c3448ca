// Microsoft SQL Server word table (words, then operator and statement entries), reserved-word
// list and identifier quoting.
#include "parser/dialects/qvrMSSQLParser.h"

#include <array>
#include <iterator>

#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/StrUtils.h"

namespace {

// clang-format off
constexpr TResWordSymb kMSSQLWords[] = {
    {"ADD", 30}, {"ALL", 31}, {"ALTER", 32}, {"AND", 33}, {"ANY", 34}, {"AS", 35}, {"ASC", 36},
    {"AUTHORIZATION", 37}, {"BACKUP", 38}, {"BEGIN", 39}, {"BETWEEN", 40}, {"BREAK", 41},
    {"BROWSE", 42}, {"BULK", 43}, {"BY", 44}, {"CASCADE", 45}, {"CASE", 46}, {"CHECK", 47},
    {"CHECKPOINT", 48}, {"CLOSE", 49}, {"CLUSTERED", 50}, {"COALESCE", 51}, {"COLLATE", 52},
    {"COLUMN", 53}, {"COMMIT", 54}, {"COMPUTE", 55}, {"CONSTRAINT", 56}, {"CONTAINS", 57},
    {"CONTAINSTABLE", 58}, {"CONTINUE", 59}, {"CONVERT", 60}, {"CREATE", 61}, {"CROSS", 62},
    {"CURRENT", 63}, {"CURRENT_DATE", 64}, {"CURRENT_TIME", 65}, {"CURRENT_TIMESTAMP", 66},
    {"CURRENT_USER", 67}, {"CURSOR", 68}, {"DATABASE", 69}, {"DBCC", 70}, {"DEALLOCATE", 71},
    {"DECLARE", 72}, {"DEFAULT", 73}, {"DELETE", 74}, {"DENY", 75}, {"DESC", 76}, {"DISK", 77},
    {"DISTINCT", 78}, {"DISTRIBUTED", 79}, {"DOUBLE", 80}, {"DROP", 81}, {"DUMP", 82}, {"ELSE", 83},
    {"END", 84}, {"ERRLVL", 85}, {"ESCAPE", 86}, {"EXCEPT", 87}, {"EXEC", 88}, {"EXECUTE", 88},
    {"EXISTS", 89}, {"EXIT", 90}, {"FETCH", 91}, {"FILE", 92}, {"FILLFACTOR", 93}, {"FOR", 94},
    {"FOREIGN", 95}, {"FREETEXT", 96}, {"FREETEXTTABLE", 97}, {"FROM", 98}, {"FULL", 99},
    {"FUNCTION", 100}, {"GOTO", 101}, {"GRANT", 102}, {"GROUP", 103}, {"HAVING", 104},
    {"HOLDLOCK", 105}, {"IDENTITY", 106}, {"IDENTITY_INSERT", 107}, {"IDENTITYCOL", 108},
    {"IF", 109}, {"IN", 110}, {"INDEX", 111}, {"INNER", 112}, {"INSERT", 113}, {"INTERSECT", 114},
    {"INTO", 115}, {"IS", 116}, {"JOIN", 117}, {"KEY", 118}, {"KILL", 119}, {"LEFT", 120},
    {"LIKE", 121}, {"LINENO", 122}, {"LOAD", 123}, {"NATIONAL", 124}, {"NOCHECK", 125},
    {"NONCLUSTERED", 126}, {"NOT", 127}, {"NULL", 128}, {"NULLIF", 129}, {"OF", 130}, {"OFF", 131},
    {"OFFSETS", 132}, {"ON", 133}, {"OPEN", 134}, {"OPENDATASOURCE", 135}, {"OPENQUERY", 136},
    {"OPENROWSET", 137}, {"OPENXML", 138}, {"OPTION", 139}, {"OR", 140}, {"ORDER", 141},
    {"OUTER", 142}, {"OVER", 143}, {"PERCENT", 144}, {"PLAN", 145}, {"PRECISION", 146},
    {"PRIMARY", 147}, {"PRINT", 148}, {"PROC", 149}, {"PROCEDURE", 149}, {"PUBLIC", 157},
    {"RAISERROR", 158}, {"READ", 159}, {"READTEXT", 160}, {"RECONFIGURE", 161}, {"REFERENCES", 162},
    {"REPLICATION", 163}, {"RESTORE", 164}, {"RESTRICT", 165}, {"RETURN", 166}, {"REVOKE", 167},
    {"RIGHT", 168}, {"ROLLBACK", 169}, {"ROWCOUNT", 170}, {"ROWGUIDCOL", 171}, {"RULE", 172},
    {"SAVE", 173}, {"SCHEMA", 174}, {"SELECT", 175}, {"SESSION_USER", 176}, {"SET", 177},
    {"SETUSER", 178}, {"SHUTDOWN", 179}, {"SOME", 180}, {"STATISTICS", 181}, {"SYSTEM_USER", 182},
    {"TABLE", 183}, {"TEXTSIZE", 184}, {"THEN", 185}, {"TO", 186}, {"TOP", 187}, {"TRAN", 188},
    {"TRANSACTION", 188}, {"TRIGGER", 189}, {"TO", 186}, {"TRUNCATE", 190}, {"TSEQUAL", 191},
    {"UNION", 192}, {"UNIQUE", 193}, {"UPDATE", 194}, {"UPDATETEXT", 195}, {"USE", 196},
    {"USER", 197}, {"VALUES", 198}, {"VARYING", 199}, {"VIEW", 200}, {"WAITFOR", 201},
    {"WHEN", 202}, {"WHERE", 203}, {"WHILE", 204}, {"WITH", 205}, {"WRITETEXT", 207}};
// clang-format on
static_assert(std::size(kMSSQLWords) == 174);

// Operator and statement entries follow the words; "<*=>" is stored twice, and a lookup finds
// the first.
// clang-format off
constexpr TResWordSymb kMSSQLOperators[] = {
    {"<Label:>", 208}, {"END CONVERSATION", 212}, {"<::>", 209}, {"<{>", 210}, {"<}>", 211},
    {"<*=>", 156}, {"<=*>", 155}, {"\"!<\"", 153}, {"\"!>\"", 154}, {"<^>", 151}, {"<~>", 152},
    {"<|>", 150}, {"<+=>", 213}, {"<-=>", 214}, {"<*=>", 215}, {"</=>", 216}, {"<%=>", 217},
    {"<&=>", 219}, {"<|=>", 220}, {"<^=>", 218}};
// clang-format on
static_assert(std::size(kMSSQLOperators) == 20);

// Joins the two arrays during compilation. The static_asserts above fix their sizes at 174 and 20,
// which must add up to the 194 given here and in the header; a smaller sum would leave blank
// entries at the end, a larger one would not compile.
constexpr std::array<TResWordSymb, 194> kMSSQLTokenTable = [] {
  std::array<TResWordSymb, 194> table{};
  std::size_t n = 0;
  // The words go in first and both parts keep their stored order. That order decides which of two
  // equal entries a lookup finds: for "<*=>" it is code 156, not 215.
  for (const TResWordSymb& e : kMSSQLWords) table[n++] = e;
  for (const TResWordSymb& e : kMSSQLOperators) table[n++] = e;
  return table;
}();

// clang-format off
constexpr std::string_view kMSSQLReservedWords[] = {
    "ADD", "EXCEPT", "PERCENT", "ALL", "EXEC", "PLAN", "ALTER", "EXECUTE", "PRECISION", "AND",
    "EXISTS", "PRIMARY", "ANY", "EXIT", "PRINT", "AS", "FETCH", "PROC", "ASC", "FILE", "PROCEDURE",
    "AUTHORIZATION", "FILLFACTOR", "PUBLIC", "BACKUP", "FOR", "RAISERROR", "BEGIN", "FOREIGN",
    "READ", "BETWEEN", "FREETEXT", "READTEXT", "BREAK", "FREETEXTTABLE", "RECONFIGURE", "BROWSE",
    "FROM", "REFERENCES", "BULK", "FULL", "REPLICATION", "BY", "FUNCTION", "RESTORE", "CASCADE",
    "GOTO", "RESTRICT", "CASE", "GRANT", "RETURN", "CHECK", "GROUP", "REVOKE", "CHECKPOINT",
    "HAVING", "RIGHT", "CLOSE", "HOLDLOCK", "ROLLBACK", "CLUSTERED", "IDENTITY", "ROWCOUNT",
    "COALESCE", "IDENTITY_INSERT", "ROWGUIDCOL", "COLLATE", "IDENTITYCOL", "RULE", "COLUMN", "IF",
    "SAVE", "COMMIT", "IN", "SCHEMA", "COMPUTE", "INDEX", "SELECT", "CONSTRAINT", "INNER",
    "SESSION_USER", "CONTAINS", "INSERT", "SET", "CONTAINSTABLE", "INTERSECT", "SETUSER",
    "CONTINUE", "INTO", "SHUTDOWN", "CONVERT", "IS", "SOME", "CREATE", "JOIN", "STATISTICS",
    "CROSS", "KEY", "SYSTEM_USER", "CURRENT", "KILL", "TABLE", "CURRENT_DATE", "LEFT", "TEXTSIZE",
    "CURRENT_TIME", "LIKE", "THEN", "CURRENT_TIMESTAMP", "LINENO", "TO", "CURRENT_USER", "LOAD",
    "TOP", "CURSOR", "NATIONAL", "TRAN", "DATABASE", "NOCHECK", "TRANSACTION", "DBCC",
    "NONCLUSTERED", "TRIGGER", "DEALLOCATE", "NOT", "TRUNCATE", "DECLARE", "NULL", "TSEQUAL",
    "DEFAULT", "NULLIF", "UNION", "DELETE", "OF", "UNIQUE", "DENY", "OFF", "UPDATE", "DESC",
    "OFFSETS", "UPDATETEXT", "DISK", "ON", "USE", "DISTINCT", "OPEN", "USER", "DISTRIBUTED",
    "OPENDATASOURCE", "VALUES", "DOUBLE", "OPENQUERY", "VARYING", "DROP", "OPENROWSET", "VIEW",
    "DUMMY", "OPENXML", "WAITFOR", "DUMP", "OPTION", "WHEN", "ELSE", "OR", "WHERE", "END", "ORDER",
    "WHILE", "ERRLVL", "OUTER", "WITH", "ESCAPE", "OVER", "WRITETEXT"};
// clang-format on
static_assert(std::size(kMSSQLReservedWords) == 174);

}  // namespace

constexpr std::span<const TResWordSymb, 194> MSSQLTokenTable{kMSSQLTokenTable};
// Nearly the same words as the token table, in another order and without the operators. DUMMY is
// here alone, so it is quoted although it has no token code.
constexpr std::span<const std::string_view, 174> MSSQLReservedWords{kMSSQLReservedWords};

namespace {

// Covers the operator entries too. They have no effect on quoting, because each one contains a
// character such as a space or an angle bracket that already fails the test for plain names.
constexpr TWordIndex kTokenIndex{MSSQLTokenTable};
constexpr TWordIndex kReservedIndex{MSSQLReservedWords};

// Letters of either case pass, so mixed case alone brings no brackets, unlike in the DB2 and
// InterBase rules.
bool IsFirstIdentChar(unsigned char c) {
  return IsAsciiAlpha(c) || c == '#' || c == '$' || c == '_';
}
// The at sign may follow but not lead: A@B can stay bare, while @A is put in brackets.
bool IsLaterIdentChar(unsigned char c) {
  return IsFirstIdentChar(c) || IsAsciiDigit(c) || c == '@';
}

}  // namespace

// TRAN and TRANSACTION both give 188. TO is stored twice with code 186 each time, so the repeated
// entry does not change the result.
TTokenCode TokenOfWordMSSQL(std::string_view Word) {
  return TokenOfIndexedWord(kTokenIndex, MSSQLTokenTable, UpperCase(Word));
}

// Names in angle brackets are the parser's own labels and operators: never quoted.
// A name of the form "<...>" is a placeholder that generated text keeps bare. It may only
// hold bytes that cannot end the identifier or start another token; any other name that
// begins with "<" is quoted like every other name.
static bool IsPlaceholderName(std::string_view Name) {
  // The length is tested first because front() and back() need at least one character. The name
  // "<>" passes this line, has nothing inside to reject, and counts as a placeholder.
  if (Name.size() < 2 || Name.front() != '<' || Name.back() != '>') return false;
  // The unsigned type matters: bytes above 0x7F would be negative in a signed char, fall below
  // 0x20 and be rejected. As it is they pass, and so do spaces and colons: <Label:> stays bare,
  // while <a-b> is quoted.
  for (unsigned char c : Name.substr(1, Name.size() - 2))
    if (c < 0x20 || c == ';' || c == '\'' || c == '"' || c == '[' || c == ']' || c == '-' ||
        c == '/' || c == '*' || c == '<' || c == '>')
      return false;
  return true;
}

// Answers for the name as a whole, without changing it. The reserved words are compared without
// regard to case, so order and ORDER both need brackets.
bool NeedsQuoteMSSQL(std::string_view Name) {
  // Placeholders have to be let through before the character test, which would reject their
  // leading angle bracket.
  if (Name.empty() || IsPlaceholderName(Name)) return false;
  if (!IsPlainIdent(Name, IsFirstIdentChar, IsLaterIdentChar)) return true;
  // Both word tables are stored in capitals, so the name is raised to capitals for the lookup.
  // Names that fail the character test have returned by now and skip this copy.
  const std::string upper = AnsiUpperCase(Name);
  return kTokenIndex.Contains(upper) || kReservedIndex.Contains(upper);
}

// The name keeps its case inside the brackets: Order becomes [Order], my table becomes [my table],
// and Orders stays as it is.
void QuoteIdentMSSQL(std::string_view Name, std::string& Result) {
  std::string out = NeedsQuoteMSSQL(Name) ? EncloseIdent(Name, '[', ']') : std::string(Name);
  // Result is written once the new text is complete, so Name may refer to the characters of
  // Result.
  Result = std::move(out);
}
