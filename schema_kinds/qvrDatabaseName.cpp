/*
 * Chooses between a bare and a delimited database name: HeaderName keeps a plain word and encloses
 * the rest, and DatabaseNameFor picks the delimiters, so "my db" becomes [my db] outside MySQL.
 */
#include "schema_kinds/qvrDatabaseName.h"

#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/StrUtils.h"

namespace {
bool IsHeaderChar(unsigned char c) {
  return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '_' || c == '$' || c == '#';
}
}  // namespace

std::string HeaderName(std::string_view Name, char Open, char Close) {
  if (IsPlainIdent(Name, IsHeaderChar, IsHeaderChar)) return std::string(Name);
  return EncloseIdent(Name, Open, Close);
}

std::string DatabaseNameFor(TServerType Type, std::string_view Name) {
  if (Type == stMySQL) return HeaderName(Name, '`', '`');
  return HeaderName(Name, '[', ']');
}
