// One name, one form: the database name of a script header as the connection's own USE
// writes it, an Oracle schema qualifying every kind alike, and a collation's base named as
// that collation's own CREATE names it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/qvrDBOptions.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema_kinds/qvrComp_Clt.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Pkg.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

// The header's first entry for a script that connects to Db.
std::string HeaderUse(TServerType Type, const std::string& Db) {
  TObjs objs;
  objs.SetServerType(Type);
  objs.ScriptOptions()->Connect = true;
  objs.ConnectionOptions()->DatabaseName = Db;
  objs.BuildScript();
  for (int i = 0; i < objs.Lines()->Count(); ++i) {
    const std::string& line = (*objs.Lines())[i];
    if (line.rfind("USE ", 0) == 0 || line.rfind("use ", 0) == 0) return line;
  }
  return "";
}

// The MSSQL and ASE headers name the database as the connection's "Use" does (a plain word
// that does not begin with a digit bare, one bracketed name as written, any other in
// brackets); MySQL by the same rule with backquotes.
TEST(OneNameOneForm, HeaderUseNamesTheDatabaseAsTheConnectionDoes) {
  const struct {
    const char* db;
    const char* brackets;
    const char* backquotes;
  } cases[] = {
      {"Sales", "Sales", "Sales"},
      {"sales_2", "sales_2", "sales_2"},
      {"2db", "[2db]", "`2db`"},
      {"my db", "[my db]", "`my db`"},
      {"a]b", "[a]]b]", "`a]b`"},
      {"[my db]", "[my db]", "`[my db]`"},
      {"`my db`", "[`my db`]", "`my db`"},
      {"a$b", "[a$b]", "`a$b`"},
      {"#x", "[#x]", "`#x`"},
      {"x; DROP DATABASE y", "[x; DROP DATABASE y]", "`x; DROP DATABASE y`"},
      {"my`db; DROP", "[my`db; DROP]", "`my``db; DROP`"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.db);
    EXPECT_EQ(DatabaseIdent(c.db, '[', ']'), c.brackets);
    EXPECT_EQ(HeaderUse(stMSSQL, c.db), "USE " + std::string(c.brackets) + "\r\ngo\r\n");
    EXPECT_EQ(HeaderUse(stASE, c.db), "use " + std::string(c.brackets) + "\r\ngo\r\n");
    EXPECT_EQ(HeaderUse(stMySQL, c.db), "USE " + std::string(c.backquotes) + ";\r\n");
  }
}

// The InterBase/Firebird header's character set is a plain word, as SET NAMES takes it, or
// quoted.
TEST(OneNameOneForm, HeaderCharacterSetAsSetNamesTakesIt) {
  for (const auto& [set, written] : {std::pair<std::string, std::string>{"WIN1252", "WIN1252"},
                                     {"ISO8859_1", "ISO8859_1"},
                                     {"UTF8; DROP", "\"UTF8; DROP\""}}) {
    TObjs objs;
    objs.SetServerType(stInterBase);
    objs.ScriptOptions()->Connect = true;
    objs.ConnectionOptions()->DatabaseName = "x.fdb";
    objs.IBOptions()->SetDBCharSet(set);
    objs.BuildScript();
    std::string all;
    for (int i = 0; i < objs.Lines()->Count(); ++i) all += (*objs.Lines())[i];
    EXPECT_NE(all.find("DEFAULT CHARACTER SET " + written + ";"), std::string::npos) << all;
  }
}

// Every Oracle kind in the schema "sales" is qualified alike: the schema and the name each
// quoted by the dialect's rule, so a lower-case name keeps its case everywhere.
TEST(OneNameOneForm, OracleSchemaQualifiesEveryKindAlike) {
  TObjs objs;
  objs.SetServerType(stOracle);
  auto named = [&](TDbObj& Obj, const char* Name) {
    Obj.Schema = "sales";
    Obj.SetName(Name);
  };
  TTblData table(&objs);
  named(table, "ORDERS");
  TPrcData routine(&objs);
  named(routine, "P_ORDERS");
  TDmnData type(&objs);
  named(type, "ADDR_T");
  type.OracleKind = okObject;
  TPkgData package(&objs);
  named(package, "PKG");
  TTblData lower(&objs);
  named(lower, "orders");
  TPrcData lowerRoutine(&objs);
  named(lowerRoutine, "orders");

  EXPECT_EQ(table.GetQualifiedName(), "\"sales\".ORDERS");
  EXPECT_EQ(routine.GetDropDDL(), "DROP PROCEDURE \"sales\".P_ORDERS");
  EXPECT_EQ(type.GetDropDDL(), "DROP TYPE \"sales\".ADDR_T");
  EXPECT_EQ(package.GetDropDDL(), "DROP PACKAGE \"sales\".PKG");
  EXPECT_EQ(lower.GetQualifiedName(), "\"sales\".\"orders\"");
  EXPECT_EQ(lowerRoutine.GetDropDDL(), "DROP PROCEDURE \"sales\".\"orders\"");

  // The grants on each name it as its own DROP does.
  const struct {
    TObjType kind;
    const char* key;
    const char* on;
  } grants[] = {{otTable, "sales.ORDERS", "\"sales\".ORDERS"},
                {otProcedure, "sales.P_ORDERS", "\"sales\".P_ORDERS"},
                {otDomain, "sales.ADDR_T", "\"sales\".ADDR_T"},
                {otPackage, "sales.PKG", "\"sales\".PKG"}};
  for (const auto& g : grants) {
    TGntData grant(&objs);
    grant.ObjectKind = g.kind;
    grant.ObjectName = g.key;
    grant.Privileges.Include(g.kind == otTable ? 4 : 5);  // SELECT, EXECUTE
    grant.GranteeKind = otRole;
    grant.Grantee = "CLERK";
    EXPECT_NE(grant.GetCreateDDL().find(std::string(" ON ") + g.on + " TO CLERK"),
              std::string::npos)
        << grant.GetCreateDDL();
  }
}

// A collation's FROM names its base as the base's own CREATE COLLATION names it: a plain
// upper-case name bare, any other quoted by the dialect.
TEST(OneNameOneForm, CollationBaseNamedAsItsOwnCreate) {
  for (std::uint8_t dialect : {1, 3}) {
    for (const char* base : {"UNICODE_CI", "my base", "ORDER", "base_ci", "a\"b"}) {
      SCOPED_TRACE(std::to_string(dialect) + " " + base);
      TObjs objs;
      objs.SetServerType(stInterBase);
      objs.IBOptions()->SetSQLDialect(dialect);
      TCltData own(&objs);
      own.SetName(base);
      own.CharSet = "UTF8";
      const std::string create = own.GetCreateDDL();
      const std::string ownName = create.substr(17, create.find('\r') - 17);  // "CREATE COLLATION "
      TCltData derived(&objs);
      derived.SetName("DERIVED");
      derived.CharSet = "UTF8";
      derived.BaseCollation = base;
      EXPECT_NE(derived.GetCreateDDL().find("\r\nFROM " + ownName + "\r\n"), std::string::npos)
          << derived.GetCreateDDL();
    }
  }
}

}  // namespace
