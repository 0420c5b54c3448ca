// Roles, logins and users: keys by kind and the CREATE and DROP texts of each dialect.
#include "schema_kinds/qvrComp_Rol.h"

#include "platform/rtl/StrUtils.h"
#include "schema_kinds/qvrDatabaseName.h"
#include "schema_kinds/qvrPlainName.h"

// Builds the key and the create and drop statements of a role, login or user as text; nothing here
// runs them. Both create entry points go through one dialect switch and differ in a single flag,
// which the Adaptive Server Enterprise scripts alone read. Kind picks the key prefix and, on the
// two servers that have create forms per kind, the statement. An unknown Kind gives an empty key.
std::string TRolData::GetKey() {
  switch (Kind) {
    case rkRole:
      return "Role: " + GetName();
    case rkLogin:
      return "Login: " + GetName();
    case rkUser:
      return "User: " + GetName();
    default:
      return "";
  }
}

std::string TRolData::ASECreateText(bool SwitchBack) {
  const std::string crlf(sLineBreak);
  const std::string literal = QuoteStringLiteral(GetName(), stASE);
  // Stays empty without SwitchBack, or without an owner to take the database name from; a login or
  // role script then ends in master.
  std::string back;
  if (SwitchBack && Owner != nullptr)
    // Named as the script's header names it, so both lines reach the same database.
    back = "    use " + DatabaseNameFor(stASE, Owner->ConnectionOptions()->DatabaseName) + crlf;
  // The login and role branches move to master, so they alone append back, and they do it inside
  // the begin/end block: when the name already exists, neither the switch nor the return runs. A
  // user is looked up in sysusers of the current database and needs no switch.
  switch (Kind) {
    case rkLogin:
      return "if (not exists(select name from master.dbo.syslogins where name = " + literal + "))" +
             crlf + "  begin" + crlf + "    use master" + crlf + "    exec sp_addlogin " +
             QuoteName(GetName()) + ", " + QuoteStringLiteral(Password, stASE) + crlf + back +
             "  end";
    case rkUser:
      return "if (not exists(select name from dbo.sysusers where name = " + literal + "))" + crlf +
             "  exec sp_adduser " + QuoteName(LoginName) + ", " + QuoteName(GetName());
    default:
      return "if (not exists(select name from master.dbo.syssrvroles where name = " + literal +
             "))" + crlf + "  begin" + crlf + "    use master" + crlf + "    create role " +
             QuoteName(GetName()) + crlf + back + "  end";
  }
}

std::string TRolData::CreateText(bool SwitchBack) {
  const TServerType st = GetServerType();
  switch (st) {
    case stMSSQL:
      if (Kind == rkUser) {
        // This changes the object, not just the text: LoginName keeps the filled-in name for later
        // calls.
        if (LoginName.empty()) LoginName = GetName();
        return "exec sp_addlogin @loginame = N" + QuoteStringLiteral(LoginName, st);
      }
      if (IsAppRole)
        return "exec sp_addapprole N" + QuoteStringLiteral(GetName(), st) + ", N" +
               QuoteStringLiteral(Password, st);
      return "exec sp_addrole N" + QuoteStringLiteral(GetName(), st);
    case stASE:
      return ASECreateText(SwitchBack);
    default: {
      std::string s;
      // RoleOwner reaches only this comment line; the statement itself has no owner clause.
      if (!RoleOwner.empty())
        s = "/* Role: " + SafeCommentText(GetName(), false) +
            ", Owner: " + SafeCommentText(RoleOwner, false) + " */" + std::string(sLineBreak);
      return s + "CREATE ROLE " + OracleBareOrQuotedName(*this, GetName());
    }
  }
}

std::string TRolData::GetCreateDDL() {
  return CreateText(false);
}

std::string TRolData::GetCreateSQL() {
  return CreateText(true);
}

std::string TRolData::GetDropDDL() {
  const TServerType st = GetServerType();
  if (st != stMSSQL) return "DROP ROLE " + OracleBareOrQuotedName(*this, GetName());
  if (Kind == rkUser) {
    // Since 2005 the built-in users cannot lose their database access.
    const std::string upper = UpperCase(GetName());
    // Compared in upper case, so "guest" and "Guest" both match. For these names on a server newer
    // than 2000 the drop text is empty; without an owner the version is unknown and the revoke is
    // written.
    const bool builtIn = upper == "SYS" || upper == "GUEST" || upper == "INFORMATION_SCHEMA";
    if (builtIn && Owner != nullptr && Owner->MSSQLOptions()->SQLServerVersion > st_MSSQL2000)
      return "";
    return "exec sp_revokedbaccess @name_in_db = N" + QuoteStringLiteral(GetName(), st);
  }
  if (IsAppRole) return "exec sp_dropapprole @rolename = N" + QuoteStringLiteral(GetName(), st);
  return "exec sp_droprole @rolename = N" + QuoteStringLiteral(GetName(), st);
}
