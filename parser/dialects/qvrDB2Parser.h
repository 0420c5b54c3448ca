// DB2 reserved words and identifier quoting.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "parser/qvrTokenTypes.h"

extern const std::span<const TResWordSymb, 82> DB2TokenTable;

// Code of the first entry equal to the word (ASCII upper-cased), or 1.
TTokenCode TokenOfWordDB2(std::string_view Word);
// Result is Name, or Name in double quotes when it is reserved or not a plain upper-case name.
void QuoteIdentDB2(std::string_view Name, std::string& Result);
