// Local SQL reserved words (also the word list of the Local SQL parser) and identifier
// quoting for the Local SQL and BDE server types.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "parser/qvrTokenTypes.h"

extern const std::span<const TResWordSymb, 215> LocalSQLTokenTable;

// Code of the first entry equal to the word (ASCII upper-cased), or 1.
TTokenCode TokenOfWordLocal(std::string_view Word);
// Result is Name, or Name in double quotes when it is a reserved word or holds a character
// that cannot stand in a bare identifier.
void QuoteIdentLocal(std::string_view Name, std::string& Result);
