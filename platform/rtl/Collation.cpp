// The collation of Windows-1252 text. Each byte has three weights, and strings compare level
// by level over their whole length, so the result is a strict weak order:
//   1. primary: blank < other control/punctuation/symbol bytes (in byte order) < digits <
//      letters; accented letters share the weight of their base letter, and upper and lower
//      case share one weight. Hyphen and apostrophe have no primary weight and are skipped.
//   2. accent: unaccented before accented.
//   3. case (AnsiCompareStr only): lower before upper.
//   4. the skipped hyphens and apostrophes, by position and byte, so that "coop" and "co-op"
//      are distinct but adjacent.
// Every byte has a distinct (primary, accent, case) triple, so AnsiCompareStr is 0 only for
// equal strings and AnsiCompareText only for strings that differ in case alone.
#include "platform/rtl/Collation.h"

#include <array>
#include <cstdint>

#include "platform/rtl/StrUtils.h"

namespace {

// Base letter of the bytes 0x80-0xFF ('.' for none; '{' is thorn, a letter after z),
// one row per 16 bytes.
constexpr char kBase[] =
    "...f......s.o.z."   // 80: ƒ Š Œ Ž
    "..........s.o.zy"   // 90: š œ ž Ÿ
    "..........a....."   // A0: ª
    "..........o....."   // B0: º
    "aaaaaaaceeeeiiii"   // C0: À-Ï
    "dnooooo.ouuuuy{s"   // D0: Ð-ß
    "aaaaaaaceeeeiiii"   // E0: à-ï
    "dnooooo.ouuuuy{y";  // F0: ð-ÿ
static_assert(sizeof kBase == 128 + 1);

// Accent of the same bytes: 1 acute, 2 grave, 3 circumflex, 4 diaeresis, 5 tilde, 6 ring,
// 7 cedilla, 8 caron, 9 stroke or eth, A ligature or sharp s, B hook, C ordinal indicator.
constexpr char kAccent[] =
    "...B......8.A.8."   // 80
    "..........8.A.84"   // 90
    "..........C....."   // A0
    "..........C....."   // B0
    "213546A721342134"   // C0
    "952135409213410A"   // D0
    "213546A721342134"   // E0
    "9521354092134104";  // F0
static_assert(sizeof kAccent == 128 + 1);

struct TWeights {
  std::array<std::uint16_t, 256> primary{};  // 0: skipped at levels 1-3
  std::array<std::uint8_t, 256> accent{};
  std::array<std::uint8_t, 256> upper{};  // 1 for an upper-case letter
};

constexpr int BaseLetter(int c) {  // 0-26, or -1 for no letter
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c < 0x80 || kBase[c - 0x80] == '.') return -1;
  return kBase[c - 0x80] - 'a';
}

constexpr int AccentOf(int c) {
  if (c < 0x80) return 0;
  const char a = kAccent[c - 0x80];
  if (a == '.') return 0;
  return a <= '9' ? a - '0' : a - 'A' + 10;
}

constexpr bool IsSkipped(int c) {
  return c == '-' || c == '\'';
}

constexpr TWeights MakeWeights() {
  TWeights w;
  std::uint16_t next = 1;
  w.primary[' '] = next++;
  for (int c = 0; c < 256; ++c) {
    if (c == ' ' || IsSkipped(c) || (c >= '0' && c <= '9') || BaseLetter(c) >= 0) continue;
    w.primary[c] = next++;
  }
  for (int c = '0'; c <= '9'; ++c) w.primary[c] = static_cast<std::uint16_t>(next + c - '0');
  next = static_cast<std::uint16_t>(next + 10);
  for (int c = 0; c < 256; ++c) {
    const int base = BaseLetter(c);
    if (base < 0) continue;
    w.primary[c] = static_cast<std::uint16_t>(next + base);
    w.accent[c] = static_cast<std::uint8_t>(AccentOf(c));
  }
  return w;
}

TWeights MakeAllWeights() {
  TWeights w = MakeWeights();
  for (int c = 0; c < 256; ++c) {
    const auto u = static_cast<unsigned char>(c);
    w.upper[c] = AnsiLowerChar(u) != u ? 1 : 0;
  }
  return w;
}

const TWeights& Weights() {
  static const TWeights w = MakeAllWeights();
  return w;
}

inline unsigned char At(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]);
}

// Compares the weight sequences of the bytes that have a primary weight.
template <class Table>
int CompareLevel(std::string_view a, std::string_view b, const TWeights& w, const Table& t) {
  std::size_t i = 0;  // position in a
  std::size_t j = 0;  // position in b
  for (;;) {
    while (i < a.size() && w.primary[At(a, i)] == 0) ++i;
    while (j < b.size() && w.primary[At(b, j)] == 0) ++j;
    const bool endA = i == a.size();
    const bool endB = j == b.size();
    if (endA || endB) return endA == endB ? 0 : (endA ? -1 : 1);
    const int x = t[At(a, i)];
    const int y = t[At(b, j)];
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
}

// Compares the skipped bytes as a sequence of (weighted bytes before it, byte).
int CompareSkipped(std::string_view a, std::string_view b, const TWeights& w) {
  std::size_t i = 0, j = 0;    // positions
  std::size_t ka = 0, kb = 0;  // weighted bytes passed
  for (;;) {
    while (i < a.size() && w.primary[At(a, i)] != 0) ++i, ++ka;
    while (j < b.size() && w.primary[At(b, j)] != 0) ++j, ++kb;
    const bool endA = i == a.size();
    const bool endB = j == b.size();
    if (endA || endB) return endA == endB ? 0 : (endA ? -1 : 1);
    if (ka != kb) return ka < kb ? -1 : 1;
    if (a[i] != b[j]) return At(a, i) < At(b, j) ? -1 : 1;
    ++i;
    ++j;
  }
}

int Compare(std::string_view a, std::string_view b, bool withCase) {
  const TWeights& w = Weights();
  if (int r = CompareLevel(a, b, w, w.primary)) return r;
  if (int r = CompareLevel(a, b, w, w.accent)) return r;
  if (withCase)
    if (int r = CompareLevel(a, b, w, w.upper)) return r;
  return CompareSkipped(a, b, w);
}

}  // namespace

int AnsiCompareText(std::string_view a, std::string_view b) {
  return Compare(a, b, false);
}

int AnsiCompareStr(std::string_view a, std::string_view b) {
  return Compare(a, b, true);
}
