#include "schema_kinds/qvrDatabaseName.h"

std::string CharSetName(std::string_view Name) {
  if (IsPlainWord(Name)) return std::string(Name);
  return EncloseIdent(Name, '"', '"');
}

std::string DatabaseNameFor(TServerType Type, std::string_view Name) {
  if (Type == stMySQL) return DatabaseIdent(Name, '`', '`');
  return DatabaseIdent(Name, '[', ']');
}
