// Triggers: the CREATE, DROP and ALTER texts of every dialect, the InterBase/Firebird type
// codes, the empty-body header, and emptying triggers inside the dependency walk.
#include <gtest/gtest.h>

#include <functional>

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

using FillFn = std::function<void(TTrgData&)>;

// Each call builds a structure of its own, so no case can leak settings into the next. Fill runs
// after the defaults TR1 and T1 are set and may therefore replace them. Text must return a string
// by value, because the trigger and its structure are gone once Render returns.
std::string Render(TServerType Type, const FillFn& Fill,
                   const std::function<std::string(TTrgData&)>& Text) {
  TObjs objs;
  objs.SetServerType(Type);
  TTrgData trg(&objs);
  trg.SetName("TR1");
  trg.TableName = "T1";
  Fill(trg);
  return Text(trg);
}

// A trigger named Name on Schema.Table in a structure of its own.
struct OneTrigger {
  // The server type is set before the trigger gets its name, the same order as in Render and the
  // other tests here.
  OneTrigger(TServerType Type, const char* Name, const char* Schema, const char* Table)
      : trg(&objs) {
    objs.SetServerType(Type);
    trg.SetName(Name);
    trg.Schema = Schema;
    trg.TableName = Table;
  }
  // Must stay declared above trg: members are built in this order and destroyed in reverse, so the
  // structure that trg points to exists before it and outlives it.
  TObjs objs;
  TTrgData trg;
};

// InterBase and Firebird store the code as one less than a bit pattern: after adding 1, the lowest
// bit selects AFTER and each further pair of bits holds one event, 1 for INSERT, 2 for UPDATE, 3
// for DELETE. Code 5 gives 6, binary 110, which is BEFORE DELETE.
TEST(Triggers, IBTypeTextMatchesTheCodeTable) {
  // No owner is needed here: the type text depends on TypeCode alone, so a null structure is
  // enough.
  TTrgData trg(nullptr);
  for (const TTrgType& row : TrgTypes) {
    trg.TypeCode = row.Code;
    EXPECT_EQ(trg.GetIBTypeText(), row.Name) << row.Code;
  }
  // 0 plus 1 leaves only the AFTER bit and no event pair, so the text is the timing word with its
  // trailing blank.
  trg.TypeCode = 0;
  EXPECT_EQ(trg.GetIBTypeText(), "AFTER ");
  // Adding 1 to this value in a signed 32-bit int would pass its range. Only the first seven
  // characters are compared, which leaves the event words open.
  trg.TypeCode = 2147483647;  // the widest code must not overflow
  EXPECT_EQ(trg.GetIBTypeText().substr(0, 7), "BEFORE ");
}

// Every case starts from trigger TR1 on T1 and sets only what its text depends on. Over the cases
// Timing 1 comes out as BEFORE, 2 as AFTER, 4 as FOR and 5 as INSTEAD OF. The comparison is exact,
// so blanks at line ends, doubled blanks and the \r\n breaks are part of what is checked.
TEST(Triggers, CreateTextByDialect) {
  struct Case {
    const char* what;
    TServerType type;
    FillFn fill;
    const char* expected;
  } cases[] = {
      {"IB table trigger", stInterBase,
       [](TTrgData& t) {
         t.Active = true;
         // 17 plus 1 is 18, binary 10010: the lowest bit is clear for BEFORE, the first pair is 1
         // for INSERT and the next pair is 2 for UPDATE.
         t.TypeCode = 17;
         t.Position = 5;
         t.SetSource("AS BEGIN END");
       },
       "CREATE TRIGGER TR1 FOR T1\r\nACTIVE BEFORE INSERT OR UPDATE POSITION 5 \r\nAS BEGIN END"},
      {"IB database trigger", stInterBase,
       [](TTrgData& t) {
         // This table name marks a database trigger: the FOR clause disappears and ON with
         // DatabaseEvents takes the place of the timing and event words from TypeCode.
         t.TableName = "DATABASE";
         t.DatabaseEvents = "CONNECT";
         t.Active = true;
       },
       "CREATE TRIGGER TR1\r\nACTIVE ON CONNECT\r\n POSITION 0 \r\n"},
      {"none uses the IB form", stNone, [](TTrgData& t) { t.TypeCode = 5; },
       "CREATE TRIGGER TR1 FOR T1\r\nINACTIVE BEFORE DELETE POSITION 0 \r\n"},
      {"MySQL writes the last event only", stMySQL,
       [](TTrgData& t) {
         // Lower-case names are expected in back quotes, while the upper-case TR1 and T1 of the
         // ALTER test below stand bare for the same server type.
         t.SetName("tr1");
         t.TableName = "t1";
         t.Timing = 1;
         // A MySQL trigger has a single event, so of the two flags just DELETE reaches the text.
         t.Events = teInsert | teDelete;
         t.SetSource("BEGIN END");
       },
       "CREATE TRIGGER `tr1` BEFORE DELETE ON `t1`\r\n     FOR EACH ROW\r\nBEGIN END"},
      {"ASA Watcom form", stASA,
       [](TTrgData& t) {
         // The owner qualifies the table, giving DBA.T1, and not the trigger name.
         t.OwnerName = "DBA";
         t.Timing = 2;
         t.Events = teUpdate | teDelete;
         // The column list follows UPDATE directly and the event list then goes on, so \"OF A, B,
         // DELETE\" holds two columns and a second event.
         t.UpdateColumns()->Add("A");
         t.UpdateColumns()->Add("B");
         t.Position = 3;
         t.NewAlias = "N";
         t.RemoteAlias = "R";
         t.ForEachRow = true;
         t.SetSource("BEGIN END");
       },
       "CREATE TRIGGER \r\nTR1 AFTER UPDATE OF A, B, DELETE ORDER 3 ON\r\nDBA.T1\r\n"
       "REFERENCING NEW AS N REMOTE AS R\r\nFOR EACH ROW\r\nBEGIN END"},
      {"ASA Watcom form quotes what needs it", stASA,
       [](TTrgData& t) {
         // A reserved word: it is expected in upper case and in double quotes.
         t.TableName = "select";
         t.Timing = 1;
         t.Events = teInsert;
         t.ForEachStatement = true;
       },
       "CREATE TRIGGER \r\nTR1 BEFORE INSERT ON\r\n\"SELECT\"\r\nFOR EACH STATEMENT\r\n"},
      {"ASA Transact-SQL form", stASA,
       [](TTrgData& t) {
         // Selects the Transact-SQL layout, where FOR and the events follow the table and AS
         // precedes the body.
         t.AsaSyntax = 1;
         t.Events = teInsert | teUpdate;
         t.UpdateColumns()->Add("A");  // not written in this form
         t.SetSource("BEGIN END");
       },
       "CREATE TRIGGER \r\nTR1 ON T1\r\n  FOR INSERT, UPDATE\r\n  AS\r\nBEGIN END"},
      {"MSSQL table trigger", stMSSQL,
       [](TTrgData& t) {
         t.Schema = "DBO";
         t.Timing = 2;
         t.Events = teInsert | teDelete;
         t.WithAppend = true;
         t.NotForReplication = true;
         t.SetSource("BEGIN END");
       },
       "CREATE TRIGGER DBO.TR1 ON DBO.T1\r\n AFTER INSERT, DELETE\r\n WITH APPEND\r\n"
       " NOT FOR REPLICATION\r\n AS\r\nBEGIN END"},
      {"MSSQL empty body takes the statement as read", stMSSQL,
       [](TTrgData& t) {
         // Timing and events are set to show that they are ignored: with no source, the statement
         // text is returned unchanged.
         t.Timing = 5;
         t.Events = teUpdate;
         t.StatementText = "AS-READ";
       },
       "AS-READ"},
      {"MSSQL server trigger", stMSSQL,
       [](TTrgData& t) {
         // A server-wide trigger belongs to no schema, so DBO must not appear before the trigger
         // name, and the events come from DatabaseEvents instead of the flags.
         t.TableName = "ALL SERVER";
         t.Schema = "DBO";
         t.Timing = 4;
         t.DatabaseEvents = "DDL_LOGIN_EVENTS";
         t.Events = teInsert;  // not written for a server trigger
         t.SetSource("BEGIN END");
       },
       "CREATE TRIGGER TR1 ON ALL SERVER\r\n FOR DDL_LOGIN_EVENTS\r\n AS\r\nBEGIN END"},
      {"ASE shares the form", stASE,
       [](TTrgData& t) {
         t.Timing = 4;
         t.Events = teInsert | teUpdate;
         t.SetSource("BEGIN END");
       },
       "CREATE TRIGGER TR1 ON T1\r\n FOR INSERT, UPDATE\r\n AS\r\nBEGIN END"},
      {"Oracle with columns, aliases and condition", stOracle,
       [](TTrgData& t) {
         t.Schema = "S";
         t.Timing = 1;
         t.Events = teInsert | teUpdate;
         // In the Oracle form the columns come after the whole event list, with two blanks before
         // OF. With no columns, as in the Oracle update case further down, a single blank leads on
         // to ON.
         t.UpdateColumns()->Add("A");
         t.UpdateColumns()->Add("B");
         t.NewAlias = "N";
         t.OldAlias = "O";
         t.ParentAlias = "P";
         t.ForEachRow = true;
         // The condition carries its own parentheses; the text adds only the word WHEN in front.
         t.WhenCondition = "(N.A > 0)";
         t.SetSource("BEGIN NULL; END;");
       },
       "CREATE OR REPLACE TRIGGER S.TR1\r\n  BEFORE INSERT OR UPDATE  OF A, B ON S.T1\r\n"
       "  REFERENCING NEW AS N OLD AS O PARENT AS P\r\n  FOR EACH ROW\r\n  WHEN (N.A > 0)\r\n"
       "BEGIN NULL; END;"},
      {"Oracle without events", stOracle, [](TTrgData& t) { t.Timing = 5; },
       "CREATE OR REPLACE TRIGGER TR1\r\n  INSTEAD OF  ON T1\r\n"},
      {"Oracle update without columns", stOracle,
       [](TTrgData& t) {
         t.Timing = 2;
         t.Events = teUpdate | teDelete;
         t.ForEachStatement = true;
       },
       "CREATE OR REPLACE TRIGGER TR1\r\n  AFTER UPDATE OR DELETE ON T1\r\n  FOR EACH "
       "STATEMENT\r\n"},
      {"PostgreSQL", stPostgreSQL,
       [](TTrgData& t) {
         // The blank and the capitals force double quotes, while the lower-case public.t1 stands
         // bare.
         t.SetName("My Trg");
         t.Schema = "public";
         t.TableName = "t1";
         t.Timing = 2;
         t.Events = teInsert | teUpdate | teDelete;
         t.UpdateColumns()->Add("a");  // not written
         t.ForEachRow = true;
         t.SetSource("EXECUTE PROCEDURE f()");
       },
       "CREATE TRIGGER \"My Trg\"\r\n  AFTER INSERT OR UPDATE OR DELETE\r\n  ON public.t1\r\n"
       "  FOR EACH ROW\r\nEXECUTE PROCEDURE f()"},
      {"PostgreSQL without events or schema", stPostgreSQL,
       [](TTrgData& t) {
         t.SetName("tr1");
         t.TableName = "t1";
         // With no events the blank after the timing word remains at the end of the line.
         t.Timing = 1;
       },
       "CREATE TRIGGER tr1\r\n  BEFORE \r\n  ON t1\r\n"},
      {"DB2 with columns, aliases and empty mode", stDB2,
       [](TTrgData& t) {
         // DB2 writes this timing as NO CASCADE BEFORE. Since Mode stays empty, the word MODE is
         // still written, followed by a blank and nothing else.
         t.Timing = 1;
         t.Events = teUpdate;
         t.UpdateColumns()->Add("A");
         t.UpdateColumns()->Add("B");
         t.NewAlias = "N";
         t.OldTableAlias = "OT";
         t.ForEachRow = true;
         t.SetSource("BEGIN ATOMIC END");
       },
       "CREATE TRIGGER TR1\r\n  NO CASCADE BEFORE UPDATE OF A, B ON T1\r\n  REFERENCING\r\n"
       "  NEW AS N\r\n  OLD_TABLE AS OT\r\n  FOR EACH ROW MODE \r\nBEGIN ATOMIC END"},
      {"DB2 without events", stDB2, [](TTrgData& t) { t.Timing = 2; },
       "CREATE TRIGGER TR1\r\n  AFTER  ON T1\r\n MODE \r\n"},
      {"DB2 with mode and condition", stDB2,
       [](TTrgData& t) {
         t.Timing = 2;
         t.Events = teInsert | teDelete;
         t.ForEachStatement = true;
         t.Mode = "DB2SQL";
         t.WhenCondition = "(1 = 1)";
       },
       "CREATE TRIGGER TR1\r\n  AFTER INSERT OR DELETE ON T1\r\n  FOR EACH STATEMENT MODE "
       "DB2SQL\r\n"
       "  WHEN (1 = 1)\r\n"},
  };
  // The label in what is printed on failure, as the texts alone would not tell which case broke.
  for (const Case& c : cases) {
    EXPECT_EQ(Render(c.type, c.fill, [](TTrgData& t) { return t.GetCreateDDL(); }), c.expected)
        << c.what;
  }
}

// The dialects differ in what identifies a trigger: InterBase and DB2 write the bare name even
// when a schema is set, ASA goes through owner and table, PostgreSQL adds ON with the table, and
// Oracle and MSSQL prefix the schema. MSSQL triggers on ALL SERVER or DATABASE lose the schema and
// gain an ON clause.
TEST(Triggers, DropText) {
  struct Case {
    TServerType type;
    FillFn fill;
    const char* expected;
  } cases[] = {
      {stInterBase, [](TTrgData& t) { t.Schema = "S"; }, "DROP TRIGGER TR1"},
      {stASA, [](TTrgData& t) { t.OwnerName = "DBA"; }, "DROP TRIGGER DBA.T1.TR1"},
      {stASA, [](TTrgData&) {}, "DROP TRIGGER T1.TR1"},
      {stPostgreSQL,
       [](TTrgData& t) {
         t.SetName("tr1");
         t.Schema = "public";
         t.TableName = "t1";
       },
       "DROP TRIGGER tr1 ON public.t1"},
      {stPostgreSQL,
       [](TTrgData& t) {
         t.SetName("tr1");
         t.TableName = "t1";
       },
       "DROP TRIGGER tr1 ON t1"},
      {stOracle, [](TTrgData& t) { t.Schema = "S"; }, "DROP TRIGGER S.TR1"},
      {stMSSQL, [](TTrgData& t) { t.Schema = "DBO"; }, "DROP TRIGGER DBO.TR1"},
      {stMSSQL,
       [](TTrgData& t) {
         t.Schema = "DBO";
         t.TableName = "ALL SERVER";
       },
       "DROP TRIGGER TR1 ON ALL SERVER"},
      {stMSSQL, [](TTrgData& t) { t.TableName = "DATABASE"; }, "DROP TRIGGER TR1 ON DATABASE"},
      {stDB2, [](TTrgData& t) { t.Schema = "S"; }, "DROP TRIGGER TR1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Render(c.type, c.fill, [](TTrgData& t) { return t.GetDropDDL(); }), c.expected);
  }
}

// MSSQL repeats the complete header in its ALTER, whereas ASE and InterBase write just the name
// and the body. Each empty body starts with a blank, which is part of the expected text.
TEST(Triggers, AlterTextAndEmptyBody) {
  struct Case {
    TServerType type;
    const char* alter;
    const char* empty;
  } cases[] = {
      {stMSSQL, "ALTER TRIGGER TR1 ON T1\r\n AFTER INSERT\r\n AS\r\nBODY",
       " declare @i integer;\r\nbegin set @i = 0; end"},
      // MySQL alters no trigger: it is dropped and made anew.
      {stMySQL,
       "DROP TRIGGER TR1;\r\nCREATE TRIGGER TR1 AFTER INSERT ON T1\r\n     FOR EACH ROW\r\nBODY",
       " BEGIN END"},
      {stASE, "ALTER TRIGGER TR1\r\nBODY", " AS Declare variable I integer;\r\nBEGIN I = 0; END"},
      {stInterBase, "ALTER TRIGGER TR1\r\nBODY",
       " AS Declare variable I integer;\r\nBEGIN I = 0; END"},
  };
  auto fill = [](TTrgData& t) {
    t.Timing = 2;
    t.Events = teInsert;
    t.SetSource("BODY");
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Render(c.type, fill, [](TTrgData& t) { return t.GetAlterDDL(); }), c.alter);
    EXPECT_EQ(Render(c.type, fill, [](TTrgData& t) { return t.GetEmptyBody(); }), c.empty);
  }
  // MariaDB replaces a trigger in one statement.
  auto mariaDB = [&fill](TTrgData& t) {
    fill(t);
    // Render keeps its structure to itself, so the server version is reached through the trigger's
    // owner. It has to be set here, before the text is asked for.
    t.Owner->MySQLOptions()->SQLServerVersion = st_MariaDB_10x;
  };
  EXPECT_EQ(Render(stMySQL, mariaDB, [](TTrgData& t) { return t.GetAlterDDL(); }),
            "CREATE OR REPLACE TRIGGER TR1 AFTER INSERT ON T1\r\n     FOR EACH ROW\r\nBODY");
}

// PostgreSQL's ALTER TRIGGER only renames: a body is replaced in place from server version
// 14 on and by a drop and a create before it, the description made again after them. The
// empty body runs the server's own trigger function under a condition that never holds.
TEST(Triggers, PostgreSQLAlterTextAndEmptyBody) {
  // The shared pieces keep the three versions comparable. Dropping the first six characters of
  // this text removes the word CREATE, so putting \"CREATE OR REPLACE\" in front of the rest
  // yields the version 14 header.
  const std::string create =
      "CREATE TRIGGER tr1\r\n  BEFORE INSERT OR UPDATE\r\n  ON s.t1\r\n  FOR EACH ROW\r\n";
  const std::string body = "EXECUTE PROCEDURE s.f()";
  const std::string empty =
      "WHEN (false) EXECUTE PROCEDURE pg_catalog.suppress_redundant_updates_trigger()";
  struct Case {
    TPGSQLServerVersionType version;
    std::string alter;
  } cases[] = {
      {st_PostgreSQL_8x, "DROP TRIGGER tr1 ON s.t1;\r\n" + create + body},
      {st_PostgreSQL_13x, "DROP TRIGGER tr1 ON s.t1;\r\n" + create + body},
      {st_PostgreSQL_14x, "CREATE OR REPLACE" + create.substr(6) + body},
  };
  for (const Case& c : cases) {
    // A new structure for each version is needed because the end of the loop body switches off an
    // option on it.
    TObjs objs;
    objs.SetServerType(stPostgreSQL);
    objs.PGSQLOptions()->SQLServerVersion = c.version;
    TTrgData trg(&objs);
    trg.SetName("tr1");
    trg.Schema = "s";
    trg.TableName = "t1";
    trg.Timing = 1;
    trg.Events = teInsert | teUpdate;
    trg.ForEachRow = true;
    trg.SetSource(body);
    EXPECT_EQ(trg.GetAlterDDL(), c.alter) << int(c.version);
    EXPECT_EQ(trg.GetEmptyBody(), " " + empty);
    // The header text is a plain CREATE for every version, and the blank that leads the empty body
    // is gone from it.
    EXPECT_EQ(trg.GetHeaderDDL(), create + empty);
    trg.Description = "it's";
    // Dropping a trigger also loses its description, so before 14 a COMMENT statement follows,
    // with the quote in the text doubled. Replacing in place keeps the description and adds
    // nothing. The test relies on the version values being in ascending order.
    const std::string described =
        c.version < st_PostgreSQL_14x ? ";\r\nCOMMENT ON TRIGGER tr1 ON t1 IS 'it''s'" : "";
    EXPECT_EQ(trg.GetAlterDDL(), c.alter + described) << int(c.version);
    // Description is still set here, so the COMMENT must vanish because of the option alone.
    objs.Options &= ~optDescriptions;
    EXPECT_EQ(trg.GetAlterDDL(), c.alter) << int(c.version);
  }
}

// The header text is made with the empty body in place of the source, which must be put back
// afterwards. Otherwise the later GetCreateDDL would find a body and no longer fall back to the
// statement as read.
TEST(Triggers, HeaderTextUsesTheEmptyBodyAndKeepsSource) {
  TObjs objs;
  objs.SetServerType(stMSSQL);
  TTrgData trg(&objs);
  trg.SetName("TR1");
  trg.TableName = "T1";
  trg.Timing = 4;
  trg.Events = teDelete;
  trg.StatementText = "AS-READ";
  EXPECT_EQ(trg.GetHeaderDDL(),
            "CREATE TRIGGER TR1 ON T1\r\n FOR DELETE\r\n AS\r\n"
            "declare @i integer;\r\nbegin set @i = 0; end");
  EXPECT_EQ(trg.Source, "");
  EXPECT_EQ(trg.GetCreateDDL(), "AS-READ");

  // The blanks and the line end are there to be lost if the restore trimmed the text on its way
  // back.
  trg.Source = "  raw body\n";  // set directly: restored byte for byte
  // The returned text does not matter here, only what the call leaves in Source.
  trg.GetHeaderDDL();
  EXPECT_EQ(trg.Source, "  raw body\n");
}

// A comparison: the target side with its output executor, the source side as its partner.
struct Sides {
  TObjs target;
  TObjs source;
  TCustomSQLExec exec{nullptr};

  explicit Sides(TServerType Type) {
    // Both sides get their server type before any object is added, since the key an object is
    // filed under depends on it.
    for (TObjs* o : {&target, &source}) o->SetServerType(Type);
    target.Side = 2;
    source.Side = 1;
    target.Partner = &source;
    source.Partner = &target;
    // Just the target side has an executor, so the statements counted in the tests come from
    // changes to the target.
    target.Script = &exec;
  }
  // exec is declared last and so destroyed first; without this line target would still point to a
  // dead executor during its own destruction.
  ~Sides() { target.Script = nullptr; }

  // Filed under its key, which takes the schema where the server has schemas.
  TTrgData* Trigger(TObjs& Objs, const char* Name, const char* Table, const char* Body,
                    const char* Schema = "") {
    auto* t = new TTrgData(&Objs);
    // Name and schema must be set before AddObject, which files the trigger under the key made
    // from them. The tests never delete the trigger themselves.
    t->SetName(Name);
    t->Schema = Schema;
    t->TableName = Table;
    t->SetSource(Body);
    Objs.AddObject(t, true);
    return t;
  }
};

// Inheriting from Sides lets the test bodies use target, source, exec and Trigger directly.
struct WalkFixture : ::testing::Test, Sides {
  WalkFixture() : Sides(stInterBase) {}
};

TEST_F(WalkFixture, MakeEmptyAltersOnceAndMarksTheSourceSide) {
  TTrgData* trg = Trigger(target, "TR1", "T1", "AS BEGIN X = 1; END");
  TTrgData* namesake = Trigger(source, "TR1", "T1", "AS BEGIN X = 2; END");
  TTrgData* other = Trigger(target, "TR0", "T1", "AS BEGIN END");
  // Makes trg depend on other, so that the test can see this link go inactive once the body is
  // emptied.
  AddDependency(&target, trg, other, "", 0, 0);
  EXPECT_EQ(trg->GetSourceDDL(),
            "CREATE TRIGGER TR1 FOR T1\r\nINACTIVE AFTER  POSITION 0 \r\nAS BEGIN X = 1; END");

  trg->MakeEmpty();
  // An ASSERT and not an EXPECT, as the next line reads statement 0 and must not run without one.
  ASSERT_EQ(exec.StatementCount(), 1);
  TStatement* st = exec.GetStatement(0);
  EXPECT_EQ(std::string(st->Lines.JoinedText()),
            "ALTER TRIGGER TR1\r\nAS Declare variable I integer;\r\nBEGIN I = 0; END");
  EXPECT_EQ(st->Kind, skTrigger);
  EXPECT_EQ(st->ObjectName, "TR1");
  EXPECT_EQ(st->ObjectType, otTrigger);
  EXPECT_EQ(st->Action, saAlter);
  EXPECT_TRUE(namesake->Emptied);
  // An empty body refers to nothing any more, so the dependency stays in the list but no longer
  // counts.
  EXPECT_FALSE(dynamic_cast<TDependObj*>(trg->DependsOn()->Objects(0))->Active);
  // After emptying, the two texts part: the create text shows the empty body, while the source
  // text still holds the original one.
  EXPECT_NE(trg->GetCreateDDL().find("BEGIN I = 0; END"), std::string::npos);
  EXPECT_NE(trg->GetSourceDDL().find("X = 1"), std::string::npos);

  // Its stored empty body is trimmed, yet it is recognised: no second ALTER.
  trg->MakeEmpty();
  EXPECT_EQ(exec.StatementCount(), 1);
}

TEST_F(WalkFixture, MakeEmptyNeedsAnExistingTriggerAndSurvivesNoExecutor) {
  TTrgData* gone = Trigger(target, "TR1", "T1", "AS BEGIN X = 1; END");
  // A trigger marked as not existing cannot be altered: no statement is written and its body stays
  // as it was.
  gone->SetExists(false);
  gone->MakeEmpty();
  EXPECT_EQ(exec.StatementCount(), 0);
  EXPECT_EQ(gone->Source, "AS BEGIN X = 1; END");

  // With no executor there is nowhere to write the ALTER, yet the trigger's own state must still
  // change to empty.
  target.Script = nullptr;
  TTrgData* trg = Trigger(target, "TR2", "T1", "AS BEGIN X = 1; END");
  trg->MakeEmpty();
  EXPECT_TRUE(trg->HasEmptyBody());
}

// Three triggers hang on one view: the one about to be dropped, a live one and one that does not
// exist. Only the live one may be emptied, because the first goes away by itself and the third is
// not there to alter.
TEST_F(WalkFixture, DoBeforeDropEmptiesTheOtherTriggersOfItsView) {
  auto* view = new TViwData(&target);
  view->SetName("V1");
  target.AddObject(view, true);
  TTrgData* self = Trigger(target, "TR1", "V1", "AS BEGIN X = 1; END");
  TTrgData* live = Trigger(target, "TR2", "V1", "AS BEGIN X = 2; END");
  TTrgData* gone = Trigger(target, "TR3", "V1", "AS BEGIN X = 3; END");
  gone->SetExists(false);
  // The order of this loop fixes the positions checked below: in UsedBy of the view, 0 is self, 1
  // is live and 2 is gone.
  for (TTrgData* t : {self, live, gone}) AddDependency(&target, t, view, "", 0, 0);

  self->DoBeforeDrop();
  ASSERT_EQ(exec.StatementCount(), 1);
  EXPECT_EQ(exec.GetStatement(0)->ObjectName, "TR2");
  EXPECT_TRUE(live->HasEmptyBody());
  EXPECT_FALSE(gone->HasEmptyBody());
  TStringList* users = view->UsedBy();
  EXPECT_TRUE(dynamic_cast<TDependObj*>(users->Objects(0))->Active);   // itself
  EXPECT_FALSE(dynamic_cast<TDependObj*>(users->Objects(1))->Active);  // emptied
  EXPECT_TRUE(dynamic_cast<TDependObj*>(users->Objects(2))->Active);   // not there
  EXPECT_FALSE(self->HasEmptyBody());
}

TEST(Triggers, SetEmptiedReachesTheCounterpart) {
  TTrgData a(nullptr), b(nullptr);
  // The link is set in one direction only, which is enough for the flag to pass from a to b.
  a.Counterpart = &b;
  a.SetEmptied(true);
  EXPECT_TRUE(a.Emptied);
  EXPECT_TRUE(b.Emptied);
}

// MSSQL and ASE keep a trigger read without a body of its own as its statement: that text
// already holds its CREATE TRIGGER header, so nothing is written before it.
TEST(Triggers, TSQLTriggerWithoutBodyIsItsStatementAlone) {
  const std::string statement =
      "CREATE TRIGGER sales.trg_orders ON sales.orders\r\nAFTER INSERT\r\nAS\r\n"
      "BEGIN SET NOCOUNT ON; END";
  // The text as read is expected from both the create and the source call, although Timing and
  // Events would suffice to generate a header.
  for (TServerType type : {stMSSQL, stASE}) {
    OneTrigger one(type, "trg_orders", "sales", "orders");
    TTrgData& trg = one.trg;
    trg.Timing = 2;
    trg.Events = teInsert;
    trg.StatementText = statement;
    EXPECT_EQ(trg.GetCreateDDL(), statement) << int(type);
    EXPECT_EQ(trg.GetSourceDDL(), statement) << int(type);
    // The header file still gets the generated header with the empty body.
    EXPECT_EQ(trg.GetHeaderDDL().rfind("CREATE TRIGGER ", 0), 0u) << int(type);
    // The statement must not appear inside the header text, or the real body would end up where
    // the empty one belongs.
    EXPECT_EQ(trg.GetHeaderDDL().find(statement), std::string::npos) << int(type);
  }
}

// A DB2 trigger names its UPDATE OF columns exactly as the table's CREATE TABLE writes them
// (DB2 folds a bare name to upper case, so "qty" and QTY are two columns), while a correlation
// name stays as written, as the body refers to it.
TEST(Triggers, DB2HeaderQuotesColumnsAsTheTableAndKeepsAliases) {
  struct Case {
    const char* what;
    FillFn fill;
    const char* expected;
  } cases[] = {
      {"lower-case columns, plain aliases",
       [](TTrgData& t) {
         t.UpdateColumns()->Add("qty");
         t.UpdateColumns()->Add("price");
         t.NewAlias = "n";
         t.OldAlias = "o";
         t.NewTableAlias = "nt";
         t.OldTableAlias = "ot";
       },
       "CREATE TRIGGER \"trg_stock\"\r\n  AFTER UPDATE OF \"qty\", \"price\" ON \"stock\"\r\n  "
       "REFERENCING\r\n"
       "  NEW AS n\r\n  OLD AS o\r\n  NEW_TABLE AS nt\r\n  OLD_TABLE AS ot\r\n"
       "  FOR EACH ROW MODE DB2SQL\r\nBEGIN ATOMIC SET n.\"qty\" = o.\"qty\"; END"},
      {"names that cannot stand bare are quoted",
       [](TTrgData& t) {
         // The body still says n and o although the alias is now \"new row\": the header is built
         // from the fields, and the body is passed on without being matched to them.
         t.UpdateColumns()->Add("unit price");
         t.NewAlias = "new row";
       },
       "CREATE TRIGGER \"trg_stock\"\r\n  AFTER UPDATE OF \"unit price\" ON \"stock\"\r\n"
       "  REFERENCING\r\n  NEW AS \"new row\"\r\n  FOR EACH ROW MODE DB2SQL\r\n"
       "BEGIN ATOMIC SET n.\"qty\" = o.\"qty\"; END"},
  };
  for (const Case& c : cases) {
    // The schema inv is given but expected nowhere in the text, as the DB2 form writes trigger and
    // table without it.
    OneTrigger one(stDB2, "trg_stock", "inv", "stock");
    TTrgData& trg = one.trg;
    trg.Timing = 2;
    trg.Events = teUpdate;
    trg.ForEachRow = true;
    trg.Mode = "DB2SQL";
    trg.SetSource("BEGIN ATOMIC SET n.\"qty\" = o.\"qty\"; END");
    // Runs after the common settings, so a case adds its columns and aliases to a complete
    // trigger.
    c.fill(trg);
    EXPECT_EQ(trg.GetCreateDDL(), c.expected) << c.what;
  }
}

// The column as the DB2 CREATE TABLE writes it and as the trigger's UPDATE OF names it.
TEST(Triggers, DB2UpdateOfColumnIsSpelledAsInTheTableCreate) {
  struct Case {
    const char* column;
    const char* quoted;
  } cases[] = {
      {"qty", "\"qty\""},                // lower case: bare it would fold to QTY
      {"QTY", "QTY"},                    // upper case stands bare
      {"UnitPrice", "\"UnitPrice\""},    // mixed case
      {"unit price", "\"unit price\""},  // a blank
      {"UPDATE", "\"UPDATE\""},          // a reserved word
      {"mode", "\"mode\""},              // a reserved word in lower case
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(stDB2);
    TTblData table(&objs);
    table.SetName("STOCK");
    auto* column = new TFldData(&objs, &table);
    column->SetName(c.column);
    column->TableName = "STOCK";
    // This type code is the one the CREATE TABLE text below shows as INTEGER.
    column->DataType = 1;
    table.Columns()->AddObject(c.column, column);
    EXPECT_EQ(table.GetCreateDDL(), std::string("CREATE TABLE STOCK(") + c.quoted + " INTEGER)")
        << c.column;

    TTrgData trg(&objs);
    trg.SetName("TRG_STOCK");
    trg.TableName = "STOCK";
    trg.Parent = &table;
    trg.Timing = 2;
    trg.Events = teUpdate;
    trg.UpdateColumns()->Add(c.column);
    // Both expectations use the same quoted value, so table and trigger cannot drift apart in
    // spelling. The header is asked for directly and no body is set; the empty Mode again leaves
    // \"MODE \" at the end.
    EXPECT_EQ(trg.GetDB2Header(), std::string("CREATE TRIGGER TRG_STOCK\r\n  AFTER UPDATE OF ") +
                                      c.quoted + " ON STOCK\r\n MODE \r\n")
        << c.column;
  }
}

// Without a timing word the events still stand apart from the table.
TEST(Triggers, TSQLHeaderWithoutTimingSeparatesTheEvents) {
  // One blank must separate the table from the events or the database events. With neither
  // present, the line ends right after the table name, without a trailing blank.
  struct Case {
    const char* table;
    FillFn fill;
    const char* expected;
  } cases[] = {
      {"orders", [](TTrgData& t) { t.Events = teInsert | teUpdate; },
       "CREATE TRIGGER sales.trg_orders ON sales.orders INSERT, UPDATE\r\n AS\r\nBEGIN END"},
      {"ALL SERVER", [](TTrgData& t) { t.DatabaseEvents = "DDL_LOGIN_EVENTS"; },
       "CREATE TRIGGER trg_orders ON ALL SERVER DDL_LOGIN_EVENTS\r\n AS\r\nBEGIN END"},
      {"orders", [](TTrgData&) {},
       "CREATE TRIGGER sales.trg_orders ON sales.orders\r\n AS\r\nBEGIN END"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(stMSSQL);
    // With identifiers case sensitive, the lower-case names are expected unchanged and without
    // quotes.
    objs.MSSQLOptions()->MSSQLCompareOptions()->CaseSensitiveIdentifiers = true;
    TTrgData trg(&objs);
    trg.SetName("trg_orders");
    trg.Schema = "sales";
    trg.TableName = c.table;
    trg.SetSource("BEGIN END");
    c.fill(trg);
    EXPECT_EQ(trg.GetCreateDDL(), c.expected) << c.table;
  }
}

// Where the server has schemas, the lists file triggers and views as schema.name: emptying
// the other triggers of a view before a drop finds the view, and the emptied trigger its
// source-side twin, by that key.
TEST(Triggers, WalkFindsViewAndTwinByKeyOnServersWithSchemas) {
  for (TServerType type : {stMSSQL, stPostgreSQL, stOracle, stDB2}) {
    Sides s(type);
    auto* view = new TViwData(&s.target);
    view->SetName("v_orders");
    // Set before AddObject, because the view is filed as sales.v_orders; a later change would
    // leave it under a key without the schema.
    view->Schema = "sales";
    s.target.AddObject(view, true);
    TTrgData* self = s.Trigger(s.target, "trg_a", "v_orders", "BEGIN x; END", "sales");
    TTrgData* live = s.Trigger(s.target, "trg_b", "v_orders", "BEGIN y; END", "sales");
    TTrgData* twin = s.Trigger(s.source, "trg_b", "v_orders", "BEGIN y; END", "sales");
    // The twin gets no dependency and no explicit link here, so its flag at the end shows that it
    // was found through the key.
    for (TTrgData* t : {self, live}) AddDependency(&s.target, t, view, "", 0, 0);

    self->DoBeforeDrop();
    ASSERT_EQ(s.exec.StatementCount(), 1) << int(type);
    // The action is the same for all four servers, including those whose ALTER text may really be
    // a drop and a create.
    EXPECT_EQ(s.exec.GetStatement(0)->Action, saAlter) << int(type);
    EXPECT_TRUE(live->HasEmptyBody()) << int(type);
    EXPECT_TRUE(twin->Emptied) << int(type);
    EXPECT_FALSE(self->HasEmptyBody()) << int(type);
  }
}

}  // namespace
