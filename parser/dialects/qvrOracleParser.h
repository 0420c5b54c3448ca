// Oracle reserved words and identifier quoting.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "parser/qvrTokenTypes.h"

extern const std::span<const TResWordSymb, 112> OracleTokenTable;

// Code of the first entry equal to the word (ASCII upper-cased), or 1.
TTokenCode TokenOfWordOracle(std::string_view Word);
// Result is Name, or Name in double quotes when it is reserved or not a plain upper-case name.
void QuoteIdentOracle(std::string_view Name, std::string& Result);
