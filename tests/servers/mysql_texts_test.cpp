// MySQL texts run by the real command-line client against the test's MariaDB server: the
// written script with keys and indexes defined once, routines, triggers and events read as
// single statements inside their DELIMITER frames and the statements after them still run; the
// unique-key texts that name one index; the alter and empty-body texts of routines and
// triggers, which replace their bodies; and the table options text, whose string options a
// created table holds byte for byte.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "DbServers.h"
#include "SchemaBuilder.h"
#include "core/qvrDBOptions.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Evt.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"

namespace {

// A table of INTEGER columns.
TTblData* AddTable(TBuilder& B, const char* Name, std::initializer_list<const char*> Columns) {
  TTblData* table = B.Table(Name);
  for (const char* column : Columns) B.Column(table, column, {kInteger});
  return table;
}

// An event as a host that reads MySQL events holds it: MySQL's form of the create text, the
// handler body after DO.
class TMySQLEvent : public TEvtData {
 public:
  using TEvtData::TEvtData;
  std::string GetCreateDDL() override {
    return "CREATE EVENT " + QuoteName(GetName()) + " ON SCHEDULE EVERY 1 DAY DISABLE DO\r\n" +
           Source;
  }
};

TMySQLEvent* AddEvent(TObjs& Objs, const char* Name, const char* Body) {
  auto* event = new TMySQLEvent(&Objs);
  event->SetName(Name);
  event->SetSource(Body);
  Objs.AddObject(event, true);
  return event;
}

std::string Hex(const std::string& Bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : Bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The MariaDB server of the program's tests, started by the first of them and stopped when
// the program ends (by its destructor, or by the process guard when a signal ends it).
struct TSharedMariaDB {
  std::unique_ptr<TDbServer> Server = MakeMariaDB();
  bool Up = Server->Start();
};

TSharedMariaDB& SharedMariaDB() {
  static TSharedMariaDB shared;
  return shared;
}

// The shared server, fresh databases shop and d, and a MySQL structure whose script
// connects to database shop.
class MySQLTextsOnMariaDB : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SharedMariaDB().Up) << SharedMariaDB().Server->Problem();
    TClientRun clear = Run("DROP DATABASE IF EXISTS shop;\nDROP DATABASE IF EXISTS d;\n");
    ASSERT_FALSE(clear.Failed()) << clear.Output;
    objs.SetServerType(stMySQL);
    objs.ScriptOptions()->Connect = true;
    objs.ConnectionOptions()->DatabaseName = "shop";
  }

  // Runs Text in Db (the server's own database when none is named) and gives the client's
  // run: its messages and result rows, and the errors it reported.
  TClientRun Run(const std::string& Text, const std::string& Db = "") {
    TDbServer& server = *SharedMariaDB().Server;
    return server.Run(Db.empty() ? server.OwnDatabase() : Db, Text);
  }
  // Makes database shop and runs the structure's script, written into Script, through the
  // client, its run in ScriptRun.
  void RunScript(TStringList& Script, TClientRun& ScriptRun) {
    objs.SaveScriptTo(&Script);
    TClientRun create = Run("CREATE DATABASE shop;");
    ASSERT_FALSE(create.Failed()) << create.Output;
    ScriptRun = Run(Script.Text());
    ASSERT_FALSE(ScriptRun.Failed()) << ScriptRun.Output << "\n" << Script.Text();
  }
  // What the client printed for Sql: its result rows as text, or its error messages.
  std::string Output(const std::string& Sql) { return Run(Sql).Output; }

  TObjs objs;
  TBuilder build{objs, ""};
};

TEST_F(MySQLTextsOnMariaDB, ScriptRunsWholeWithEachKeyOnce) {
  TTblData* orders = AddTable(build, "orders", {"id", "qty"});
  TTblData* order = AddTable(build, "Order", {"id", "order_id"});  // a reserved word in mixed case
  build.Constraint(ckPrimaryKey, "pk_orders", orders, {"id"});
  build.Constraint(ckUnique, "uq_qty", orders, {"qty"});
  build.Constraint(ckPrimaryKey, "", order, {"id"});
  build.ForeignKey("fk_order", order, {"order_id"}, orders, {"id"});
  build.Index("ix_order", order, {"order_id"}, false);
  auto* prc = new TPrcData(&objs);
  prc->SetName("add_order");
  prc->SetSource("BEGIN\r\n  INSERT INTO orders (id, qty) VALUES (1, 5);\r\nEND");
  objs.AddObject(prc, true);
  auto* trg = new TTrgData(&objs);
  trg->SetName("order_bi");
  trg->TableName = "Order";
  trg->Timing = 1;
  trg->Events = teInsert;
  trg->SetSource("BEGIN\r\n  SET NEW.id = NEW.id + 100;\r\nEND");
  objs.AddObject(trg, true);

  TStringList script;
  TClientRun run;
  ASSERT_NO_FATAL_FAILURE(RunScript(script, run));
  EXPECT_EQ(run.Output, "") << script.Text();

  // Each key and index exactly once, the routine and the trigger in place and working.
  const std::string check =
      "SELECT table_name, index_name FROM information_schema.statistics "
      "WHERE table_schema = 'shop' ORDER BY table_name, index_name;\n"
      "CALL add_order();\n"
      "INSERT INTO `Order` (id, order_id) VALUES (1, 1);\n"
      "SELECT id FROM `Order`;\n";
  run = Run(check, "shop");
  ASSERT_FALSE(run.Failed()) << run.Output;
  EXPECT_EQ(run.Output,
            "Order\tix_order\n"
            "Order\tPRIMARY\n"
            "orders\tPRIMARY\n"
            "orders\tuq_qty\n"
            "101\n");
}

// Events reach the server whole, a compound body as well as a single statement: the script
// runs without an error, each event written holds its whole body, and no statement of a body
// ran while the script did (the client, cutting a body at its first ";", would have sent the
// body's later statements on their own).
TEST_F(MySQLTextsOnMariaDB, EventBodiesReachTheServerWhole) {
  AddTable(build, "audit", {"id"});
  const std::string compound =
      "BEGIN\r\n  INSERT INTO audit VALUES (1);\r\n  INSERT INTO audit VALUES (2);\r\nEND";
  const std::string single = "INSERT INTO audit VALUES (3)";
  AddEvent(objs, "refill", compound.c_str());
  AddEvent(objs, "Top Up", single.c_str());  // a name that needs quoting
  // Left out of the script: its frame holds no statement, which the client passes over.
  AddEvent(objs, "skipped", single.c_str())->NoScript = true;

  TStringList script;
  TClientRun run;
  ASSERT_NO_FATAL_FAILURE(RunScript(script, run));
  EXPECT_EQ(run.Output, "") << script.Text();

  run =
      Run("SELECT EVENT_NAME, HEX(EVENT_DEFINITION) FROM information_schema.EVENTS "
          "WHERE EVENT_SCHEMA = 'shop' ORDER BY EVENT_NAME;\n"
          "SELECT COUNT(*) FROM audit;\n",
          "shop");
  ASSERT_FALSE(run.Failed()) << run.Output;
  // The client reads the script by lines and sends them joined by LF.
  const std::string compoundSent =
      "BEGIN\n  INSERT INTO audit VALUES (1);\n  INSERT INTO audit VALUES (2);\nEND";
  EXPECT_EQ(run.Output, "refill\t" + Hex(compoundSent) + "\nTop Up\t" + Hex(single) + "\n0\n")
      << script.Text();
}

// A unique key without a name but with an index name gets that index from the table text
// and from its ADD form, and its drop removes exactly that index, whatever its letter case.
TEST_F(MySQLTextsOnMariaDB, UniqueKeyIndexNameIsOneNameInEveryText) {
  TTblData* items = AddTable(build, "items", {"code", "ref"});
  TCtrData* code = build.Constraint(ckUnique, "", items, {"code"});
  code->IndexName = "uq_Code";
  TCtrData* ref = build.Constraint(ckUnique, "", items, {"ref"});
  ref->IndexName = "Key";  // a reserved word

  TStringList script;
  TClientRun run;
  ASSERT_NO_FATAL_FAILURE(RunScript(script, run));
  const std::string indexes =
      "SELECT index_name FROM information_schema.statistics "
      "WHERE table_schema = 'shop' ORDER BY index_name;\n";
  run = Run(indexes, "shop");
  ASSERT_FALSE(run.Failed()) << run.Output;
  EXPECT_EQ(run.Output, "Key\nuq_Code\n") << script.Text();

  // Dropped and added again by the key's own texts.
  const std::string again = code->GetDropDDL() + ";\n" + ref->GetDropDDL() + ";\n" + indexes +
                            code->GetCreateDDL() + ";\n" + ref->GetCreateDDL() + ";\n" + indexes;
  run = Run(again, "shop");
  ASSERT_FALSE(run.Failed()) << run.Output << "\n" << again;
  EXPECT_EQ(run.Output, "Key\nuq_Code\n") << again;
}

// MySQL alters no routine or trigger body. The alter texts replace each body on the server,
// under a MySQL version by a drop and a create, under MariaDB's by CREATE OR REPLACE, which
// keeps the grants on the routines; so do the texts that give them their empty bodies.
TEST_F(MySQLTextsOnMariaDB, AlterTextsReplaceBodiesAndMariaDBKeepsGrants) {
  AddTable(build, "audit", {"id"});
  TPrcData* add =
      build.Routine("Add Row", false, "BEGIN\r\n  INSERT INTO audit VALUES (1);\r\nEND");
  build.Add(add);
  TPrcData* twice = build.Routine("Twice", true, "RETURN x * 2");
  build.Param(twice, "x", {kInteger});
  build.Output(twice, "r", {kInteger});
  build.Add(twice);
  TTrgData* bump = build.Trigger("Bump", objs.FindTable("audit"), 1, teInsert,
                                 "BEGIN\r\n  SET NEW.id = NEW.id + 100;\r\nEND");
  TStringList script;
  TClientRun run;
  ASSERT_NO_FATAL_FAILURE(RunScript(script, run));
  run =
      Run("DROP ROLE IF EXISTS `Caller`; CREATE ROLE `Caller`;\n"
          "GRANT EXECUTE ON PROCEDURE shop.`Add Row` TO `Caller`;\n"
          "GRANT EXECUTE ON FUNCTION shop.`Twice` TO `Caller`;\n");
  ASSERT_FALSE(run.Failed()) << run.Output;
  // Each text in its frame, as the script writes a routine; then what the bodies do.
  auto alter = [&](const std::string& Add, const std::string& Twice, const std::string& Bump) {
    add->SetSource(Add);
    twice->SetSource(Twice);
    bump->SetSource(Bump);
    std::string texts;
    for (TDbObj* o : std::initializer_list<TDbObj*>{add, twice, bump})
      texts += "DELIMITER //\n" + o->GetAlterDDL() + "\n//\nDELIMITER ;\n";
    TClientRun altered = Run(texts, "shop");
    EXPECT_FALSE(altered.Failed()) << altered.Output << "\n" << texts;
    return Output(
        "DELETE FROM shop.audit; CALL shop.`Add Row`(); INSERT INTO shop.audit VALUES (5);\n"
        "SELECT GROUP_CONCAT(id ORDER BY id), shop.`Twice`(3) FROM shop.audit;\n");
  };
  auto grants = [&] { return Output("SELECT COUNT(*) FROM mysql.procs_priv WHERE Db = 'shop';"); };
  const std::string addTwo = "BEGIN\r\n  INSERT INTO audit VALUES (2);\r\nEND";
  const std::string bumpTen = "BEGIN\r\n  SET NEW.id = NEW.id + 10;\r\nEND";
  objs.MySQLOptions()->SQLServerVersion = st_MySQL_8x;
  EXPECT_EQ(alter(addTwo, "RETURN x * 3", bumpTen), "12,15\t9\n");
  // A routine dropped takes its grants with it: they are given again.
  run =
      Run("GRANT EXECUTE ON PROCEDURE shop.`Add Row` TO `Caller`;\n"
          "GRANT EXECUTE ON FUNCTION shop.`Twice` TO `Caller`;\n");
  ASSERT_FALSE(run.Failed()) << run.Output;
  objs.MySQLOptions()->SQLServerVersion = st_MariaDB_10x;
  EXPECT_EQ(alter(addTwo, "RETURN x * 4", "BEGIN\r\n  SET NEW.id = NEW.id + 20;\r\nEND"),
            "22,25\t12\n");
  EXPECT_EQ(grants(), "2\n");
  // The empty bodies: the routine inserts nothing, the function returns null, the trigger
  // leaves the row as it comes.
  EXPECT_EQ(alter(add->GetEmptyBody(), twice->GetEmptyBody(), bump->GetEmptyBody()), "5\tNULL\n");
  EXPECT_EQ(grants(), "2\n");
  EXPECT_FALSE(Run("DROP ROLE `Caller`;").Failed());
}

// A generator is a MariaDB sequence that starts, steps and cycles as the model says, and its
// drop text removes it.
TEST_F(MySQLTextsOnMariaDB, GeneratorIsASequenceOnMariaDB) {
  objs.MySQLOptions()->SQLServerVersion = st_MariaDB_10x;
  TGnrData* gen = build.Generator("Invoice No", "7", "5");
  gen->SetMaxValue("17");
  gen->Cycle = true;
  gen->SetCacheSize("0");
  TStringList script;
  TClientRun run;
  ASSERT_NO_FATAL_FAILURE(RunScript(script, run));
  const std::string next = "SELECT NEXTVAL(`Invoice No`);\n";
  EXPECT_EQ(Run(next + next + next + next, "shop").Output, "7\n12\n17\n1\n") << script.Text();
  EXPECT_EQ(Run(gen->GetDropDDL() + ";\nSELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                    "TABLE_SCHEMA = 'shop';",
                "shop")
                .Output,
            "0\n");
}

// A table created with the table options text holds every string option byte for byte.
TEST_F(MySQLTextsOnMariaDB, TableOptionLiteralsKeepEveryByte) {
  struct Case {
    const char* what;
    std::string comment;
  } cases[] = {
      {"a quote", "it's"},
      {"quotes at both ends and doubled", "'it''s'"},
      {"a trailing backslash", "C:\\data\\"},
      {"a backslash before a quote", "a\\'b"},
      {"escape letters stay letters", "\\n\\t\\0\\%\\_"},
      {"double quotes and a line break", "say \"hi\"\nbye"},
  };
  ASSERT_EQ(Output("create database d"), "");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMySQLTableOptions options;
    options.Engine = "InnoDB";
    options.Comment = c.comment;
    const std::string table = "t" + std::to_string(++n);
    ASSERT_EQ(Output("create table d." + table + " (id int)" + MySQLTableOptions(options)), "");
    EXPECT_EQ(Output("select hex(table_comment) from information_schema.tables where "
                     "table_schema = 'd' and table_name = '" +
                     table + "'"),
              Hex(c.comment) + "\n");
  }
}

}  // namespace
