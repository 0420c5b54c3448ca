// Schemas: CREATE SCHEMA, with the Microsoft SQL Server owner, and DROP SCHEMA.
#include "schema_kinds/qvrComp_Sch.h"

std::string TSchData::GetCreateDDL() {
  std::string s = "CREATE SCHEMA " + QuoteName(GetName());
  if (GetServerType() == stMSSQL && !Authorization.empty() && Authorization != GetName())
    s += " AUTHORIZATION " + QuoteName(Authorization);
  return s;
}

std::string TSchData::GetDropDDL() {
  return "DROP SCHEMA " + QuoteName(GetName());
}
