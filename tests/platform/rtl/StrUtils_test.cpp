// String helpers: clamping 1-based positions, trimming, conversions and case tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Checks the string helpers against fixed inputs and exact results, with most of the weight on the
// edges: positions outside the string, numbers just past a type's range, ties in rounding and
// bytes above 127. The tests share no state and can run in any order. Larger sets are tables
// walked by a loop, where the trace or the streamed input tells which row failed.
TEST(StrUtils, OneBasedHelpersClamp) {
  struct {
    // Both helpers cut a count that runs past the end, but differ for an index below 1. Copy
    // starts at 1 instead, so {0, 2} gives "ab", while Delete leaves the string unchanged.
    int index, count;
    const char* copy;
    const char* afterDelete;
  } const cases[] = {
      {1, 2, "ab", "cde"}, {0, 2, "ab", "abcde"}, {-5, 9, "abcde", "abcde"}, {4, 99, "de", "abc"},
      {6, 1, "", "abcde"}, {3, 0, "", "abcde"},   {2, -1, "", "abcde"},      {5, 1, "e", "abcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(Copy("abcde", c.index, c.count), c.copy);
    std::string s = "abcde";
    Delete(s, c.index, c.count);
    EXPECT_EQ(s, c.afterDelete);
  }
  EXPECT_EQ(Pos("b", "abcb"), 2);
  // The search starts at position 3, but the result still counts from the start of the string. A
  // start of 0 acts like 1, and one past the end finds nothing.
  EXPECT_EQ(Pos("b", "abcb", 3), 4);
  EXPECT_EQ(Pos("b", "abcb", 0), 2);
  EXPECT_EQ(Pos("b", "abcb", 9), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_EQ(Pos("x", "abc"), 0);
}

TEST(StrUtils, TrimStripsOnlyControlAndBlank) {
  // The blank between a and b stays, since only the ends are stripped.
  EXPECT_EQ(Trim("\t\r\n \x01 a b \x1F\x20"), "a b");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");  // no-break space is kept
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
}

// One sign may come first, then decimal digits or hex digits after $ or 0x, so "-$10" is -16 but
// "$-1" is refused. Hex does not wrap: "$80000000" is 2147483648, one above the int maximum, and
// fails.
TEST(StrUtils, IntegerParsing) {
  struct {
    const char* text;
    bool ok;
    int value;
  } const cases[] = {
      {"0", true, 0},
      {"-12", true, -12},
      {"+7", true, 7},
      {"$1F", true, 31},
      {"0x1f", true, 31},
      {"0X10", true, 16},
      {"-$10", true, -16},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, std::numeric_limits<int>::min()},
      {"2147483648", false, 0},
      {"$80000000", false, 0},
      {"", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"1a", false, 0},
      {"--1", false, 0},
      {"+-1", false, 0},
      {"$-1", false, 0},
      {"1.0", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int v = -99;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
    // -99 is not a value in the table, so the default cannot be mistaken for a parsed number.
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99);
  }
  std::int64_t big = 0;
  // The negative range reaches one further than the positive, so the same digits parse with a
  // minus and fail without it.
  EXPECT_TRUE(TryStrToInt64("-9223372036854775808", big));
  EXPECT_EQ(big, std::numeric_limits<std::int64_t>::min());
  EXPECT_FALSE(TryStrToInt64("9223372036854775808", big));

  try {
    StrToInt("12x");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
  }
}

TEST(StrUtils, HexConversions) {
  // The second argument is a minimum width: 255 is padded to four digits, but 0x1234 is not cut to
  // two.
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(0x1234, 2), "1234");
  EXPECT_EQ(IntToHex(0, 0), "0");
  EXPECT_EQ(IntToHex(static_cast<std::uint32_t>(-1), 8), "FFFFFFFF");
  EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  std::uint64_t v = 0;
  EXPECT_TRUE(TryHexToUInt64("00fFa", v));
  EXPECT_EQ(v, 0xFFAu);
  EXPECT_TRUE(TryHexToUInt64("FFFFFFFFFFFFFFFF", v));
  // Signs and prefixes are refused here, unlike in TryStrToInt. The last entry has 17 digits and
  // is 2 to the 64th, one more than fits.
  for (const char* bad : {"", "0x1", "$1", "1g", "-1", "10000000000000000"})
    EXPECT_FALSE(TryHexToUInt64(bad, v)) << bad;
}

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values out of range stop at the
// nearest limit and NaN gives 0. The double 9223372036854775808.0 is one above the largest int64,
// so it becomes max, while its negative is exactly min.
TEST(StrUtils, RoundHalfEven) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::int64_t max = std::numeric_limits<std::int64_t>::max();
  const std::int64_t min = std::numeric_limits<std::int64_t>::min();
  struct {
    double in;
    std::int64_t out;
  } const cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {2.4, 2},
      {2.6, 3},
      {-2.6, -3},
      {-0.4, 0},
      {0.0, 0},
      {inf, max},
      {-inf, min},
      {1e300, max},
      {-1e300, min},
      {9223372036854775808.0, max},
      {-9223372036854775808.0, min},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(StrUtils, CaseMapping) {
  // ASCII helpers leave Windows-1252 letters alone; the Ansi ones map them.
  EXPECT_EQ(UpperCase("ab\xE9z"), "AB\xE9Z");
  EXPECT_EQ(LowerCase("AB\xC9Z"), "ab\xC9z");
  // The distance between partners varies, so one fixed offset would not do: E0 to C0 is 20 hex, 9A
  // to 8A is 10 and FF to 9F is 60.
  EXPECT_EQ(AnsiUpperCase("\xE0\xE9\xFE\x9A\x9C\x9E\xFF"), "\xC0\xC9\xDE\x8A\x8C\x8E\x9F");
  EXPECT_EQ(AnsiLowerCase("\xC0\xC9\xDE\x8A\x8C\x8E\x9F"), "\xE0\xE9\xFE\x9A\x9C\x9E\xFF");
  // Sharp s, micro sign, multiply and divide signs have no case partner.
  EXPECT_EQ(AnsiUpperCase("\xDF\xB5\xF7\xD7"), "\xDF\xB5\xF7\xD7");
  EXPECT_EQ(AnsiLowerCase("\xDF\xB5\xF7\xD7"), "\xDF\xB5\xF7\xD7");
  EXPECT_TRUE(SameText("Order_Items", "ORDER_ITEMS"));
  EXPECT_FALSE(SameText("\xE9", "\xC9"));
  // '_' is 5F hex, above 'D' at 44 but below 'd' at 64, so comparing in lower case would turn the
  // result round.
  EXPECT_GT(CompareText("abc_", "ABCD"), 0);  // compared as upper case: '_' after the letters
}

TEST(StrUtils, ReplaceAndLineBreaks) {
  EXPECT_EQ(StringReplace("aXbxc", "x", "-"), "aXb-c");
  // The first flag replaces every match and the second ignores case. With only the second set,
  // just the first match, the capital X, is replaced.
  EXPECT_EQ(StringReplace("aXbxc", "x", "-", true, true), "a-b-c");
  EXPECT_EQ(StringReplace("aXbxc", "x", "--", false, true), "a--bxc");
  EXPECT_EQ(StringReplace("abc", "", "-"), "abc");
  // CR LF is one break, but LF CR is two, which is why d is followed by an empty line.
  EXPECT_EQ(AdjustLineBreaks("a\nb\rc\r\nd\n\r"), "a\r\nb\r\nc\r\nd\r\n\r\n");
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_TRUE(StartsText("SeL", "select"));
  EXPECT_TRUE(EndsText(".SQL", "a.sql"));
  EXPECT_FALSE(EndsText("long.sql", "a.sql"));
}

}  // namespace
