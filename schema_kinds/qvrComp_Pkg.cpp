// Packages: header and body texts by the InterBase/Firebird version of the structure.
#include "schema_kinds/qvrComp_Pkg.h"

#include "platform/rtl/StrUtils.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrPlainName.h"

// Without an owner the version is that of fresh options.
TIBSQLServerVersionType TPkgData::Version() const {
  return Owner != nullptr ? Owner->IBOptions()->SQLServerVersion : st_Firebird_25;
}

// An Oracle package with a schema is created, dropped and granted in that schema, whatever
// the session's current schema, with its parts named as a routine's are.
std::string TPkgData::PackageName() {
  if (GetServerType() != stOracle) return PlainOrQuotedName(*this, GetName());
  return OracleRoutineName(*this, Schema, GetName());
}

std::string TPkgData::GetHeaderDDL() {
  const std::string crlf(sLineBreak);
  const std::string name = PackageName();
  if (Version() < st_Firebird_30) return "CREATE OR REPLACE PACKAGE " + name + crlf + Header;
  return "CREATE OR ALTER PACKAGE " + name + crlf + "    AS" + crlf + Header;
}

std::string TPkgData::GetBodyDDL() {
  const std::string crlf(sLineBreak);
  const std::string name = PackageName();
  if (Version() == st_Firebird_30)
    return "RECREATE PACKAGE BODY " + name + crlf + "    AS" + crlf + Source;
  return "CREATE OR REPLACE PACKAGE BODY " + name + crlf + Source;
}

std::string TPkgData::GetCreateDDL() {
  std::string s = GetHeaderDDL();
  if (Source.empty()) return s;
  const std::string crlf(sLineBreak);
  s += crlf + (GetServerType() == stInterBase ? "^" : "/") + crlf + crlf + GetBodyDDL();
  return s;
}

std::string TPkgData::GetDropDDL() {
  return "DROP PACKAGE " + PackageName();
}
