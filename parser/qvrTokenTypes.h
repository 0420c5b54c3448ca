// The token code of the scanner and the entry of a reserved-word table. Codes 0 to 29 are
// the fixed tokens; 30 to 255 are the reserved words of a dialect's table.
#pragma once

#include <cstdint>
#include <string_view>

using TTokenCode = std::uint8_t;

// One word-table entry: the stored word (upper case, as the table gives it) and its code.
struct TResWordSymb {
  std::string_view Word;
  TTokenCode Token;
};
