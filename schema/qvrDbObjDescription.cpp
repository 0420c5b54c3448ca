// Description statements of a schema object: the statement that stores its comment text
// in the database, chosen by the object's server type.
#include "core/qvrDBOptions.h"
#include "schema/qvrClasses.h"

std::string TDbObj::GetDescriptionDDL() {
  if (NoScript || (GetOwnerOptions() & optDescriptions) == 0) return "";
  switch (GetServerType()) {
    case stInterBase:
      return GetIBDescriptionDDL();
    case stASA:
      return GetASADescriptionDDL();
    case stMySQL:
      return GetMySQLDescriptionDDL();
    case stOracle:
      return GetOracleDescriptionDDL();
    case stMSSQL:
      return GetMSSQLDescriptionDDL();
    case stPostgreSQL:
      return GetPGDescriptionDDL();
    default:
      return "";
  }
}

TUpdateDescriptionType TDbObj::GetUpdateDescriptionType() const {
  TIBServerOptions* ib = GetIBServerOptions();
  if (GetServerType() != stInterBase || ib == nullptr) return udDescribe;
  return ib->IBCompareOptions()->UpdateDescriptionMode;
}

std::string TDbObj::GetIBDescriptionDDL() {
  return "";
}
std::string TDbObj::GetASADescriptionDDL() {
  return "";
}
std::string TDbObj::GetMySQLDescriptionDDL() {
  return "";
}
std::string TDbObj::GetOracleDescriptionDDL() {
  return "";
}
std::string TDbObj::GetMSSQLDescriptionDDL() {
  return "";
}
std::string TDbObj::GetPGDescriptionDDL() {
  return "";
}
