// Adaptive Server Anywhere reserved words and identifier quoting.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "parser/qvrTokenTypes.h"

extern const std::span<const TResWordSymb, 125> ASATokenTable;
extern const std::span<const std::string_view, 105> ASAReservedWords;

// Code of the first entry equal to the word (ASCII upper-cased), or 1.
TTokenCode TokenOfWordASA(std::string_view Word);
// Result is Name, or Name in double quotes (upper-cased when it is a reserved word).
// Version does not change the rule.
void QuoteIdentASA(std::string_view Name, std::uint8_t Version, std::string& Result);
