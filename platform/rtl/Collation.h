// The one collation of 8-bit (Windows-1252) text, shaped like the Windows word sort: letters
// compare case-insensitively first, with lower case before upper case only as a tie-break;
// punctuation sorts before digits before letters; hyphen and apostrophe are nearly ignored
// (they only break ties); accented Latin letters sort beside their base letter. Both compares
// are strict weak orders. Sorted lists and case-insensitive matches use them.
#pragma once

#include <string_view>

// Ignores case: equal for "abc" and "ABC". Returns <0, 0, >0.
int AnsiCompareText(std::string_view a, std::string_view b);
// Respects case as a tie-break: "abc" < "ABC" < "abd".
int AnsiCompareStr(std::string_view a, std::string_view b);
inline bool AnsiSameText(std::string_view a, std::string_view b) {
  return AnsiCompareText(a, b) == 0;
}
