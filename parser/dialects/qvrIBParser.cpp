// InterBase/Firebird word table, the reserved codes of each server version and the extra
// keywords each version reserves outside the table.
#include "parser/dialects/qvrIBParser.h"

#include <algorithm>
#include <iterator>

#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Stored order matters only for the words stored twice: lookups take the first entry.
// clang-format off
constexpr TResWordSymb kIBTokenTable[] = {
    {"AT", 30}, {"BINARY", 31}, {"VARBINARY", 32}, {"NATIONAL", 33}, {"NCHAR", 34},
    {"PAGE_SIZE", 35}, {"CHECK_POINT_LENGTH", 36}, {"COLUMN", 37}, {"CONDITIONAL", 38},
    {"CACHE", 39}, {"CURSOR", 40}, {"VARYING", 41}, {"RELEASE", 42}, {"FILTER", 43}, {"AUTO", 44},
    {"DATABASE", 45}, {"PAGE_SIZE", 35}, {"USER", 46}, {"PASSWORD", 47}, {"CREATE", 48},
    {"ALTER", 49}, {"PRIMARY", 50}, {"FOREIGN", 51}, {"KEY", 52}, {"TABLE", 53}, {"NOT", 54},
    {"NULL", 55}, {"DEFAULT", 56}, {"INTEGER", 57}, {"INT", 57}, {"FLOAT", 58}, {"DOUBLE", 59},
    {"PRECISION", 60}, {"SMALLINT", 61}, {"CHAR", 62}, {"CHARACTER", 62}, {"CSTRING", 63},
    {"VARCHAR", 64}, {"DATE", 65}, {"REAL", 66}, {"TIME", 67}, {"TIMESTAMP", 68}, {"DECIMAL", 69},
    {"DEC", 69}, {"NUMERIC", 70}, {"BLOB", 71}, {"SUB_TYPE", 72}, {"SEGMENT", 73}, {"SET", 74},
    {"NAMES", 75}, {"SIZE", 76}, {"COLLATE", 77}, {"UNIQUE", 78}, {"ADD", 79}, {"DROP", 80},
    {"CONSTRAINT", 81}, {"DECLARE", 82}, {"EXTERNAL", 83}, {"FUNCTION", 84}, {"RETURNS", 85},
    {"ENTRY_POINT", 86}, {"MODULE_NAME", 87}, {"INDEX", 88}, {"ASC", 89}, {"ASCENDING", 89},
    {"DESC", 90}, {"DESCENDING", 90}, {"ON", 91}, {"GENERATOR", 92}, {"TO", 93}, {"EXCEPTION", 94},
    {"COMMIT", 95}, {"WORK", 96}, {"GLOBAL", 97}, {"PROCEDURE", 98}, {"TRIGGER", 99},
    {"REFERENCES", 100}, {"DOMAIN", 101}, {"AS", 102}, {"BY", 103}, {"VALUE", 104},
    {"FREE_IT", 105}, {"INSERT", 106}, {"UPDATE", 107}, {"DELETE", 108}, {"NO", 109},
    {"ACTION", 110}, {"CASCADE", 111}, {"VIEW", 112}, {"CHECK", 113}, {"GRANT", 114}, {"FOR", 115},
    {"BEFORE", 116}, {"AFTER", 117}, {"POSITION", 118}, {"ACTIVE", 119}, {"INACTIVE", 120},
    {"ROLE", 121}, {"COMPUTED", 122}, {"DESCRIBE", 123}, {"PARAMETER", 124}, {"DESCRIPTOR", 125},
    {"OR", 126}, {"AND", 127}, {"SELECT", 128}, {"ALL", 129}, {"PRIVILEGES", 130}, {"WITH", 131},
    {"ADMIN", 132}, {"OPTION", 133}, {"REVOKE", 134}, {"EXECUTE", 135}, {"FILE", 136},
    {"BIGINT", 137}, {"BOOLEAN", 138}, {"PERCENT", 139}, {"USING", 140}, {"VARIABLE", 141},
    {"BEGIN", 142}, {"END", 143}, {"IF", 144}, {"WHILE", 145}, {"WHEN", 146}, {"EXIT", 147},
    {"POST_EVENT", 148}, {"SUSPEND", 149}, {"GEN_ID", 150}, {"AVG", 151}, {"CAST", 152},
    {"COUNT", 153}, {"MAX", 154}, {"MIN", 155}, {"SUM", 156}, {"UPPER", 157}, {"THEN", 158},
    {"ELSE", 159}, {"IS", 160}, {"IN", 161}, {"CURRENT_TIME", 162}, {"CURRENT_DATE", 163},
    {"CURRENT_TIMESTAMP", 164}, {"GDSCODE", 165}, {"SQLCODE", 166}, {"GROUP", 167}, {"ORDER", 168},
    {"ANY", 169}, {"DO", 170}, {"INTO", 171}, {"FROM", 172}, {"DISTINCT", 173}, {"INNER", 174},
    {"OUTER", 175}, {"LEFT", 176}, {"RIGHT", 177}, {"FULL", 178}, {"JOIN", 179}, {"WHERE", 180},
    {"HAVING", 181}, {"UNION", 182}, {"LIKE", 183}, {"PLAN", 184}, {"OF", 185},
    {"RDB$DB_KEY", 186}, {"EXISTS", 187}, {"BETWEEN", 188}, {"CURSOR", 40}, {"EXTRACT", 189},
    {"STARTING", 190}, {"STARTS", 191}, {"VALUES", 192}, {"RETURNING_VALUES", 193}, {"SORT", 194},
    {"MERGE", 195}, {"NATURAL", 196}, {"CASE", 197}, {"GLOBAL", 97}, {"TEMPORARY", 198},
    {"TIES", 199}, {"ROWS", 200}, {"SOME", 201}, {"PRESERVE", 202}, {"RECREATE", 203},
    {"SINGULAR", 204}, {"SAVEPOINT", 205}, {"TYPE", 206}, {"CURRENT", 207}, {"CONTAINING", 208},
    {"ESCAPE", 209}, {"STATISTICS", 210}, {"RELEASE", 42}, {"OPEN", 211}, {"CLOSE", 212},
    {"CROSS", 213}, {"YEAR", 214}, {"YEARDAY", 215}, {"FETCH", 216}, {"_<charset>", 217},
    {"SIMILAR", 254}};
// clang-format on

static_assert(std::size(kIBTokenTable) == 198);

// The version tables name words, while the sets hold codes, and this turns one into the other by a
// linear scan that runs while compiling. The comparison is exact, so the tables must spell words
// in upper case as kIBTokenTable does. For a word stored twice, such as CURSOR, the first entry
// answers.
constexpr TTokenCode CodeOf(std::string_view word) {
  for (const TResWordSymb& e : kIBTokenTable)
    if (e.Word == word) return e.Token;
  throw "word not in IBTokenTable";  // a typo in the version tables below stops the build
}

// Each version's set is an earlier set with some words added and some removed.
constexpr std::string_view kNone[] = {""};
// clang-format off
constexpr std::string_view k4xExcept[] = {
    "BINARY", "VARBINARY", "COLUMN", "RELEASE", "TIME", "TIMESTAMP", "GLOBAL", "FREE_IT", "ACTION",
    "CASCADE", "ROLE", "DESCRIBE", "DESCRIPTOR", "ADMIN", "BIGINT", "BOOLEAN", "PERCENT", "USING",
    "CURRENT_TIME", "CURRENT_DATE", "CURRENT_TIMESTAMP", "EXTRACT", "CASE", "TEMPORARY", "TIES",
    "ROWS", "PRESERVE", "RECREATE", "SAVEPOINT", "TYPE", "OPEN", "CLOSE", "CROSS", "YEAR",
    "YEARDAY", "FETCH"};
// clang-format on
constexpr std::string_view k5xPlus[] = {"FREE_IT", "ACTION", "CASCADE", "ROLE", "ADMIN"};
// clang-format off
constexpr std::string_view k6xPlus[] = {
    "COLUMN", "TIME", "TIMESTAMP", "CURRENT_TIME", "CURRENT_DATE", "CURRENT_TIMESTAMP", "EXTRACT",
    "ROWS", "TYPE", "YEAR", "YEARDAY"};
// clang-format on
// clang-format off
constexpr std::string_view k7xPlus[] = {
    "RELEASE", "GLOBAL", "BOOLEAN", "PERCENT", "CASE", "TEMPORARY", "TIES", "PRESERVE",
    "SAVEPOINT"};
// clang-format on
constexpr std::string_view kFB1xPlus[] = {"RECREATE"};
// ROWS entered with k6xPlus, which fb1 inherits through ib6, so it has to be taken out here. It
// comes back in kFB20Plus.
constexpr std::string_view kFB1xLess[] = {"ROWS"};
constexpr std::string_view kYaffilPlus[] = {"BINARY", "VARBINARY", "CASE"};
// These words reach fb1 through k6xPlus, except RECREATE, which kFB1xPlus adds. Only the Yaffil
// set drops them, because fb15 derives from fb1 and not from this branch.
constexpr std::string_view kYaffilLess[] = {
    "COLUMN", "CURRENT_TIME", "CURRENT_DATE", "CURRENT_TIMESTAMP", "EXTRACT", "RECREATE", "TYPE"};
constexpr std::string_view kFB15Plus[] = {"RELEASE", "BIGINT", "CASE", "SAVEPOINT"};
constexpr std::string_view kFB20Plus[] = {"USING", "ROWS",  "PRESERVE", "OPEN",
                                          "CLOSE", "CROSS", "FETCH"};
// CHECK_POINT_LENGTH and CACHE leave the set here and return in kFB30Plus, so a change to either
// list must be weighed against the other.
constexpr std::string_view kFB20Less[] = {
    "CHECK_POINT_LENGTH", "CACHE", "FREE_IT", "ACTION", "CASCADE", "ROLE"};
constexpr std::string_view kFB30Plus[] = {"CHECK_POINT_LENGTH", "CACHE", "GLOBAL"};
// clang-format off
constexpr std::string_view kFB30Less[] = {
    "PAGE_SIZE", "CONDITIONAL", "RELEASE", "AUTO", "DATABASE", "PASSWORD", "KEY", "CSTRING",
    "SUB_TYPE", "SEGMENT", "NAMES", "SIZE", "ENTRY_POINT", "MODULE_NAME", "ASC", "ASCENDING",
    "DESC", "DESCENDING", "GENERATOR", "EXCEPTION", "WORK", "DOMAIN", "BEFORE", "AFTER", "ACTIVE",
    "INACTIVE", "COMPUTED", "PRIVILEGES", "OPTION", "FILE", "USING", "IF", "EXIT", "SUSPEND",
    "GEN_ID", "DO", "STARTING", "STARTS", "SORT", "PRESERVE", "SINGULAR", "TYPE", "CONTAINING",
    "STATISTICS", "YEARDAY"};
// clang-format on
constexpr std::string_view kFB40Plus[] = {"BINARY", "VARBINARY", "KEY", "PRIVILEGES"};

// Works on its own copy of the set, so the base set stays usable for other branches. Membership is
// kept by code, not by word: ASC and ASCENDING share code 89, so adding or removing either one
// does the same for both.
constexpr TIBTokenSet Derive(TIBTokenSet set, std::span<const std::string_view> plus,
                             std::span<const std::string_view> less) {
  // Additions come before removals, so a word given in both lists ends up outside the set. Empty
  // words are skipped, because CodeOf finds no entry for one and would stop the build.
  for (std::string_view w : plus)
    if (!w.empty()) set.Include(CodeOf(w));
  for (std::string_view w : less)
    if (!w.empty()) set.Exclude(CodeOf(w));
  return set;
}

// The sets form a tree, and each must be built after the one it derives from. ib7 and fb1 both
// branch from ib6, so k7xPlus never reaches the Firebird sets. ROWS (code 200) shows the path: out
// of ib4 and ib5, added in ib6, kept in ib7, removed in fb1 and so absent from fb15, then added
// again in fb20 and kept through fb40.
constexpr std::array<TIBTokenSet, IBVersionCount> BuildVersionTokenSets() {
  // Starting from every code in the table means that a new table entry counts as reserved in ib4,
  // and in all sets derived from it, unless k4xExcept names it. SIMILAR (code 254) is in every set
  // for that reason.
  TIBTokenSet all;
  for (const TResWordSymb& e : kIBTokenTable) all.Include(e.Token);
  const TIBTokenSet ib4 = Derive(all, kNone, k4xExcept);
  const TIBTokenSet ib5 = Derive(ib4, k5xPlus, kNone);
  const TIBTokenSet ib6 = Derive(ib5, k6xPlus, kNone);
  const TIBTokenSet ib7 = Derive(ib6, k7xPlus, kNone);
  const TIBTokenSet fb1 = Derive(ib6, kFB1xPlus, kFB1xLess);
  const TIBTokenSet yaffil = Derive(fb1, kYaffilPlus, kYaffilLess);
  const TIBTokenSet fb15 = Derive(fb1, kFB15Plus, kNone);
  const TIBTokenSet fb20 = Derive(fb15, kFB20Plus, kFB20Less);
  const TIBTokenSet fb30 = Derive(fb20, kFB30Plus, kFB30Less);
  const TIBTokenSet fb40 = Derive(fb30, kFB40Plus, kNone);
  // Indexed by the version enumerator, so the order of the assignments is free. A new version
  // needs its own line here; without one its slot keeps a default-constructed set.
  std::array<TIBTokenSet, IBVersionCount> sets{};
  sets[st_InterBase_4x] = ib4;
  sets[st_InterBase_5x] = ib5;
  sets[st_InterBase_6x] = ib6;
  sets[st_FireBird_1x] = fb1;
  sets[st_Yaffil_1x] = yaffil;
  sets[st_FireBird_15] = fb15;
  sets[st_InterBase_7x] = ib7;
  // Versions without word changes of their own share a set: 7x, 75 and 2020 use ib7, and Firebird
  // 20, 21 and 25 use fb20. Their keyword lists may still differ, as kFirebird25Keywords and
  // kInterBase2020Keywords do.
  sets[st_InterBase_75] = ib7;
  sets[st_Firebird_20] = fb20;
  sets[st_Firebird_21] = fb20;
  sets[st_Firebird_25] = fb20;
  sets[st_Firebird_30] = fb30;
  sets[st_Firebird_40] = fb40;
  sets[st_InterBase_2020] = ib7;
  return sets;
}

// clang-format off
constexpr std::string_view kInterBase4xKeywords[] = {
    "BASE_NAME", "DEBUG", "INPUT_TYPE", "ISOLATION", "LENGTH", "LEVEL", "LOG_BUFFER_SIZE",
    "LOGFILE", "LONG", "MANUAL", "MAXIMUM_SEGMENT", "MESSAGE", "NUM_LOG_BUFFERS", "ONLY",
    "OUTPUT_TYPE", "OVERFLOW", "PAGE", "PAGES", "PROTECTED", "RAW_PARTITIONS", "READ",
    "RECORD_VERSION", "RESERV", "RESERVING", "RETAIN", "ROLLBACK", "SCHEMA", "SHADOW", "SHARED",
    "SNAPSHOT", "STABILITY", "STARTS", "TRANSACTION", "WAIT", "WRITE"};
// clang-format on
static_assert(std::size(kInterBase4xKeywords) == 35);

// Each later list is an earlier one without the words of Less, with the words of More added
// at its end; N is the size of the result, checked as the list is built.
template <std::size_t N>
constexpr std::array<std::string_view, N> DeriveKeywords(
    std::span<const std::string_view> Base, std::span<const std::string_view> More,
    std::span<const std::string_view> Less = {}) {
  // Evaluated while compiling, where at() past the end stops the build. Together with the final
  // count this also catches a misspelled word in Less: it removes nothing, so the list comes out
  // one too long. A misspelled word in More keeps the count right and goes unnoticed.
  std::array<std::string_view, N> list{};
  std::size_t n = 0;
  for (std::string_view w : Base)
    if (std::find(Less.begin(), Less.end(), w) == Less.end()) list.at(n++) = w;
  // Less does not filter these words, and a word that Base already holds is stored and counted a
  // second time.
  for (std::string_view w : More) list.at(n++) = w;
  if (n != N) throw "keyword list size";
  return list;
}

constexpr std::string_view kInterBase5xMore[] = {"RESTRICT"};
constexpr auto kInterBase5xKeywords = DeriveKeywords<36>(kInterBase4xKeywords, kInterBase5xMore);

constexpr std::string_view kInterBase6xMore[] = {"DAY",    "HOUR",    "MINUTE", "MONTH",
                                                 "SECOND", "WEEKDAY", "YEAR",   "YEARDAY"};
constexpr auto kInterBase6xKeywords = DeriveKeywords<44>(kInterBase5xKeywords, kInterBase6xMore);

constexpr std::string_view kInterBase7xMore[] = {"COALESCE", "FALSE", "NULLIF", "TRUE", "UNKNOWN"};
constexpr auto kInterBase7xKeywords = DeriveKeywords<49>(kInterBase6xKeywords, kInterBase7xMore);

constexpr std::string_view kInterBase2020More[] = {"NAME", "SUBSCRIBE", "DESCRIPTION", "SYSTEM"};
constexpr auto kInterBase2020Keywords =
    DeriveKeywords<53>(kInterBase7xKeywords, kInterBase2020More);

constexpr std::string_view kFireBird1xMore[] = {"BREAK",      "CURRENT_ROLE", "CURRENT_USER",
                                                "DESCRIPTOR", "FIRST",        "RECREATE",
                                                "SKIP",       "SUBSTRING"};
constexpr auto kFireBird1xKeywords = DeriveKeywords<52>(kInterBase6xKeywords, kFireBird1xMore);

// The base is the InterBase 6 list, not the Firebird 1 list, unlike the token sets, where fb15
// derives from fb1. CURRENT_ROLE, CURRENT_USER and RECREATE are therefore repeated here, while
// BREAK, DESCRIPTOR, FIRST, SKIP and SUBSTRING do not carry over.
constexpr std::string_view kFireBird15More[] = {
    "CURRENT_ROLE",       "CURRENT_USER",        "RECREATE", "BIGINT",    "CASE",
    "CURRENT_CONNECTION", "CURRENT_TRANSACTION", "RELEASE",  "ROW_COUNT", "SAVEPOINT"};
constexpr auto kFireBird15Keywords = DeriveKeywords<54>(kInterBase6xKeywords, kFireBird15More);

constexpr std::string_view kFirebird20More[] = {
    "BIT_LENGTH", "BOTH",    "CHAR_LENGTH", "CHARACTER_LENGTH", "CLOSE", "CROSS",
    "FETCH",      "LEADING", "LOWER",       "OCTET_LENGTH",     "OPEN",  "ROWS",
    "TRAILING",   "TRIM",    "USING"};
// All nine words are in the base list, so the size is 54 - 9 + 15 = 60.
constexpr std::string_view kFirebird20Less[] = {
    "BASE_NAME",      "LOG_BUFFER_SIZE", "LOGFILE", "MAXIMUM_SEGMENT", "NUM_LOG_BUFFERS",
    "RAW_PARTITIONS", "RESTRICT",        "WEEKDAY", "YEARDAY"};
constexpr auto kFirebird20Keywords =
    DeriveKeywords<60>(kFireBird15Keywords, kFirebird20More, kFirebird20Less);

constexpr std::string_view kFirebird25More[] = {"OVER"};
constexpr auto kFirebird25Keywords = DeriveKeywords<61>(kFirebird20Keywords, kFirebird25More);

constexpr std::string_view kFirebird30More[] = {
    "BOOLEAN",   "REGR_AVGX",  "SCROLL",     "CORR",          "REGR_AVGY",          "SQLSTATE",
    "COVAR_POP", "REGR_COUNT", "STDDEV_POP", "COVAR_SAMP",    "REGR_INTERCEPT",     "STDDEV_SAMP",
    "DELETING",  "REGR_R2",    "TRUE",       "DETERMINISTIC", "REGR_SLOPE",         "UNKNOWN",
    "FALSE",     "REGR_SXX",   "UPDATING",   "INSERTING",     "REGR_SXY",           "VAR_POP",
    "OFFSET",    "REGR_SYY",   "VAR_SAMP",   "RETURN",        "RDB$RECORD_VERSION", "ROW"};
constexpr auto kFirebird30Keywords = DeriveKeywords<91>(kFirebird25Keywords, kFirebird30More);

constexpr std::string_view kFirebird40More[] = {"BINARY", "VARBINARY", "TIMEZONE_HOUR",
                                                "TIMEZONE_MINUTE", "WITHOUT"};
constexpr auto kFirebird40Keywords = DeriveKeywords<96>(kFirebird30Keywords, kFirebird40More);

// The extent 198 has to match the table size exactly, or the span does not compile. Adding a table
// entry means changing it here, in the static_assert above and in IBTokenTable.
constexpr TWordIndex kTokenIndex{std::span<const TResWordSymb, 198>(kIBTokenTable)};

// Every keyword of every version once, with a bit per version that lists it, so that one
// binary search answers the keyword test for any version.
struct TKeywordVersions {
  std::string_view Word;
  // Bit v stands for position v in kVersionKeywords. Sixteen bits leave room for two versions
  // beyond the 14 listed; a wider list needs a wider type, as the cast in BuildKeywordTable would
  // drop the higher bits.
  std::uint16_t Versions = 0;
  // Orders by word alone, so a search key can leave Versions at 0.
  constexpr bool operator<(const TKeywordVersions& other) const { return Word < other.Word; }
};
struct TKeywordTable {
  // Only the first Count entries are in use. The rest hold empty words and are not part of the
  // sorted range, so searches must end at Count. Should the distinct words outgrow the array, the
  // out-of-range write stops the build, since the table is a constant expression.
  std::array<TKeywordVersions, 256> Entries{};
  std::size_t Count = 0;
};

}  // namespace

constexpr std::span<const TResWordSymb, 198> IBTokenTable{kIBTokenTable};
// Being constexpr forces the whole derivation to run in the compiler, which is what turns the
// throw in CodeOf into a build error.
constexpr std::array<TIBTokenSet, IBVersionCount> IBVersionTokenSets = BuildVersionTokenSets();
namespace {
// In the order of TIBSQLServerVersionType.
constexpr std::array<std::span<const std::string_view>, IBVersionCount> kVersionKeywords = {
    kInterBase4xKeywords,
    kInterBase5xKeywords,
    kInterBase6xKeywords,
    kFireBird1xKeywords,
    std::span<const std::string_view>{},  // st_Yaffil_1x has no list
    kFireBird15Keywords,
    kInterBase7xKeywords,
    kInterBase7xKeywords,
    kFirebird20Keywords,
    kFirebird20Keywords,
    kFirebird25Keywords,
    kFirebird30Keywords,
    kFirebird40Keywords,
    kInterBase2020Keywords};
}  // namespace

// The spans point into the constexpr arrays above and own nothing. InterBase 7x and 75 refer to
// the same array, as do Firebird 20 and 21.
constexpr std::array<std::span<const std::string_view>, IBVersionCount> IBVersionKeywords =
    kVersionKeywords;

namespace {

// Merges the lists into one entry per distinct word. OVER, for example, first appears at position
// 10 and is also in the lists at 11 and 12, so its mask becomes 0x0400 + 0x0800 + 0x1000 = 0x1C00.
constexpr TKeywordTable BuildKeywordTable() {
  TKeywordTable t;
  for (int v = 0; v < IBVersionCount; ++v) {
    for (std::string_view w : kVersionKeywords[v]) {
      // The entries are still in order of arrival here, so a linear search is needed; its cost
      // falls on the build alone.
      std::size_t i = 0;
      while (i < t.Count && t.Entries[i].Word != w) ++i;
      if (i == t.Count) t.Entries[t.Count++].Word = w;
      t.Entries[i].Versions |= static_cast<std::uint16_t>(1u << v);
    }
  }
  // IsVersionKeyword searches by halving and depends on this order. Sorting moves each mask along
  // with its word.
  std::sort(t.Entries.begin(), t.Entries.begin() + t.Count);
  return t;
}
constexpr TKeywordTable kKeywords = BuildKeywordTable();

// The lookup is case-sensitive and the stored words are upper case, so callers pass upper-case
// text. With the mask 0x1C00 of OVER, version 10 gives 0x1C00 >> 10 = 7, whose low bit is set,
// while version 8 gives 0x1C, whose low bit is clear. Yaffil has an empty list, so its bit is set
// for no word.
bool IsVersionKeyword(std::string_view word, TIBSQLServerVersionType version) {
  if (version >= IBVersionCount) return false;  // no list, and no shift past the bit mask
  const auto* end = kKeywords.Entries.begin() + kKeywords.Count;
  const auto* it = std::lower_bound(kKeywords.Entries.begin(), end, TKeywordVersions{word});
  // lower_bound yields the first entry not less than the word, which may be a different word or
  // the end, hence both tests before the mask is read.
  return it != end && it->Word == word && ((it->Versions >> version) & 1u);
}

// Applies from the second character on; NeedsQuoteIB lets a name begin only with an upper-case
// letter.
bool IsLaterIdentChar(unsigned char c) {
  return IsUpperAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '$';
}

}  // namespace

// Finds the code regardless of version first, then keeps it only if that version reserves it. The
// word column in any letter case gives 37 for st_InterBase_6x but UnknownWordToken for
// st_InterBase_4x, whose set leaves it out.
TTokenCode TokenOfWordIB(std::string_view Word, TIBSQLServerVersionType Version) {
  const TTokenCode code = TokenOfIndexedWord(kTokenIndex, IBTokenTable, UpperCase(Word));
  // The version test must come before the array access below, which has no bounds check of its
  // own.
  if (code == UnknownWordToken || Version >= IBVersionCount) return UnknownWordToken;
  return IBVersionTokenSets[Version].Has(code) ? code : UnknownWordToken;
}

// The tests run from shape to meaning. Order is quoted for its lower-case letters, ORDER because
// code 168 is reserved, and ORDER_1 is left bare. ROWS is left bare for st_FireBird_1x and quoted
// for st_Firebird_20. A version outside the known range gets the shape test alone.
bool NeedsQuoteIB(std::string_view Name, TIBSQLServerVersionType Version) {
  if (Name.empty()) return false;
  // Case-sensitive on purpose: a lower-case letter makes the name case-sensitive in dialect 3.
  if (!IsPlainIdent(Name, IsUpperAsciiLetter, IsLaterIdentChar)) return true;
  // From here on the name is known to be all upper case, which the case-sensitive keyword lookup
  // below relies on.
  if (TokenOfWordIB(Name, Version) != UnknownWordToken) return true;
  // The keyword lists are kept apart from the token sets, and either one is enough to require
  // quotes. RELEASE in st_Firebird_30 shows why both are asked: kFB30Less takes its code out of
  // the set, but the keyword list inherited from kFireBird15More still has it.
  return IsVersionKeyword(Name, Version);
}

// Judges the characters alone, with letters of either case allowed at the start. Reserved words
// are not looked up, so a true result does not mean that NeedsQuoteIB would return false for the
// same name.
bool IsPlainNameIB(std::string_view Name) {
  return IsPlainIdent(Name, IsAsciiAlpha, IsBareNameChar);
}
