// Adaptive Server Anywhere word table, reserved-word list and identifier quoting.
#include "parser/dialects/qvrASAParser.h"

#include <iterator>

#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/StrUtils.h"

namespace {

// clang-format off
constexpr TResWordSymb kASATokenTable[] = {
    {"ADD", 30}, {"ALL", 31}, {"ALTER", 32}, {"AND", 33}, {"ANY", 34}, {"AS", 35}, {"ASC", 36},
    {"BEGIN", 37}, {"BETWEEN", 38}, {"BIGINT", 39}, {"BINARY", 40}, {"BIT", 41}, {"BY", 42},
    {"CALL", 43}, {"CASCADE", 44}, {"CHAR", 45}, {"CHARACTER", 45}, {"CHECK", 46}, {"CLOSE", 47},
    {"COMMENT", 48}, {"COMMIT", 49}, {"CONNECT", 50}, {"CONSTRAINT", 51}, {"CREATE", 52},
    {"CURRENT", 53}, {"CURRENT_TIMESTAMP", 54}, {"CURRENT_USER", 55}, {"DATE", 56}, {"DBSPACE", 57},
    {"DEC", 58}, {"DECIMAL", 58}, {"DECLARE", 59}, {"DEFAULT", 60}, {"DELETE", 61}, {"DESC", 62},
    {"DOUBLE", 63}, {"DROP", 64}, {"ENCRYPTED", 65}, {"END", 66}, {"EXCEPTION", 67}, {"EXEC", 68},
    {"EXECUTE", 68}, {"FLOAT", 69}, {"FOR", 70}, {"FOREIGN", 71}, {"FROM", 72}, {"GRANT", 73},
    {"GROUP", 74}, {"IDENTIFIED", 75}, {"IF", 76}, {"IN", 77}, {"INDEX", 78}, {"INOUT", 79},
    {"INSERT", 80}, {"INT", 81}, {"INTEGER", 81}, {"INTO", 82}, {"IS", 83}, {"KEY", 84},
    {"LONG", 85}, {"MEMBERSHIP", 86}, {"MESSAGE", 87}, {"MODE", 88}, {"MODIFY", 89},
    {"NATURAL", 90}, {"NO", 91}, {"NOT", 92}, {"NOTIFY", 93}, {"NULL", 94}, {"NUMERIC", 95},
    {"OF", 96}, {"OFF", 97}, {"ON", 98}, {"OPEN", 99}, {"OPTION", 100}, {"OPTIONS", 101},
    {"OR", 102}, {"ORDER", 103}, {"OUT", 104}, {"OUTER", 105}, {"PRECISION", 106}, {"PRIMARY", 107},
    {"PRIVILEGES", 108}, {"PUBLICATION", 109}, {"PROC", 110}, {"PROCEDURE", 110}, {"REAL", 111},
    {"REFERENCES", 112}, {"REMOTE", 113}, {"REMAME", 114}, {"RESOURCE", 115}, {"RESTORE", 116},
    {"RESTRICT", 117}, {"REVOKE", 118}, {"SELECT", 119}, {"SET", 120}, {"SETUSER", 121},
    {"SMALLINT", 122}, {"START", 123}, {"TABLE", 124}, {"TEMPORARY", 125}, {"TIME", 126},
    {"TIMESTAMP", 127}, {"TINYINT", 128}, {"TO", 129}, {"TRAN", 130}, {"TRANSACTION", 130},
    {"TRIGGER", 131}, {"TRUNCATE", 132}, {"UNIQUE", 133}, {"UNIQUEIDENTIFIER", 133},
    {"UNKNOWN", 134}, {"UNSIGNED", 135}, {"UPDATE", 136}, {"USER", 137}, {"USING", 138},
    {"VALUES", 139}, {"VARBINARY", 140}, {"VARCHAR", 141}, {"VARIABLE", 142}, {"VARYING", 143},
    {"VIEW", 144}, {"WHEN", 145}, {"WITH", 146}, {"WORK", 149}};
// clang-format on
static_assert(std::size(kASATokenTable) == 125);

// clang-format off
constexpr std::string_view kASAReservedWords[] = {
    "BACKUP", "BETWEEN", "BOTTOM", "BREAK", "CAPABILITY", "CASE", "CAST", "CHAR_CONVERT",
    "CHECKPOINT", "CONFLICT", "CONTAINS", "CONTINUE", "CONVERT", "CROSS", "CUBE", "CURSOR",
    "DBSPACE", "DEALLOCATE", "DELETING", "DISTINCT", "DO", "DYNAMIC", "ELSE", "ELSEIF", "ENDIF",
    "ESCAPE", "EXCEPT", "EXISTING", "EXISTS", "EXTERNLOGIN", "FETCH", "FIRST", "FORCE", "FORWARD",
    "FULL", "GOTO", "HAVING", "HOLDLOCK", "INDEX_LPAREN", "INNER", "INSENSITIVE", "INSERTING",
    "INSTALL", "INSTEAD", "INTEGRATED", "INTERSECT", "IQ", "ISOLATION", "JOIN", "LATERAL", "LEFT",
    "LIKE", "LOCK", "LOGIN", "MATCH", "NEW", "NOHOLDLOCK", "OTHERS", "OVER", "PASSTHROUGH",
    "PREPARE", "PRINT", "PUBLICATION", "RAISERROR", "READTEXT", "REFERENCE", "RELEASE",
    "REORGANIZE", "RETURN", "RIGHT", "ROLLBACK", "ROLLUP", "SAVE", "SAVEPOINT", "SCROLL",
    "SENSITIVE", "SESSION", "SHARE", "SOME", "SQLCODE", "SQLSTATE", "START", "STOP", "SUBTRANS",
    "SUBTRANSACTION", "SYNCHRONIZE", "SYNTAX_ERROR", "THEN", "TOP", "TRAN", "TSEQUAL", "UNBOUNDED",
    "UNION", "UPDATING", "VALIDATE", "WAIT", "WAITFOR", "WHERE", "WHILE", "WINDOW", "WITH_CUBE",
    "WITH_LPAREN", "WITH_ROLLUP", "WITHIN", "WRITETEXT"};
// clang-format on

static_assert(std::size(kASAReservedWords) == 105);

}  // namespace

// The header declares this name extern, which gives the constexpr object external linkage, so it
// must stay outside the unnamed namespace. The count 125 is part of the type: adding a word means
// changing it here, in the header and in the static_assert.
constexpr std::span<const TResWordSymb, 125> ASATokenTable{kASATokenTable};
// These words carry no token code; they matter to quoting alone. The count 105 is tied to the
// header in the same way as the one above.
constexpr std::span<const std::string_view, 105> ASAReservedWords{kASAReservedWords};

namespace {

// Built during compilation, so lookups need no set-up at start and work even from the initialisers
// of other static objects.
constexpr TWordIndex kTokenIndex{ASATokenTable};
// The two word sets overlap without either holding the other: BETWEEN and DBSPACE are in both,
// BACKUP is here alone, ADD is in the token table alone. A test for reserved words therefore has
// to ask both indexes.
constexpr TWordIndex kReservedIndex{ASAReservedWords};

// Tested on the upper-cased name, so lower-case letters pass as their capitals.
bool IsFirstIdentChar(unsigned char c) {
  // Digits are left out here and let in by the next function, so #TMP1 can stay bare while 1TMP
  // cannot. Bytes above 0x7F match nothing in this test and lead to quoting.
  return IsUpperAsciiLetter(c) || c == '#' || c == '$' || c == '@' || c == '_';
}
bool IsLaterIdentChar(unsigned char c) {
  return IsFirstIdentChar(c) || IsAsciiDigit(c);
}

}  // namespace

// Synonyms share a code, so exec and EXECUTE both give 68. A word found in the reserved list
// alone, such as BACKUP, gives 1 here although QuoteIdentASA quotes it.
TTokenCode TokenOfWordASA(std::string_view Word) {
  return TokenOfIndexedWord(kTokenIndex, ASATokenTable, UpperCase(Word));
}

// Three outcomes: order becomes "ORDER", MyTable stays MyTable, and my table becomes "my table"
// with its own case kept.
void QuoteIdentASA(std::string_view Name, std::uint8_t Version, std::string& Result) {
  (void)Version;  // every server version quotes alike
  // An empty name gives an empty result rather than a pair of quotes with nothing between them.
  if (Name.empty()) {
    Result.clear();
    return;
  }
  // The capitals serve the tests below, as both word tables are stored in capitals. Name itself is
  // kept for the output of names that are not reserved.
  std::string upper = UpperCase(Name);
  // A reserved word is written in capitals so that it reads as the word it names.
  if (kTokenIndex.Contains(upper) || kReservedIndex.Contains(upper)) {
    // This test has to come before the one for plain names: SELECT consists of ordinary letters
    // and would pass that one, and so be written bare.
    Result = EncloseIdent(upper, '"', '"');
    return;
  }
  // The character test looks at the capitals, but the text written is Name as given, so mixed case
  // alone brings no quotes.
  std::string out = IsPlainIdent(upper, IsFirstIdentChar, IsLaterIdentChar)
                        ? std::string(Name)
                        : EncloseIdent(Name, '"', '"');
  // The text is complete in out before Result changes, so Name may be a view of the characters of
  // Result itself.
  Result = std::move(out);
}
