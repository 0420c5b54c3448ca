#include "schema_kinds/qvrDatabaseName.h"

#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/StrUtils.h"

namespace {
bool IsHeaderWord(std::string_view Name) {
  if (Name.empty()) return false;
  for (unsigned char c : Name)
    if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != '_' && c != '$' && c != '#') return false;
  return true;
}
}  // namespace

std::string HeaderName(std::string_view Name, char Open, char Close) {
  if (IsHeaderWord(Name)) return std::string(Name);
  return EncloseIdent(Name, Open, Close);
}

std::string DatabaseNameFor(TServerType Type, std::string_view Name) {
  if (Type == stMySQL) return HeaderName(Name, '`', '`');
  return HeaderName(Name, '[', ']');
}
