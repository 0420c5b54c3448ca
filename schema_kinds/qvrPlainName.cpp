// Bare names where they are plain, quoted ones otherwise.
#include "schema_kinds/qvrPlainName.h"

#include "core/qvrNameRules.h"
#include "platform/rtl/StrUtils.h"
#include "schema/qvrClasses.h"

std::string PlainOrQuotedName(TDbObj& Obj, std::string_view Name) {
  if (!IsPlainQualifiedName(Name)) return Obj.QuoteName(Name);
  return std::string(Name);
}

std::string OracleBareOrQuotedName(TDbObj& Obj, std::string_view Name) {
  if (Obj.GetServerType() == stOracle) return PlainOrQuotedName(Obj, Name);
  return Obj.QuoteName(Name);
}

std::string IBStoredName(TDbObj& Obj, std::string_view Name) {
  // A name that QuoteName returns unchanged is written bare, and the server folds bare names to
  // upper case: Emp is stored as EMP.
  if (Obj.QuoteName(Name) == Name) return UpperCase(Name);
  return std::string(Name);
}
