// What a name or a word must hold to stand bare in generated text, one predicate per rule,
// and the delimiting of one that may not. Every character class here is ASCII; a byte of
// 128 or more is never plain.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/rtl/StrUtils.h"

// The character classes the rules are made of.
// ASCII letters, digits and "_".
inline bool IsAsciiWordChar(unsigned char c) {
  return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '_';
}
// ASCII letters and "_": what may begin a word.
inline bool IsAsciiWordStart(unsigned char c) {
  return IsAsciiAlpha(c) || c == '_';
}
// A word character or "$": what most dialects read inside a bare name.
inline bool IsBareNameChar(unsigned char c) {
  return IsAsciiWordChar(c) || c == '$';
}

// Name between Open and Close, every Close inside it doubled, so that the name cannot end
// the delimited identifier early.
std::string EncloseIdent(std::string_view Name, char Open, char Close);

// True when Name is not empty, its first byte passes IsFirst and every later byte passes
// IsLater.
template <class TFirst, class TLater>
bool IsPlainIdent(std::string_view Name, TFirst IsFirst, TLater IsLater) {
  if (Name.empty() || !IsFirst(static_cast<unsigned char>(Name[0]))) return false;
  for (std::size_t i = 1; i < Name.size(); ++i)
    if (!IsLater(static_cast<unsigned char>(Name[i]))) return false;
  return true;
}

// Letters, digits and "_" only, at least one: a value from a script or an option (a
// character set, a table option word) that may stand bare as a word in a statement.
bool IsPlainWord(std::string_view Value);

// A plain word that does not begin with a digit: a database name that USE and sp_helpdb
// take bare on every server that reads them.
bool IsPlainDatabaseName(std::string_view Name);

// Letters, digits, "_", "$", "#" and "." only (the empty name too): a name, qualified or
// not, that the generated text writes as it stands because no byte of it can end a word.
bool IsPlainQualifiedName(std::string_view Name);

// A letter, then letters, digits, "_", "$" or "#", in either case: an Oracle name that the
// server reads bare (and upper-cases).
bool IsPlainOracleName(std::string_view Name);

// Name is already one delimited identifier: Open, at least one character in which every
// Close is doubled, then Close.
bool IsDelimited(std::string_view Name, char Open, char Close);

// A database name as USE, sp_helpdb and the script headers write it: bare when it is a
// plain database name, as written when it is already delimited, else delimited.
std::string DatabaseIdent(std::string_view Name, char Open, char Close);
