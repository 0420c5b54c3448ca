// Column definitions by dialect: what follows a column's or parameter's name. Every
// dialect starts from the type text of the InterBase/Firebird family.
#include "schema/qvrFldData.h"

std::string TFldData::GetColumnDef() {
  switch (GetServerType()) {
    case stASA:
      return GetASAColumnDef();
    case stMySQL:
      return GetMySQLColumnDef();
    case stOracle:
      return GetOracleColumnDef();
    case stMSSQL:
      return GetMSSQLColumnDef();
    case stPostgreSQL:
      return GetPGColumnDef();
    case stDB2:
      return GetDB2ColumnDef();
    case stASE:
      return GetASEColumnDef();
    default:
      return GetIBColumnDef();
  }
}

std::string TFldData::GetIBColumnDef() {
  return GetTypeText();
}
std::string TFldData::GetASAColumnDef() {
  return GetTypeText();
}
std::string TFldData::GetMySQLColumnDef() {
  return GetTypeText();
}
std::string TFldData::GetOracleColumnDef() {
  return GetTypeText();
}
std::string TFldData::GetMSSQLColumnDef() {
  return GetTypeText();
}
std::string TFldData::GetPGColumnDef() {
  return GetTypeText();
}
std::string TFldData::GetDB2ColumnDef() {
  return GetTypeText();
}
std::string TFldData::GetASEColumnDef() {
  return GetTypeText();
}
