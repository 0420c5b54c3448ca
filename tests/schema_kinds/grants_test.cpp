// Roles, logins, users and grants: keys, CREATE / GRANT and DROP / REVOKE texts per dialect.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/qvrDBOptions.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Pkg.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Rol.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

const std::string nl = "\r\n";

// ---------------------------------------------------------------------------------------
// Roles

TEST(Role, KeysByKind) {
  TObjs objs;
  objs.SetServerType(stInterBase);
  for (TRoleKind kind : {rkRole, rkLogin, rkUser}) {
    auto* role = new TRolData(&objs);
    role->SetName("R");
    role->Kind = kind;
    objs.AddObject(role, true);
  }
  ASSERT_EQ(objs.Roles()->Count(), 3);  // one name, three kinds
  EXPECT_NE(objs.Roles()->IndexOf("Role: R"), -1);
  EXPECT_NE(objs.Roles()->IndexOf("Login: R"), -1);
  EXPECT_NE(objs.Roles()->IndexOf("User: R"), -1);
  TRolData odd(&objs);
  odd.Kind = 7;
  EXPECT_EQ(odd.GetKey(), "");
}

struct RoleCase {
  const char* what;
  TServerType server;
  std::function<void(TRolData&)> fill;
  std::string create, createSQL, drop;
};

TEST(Role, TextsByDialect) {
  const std::string aseLoginHead =
      "if (not exists(select name from master.dbo.syslogins where name = 'Bob'))" + nl + "  begin" +
      nl + "    use master" + nl + "    exec sp_addlogin Bob, 'it''s'" + nl;
  const std::string aseRoleHead =
      "if (not exists(select name from master.dbo.syssrvroles where name = 'Bob'))" + nl +
      "  begin" + nl + "    use master" + nl + "    create role Bob" + nl;
  const std::string aseUser = "if (not exists(select name from dbo.sysusers where name = 'Bob'))" +
                              nl + "  exec sp_adduser bob_login, Bob";
  const RoleCase cases[] = {
      {"MSSQL user", stMSSQL, [](TRolData& r) { r.Kind = rkUser; },
       "exec sp_addlogin @loginame = N'BOB'", "exec sp_addlogin @loginame = N'BOB'",
       "exec sp_revokedbaccess @name_in_db = N'BOB'"},
      {"MSSQL login", stMSSQL, [](TRolData& r) { r.Kind = rkLogin; }, "exec sp_addrole N'BOB'",
       "exec sp_addrole N'BOB'", "exec sp_droprole @rolename = N'BOB'"},
      {"MSSQL app role", stMSSQL,
       [](TRolData& r) {
         r.IsAppRole = true;
         r.Password = "it's";
       },
       "exec sp_addapprole N'BOB', N'it''s'", "exec sp_addapprole N'BOB', N'it''s'",
       "exec sp_dropapprole @rolename = N'BOB'"},
      {"ASE login", stASE,
       [](TRolData& r) {
         r.Kind = rkLogin;
         r.Password = "it's";
       },
       aseLoginHead + "  end", aseLoginHead + "    use sales" + nl + "  end", "DROP ROLE Bob"},
      {"ASE user", stASE,
       [](TRolData& r) {
         r.Kind = rkUser;
         r.LoginName = "bob_login";
       },
       aseUser, aseUser, "DROP ROLE Bob"},
      {"ASE role", stASE, nullptr, aseRoleHead + "  end",
       aseRoleHead + "    use sales" + nl + "  end", "DROP ROLE Bob"},
      {"IB role with owner", stInterBase, [](TRolData& r) { r.RoleOwner = "SYS*/DBA"; },
       "/* Role: Bob, Owner: SYS* /DBA */" + nl + "CREATE ROLE \"Bob\"",
       "/* Role: Bob, Owner: SYS* /DBA */" + nl + "CREATE ROLE \"Bob\"", "DROP ROLE \"Bob\""},
      {"PG user", stPostgreSQL, [](TRolData& r) { r.Kind = rkUser; }, "CREATE ROLE \"Bob\"",
       "CREATE ROLE \"Bob\"", "DROP ROLE \"Bob\""},
  };
  for (const RoleCase& c : cases) {
    TObjs objs;
    objs.SetServerType(c.server);
    objs.ConnectionOptions()->DatabaseName = "sales";
    TRolData r(&objs);
    r.SetName("Bob");
    if (c.fill) c.fill(r);
    EXPECT_EQ(r.GetCreateDDL(), c.create) << c.what;
    r.NoScript = true;  // not looked at
    EXPECT_EQ(r.GetCreateSQL(), c.createSQL) << c.what;
    EXPECT_EQ(r.GetDropDDL(), c.drop) << c.what;
  }
}

TEST(Role, MSSQLUserKeepsItsLoginName) {
  TObjs objs;
  objs.SetServerType(stMSSQL);
  TRolData r(&objs);
  r.SetName("BOB");
  r.Kind = rkUser;
  r.GetCreateDDL();
  EXPECT_EQ(r.LoginName, "BOB");
  r.LoginName = "other";
  EXPECT_EQ(r.GetCreateDDL(), "exec sp_addlogin @loginame = N'other'");
}

TEST(Role, MSSQLBuiltInUsersAreNotDroppedSince2005) {
  struct Case {
    const char* name;
    TMSSQLServerVersionType version;
    bool dropped;
  } cases[] = {
      {"guest", st_MSSQL2005, false},
      {"Sys", st_MSSQL2019, false},
      {"information_schema", st_MSSQL2008, false},
      {"guest", st_MSSQL2000, true},
      {"guests", st_MSSQL2005, true},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(stMSSQL);
    objs.MSSQLOptions()->SQLServerVersion = c.version;
    TRolData r(&objs);
    r.SetName(c.name);
    r.Kind = rkUser;
    const std::string want =
        c.dropped ? "exec sp_revokedbaccess @name_in_db = N'" + r.GetName() + "'" : "";
    EXPECT_EQ(r.GetDropDDL(), want) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// Grants

struct GrantCase {
  const char* what;
  TServerType server;
  std::function<void(TGntData&)> fill;
  std::string create, drop;
};

void Grant(TGntData& g, TPrivilegeSet privileges, const char* object, TObjType objectKind,
           const char* grantee) {
  g.Privileges = privileges;
  g.ObjectName = object;
  g.ObjectKind = objectKind;
  g.Grantee = grantee;
}

TEST(Grant, TextsByDialect) {
  const GrantCase cases[] = {
      // Generic (InterBase/Firebird and the rest).
      {"IB view to procedure", stInterBase,
       [](TGntData& g) {
         Grant(g, {4, 2}, "V", otView, "P");
         g.GranteeKind = otProcedure;
         g.GrantOption = 1;
       },
       "GRANT SELECT, UPDATE ON V TO PROCEDURE P WITH GRANT OPTION",
       "REVOKE SELECT, UPDATE ON V FROM PROCEDURE P"},
      {"IB five table privileges", stInterBase,
       [](TGntData& g) {
         Grant(g, {1, 2, 3, 4, 6}, "T", otTable, "U");
       },
       "GRANT ALL ON T TO U", "REVOKE ALL ON T FROM U"},
      {"IB column grant, quoted names", stInterBase,
       [](TGntData& g) {
         Grant(g, {2}, "my table", otTable, "my user");
         g.Columns()->Add("A");
         g.Columns()->Add("b c");
         g.GranteeKind = otUser;
       },
       "GRANT UPDATE (A, \"b c\") ON \"my table\" TO \"my user\"",
       "REVOKE UPDATE (A, \"b c\") ON \"my table\" FROM \"my user\""},
      {"IB execute on procedure to trigger", stInterBase,
       [](TGntData& g) {
         Grant(g, {5}, "P", otProcedure, "TR");
         g.GranteeKind = otTrigger;
       },
       "GRANT EXECUTE ON PROCEDURE P TO TRIGGER TR",
       "REVOKE EXECUTE ON PROCEDURE P FROM TRIGGER TR"},
      {"IB usage on sequence to package", stInterBase,
       [](TGntData& g) {
         Grant(g, {43, 4}, "G", otGenerator, "PK");  // SELECT is not a sequence word
         g.GranteeKind = otPackage;
       },
       "GRANT USAGE ON SEQUENCE G TO PACKAGE PK", "REVOKE USAGE ON SEQUENCE G FROM PACKAGE PK"},
      {"IB role membership", stInterBase,
       [](TGntData& g) {
         Grant(g, {}, "R", otRole, "U");
         g.GrantOption = 1;
       },
       "GRANT R TO U WITH ADMIN OPTION", "REVOKE R FROM U"},
      {"IB raw text", stInterBase,
       [](TGntData& g) {
         g.RawText = "GRANT X TO Y";
         g.Grantee = "Y";
         g.Privileges = {19};
       },
       "GRANT X TO Y", "REVOKE CREATE TABLE FROM Y"},
      {"PG all", stPostgreSQL,
       [](TGntData& g) {
         Grant(g, {0, 4}, "t", otTable, "u");
       },
       "GRANT ALL ON t TO u", "REVOKE ALL ON t FROM u"},
      // Adaptive Server Enterprise lists the five words.
      {"ASE five table privileges", stASE,
       [](TGntData& g) {
         Grant(g, {1, 2, 3, 4, 6}, "T", otTable, "U");
       },
       "GRANT DELETE, INSERT, SELECT, UPDATE, REFERENCES ON T TO U",
       "REVOKE DELETE, INSERT, SELECT, UPDATE, REFERENCES ON T FROM U"},
      {"ASE role", stASE,
       [](TGntData& g) {
         Grant(g, {}, "R", otRole, "U");
         g.GrantOption = 1;
       },
       "GRANT ROLE R TO U WITH ADMIN OPTION", "REVOKE ROLE R FROM U"},
      // Microsoft SQL Server.
      {"MSSQL select on table", stMSSQL, [](TGntData& g) { Grant(g, {4}, "T", otTable, "U"); },
       "GRANT SELECT ON T TO U", "REVOKE SELECT ON T FROM U"},
      {"MSSQL statement permissions", stMSSQL,
       [](TGntData& g) {
         Grant(g, {19, 31, 25}, "", otNone, "U");
         g.GrantOption = 1;
       },
       "GRANT CREATE DATABASE, CREATE TABLE, TRUNCATE TABLE TO U WITH GRANT OPTION",
       "REVOKE CREATE DATABASE, CREATE TABLE FROM U"},
      {"MSSQL role", stMSSQL, [](TGntData& g) { Grant(g, {}, "R", otRole, "my user"); },
       "GRANT R TO [my user]", "REVOKE R FROM [my user]"},
      {"MSSQL connect", stMSSQL, [](TGntData& g) { Grant(g, {7}, "DB", otNone, "U"); },
       "GRANT CONNECT TO DB AS U", "REVOKE  FROM U"},
      {"MSSQL raw text", stMSSQL,
       [](TGntData& g) {
         g.RawText = "GRANT SHOWPLAN TO U";
         g.Grantee = "U";
       },
       "GRANT SHOWPLAN TO U", "REVOKE  FROM U"},
      // Oracle: its own word lists, no option clauses; the drop is the generic REVOKE.
      {"Oracle system privileges", stOracle,
       [](TGntData& g) {
         Grant(g, {19, 11}, "", otNone, "U");
         g.GrantOption = 1;
       },
       "GRANT CREATE SESSION, CREATE TABLE TO U", "REVOKE CREATE TABLE FROM U"},
      {"Oracle object privileges", stOracle,
       [](TGntData& g) {
         Grant(g, {5, 2, 4, 1, 6, 3}, "T", otTable, "U");
       },
       "GRANT DELETE, INSERT, SELECT, UPDATE, REFERENCES, EXECUTE ON T TO U",
       "REVOKE DELETE, INSERT, SELECT, UPDATE, REFERENCES, EXECUTE ON T FROM U"},
      {"Oracle role granted", stOracle, [](TGntData& g) { Grant(g, {}, "DBA", otRole, "U"); },
       "GRANT DBA TO U", "REVOKE DBA FROM U"},
      {"Oracle odd grantee is quoted", stOracle,
       [](TGntData& g) { Grant(g, {4}, "T", otTable, "U; DROP USER X"); },
       "GRANT SELECT ON T TO \"U; DROP USER X\"", "REVOKE SELECT ON T FROM \"U; DROP USER X\""},
      {"Oracle raw text", stOracle, [](TGntData& g) { g.RawText = "SELECT ON T TO U"; },
       "GRANT SELECT ON T TO U", "REVOKE  FROM "},
      {"Oracle not enough data", stOracle, [](TGntData& g) { g.Grantee = "U"; }, "",
       "REVOKE  FROM U"},
  };
  for (const GrantCase& c : cases) {
    TObjs objs;
    objs.SetServerType(c.server);
    TGntData g(&objs);
    c.fill(g);
    EXPECT_EQ(g.GetCreateDDL(), c.create) << c.what;
    EXPECT_EQ(g.GetDropDDL(), c.drop) << c.what;
  }
}

// PUBLIC and a qualified name are written bare in the REVOKE as in the GRANT.
TEST(Grant, OracleKeepsPlainNamesBare) {
  const GrantCase cases[] = {
      {"object privilege", stOracle,
       [](TGntData& g) { Grant(g, {4}, "SCOTT.EMP", otTable, "PUBLIC"); },
       "GRANT SELECT ON SCOTT.EMP TO PUBLIC", "REVOKE SELECT ON SCOTT.EMP FROM PUBLIC"},
      {"role granted", stOracle, [](TGntData& g) { Grant(g, {}, "CONNECT", otRole, "PUBLIC"); },
       "GRANT CONNECT TO PUBLIC", "REVOKE CONNECT FROM PUBLIC"},
      {"system privilege", stOracle, [](TGntData& g) { Grant(g, {19}, "", otNone, "PUBLIC"); },
       "GRANT CREATE TABLE TO PUBLIC", "REVOKE CREATE TABLE FROM PUBLIC"},
      {"other dialects still quote", stPostgreSQL,
       [](TGntData& g) { Grant(g, {4}, "SCOTT.EMP", otTable, "PUBLIC"); },
       "GRANT SELECT ON \"SCOTT.EMP\" TO \"PUBLIC\"",
       "REVOKE SELECT ON \"SCOTT.EMP\" FROM \"PUBLIC\""},
  };
  for (const GrantCase& c : cases) {
    TObjs objs;
    objs.SetServerType(c.server);
    TGntData g(&objs);
    c.fill(g);
    EXPECT_EQ(g.GetCreateDDL(), c.create) << c.what;
    EXPECT_EQ(g.GetDropDDL(), c.drop) << c.what;
  }
}

TEST(Grant, KeyIsTheUnquotedInterBaseTextAndRestoresTheDialect) {
  TObjs objs;
  objs.SetServerType(stInterBase);
  auto* g = new TGntData(&objs);
  Grant(*g, {4}, "my view", otView, "U");
  EXPECT_EQ(g->GetCreateDDL(), "GRANT SELECT ON \"my view\" TO U");
  EXPECT_EQ(g->GetKey(), "GRANT SELECT ON my view TO U");
  EXPECT_EQ(objs.IBOptions()->SQLDialect, 3);
  objs.AddObject(g, true);
  EXPECT_EQ(objs.Grants()->IndexOf("GRANT SELECT ON my view TO U"), 0);

  TGntData orphan(nullptr);  // no owner, no options: the plain text
  Grant(orphan, {4}, "V", otView, "U");
  EXPECT_EQ(orphan.GetKey(), "GRANT SELECT ON V TO U");
}

TEST(PrivilegeSet, ElementsAndEquality) {
  TPrivilegeSet s{0, 7, 8, 47};
  for (int e : {0, 7, 8, 47}) EXPECT_TRUE(s.Contains(e)) << e;
  for (int e : {1, 9, 46, 48, -1}) EXPECT_FALSE(s.Contains(e)) << e;
  s.Include(48);  // out of range: ignored
  s.Exclude(0);
  s.Exclude(7);
  s.Exclude(8);
  s.Exclude(47);
  EXPECT_TRUE(s.Empty());
  EXPECT_EQ(s, TPrivilegeSet{});
  EXPECT_EQ((TPrivilegeSet{1, 2}), (TPrivilegeSet{2, 1}));
  EXPECT_NE((TPrivilegeSet{1}), (TPrivilegeSet{1, 9}));
}

// "ALL" stands for exactly INSERT, UPDATE, DELETE, SELECT and REFERENCES only on
// InterBase/Firebird and MSSQL; elsewhere it would grant, and its REVOKE remove, more than
// was held, so the words are listed. The REVOKE of a grant made WITH GRANT OPTION takes back
// the privileges themselves, and their option with them, in each server's form.
TEST(Grant, FiveTablePrivilegesAreAllOnlyWhereAllMeansThem) {
  const std::string words = "DELETE, INSERT, SELECT, UPDATE, REFERENCES";
  struct Case {
    TServerType server;
    std::string create, drop;
  } cases[] = {
      {stInterBase, "GRANT ALL ON \"orders\" TO \"clerk\" WITH GRANT OPTION",
       "REVOKE ALL ON \"orders\" FROM \"clerk\""},
      {stMSSQL, "GRANT ALL ON orders TO clerk WITH GRANT OPTION",
       "REVOKE ALL ON orders FROM clerk CASCADE"},
      {stPostgreSQL, "GRANT " + words + " ON orders TO clerk WITH GRANT OPTION",
       "REVOKE " + words + " ON orders FROM clerk"},
      {stMySQL, "GRANT " + words + " ON `orders` TO `clerk` WITH GRANT OPTION",
       "REVOKE " + words + ", GRANT OPTION ON `orders` FROM `clerk`"},
      {stDB2, "GRANT " + words + " ON \"orders\" TO \"clerk\" WITH GRANT OPTION",
       "REVOKE " + words + " ON \"orders\" FROM \"clerk\""},
      {stASA, "GRANT " + words + " ON orders TO clerk WITH GRANT OPTION",
       "REVOKE " + words + " ON orders FROM clerk"},
      // The Oracle REVOKE names what its GRANT lists; the lower-case table is quoted as its
      // CREATE TABLE quotes it.
      {stOracle, "GRANT " + words + " ON \"orders\" TO clerk",
       "REVOKE " + words + " ON \"orders\" FROM clerk"},
      {stASE, "GRANT " + words + " ON orders TO clerk WITH GRANT OPTION",
       "REVOKE " + words + " ON orders FROM clerk"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.server);
    TGntData g(&objs);
    Grant(g, {1, 2, 3, 4, 6}, "orders", otTable, "clerk");
    g.GrantOption = 1;
    EXPECT_EQ(g.GetCreateDDL(), c.create) << int(c.server);
    EXPECT_EQ(g.GetDropDDL(), c.drop) << int(c.server);
  }
}

// The ASE login and role scripts switch back to the database named as the script's header
// names it: a name that is not a plain word in brackets.
TEST(Role, ASESwitchBackNamesTheDatabaseAsTheHeaderDoes) {
  struct Case {
    const char* database;
    const char* use;
  } cases[] = {
      {"sales", "    use sales"},
      {"sales db", "    use [sales db]"},
      {"odd]name", "    use [odd]]name]"},
  };
  for (const Case& c : cases) {
    for (TRoleKind kind : {rkLogin, rkRole}) {
      TObjs objs;
      objs.SetServerType(stASE);
      objs.ConnectionOptions()->DatabaseName = c.database;
      TRolData r(&objs);
      r.SetName("clerk");
      r.Kind = kind;
      const std::string text = r.GetCreateSQL();
      EXPECT_NE(text.find(nl + c.use + nl + "  end"), std::string::npos) << text;
    }
  }
}

// An Oracle grant names its object and its grantee as their own CREATE texts name them: a
// table, view or sequence by the dialect's quoting (a lower-case or reserved name quoted,
// each part of a qualified name apart), a routine and a role as stored where plain and
// quoted otherwise.
TEST(Grant, OracleNamesObjectAndGranteeAsTheirCreateDoes) {
  struct Case {
    TObjType kind;
    const char* schema;
    const char* name;
    std::string (*created)(TObjs&, const char* Schema, const char* Name);
    const char* named;  // as the object's CREATE names it
  };
  auto table = [](TObjs& o, const char* schema, const char* name) {
    TTblData t(&o);
    t.Schema = schema;
    t.SetName(name);
    return t.GetQualifiedName();
  };
  auto view = [](TObjs& o, const char* schema, const char* name) {
    TViwData v(&o);
    v.Schema = schema;
    v.SetName(name);
    v.Source = "SELECT 1 FROM DUAL";
    EXPECT_NE(v.GetCreateDDL().find(" VIEW " + v.GetQualifiedName()), std::string::npos);
    return v.GetQualifiedName();
  };
  auto sequence = [](TObjs& o, const char* schema, const char* name) {
    TGnrData g(&o, nullptr);
    g.Schema = schema;
    g.SetName(name);
    const std::string create = g.GetCreateDDL();  // "CREATE SEQUENCE " name CRLF ...
    return create.substr(16, create.find('\r') - 16);
  };
  auto routine = [](TObjs& o, const char*, const char* name) {
    TPrcData p(&o);
    p.SetName(name);
    p.SetSource("IS BEGIN NULL; END;");
    const std::string create = p.GetCreateDDL();  // "CREATE OR REPLACE PROCEDURE " name CRLF
    return create.substr(28, create.find('\r') - 28);
  };
  const Case cases[] = {
      {otTable, "", "ORDERS", table, "ORDERS"},
      {otTable, "", "orders", table, "\"orders\""},
      {otTable, "", "ORDER", table, "\"ORDER\""},
      {otTable, "SALES", "ORDERS", table, "SALES.ORDERS"},
      {otTable, "sales", "orders", table, "\"sales\".\"orders\""},
      {otView, "", "v_orders", view, "\"v_orders\""},
      {otView, "SALES", "V_ORDERS", view, "SALES.V_ORDERS"},
      {otGenerator, "", "seq_orders", sequence, "\"seq_orders\""},
      {otProcedure, "", "p_orders", routine, "\"p_orders\""},
      {otProcedure, "", "P_ORDERS", routine, "P_ORDERS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.schema) + "." + c.name);
    TObjs objs;
    objs.SetServerType(stOracle);
    const std::string named = c.created(objs, c.schema, c.name);
    EXPECT_EQ(named, c.named);
    TGntData g(&objs);
    const std::string object = *c.schema == '\0' ? c.name : std::string(c.schema) + "." + c.name;
    Grant(g, {4}, object.c_str(), c.kind, "clerk");
    EXPECT_EQ(g.GetCreateDDL(), "GRANT SELECT ON " + named + " TO clerk");
    // (The REVOKE lists table privileges for tables and views only.)
    EXPECT_NE(g.GetDropDDL().find(" ON " + named + " FROM clerk"), std::string::npos)
        << g.GetDropDDL();
  }
  // The grantee and a granted role are the roles the CREATE ROLE texts make.
  const struct {
    const char* role;
    const char* named;
  } roles[] = {{"clerk", "clerk"},
               {"CLERK", "CLERK"},
               {"Clerk", "Clerk"},
               {"sales clerk", "\"sales clerk\""}};
  for (const auto& [role, roleNamed] : roles) {
    SCOPED_TRACE(role);
    TObjs objs;
    objs.SetServerType(stOracle);
    TRolData r(&objs);
    r.SetName(role);
    const std::string named = r.GetCreateDDL().substr(12);  // after "CREATE ROLE "
    EXPECT_EQ(named, roleNamed);
    EXPECT_EQ(r.GetDropDDL(), "DROP ROLE " + named);
    TGntData member(&objs);
    Grant(member, {}, role, otRole, "bob");
    EXPECT_EQ(member.GetCreateDDL(), "GRANT " + named + " TO bob");
    TGntData g(&objs);
    Grant(g, {4}, "ORDERS", otTable, role);
    EXPECT_EQ(g.GetCreateDDL(), "GRANT SELECT ON ORDERS TO " + named);
    EXPECT_EQ(g.GetDropDDL(), "REVOKE SELECT ON ORDERS FROM " + named);
  }
}

// An Oracle grant on a routine names it as the routine's own texts do: its schema and its
// name apart, each quoted by the dialect's rule, never the key quoted whole. The
// grant's object is the routine's key; a routine in the model gives the two parts exactly,
// and without it the schema ends at the first dot.
TEST(Grant, OracleNamesRoutineAsItsDropDoes) {
  const struct {
    const char* schema;
    const char* name;
    std::string grant, revoke;
    bool keyAlone;  // the key alone tells schema and name apart
  } cases[] = {
      {"SALES", "P_ORDERS", "GRANT EXECUTE ON SALES.P_ORDERS TO clerk",
       "REVOKE EXECUTE ON SALES.P_ORDERS FROM clerk", true},
      {"sales", "P_ORDERS", "GRANT EXECUTE ON \"sales\".P_ORDERS TO clerk",
       "REVOKE EXECUTE ON \"sales\".P_ORDERS FROM clerk", true},
      {"sales", "p orders", "GRANT EXECUTE ON \"sales\".\"p orders\" TO clerk",
       "REVOKE EXECUTE ON \"sales\".\"p orders\" FROM clerk", true},
      {"my schema", "P", "GRANT EXECUTE ON \"my schema\".P TO clerk",
       "REVOKE EXECUTE ON \"my schema\".P FROM clerk", true},
      {"SALES", "say\"hi", "GRANT EXECUTE ON SALES.\"say\"\"hi\" TO clerk",
       "REVOKE EXECUTE ON SALES.\"say\"\"hi\" FROM clerk", true},
      {"", "P_ORDERS", "GRANT EXECUTE ON P_ORDERS TO clerk",
       "REVOKE EXECUTE ON P_ORDERS FROM clerk", true},
      {"", "p orders", "GRANT EXECUTE ON \"p orders\" TO clerk",
       "REVOKE EXECUTE ON \"p orders\" FROM clerk", true},
      // A dot after the schema belongs to the name, which is quoted with it.
      {"SALES", "p.q", "GRANT EXECUTE ON SALES.\"p.q\" TO clerk",
       "REVOKE EXECUTE ON SALES.\"p.q\" FROM clerk", true},
      // Its key reads as schema p and name q; only the routine itself tells otherwise.
      {"", "p.q", "GRANT EXECUTE ON \"p.q\" TO clerk", "REVOKE EXECUTE ON \"p.q\" FROM clerk",
       false},
  };
  for (const auto& c : cases) {
    for (bool inModel : {true, false}) {
      if (!inModel && !c.keyAlone) continue;
      SCOPED_TRACE(std::string(c.schema) + "|" + c.name + (inModel ? " in the model" : ""));
      TObjs objs;
      objs.SetServerType(stOracle);
      auto* p = new TPrcData(&objs);
      p->Schema = c.schema;
      p->SetName(c.name);
      const std::string drop = p->GetDropDDL();  // "DROP PROCEDURE " name
      const std::string key = p->GetKey();
      if (inModel)
        objs.AddObject(p, true);
      else
        delete p;
      TGntData g(&objs);
      Grant(g, {5}, key.c_str(), otProcedure, "clerk");
      EXPECT_EQ(g.GetCreateDDL(), c.grant);
      EXPECT_EQ(g.GetDropDDL(), c.revoke);
      EXPECT_EQ(g.GetCreateDDL(), "GRANT EXECUTE ON " + drop.substr(15) + " TO clerk");
    }
  }
}

// An Oracle grant on a package or a type names it as its CREATE and DROP do: its schema and
// its name apart, each quoted by the dialect's rule, never the key quoted whole nor without
// the schema that its CREATE writes. A package or type in the model gives the two parts
// exactly; without it the schema ends at the first dot of the key.
TEST(Grant, OracleNamesPackageAndTypeAsTheirDropDoes) {
  const struct {
    const char* schema;
    const char* name;
    const char* named;     // in the GRANT, the REVOKE and the DROP
    bool keyAlone = true;  // the key alone tells schema and name apart
  } cases[] = {
      {"SALES", "PKG", "SALES.PKG"},
      {"sales", "PKG", "\"sales\".PKG"},
      {"sales", "p kg", "\"sales\".\"p kg\""},
      {"my schema", "PKG", "\"my schema\".PKG"},
      {"SALES", "say\"hi", "SALES.\"say\"\"hi\""},
      // A dot after the schema belongs to the name, which is quoted with it.
      {"SALES", "p.q", "SALES.\"p.q\""},
      {"", "PKG", "PKG"},
      {"", "p kg", "\"p kg\""},
      // One name, its dot included; its key reads as schema app and name PK, so only the
      // object itself tells otherwise.
      {"", "app.PK", "\"app.PK\"", false},
  };
  for (const auto& c : cases) {
    for (TObjType kind : {otPackage, otDomain}) {
      for (bool inModel : {true, false}) {
        if (!inModel && !c.keyAlone) continue;
        SCOPED_TRACE(std::string(c.schema) + "|" + c.name +
                     (kind == otPackage ? " package" : " type") + (inModel ? " in the model" : ""));
        TObjs objs;
        objs.SetServerType(stOracle);
        TDbObj* obj = nullptr;
        std::string drop;
        if (kind == otPackage) {
          auto* p = new TPkgData(&objs);
          p->Schema = c.schema;
          p->SetName(c.name);
          drop = p->GetDropDDL();
          EXPECT_EQ(drop, std::string("DROP PACKAGE ") + c.named);
          obj = p;
        } else {
          auto* t = new TDmnData(&objs);
          t->Schema = c.schema;
          t->SetName(c.name);
          drop = t->GetDropDDL();
          EXPECT_EQ(drop, std::string("DROP TYPE ") + c.named);
          obj = t;
        }
        const std::string key = obj->GetKey();
        if (inModel)
          objs.AddObject(obj, true);
        else
          delete obj;
        TGntData g(&objs);
        Grant(g, {5}, key.c_str(), kind, "clerk");
        EXPECT_EQ(g.GetCreateDDL(), std::string("GRANT EXECUTE ON ") + c.named + " TO clerk");
        EXPECT_EQ(g.GetDropDDL(), std::string("REVOKE EXECUTE ON ") + c.named + " FROM clerk");
        const std::string dropped = drop.substr(drop.find(' ', 5) + 1);  // after "DROP KIND "
        EXPECT_EQ(g.GetCreateDDL(), "GRANT EXECUTE ON " + dropped + " TO clerk");
      }
    }
  }
}

}  // namespace

namespace {

// The drop of a grant made WITH GRANT (ADMIN) OPTION revokes the privilege or membership
// itself, which takes its option with it: GRANT OPTION FOR would leave the privilege held.
TEST(Grant, DropOfAGrantWithItsOptionRevokesThePrivilegeItself) {
  struct Case {
    const char* what;
    TServerType server;
    std::function<void(TGntData&)> fill;
    std::string drop;
  };
  auto column = [](TGntData& g) {
    Grant(g, {2, 1}, "orders", otTable, "clerk");
    g.Columns()->Add("qty");
  };
  auto all = [](TGntData& g) { Grant(g, {0}, "T", otTable, "clerk"); };
  auto member = [](TGntData& g) { Grant(g, {}, "reader", otRole, "clerk"); };
  const Case cases[] = {
      {"PG column grant", stPostgreSQL, column, "REVOKE INSERT, UPDATE (qty) ON orders FROM clerk"},
      {"IB column grant", stInterBase, column,
       "REVOKE INSERT, UPDATE (\"qty\") ON \"orders\" FROM \"clerk\""},
      // MySQL keeps the table's grant option apart and revokes it as one more privilege.
      {"MySQL column grant", stMySQL, column,
       "REVOKE INSERT, UPDATE (`qty`), GRANT OPTION ON `orders` FROM `clerk`"},
      {"MySQL nothing but the option", stMySQL,
       [](TGntData& g) { Grant(g, {}, "T", otTable, "clerk"); },
       "REVOKE GRANT OPTION ON T FROM `clerk`"},
      // ALL cannot stand beside GRANT OPTION in a MySQL REVOKE of one object.
      {"MySQL all", stMySQL, all, "REVOKE ALL ON T FROM `clerk`"},
      {"PG all", stPostgreSQL, all, "REVOKE ALL ON \"T\" FROM clerk"},
      {"MSSQL column grant", stMSSQL, column,
       "REVOKE INSERT, UPDATE (qty) ON orders FROM clerk CASCADE"},
      {"Oracle column grant", stOracle, column,
       "REVOKE INSERT, UPDATE (\"qty\") ON \"orders\" FROM clerk"},
      {"DB2 column grant", stDB2, column,
       "REVOKE INSERT, UPDATE (\"qty\") ON \"orders\" FROM \"clerk\""},
      {"ASA column grant", stASA, column, "REVOKE INSERT, UPDATE (qty) ON orders FROM clerk"},
      {"ASE column grant", stASE, column, "REVOKE INSERT, UPDATE (qty) ON orders FROM clerk"},
      {"PG membership", stPostgreSQL, member, "REVOKE reader FROM clerk"},
      {"MySQL membership", stMySQL, member, "REVOKE `reader` FROM `clerk`"},
      {"IB membership", stInterBase, member, "REVOKE \"reader\" FROM \"clerk\""},
      {"MSSQL membership", stMSSQL, member, "REVOKE reader FROM clerk"},
      {"ASE membership", stASE, member, "REVOKE ROLE reader FROM clerk"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.server);
    TGntData g(&objs);
    c.fill(g);
    g.GrantOption = 1;
    EXPECT_EQ(g.GetDropDDL(), c.drop) << c.what;
    // Without the option the drop is the same text (MySQL and MSSQL add their option word
    // and CASCADE only for a grant that carries the option).
    g.GrantOption = 0;
    const std::string plain = g.GetDropDDL();
    if (c.server != stMySQL && c.server != stMSSQL) {
      EXPECT_EQ(plain, c.drop) << c.what;
    }
  }
}

// A grant on a routine names the routine's kind where the server tells functions from
// procedures: FUNCTION or PROCEDURE as the routine in the structure is one; PostgreSQL names
// it as its DROP does, with its schema and parameter types. The REVOKE names it alike.
TEST(Grant, GrantOnARoutineNamesItsKind) {
  struct Case {
    TServerType server;
    bool isFunction;
    bool inModel;
    std::string on;  // the text after "EXECUTE ON "
  };
  const Case cases[] = {
      {stPostgreSQL, true, true, "FUNCTION \"Sales\".\"Tax Of\"(amount numeric(12,2))"},
      {stPostgreSQL, false, true, "PROCEDURE \"Sales\".\"Tax Of\"(amount numeric(12,2))"},
      // Without the routine: the name alone, which PostgreSQL takes when it is not
      // overloaded, and FUNCTION, the kind every version has.
      {stPostgreSQL, false, false, "FUNCTION \"Tax Of\""},
      {stMySQL, true, true, "FUNCTION `Tax Of`"},
      {stMySQL, false, true, "PROCEDURE `Tax Of`"},
      {stMySQL, true, false, "PROCEDURE `Tax Of`"},
      {stInterBase, true, true, "FUNCTION \"Tax Of\""},
      {stInterBase, false, true, "PROCEDURE \"Tax Of\""},
      {stInterBase, true, false, "PROCEDURE \"Tax Of\""},
      // The other servers name a routine as they name a table.
      {stMSSQL, true, true, "[Tax Of]"},
      {stDB2, true, true, "\"Tax Of\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.server)) + (c.isFunction ? " function" : " procedure") +
                 (c.inModel ? " in the model" : ""));
    TObjs objs;
    objs.SetServerType(c.server);
    if (c.inModel) {
      auto* p = new TPrcData(&objs);
      p->SetName("Tax Of");
      p->Schema = "Sales";
      p->IsFunction = c.isFunction;
      auto* amount = new TFldData(&objs, p);
      amount->SetName("amount");
      amount->DataType = 46;  // NUMERIC
      amount->Precision = 12;
      amount->Scale = 2;
      p->Params()->AddObject("amount", amount);
      objs.AddObject(p, true);
    }
    TGntData g(&objs);
    Grant(g, {5}, "Tax Of", otProcedure, "reader");
    g.Schema = "Sales";
    const std::string grantee = g.GetGranteeText();
    EXPECT_EQ(g.GetCreateDDL(), "GRANT EXECUTE ON " + c.on + " TO " + grantee);
    EXPECT_EQ(g.GetDropDDL(), "REVOKE EXECUTE ON " + c.on + " FROM " + grantee);
  }
}

// The grant's object may also be the routine's key or its schema and name.
TEST(Grant, GrantOnARoutineFindsItByKeyOrQualifiedName) {
  TObjs objs;
  objs.SetServerType(stPostgreSQL);
  auto* p = new TPrcData(&objs);
  p->SetName("calc");
  p->Schema = "app";
  p->IsFunction = false;
  objs.AddObject(p, true);
  for (const char* object : {"app.calc()", "app.calc", "calc"}) {
    TGntData g(&objs);
    Grant(g, {5}, object, otProcedure, "reader");
    EXPECT_EQ(g.GetCreateDDL(), "GRANT EXECUTE ON PROCEDURE app.calc() TO reader") << object;
  }
  // A grant of another schema does not reach it by its bare name.
  TGntData other(&objs);
  Grant(other, {5}, "calc", otProcedure, "reader");
  other.Schema = "sales";
  EXPECT_EQ(other.GetCreateDDL(), "GRANT EXECUTE ON FUNCTION calc TO reader");
}

// PostgreSQL and MySQL name a role that receives a grant as they name a user; the other
// servers keep the ROLE word (Firebird's form for privileges).
TEST(Grant, RoleGranteeIsBareWhereTheServerHasNoRoleWord) {
  const struct {
    TServerType server;
    std::string grantee;  // the role that receives the grants, as the texts name it
    std::string member;   // the granted role
  } cases[] = {
      {stPostgreSQL, "\"Order Clerk\"", "reader"},
      {stMySQL, "`Order Clerk`", "`reader`"},
      {stInterBase, "ROLE \"Order Clerk\"", "\"reader\""},
  };
  for (const auto& c : cases) {
    TObjs objs;
    objs.SetServerType(c.server);
    TGntData g(&objs);
    Grant(g, {}, "reader", otRole, "Order Clerk");
    g.GranteeKind = otRole;
    g.GrantOption = 1;
    EXPECT_EQ(g.GetCreateDDL(), "GRANT " + c.member + " TO " + c.grantee + " WITH ADMIN OPTION")
        << int(c.server);
    EXPECT_EQ(g.GetDropDDL(), "REVOKE " + c.member + " FROM " + c.grantee) << int(c.server);
    TGntData select(&objs);
    Grant(select, {4}, "t", otTable, "Order Clerk");
    select.GranteeKind = otRole;
    const std::string text = select.GetCreateDDL();
    EXPECT_EQ(text.substr(text.find(" TO ")), " TO " + c.grantee) << int(c.server);
  }
}

}  // namespace
