#include "schema_kinds/qvrDatabaseName.h"

#include "platform/rtl/StrUtils.h"

namespace {
bool IsPlainWord(std::string_view Name) {
  if (Name.empty()) return false;
  for (unsigned char c : Name)
    if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != '_' && c != '$' && c != '#') return false;
  return true;
}
}  // namespace

std::string DatabaseNameFor(TServerType Type, std::string_view Name) {
  if (IsPlainWord(Name)) return std::string(Name);
  const char open = Type == stMySQL ? '`' : '[';
  const char close = Type == stMySQL ? '`' : ']';
  std::string s(1, open);
  for (char c : Name) {
    s += c;
    if (c == close) s += c;
  }
  return s + close;
}
