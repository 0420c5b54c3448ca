// Microsoft SQL Server reserved words, operator entries and identifier quoting.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "parser/qvrTokenTypes.h"

extern const std::span<const TResWordSymb, 194> MSSQLTokenTable;
extern const std::span<const std::string_view, 174> MSSQLReservedWords;

// Code of the first entry equal to the word (ASCII upper-cased), or 1.
TTokenCode TokenOfWordMSSQL(std::string_view Word);
// True when the name must be written between brackets.
bool NeedsQuoteMSSQL(std::string_view Name);
// Result is Name, or Name in brackets when NeedsQuoteMSSQL holds.
void QuoteIdentMSSQL(std::string_view Name, std::string& Result);
