// Exceptions: CREATE EXCEPTION and ALTER EXCEPTION with the quoted message.
#include "schema_kinds/qvrComp_Exc.h"

#include "platform/rtl/StrUtils.h"

std::string TExcData::GetCreateDDL() {
  return "CREATE EXCEPTION " + QuoteName(GetName()) + " " + QuotedStr(Message);
}

std::string TExcData::GetAlterDDL() {
  return "ALTER EXCEPTION " + QuoteName(GetName()) + " " + QuotedStr(Message);
}
