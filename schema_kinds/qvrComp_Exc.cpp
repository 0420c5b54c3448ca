// Exceptions: CREATE EXCEPTION and ALTER EXCEPTION with the quoted message.
#include "schema_kinds/qvrComp_Exc.h"

std::string TExcData::GetCreateDDL() {
  return "CREATE EXCEPTION " + QuoteName(GetName()) + " " +
         QuoteStringLiteral(Message, GetServerType());
}

std::string TExcData::GetAlterDDL() {
  return "ALTER EXCEPTION " + QuoteName(GetName()) + " " +
         QuoteStringLiteral(Message, GetServerType());
}
