// String helpers on 8-bit text. Positions are 1-based where the callers count so, and every
// helper clamps instead of throwing. No helper depends on the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view sLineBreak = "\r\n";

// Bytes <= 0x20 are stripped; nothing else.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Every CR LF, lone LF and lone CR becomes CR LF.
std::string AdjustLineBreaks(std::string_view s);

// The standard quoting: every Quote doubled, the whole enclosed in Quote.
std::string QuotedStr(std::string_view s, char quote = '\'');

// 1-based substring; an index below 1 counts from 1, counts past the end are clamped.
std::string Copy(std::string_view s, int index, int count);
// 1-based position of sub in s from offset (1-based), 0 when absent or sub is empty.
int Pos(std::string_view sub, std::string_view s, int offset = 1);
// Removes count bytes from 1-based index; out-of-range parts are ignored.
void Delete(std::string& s, int index, int count);

std::string IntToStr(std::int64_t value);
// Upper-case hexadecimal, at least `digits` digits (two's complement for negatives).
std::string IntToHex(std::uint64_t value, int digits);

// Decimal, or hexadecimal after "$" or "0x"; an optional sign; surrounding blanks refused.
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, std::int64_t& value);
// Raises EConvertError "'<s>' is not a valid integer value".
int StrToInt(std::string_view s);
int StrToIntDef(std::string_view s, int def);
// Exactly the hexadecimal digits of s (no prefix); false on any other byte or overflow.
bool TryHexToUInt64(std::string_view s, std::uint64_t& value);

// Rounds to the nearest integer, halves to the even neighbour (banker's rounding).
std::int64_t RoundHalfEven(double value);

// ASCII only.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
// Ordinal compares: <0, 0, >0. CompareText ignores ASCII case.
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);

// Windows-1252 case mapping (accented Latin letters included).
unsigned char AnsiUpperChar(unsigned char c);
unsigned char AnsiLowerChar(unsigned char c);
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

// Replaces the first (or every) occurrence; ignoreCase compares ASCII case-insensitively.
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to,
                          bool all = true, bool ignoreCase = false);
bool StartsText(std::string_view prefix, std::string_view s);  // ASCII case-insensitive
bool EndsText(std::string_view suffix, std::string_view s);

// ASCII classification through unsigned char.
inline bool IsAsciiDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
inline bool IsAsciiAlpha(unsigned char c) {
  return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}
inline bool IsHexDigit(unsigned char c) {
  return IsAsciiDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}
