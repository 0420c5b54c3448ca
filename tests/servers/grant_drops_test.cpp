// Grants made WITH GRANT (ADMIN) OPTION and their drops on the real servers: PostgreSQL 15,
// MariaDB and Firebird 3. Each grant's text is run, the catalog must then hold the privilege
// with its option; after each grant's drop text the catalog holds no privilege of the role
// at all, and the role's drop is accepted. Grants on a function and on a procedure name
// each by its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DbServers.h"
#include "SchemaBuilder.h"
#include "core/qvrDBOptions.h"
#include "platform/rtl/StringList.h"

namespace {

constexpr int kInsert = 1, kUpdate = 2, kSelect = 4, kExecute = 5;

struct TGrantServer {
  std::unique_ptr<TDbServer> Server;
  TServerType Type;
  TObjType GranteeKind;  // how the role that receives the grants is named
  bool RoleMember;       // whether the server grants a role to a role
  // The routines of the model and a view of the table, made by hand: their own texts are
  // not what is tested here.
  std::string Routines;
  // One query per kind of privilege, each row "kind object privileges option" of the role
  // Auditor.
  std::string (*Privileges)(const TDbServer&);
  std::vector<std::string> Granted;  // what the catalog holds after the grants, sorted
};

std::string PGPrivileges(const TDbServer& S) {
  const std::string auditor =
      " JOIN pg_roles r ON r.oid = a.grantee WHERE r.rolname = 'Auditor';\n";
  return "SELECT " +
         S.Wrap("'table ' || c.relname || ' ' || a.privilege_type || ' ' || a.is_grantable") +
         " FROM pg_class c CROSS JOIN LATERAL aclexplode(c.relacl) a" + auditor + "SELECT " +
         S.Wrap(
             "'column ' || c.relname || '.' || t.attname || ' ' || a.privilege_type || ' ' || "
             "a.is_grantable") +
         " FROM pg_attribute t JOIN pg_class c ON c.oid = t.attrelid CROSS JOIN LATERAL "
         "aclexplode(t.attacl) a" +
         auditor + "SELECT " +
         S.Wrap("'routine ' || p.proname || ' ' || a.privilege_type || ' ' || a.is_grantable") +
         " FROM pg_proc p CROSS JOIN LATERAL aclexplode(p.proacl) a" + auditor + "SELECT " +
         S.Wrap("'member ' || g.rolname || ' ' || m.admin_option") +
         " FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = "
         "m.member WHERE u.rolname = 'Auditor';\n";
}

std::string MariaDBPrivileges(const TDbServer& S) {
  const std::string auditor = " WHERE User = 'Auditor';\n";
  return "SELECT " + S.Wrap("CONCAT('table ', Table_name, ' ', Table_priv, ' ', Column_priv)") +
         " FROM mysql.tables_priv" + auditor + "SELECT " +
         S.Wrap("CONCAT('column ', Table_name, '.', Column_name, ' ', Column_priv)") +
         " FROM mysql.columns_priv" + auditor + "SELECT " +
         S.Wrap("CONCAT('routine ', Routine_name, ' ', Routine_type, ' ', Proc_priv)") +
         " FROM mysql.procs_priv" + auditor + "SELECT " +
         S.Wrap("CONCAT('member ', Role, ' ', Admin_option)") + " FROM mysql.roles_mapping" +
         auditor;
}

std::string FirebirdPrivileges(const TDbServer& S) {
  return "SELECT " +
         S.Wrap(
             "TRIM(RDB$RELATION_NAME) || ' ' || COALESCE(TRIM(RDB$FIELD_NAME), '-') || ' ' || "
             "TRIM(RDB$PRIVILEGE) || ' ' || RDB$GRANT_OPTION") +
         " FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'Auditor';\n";
}

// The table, the two routines and the roles that the grants name, and the grants, each made
// WITH GRANT (ADMIN) OPTION.
std::vector<TGntData*> Fill(TObjs& Objs, const TGrantServer& S) {
  TBuilder b(Objs, "");
  TTblData* ledger = b.Table("Ledger");
  b.Column(ledger, "Id", {kInteger});
  b.Column(ledger, "Amount", {kNumeric, 0, 12, 2});
  TPrcData* tax = b.Routine("Tax Of", true, "");
  b.Param(tax, "amount", {S.Type == stMySQL ? kDecimal : kNumeric, 0, 12, 2});
  b.Add(tax);
  TPrcData* book = b.Routine("Book It", false, "");
  b.Param(book, "amount", {kInteger});
  b.Add(book);
  b.Role("Auditor");
  b.Role("Reader");
  std::vector<TGntData*> grants = {
      b.Grant({kSelect, kInsert}, "Ledger", otTable, "Auditor", S.GranteeKind),
      b.Grant({kUpdate}, "Ledger", otTable, "Auditor", S.GranteeKind),
      b.Grant({kSelect}, "Ledger View", otView, "Auditor", S.GranteeKind),
      b.Grant({kExecute}, "Tax Of", otProcedure, "Auditor", S.GranteeKind),
      b.Grant({kExecute}, "Book It", otProcedure, "Auditor", S.GranteeKind),
  };
  grants[1]->Columns()->Add("Amount");
  if (S.RoleMember) grants.push_back(b.Grant({}, "Reader", otRole, "Auditor", otRole));
  for (TGntData* g : grants) g->GrantOption = 1;
  return grants;
}

std::vector<std::string> Held(TGrantServer& S, const std::string& Db) {
  std::vector<std::string> rows = S.Server->Query(Db, S.Privileges(*S.Server));
  std::sort(rows.begin(), rows.end());
  return rows;
}

void GrantAndDrop(TGrantServer& S, const char* Name) {
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(S.Server->Start()) << S.Server->Problem();
  const std::string db = "grants";
  S.Server->CreateDatabase(db);
  TObjs objs;
  objs.SetServerType(S.Type);
  objs.IBOptions()->SetSQLServerVersion(st_Firebird_30);
  objs.IBOptions()->SetSQLDialect(3);
  objs.MySQLOptions()->SQLServerVersion = st_MariaDB_10x;
  objs.PGSQLOptions()->SQLServerVersion = st_PostgreSQL_13x;
  std::vector<TGntData*> grants = Fill(objs, S);
  auto run = [&](const std::string& Text) {
    TClientRun r = S.Server->Run(db, Text);
    EXPECT_FALSE(r.Failed()) << Text << "\n" << r.Output;
  };

  run(static_cast<TDbObj*>(objs.Tables()->Objects(0))->GetCreateDDL() + ";");
  run(S.Routines);
  for (int i = 0; i < objs.Roles()->Count(); ++i)
    run(static_cast<TDbObj*>(objs.Roles()->Objects(i))->GetCreateSQL() + ";");
  for (TGntData* g : grants) run(g->GetCreateDDL() + ";");
  EXPECT_EQ(Held(S, db), S.Granted);

  for (TGntData* g : grants) run(g->GetDropDDL() + ";");
  EXPECT_EQ(Held(S, db), std::vector<std::string>{}) << "privileges left after the drops";
  for (int i = 0; i < objs.Roles()->Count(); ++i)
    run(static_cast<TDbObj*>(objs.Roles()->Objects(i))->GetDropDDL() + ";");
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
  std::printf("[ servers ] grant drops, %s: %.1f s\n", Name, seconds.count());
}

TEST(GrantDrops, PostgreSQL) {
  TGrantServer s{
      MakePostgreSQL(),
      stPostgreSQL,
      otUser,
      true,
      "CREATE FUNCTION \"Tax Of\"(amount numeric(12,2)) RETURNS numeric AS $$ SELECT "
      "$1 * 0.2 $$ LANGUAGE sql;\nCREATE PROCEDURE \"Book It\"(amount integer) AS $$ "
      "SELECT 1 $$ LANGUAGE sql;\nCREATE VIEW \"Ledger View\" AS SELECT \"Id\" FROM "
      "\"Ledger\";",
      PGPrivileges,
      {"column Ledger.Amount UPDATE true", "member Reader true", "routine Book It EXECUTE true",
       "routine Tax Of EXECUTE true", "table Ledger INSERT true", "table Ledger SELECT true",
       "table Ledger View SELECT true"}};
  GrantAndDrop(s, "PostgreSQL");
}

TEST(GrantDrops, MariaDB) {
  TGrantServer s{
      MakeMariaDB(),
      stMySQL,
      otUser,
      true,
      "CREATE FUNCTION `Tax Of`(amount DECIMAL(12,2)) RETURNS DECIMAL(12,2) RETURN "
      "amount * 0.2;\nCREATE PROCEDURE `Book It`(amount INT) SELECT amount;\nCREATE VIEW "
      "`Ledger View` AS SELECT `Id` FROM `Ledger`;",
      MariaDBPrivileges,
      {"column Ledger.Amount Update", "member Reader Y", "routine Book It PROCEDURE Execute,Grant",
       "routine Tax Of FUNCTION Execute,Grant", "table Ledger Select,Insert,Grant Update",
       "table Ledger View Select,Grant "}};
  GrantAndDrop(s, "MariaDB");
}

TEST(GrantDrops, Firebird) {
  TGrantServer s{
      MakeFirebird(),
      stInterBase,
      otRole,
      false,  // Firebird 3 grants a role to users only
      "SET TERM ^ ;\nCREATE FUNCTION \"Tax Of\" (AMOUNT NUMERIC(12,2)) RETURNS "
      "NUMERIC(12,2) AS BEGIN RETURN AMOUNT * 0.2; END^\nCREATE PROCEDURE \"Book "
      "It\" (AMOUNT INTEGER) AS BEGIN EXIT; END^\nSET TERM ; ^\nCREATE VIEW \"Ledger View\" "
      "AS SELECT \"Id\" FROM \"Ledger\";\n",
      FirebirdPrivileges,
      {"Book It - X 1", "Ledger - I 1", "Ledger - S 1", "Ledger Amount U 1", "Ledger View - S 1",
       "Tax Of - X 1"}};
  GrantAndDrop(s, "Firebird");
}

}  // namespace
