// String helpers on 8-bit text: trimming, line breaks, 1-based substrings that clamp,
// integer conversions by std::from_chars/std::to_chars, and the ASCII and Windows-1252 case
// mappings. Nothing here reads the process locale.
#include "platform/rtl/StrUtils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"

namespace {

// Works on text byte by byte: trims, searches, replaces, converts numbers and maps case. The
// signed integer parsers all go through ParseInt and differ in how they report failure: a false
// result, an exception or a default. CompareText folds ASCII letters only, and SameText,
// StartsText, EndsText and the case-blind search of StringReplace rest on it; the Ansi functions
// use two Windows-1252 tables built at compile time instead. Results are new strings, except that
// Delete edits its argument in place. No state is kept between calls.
inline unsigned char Byte(char c) {
  return static_cast<unsigned char>(c);
}
inline char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
inline char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Windows-1252 upper case: ASCII letters, the Latin-1 letters 0xE0-0xFE (except the division
// sign 0xF7) and the four letters of 0x80-0x9F (s/z with caron, oe ligature, y diaeresis).
// Sharp s and micro sign have no upper case in this code page.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 0x20);
  for (int c = 0xE0; c <= 0xFE; ++c)
    if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 0x20);
  // These four pairs do not lie 0x20 apart, so they are set by hand. For 0xFF the usual step would
  // give 0xDF, the sharp s, which is why the loop above stops at 0xFE.
  t[0x9A] = 0x8A;
  t[0x9C] = 0x8C;
  t[0x9E] = 0x8E;
  t[0xFF] = 0x9F;
  return t;
}

constexpr std::array<unsigned char, 256> MakeLowerTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  // The lower table is the inverse of the upper one, so a pair is added or changed only in
  // MakeUpperTable. This needs every upper-case byte to have a single lower-case partner; with
  // two, the higher byte would win.
  const std::array<unsigned char, 256> upper = MakeUpperTable();
  for (int c = 0; c < 256; ++c)
    if (upper[c] != c) t[upper[c]] = static_cast<unsigned char>(c);
  return t;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();
constexpr std::array<unsigned char, 256> kLower = MakeLowerTable();
static_assert(kUpper[0xE9] == 0xC9 && kLower[0xC9] == 0xE9 && kLower[0x9F] == 0xFF);
static_assert(kUpper[0xDF] == 0xDF && kUpper[0xF7] == 0xF7);

// Parses an optional sign and a decimal or "$"/"0x" hexadecimal magnitude into [lo, hi].
bool ParseInt(std::string_view s, std::int64_t lo, std::int64_t hi, std::int64_t& value) {
  bool negative = false;
  std::size_t i = 0;  // start of the magnitude
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Rejects the empty string and a lone "-", "$" or "0x", which have no digits.
  if (i >= s.size()) return false;
  // from_chars for an unsigned type accepts neither sign nor blank, so a second sign fails.
  std::uint64_t magnitude = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data() + i, end, magnitude, base);
  // The digits must reach the end of the text, so "12 " and "1.5" fail, as does a magnitude beyond
  // 64 bits. On every failure the caller's value stays unwritten.
  if (ec != std::errc() || ptr != end) return false;
  if (negative) {
    // The size of lo is found without negating lo itself, which would overflow for the smallest
    // int64. For int, lo + 1 is -2147483647, so limit becomes 2147483648.
    const std::uint64_t limit = static_cast<std::uint64_t>(-(lo + 1)) + 1;
    if (magnitude > limit) return false;
    // A magnitude equal to limit may be 2^63, which has no positive int64 form, so lo is returned
    // directly instead of being negated.
    value = magnitude == limit ? lo : -static_cast<std::int64_t>(magnitude);
    return true;
  }
  // Hexadecimal input obeys the same bound and does not wrap to a negative: "$FFFFFFFF" is
  // 4294967295, too large for TryStrToInt.
  if (magnitude > static_cast<std::uint64_t>(hi)) return false;
  value = static_cast<std::int64_t>(magnitude);
  return true;
}

}  // namespace

// Blanks here are all bytes up to 0x20, control characters and NUL included. The unsigned
// comparison matters: where char is signed, bytes from 0x80 up would be negative and get trimmed
// as well.
std::string TrimLeft(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && Byte(s[b]) <= 0x20) ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && Byte(s[e - 1]) <= 0x20) --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && Byte(s[b]) <= 0x20) ++b;
  while (e > b && Byte(s[e - 1]) <= 0x20) --e;
  return std::string(s.substr(b, e - b));
}

std::string AdjustLineBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r') {
      // Steps over the LF of a CR LF pair so that the pair yields one break, not two.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += sLineBreak;
    } else if (c == '\n') {
      out += sLineBreak;
    } else {
      out += c;
    }
  }
  return out;
}

std::string QuotedStr(std::string_view s, char quote) {
  std::string out;
  out.reserve(s.size() + 2);
  out += quote;
  for (char c : s) {
    // A quote inside the text is doubled: it's with a single quote becomes 'it''s'.
    if (c == quote) out += quote;
    out += c;
  }
  out += quote;
  return out;
}

std::string Copy(std::string_view s, int index, int count) {
  // A low index is raised without shortening count, so Copy("abc", -1, 2) gives "ab". At the other
  // end substr clamps, so Copy("abc", 2, 10) gives "bc".
  if (index < 1) index = 1;
  const std::size_t from = static_cast<std::size_t>(index) - 1;
  if (count <= 0 || from >= s.size()) return {};
  return std::string(s.substr(from, static_cast<std::size_t>(count)));
}

int Pos(std::string_view sub, std::string_view s, int offset) {
  if (offset < 1) offset = 1;
  const std::size_t from = static_cast<std::size_t>(offset) - 1;
  // An empty sub counts as not found. The result is counted from the start of s, not from offset:
  // Pos("b", "abcb", 3) is 4.
  if (sub.empty() || from >= s.size()) return 0;
  const std::size_t at = s.find(sub, from);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void Delete(std::string& s, int index, int count) {
  // Unlike Copy, an index below 1 is not clamped; the string is left unchanged.
  if (index < 1 || count <= 0) return;
  const std::size_t from = static_cast<std::size_t>(index) - 1;
  if (from >= s.size()) return;
  s.erase(from, static_cast<std::size_t>(count));
}

std::string IntToStr(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room and its error code can be ignored.
  char buf[24];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::string(buf, ptr);
}

std::string IntToHex(std::uint64_t value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The loop body runs at least once so that 0 gives "0". Digits come out lowest first, hence the
  // insertion at the front.
  do {
    out.insert(out.begin(), kHex[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  // digits is a minimum width: 0xA with 4 gives "000A", while 0x1AF with 2 stays "1AF".
  if (digits > static_cast<int>(out.size()))
    out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
  return out;
}

bool TryStrToInt64(std::string_view s, std::int64_t& value) {
  return ParseInt(s, std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::int64_t>::max(), value);
}

bool TryStrToInt(std::string_view s, int& value) {
  // Parsing into a wider temporary leaves value untouched on failure, and the int limits passed in
  // make the cast below lossless.
  std::int64_t v = 0;
  if (!ParseInt(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
    return false;
  value = static_cast<int>(v);
  return true;
}

int StrToInt(std::string_view s) {
  int value = 0;
  if (!TryStrToInt(s, value))
    throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
  return value;
}

int StrToIntDef(std::string_view s, int def) {
  int value = 0;
  return TryStrToInt(s, value) ? value : def;
}

bool TryHexToUInt64(std::string_view s, std::uint64_t& value) {
  if (s.empty()) return false;
  for (char c : s)
    if (!IsHexDigit(Byte(c))) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
  // Fails when the number needs more than 64 bits; leading zeros do not count towards that.
  // Prefixes such as "$" or "0x" are not accepted here, unlike in ParseInt.
  return ec == std::errc() && ptr == s.data() + s.size();
}

std::int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double r = std::floor(value);
  const double diff = value - r;  // in [0, 1), exact for doubles
  // An exact half goes to the even neighbour: 2.5 stays at 2, 3.5 rises to 4, and -2.5 has floor
  // -3, which is odd, so it rises to -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // 2^63 is exact as a double; anything at or beyond it does not fit.
  constexpr double kTwo63 = 9223372036854775808.0;
  // Out-of-range values and infinities saturate, because casting them to int64 would be undefined.
  // The lower test is strict since -2^63 itself fits.
  if (r >= kTwo63) return std::numeric_limits<std::int64_t>::max();
  if (r < -kTwo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  return CompareText(a, b) == 0;
}

int CompareStr(std::string_view a, std::string_view b) {
  const int r = a.compare(b);  // char_traits<char> compares as unsigned char
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Folding to upper case also fixes the order of the symbols between "Z" and "a": "_" (0x5F)
    // sorts after every letter.
    const unsigned char x = Byte(AsciiUpper(a[i]));
    const unsigned char y = Byte(AsciiUpper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When the common part is equal, the shorter string sorts first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

unsigned char AnsiUpperChar(unsigned char c) {
  return kUpper[c];
}
unsigned char AnsiLowerChar(unsigned char c) {
  return kLower[c];
}

std::string AnsiUpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(kUpper[Byte(c)]);
  return out;
}

// The input must be Windows-1252. In UTF-8 text the lead byte 0xC3 would turn into 0xE3 and spoil
// the sequence.
std::string AnsiLowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(kLower[Byte(c)]);
  return out;
}

namespace {

// Position of `from` in s at or after start, ASCII case-insensitive when asked.
std::size_t FindAt(std::string_view s, std::string_view from, std::size_t start, bool ignoreCase) {
  if (!ignoreCase) return s.find(from, start);
  if (from.size() > s.size()) return std::string_view::npos;
  for (std::size_t i = start; i + from.size() <= s.size(); ++i)
    if (CompareText(s.substr(i, from.size()), from) == 0) return i;
  return std::string_view::npos;
}

}  // namespace

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, bool all,
                          bool ignoreCase) {
  // An empty search text would match at start without moving it on, and the loop below would never
  // end.
  if (from.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t start = 0;  // first byte not yet copied
  while (start <= s.size()) {
    const std::size_t at = FindAt(s, from, start, ignoreCase);
    if (at == std::string_view::npos) break;
    out.append(s.substr(start, at - start));
    out.append(to);
    // Searching resumes after the match in s, so inserted text is never searched again: replacing
    // all "aa" by "a" in "aaa" gives "aa".
    start = at + from.size();
    if (!all) break;
  }
  out.append(s.substr(start));
  return out;
}

bool StartsText(std::string_view prefix, std::string_view s) {
  return prefix.size() <= s.size() && CompareText(s.substr(0, prefix.size()), prefix) == 0;
}

bool EndsText(std::string_view suffix, std::string_view s) {
  // The length test guards the subtraction, which would wrap for a suffix longer than s. An empty
  // suffix matches any string.
  return suffix.size() <= s.size() && CompareText(s.substr(s.size() - suffix.size()), suffix) == 0;
}
