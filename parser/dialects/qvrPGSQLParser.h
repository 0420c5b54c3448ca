// PostgreSQL reserved words and identifier quoting.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "parser/qvrTokenTypes.h"

extern const std::span<const TResWordSymb, 98> PGTokenTable;

// Code of the first entry equal to the word (ASCII upper-cased), or 1.
TTokenCode TokenOfWordPG(std::string_view Word);
// True when the name must be written between double quotes.
bool NeedsQuotePG(std::string_view Name);
// Result is Name, or Name in double quotes when NeedsQuotePG holds.
void QuoteIdentPG(std::string_view Name, std::string& Result);

// The longest name, in bytes, that the server keeps; it cuts a longer one to this length.
inline constexpr std::size_t PGNameMaxBytes = 63;
