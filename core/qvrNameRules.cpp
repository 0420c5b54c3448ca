// The rules of qvrNameRules.h.
#include "core/qvrNameRules.h"

#include "platform/rtl/StrUtils.h"

namespace {

bool IsOracleNameChar(unsigned char c) {
  return IsBareNameChar(c) || c == '#';
}

bool IsQualifiedNameChar(unsigned char c) {
  return IsOracleNameChar(c) || c == '.';
}

}  // namespace

std::string EncloseIdent(std::string_view Name, char Open, char Close) {
  std::string result;
  result.reserve(Name.size() + 2);
  result += Open;
  for (char c : Name) {
    result += c;
    if (c == Close) result += Close;
  }
  result += Close;
  return result;
}

bool IsPlainWord(std::string_view Value) {
  return IsPlainIdent(Value, IsAsciiWordChar, IsAsciiWordChar);
}

bool IsPlainDatabaseName(std::string_view Name) {
  return IsPlainIdent(Name, IsAsciiWordStart, IsAsciiWordChar);
}

bool IsPlainQualifiedName(std::string_view Name) {
  for (unsigned char c : Name)
    if (!IsQualifiedNameChar(c)) return false;
  return true;
}

bool IsPlainOracleName(std::string_view Name) {
  return IsPlainIdent(Name, IsAsciiAlpha, IsOracleNameChar);
}

bool IsDelimited(std::string_view Name, char Open, char Close) {
  if (Name.size() < 3 || Name.front() != Open || Name.back() != Close) return false;
  const std::string_view inner = Name.substr(1, Name.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != Close) continue;
    if (i + 1 >= inner.size() || inner[i + 1] != Close) return false;
    ++i;
  }
  return true;
}

std::string DatabaseIdent(std::string_view Name, char Open, char Close) {
  if (IsPlainDatabaseName(Name) || IsDelimited(Name, Open, Close)) return std::string(Name);
  return EncloseIdent(Name, Open, Close);
}
