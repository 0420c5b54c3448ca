// InterBase/Firebird reserved words by server version, the test whether a name must be
// written between double quotes under SQL dialect 3, and the test whether a name may stand
// bare in every dialect.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/qvrServerVersions.h"
#include "parser/qvrTokenTypes.h"

// A set of token codes, one bit per code.
struct TIBTokenSet {
  std::array<std::uint64_t, 4> Bits{};
  constexpr bool Has(TTokenCode code) const { return (Bits[code >> 6] >> (code & 63)) & 1u; }
  constexpr void Include(TTokenCode code) { Bits[code >> 6] |= std::uint64_t{1} << (code & 63); }
  constexpr void Exclude(TTokenCode code) { Bits[code >> 6] &= ~(std::uint64_t{1} << (code & 63)); }
};

extern const std::span<const TResWordSymb, 198> IBTokenTable;
// The codes of IBTokenTable reserved in each server version.
extern const std::array<TIBTokenSet, IBVersionCount> IBVersionTokenSets;
// Further words to quote in each server version (empty for st_Yaffil_1x).
extern const std::array<std::span<const std::string_view>, IBVersionCount> IBVersionKeywords;

// Code of the word (ASCII upper-cased) when that version reserves it, else 1.
TTokenCode TokenOfWordIB(std::string_view Word, TIBSQLServerVersionType Version);
// True when the name must be written between double quotes in that version.
bool NeedsQuoteIB(std::string_view Name, TIBSQLServerVersionType Version);
// True when every SQL dialect reads the name bare as one identifier: a letter, then
// letters, digits, "_" or "$", in either case (reserved words included).
bool IsPlainNameIB(std::string_view Name);
