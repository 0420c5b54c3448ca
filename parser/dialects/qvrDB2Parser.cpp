// DB2 word table and identifier quoting.
#include "parser/dialects/qvrDB2Parser.h"

#include <iterator>

#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/StrUtils.h"

namespace {

// clang-format off
constexpr TResWordSymb kDB2TokenTable[] = {
    {"ADD", 30}, {"AFTER", 31}, {"ALIAS", 32}, {"ALLOW", 33}, {"ALTER", 34}, {"AS", 35},
    {"AUTHORIZATION", 36}, {"BEFORE", 37}, {"BUFFERPOOL", 38}, {"BY", 39}, {"CACHE", 40},
    {"CAPTURE", 41}, {"CARDINALITY", 42}, {"CHAR", 43}, {"CHARACTER", 43}, {"CHECK", 44},
    {"CLUSTER", 45}, {"CONNECT", 46}, {"COMMIT", 47}, {"CONSTRAINT", 48}, {"CREATE", 49},
    {"CURRENT", 50}, {"DATA", 51}, {"DATABASE", 52}, {"DB2SQL", 53}, {"DEFAULT", 54},
    {"DELETE", 55}, {"DISALLOW", 56}, {"DOUBLE", 57}, {"EACH", 58}, {"FILE", 59}, {"FOR", 60},
    {"FOREIGN", 61}, {"GENERATED", 62}, {"GRANT", 63}, {"GROUP", 64}, {"GRAPHIC", 65},
    {"IDENTITY", 66}, {"IN", 67}, {"INCREMENT", 68}, {"INDEX", 69}, {"INSERT", 70}, {"KEY", 71},
    {"LONG", 72}, {"MODE", 73}, {"NEW", 74}, {"NEW_TABLE", 75}, {"NO", 76}, {"NOT", 77},
    {"NULL", 78}, {"OF", 79}, {"OLD", 80}, {"OLD_TABLE", 81}, {"ON", 82}, {"OPTIMIZATION", 83},
    {"OPTION", 84}, {"PARTITION", 85}, {"PATH", 86}, {"PRIMARY", 87}, {"RECOVERY", 88},
    {"REFERENCES", 89}, {"REFERENCING", 90}, {"RESET", 91}, {"RESTRICT", 92}, {"ROW", 93},
    {"SCHEMA", 94}, {"SELECT", 95}, {"SET", 96}, {"START", 97}, {"SYSTEM", 98}, {"TABLE", 99},
    {"TABLESPACE", 100}, {"TO", 101}, {"TRIGGER", 102}, {"UNIQUE", 103}, {"UPDATE", 104},
    {"USER", 105}, {"USING", 106}, {"VIEW", 107}, {"WHEN", 108}, {"WITH", 109}, {"YEARS", 110}};
// clang-format on

static_assert(std::size(kDB2TokenTable) == 82);

}  // namespace

// The extent 82 has to agree with the header and with the static_assert above; a table of another
// length does not convert to this span.
constexpr std::span<const TResWordSymb, 82> DB2TokenTable{kDB2TokenTable};

namespace {

// This one index serves both the token lookup and the quoting test, so a word added to the table
// is also quoted from then on.
constexpr TWordIndex kTokenIndex{DB2TokenTable};

// Lower-case letters are missing on purpose: DB2 folds bare names to capitals, so a name such as
// Orders would change its meaning without quotes.
bool IsLaterIdentChar(unsigned char c) {
  return IsUpperAsciiLetter(c) || IsAsciiDigit(c) || c == '#' || c == '$' || c == '@' || c == '_';
}

// The two tests treat case differently. T1 stays bare, t1 is quoted for its small letter, and
// TABLE is quoted because it is in the word table although its characters are plain.
bool NeedsQuote(std::string_view name) {
  if (name.empty()) return false;
  if (kTokenIndex.Contains(AnsiUpperCase(name))) return true;
  return !IsPlainIdent(name, IsUpperAsciiLetter, IsLaterIdentChar);
}

}  // namespace

// CHAR and CHARACTER share code 43, so the caller cannot tell from the code which one was written.
TTokenCode TokenOfWordDB2(std::string_view Word) {
  return TokenOfIndexedWord(kTokenIndex, DB2TokenTable, UpperCase(Word));
}

// A reserved word keeps its case between the quotes, unlike in QuoteIdentASA: table becomes
// "table". An empty name comes out empty.
void QuoteIdentDB2(std::string_view Name, std::string& Result) {
  std::string out = NeedsQuote(Name) ? EncloseIdent(Name, '"', '"') : std::string(Name);
  // Result is assigned last, so Name may view the old characters of Result.
  Result = std::move(out);
}
