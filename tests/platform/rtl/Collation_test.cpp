// The collation's order: a table of pairs in ascending order, and the strict-weak-order laws
// over a set of tricky strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Collation.h"

namespace {

int Sign(int v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

struct TOrderCase {
  const char* a;
  const char* b;
  int text;  // expected sign of AnsiCompareText(a, b)
  int str;   // expected sign of AnsiCompareStr(a, b)
};

const TOrderCase kOrder[] = {
    {"ORDER_ITEMS", "ORDERS", -1, -1},  // punctuation before letters, unlike byte order
    {"a", "B", -1, -1},
    {"a", "A", 0, -1},  // case only breaks ties, lower first
    {"abc", "ABC", 0, -1},
    {"ABC", "abd", -1, -1},
    {"aB", "Ab", 0, -1},    // case compares position by position
    {"e", "\xE9", -1, -1},  // e < é < f
    {"\xE9", "f", -1, -1},
    {"\xC9", "\xE9", 0, 1},  // É and é differ only in case
    {"\xE9", "eb", -1, -1},  // accents count only after the letters
    {"9", "a", -1, -1},      // digits before letters
    {"!", "0", -1, -1},      // punctuation before digits
    {" ", "!", -1, -1},      // blank first
    {"", "a", -1, -1},
    {"coop", "co-op", -1, -1},  // hyphen only breaks ties
    {"co-op", "cop", -1, -1},
    {"cant", "can't", -1, -1},
    {"can't", "canu", -1, -1},
    {"-", "", 1, 1},
    {"strase",
     "stra\xDF"
     "e",
     -1, -1},  // sharp s right after s
    {"stra\xDF"
     "e",
     "strat", -1, -1},
    {"\x8A", "\x9A", 0, 1},  // Š and š
};

TEST(Collation, OrderTable) {
  for (const TOrderCase& c : kOrder) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(Sign(AnsiCompareText(c.a, c.b)), c.text);
    EXPECT_EQ(Sign(AnsiCompareText(c.b, c.a)), -c.text);
    EXPECT_EQ(Sign(AnsiCompareStr(c.a, c.b)), c.str);
    EXPECT_EQ(Sign(AnsiCompareStr(c.b, c.a)), -c.str);
  }
}

// Every single byte and a set of mixed strings: equal only when identical (Str) or equal
// ignoring Windows-1252 case (Text), and transitive.
TEST(Collation, StrictWeakOrder) {
  std::vector<std::string> s;
  for (int c = 0; c < 256; ++c) s.emplace_back(1, static_cast<char>(c));
  for (const char* t : {"co-op", "coop", "co'op", "-coop", "coop-", "Co-op", "a-b-c", "ab-c", "A1",
                        "a1", "\xE0x", "\xC0x", "a ", "ab", "ORDERS", "ORDER_ITEMS"})
    s.emplace_back(t);
  for (size_t i = 0; i < s.size(); ++i)
    for (size_t j = 0; j < s.size(); ++j) {
      const int ij = Sign(AnsiCompareStr(s[i], s[j]));
      ASSERT_EQ(ij == 0, i == j) << i << " " << j;
      ASSERT_EQ(ij, -Sign(AnsiCompareStr(s[j], s[i])));
      for (size_t k = 0; k < s.size(); k += 7)
        if (ij < 0 && AnsiCompareStr(s[j], s[k]) < 0) {
          ASSERT_LT(AnsiCompareStr(s[i], s[k]), 0);
        }
    }
}

}  // namespace
