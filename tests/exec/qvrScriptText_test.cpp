// Generated statements (comments, reconnects, commits, descriptions) and the script text
// that an executor writes from its statement list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qvrDBOptions.h"
#include "exec/qvrSQL_Exec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Tbl.h"

namespace {

using Lines = std::vector<std::string>;

// Copying into a vector lets EXPECT_EQ compare a whole script at once and print both sides when
// they differ.
Lines ToVector(const TStringList& list) {
  Lines out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// The case tables fill this by position, so a new field belongs at the end with a default.
// Inserting one earlier would shift the values of the existing cases. Leading fields are enough
// for most rows, for instance {skStatement, "A"}.
struct Stmt {
  TStatementKind kind;
  const char* text;
  // Type and action can change the layout of the same kind. A skStatement marked otView gets its
  // terminator on a separate line once its text spans several lines, and the Oracle package row
  // passes otPackage with saCreate and expects a slash line.
  TObjType type = otNone;
  TStatementAction action = saNone;
  bool skip = false;
  // Empty leaves the choice to the server type, so "A" becomes "A;" under InterBase. With "!!" the
  // result is "A!!" and no blank line follows. The skReConnect row shows that a given "##" is
  // ignored there in favour of the semicolon.
  const char* terminator = "";
};

// Builds a fresh executor for each call, so no statement or option carries over between cases. The
// server type and commit option are set before the statements are added, and the script is then
// written into an empty list without recording line numbers.
Lines ScriptOf(TServerType type, const std::vector<Stmt>& stmts, bool generateCommit = false) {
  TSQLExec exec(nullptr);
  exec.ServerType = type;
  exec.IBOptions()->IBCompareOptions()->GenerateCOMMIT = generateCommit;
  for (const Stmt& s : stmts) {
    TStatement* st = exec.AddStatement(s.text, s.kind, "", s.type, s.action, "", s.terminator);
    // The skip flag is not an argument of AddStatement, so it is set on the returned statement,
    // which has to happen before the script is written. The check covers a call that adds nothing
    // and returns null.
    if (st != nullptr) st->Skip = s.skip;
  }
  TStringList out;
  exec.GetScriptText(&out, false);
  return ToVector(out);
}

// The CRLF inside the text becomes a line break in the script, so this one statement accounts for
// two entries in an expected list.
const char* const kProc = "CREATE PROCEDURE P\r\nAS BEGIN END";
// Shared by three servers to show that only the ending differs: "^" on its own line for InterBase,
// "/" on its own line for Oracle, and ";" attached to the last line for PostgreSQL.
const char* const kTrig = "CREATE TRIGGER TR FOR T\r\nAS BEGIN END";

TEST(ScriptText, ByServerTypeAndKind) {
  struct Case {
    const char* what;
    TServerType type;
    // With this on, the InterBase row expects "COMMIT WORK;" after the plain statement A, but
    // "COMMIT WORK ^" after procedure P, because the SET TERM block is still open at that point.
    // The closing "SET TERM ; ^" comes only after that commit, and the insert gets no commit at
    // all.
    bool generateCommit;
    std::vector<Stmt> stmts;
    // One entry per output line, with "" for a blank line. In the first row "SET TERM ^ ;" is
    // written once before the procedure, stays in force for the trigger, and is undone just before
    // DROP TABLE, whose semicolon would otherwise not end the statement.
    Lines expected;
  } cases[] = {
      {"IB statement, procedure, trigger, statement",
       stInterBase,
       false,
       {{skStatement, "CREATE TABLE A (X INT)"},
        {skProcedure, kProc},
        {skTrigger, kTrig},
        {skStatement, "DROP TABLE B"}},
       {"CREATE TABLE A (X INT);", "", "SET TERM ^ ;", "", "CREATE PROCEDURE P", "AS BEGIN END",
        "^", "", "CREATE TRIGGER TR FOR T", "AS BEGIN END", "^", "", "SET TERM ; ^", "",
        "DROP TABLE B;", ""}},
      {"IB script ending with a trigger closes the block",
       stInterBase,
       false,
       {{skTrigger, kTrig}},
       {"SET TERM ^ ;", "", "CREATE TRIGGER TR FOR T", "AS BEGIN END", "^", "", "SET TERM ; ^",
        ""}},
      {"IB skipped procedure opens no block",
       stInterBase,
       false,
       {{skStatement, "A"}, {skProcedure, kProc, otNone, saNone, true}, {skStatement, "B"}},
       {"A;", "", "B;", ""}},
      {"IB comment neither opens nor closes a block",
       stInterBase,
       false,
       {{skProcedure, "P1"}, {skComment, "/* c */"}, {skProcedure, "P2"}},
       {"SET TERM ^ ;", "", "P1", "^", "", "/* c */", "P2", "^", "", "SET TERM ; ^", ""}},
      {"IB GenerateCOMMIT outside and inside a block",
       stInterBase,
       true,
       {{skStatement, "A"}, {skProcedure, "P"}, {skInsert, "INSERT INTO T VALUES (1)"}},
       {"A;", "", "COMMIT WORK;", "SET TERM ^ ;", "", "P", "^", "", "COMMIT WORK ^", "SET TERM ; ^",
        "", "INSERT INTO T VALUES (1);", ""}},
      {"IB single-line view keeps its terminator on the line",
       stInterBase,
       false,
       {{skStatement, "CREATE VIEW V AS SELECT 1", otView}},
       {"CREATE VIEW V AS SELECT 1;", ""}},
      {"IB multi-line view puts the terminator on its own line",
       stInterBase,
       false,
       {{skStatement, "CREATE VIEW V AS\r\nSELECT 1", otView}},
       {"CREATE VIEW V AS", "SELECT 1", ";", ""}},
      {"MSSQL procedure: trimmed, GO, no SET TERM",
       stMSSQL,
       false,
       {{skProcedure, "  CREATE PROCEDURE P\r\nAS SELECT 1  "}},
       {"CREATE PROCEDURE P", "AS SELECT 1", "GO", ""}},
      {"MSSQL multi-line view: GO written on its own",
       stMSSQL,
       false,
       {{skStatement, "CREATE VIEW V AS\r\nSELECT 1", otView}},
       {"CREATE VIEW V AS", "SELECT 1", "", "GO", ""}},
      {"MSSQL description still ends with a semicolon",
       stMSSQL,
       false,
       {{skDescription, "exec sys.sp_addextendedproperty @name=N'MS_Description'"}},
       {"exec sys.sp_addextendedproperty @name=N'MS_Description';", ""}},
      {"Oracle procedure and package create end with a slash line",
       stOracle,
       false,
       {{skTrigger, kTrig}, {skStatement, "CREATE PACKAGE K IS END;", otPackage, saCreate}},
       {"CREATE TRIGGER TR FOR T", "AS BEGIN END", "/", "", "CREATE PACKAGE K IS END;", "/", ""}},
      {"PostgreSQL trigger ends with the server terminator",
       stPostgreSQL,
       false,
       {{skTrigger, kTrig}},
       {"CREATE TRIGGER TR FOR T", "AS BEGIN END;", ""}},
      {"ASA procedure ends with go",
       stASA,
       false,
       {{skProcedure, "CREATE PROCEDURE P() BEGIN END"}},
       {"CREATE PROCEDURE P() BEGIN END", "go", ""}},
      {"own terminator, server terminator, bare kinds",
       stInterBase,
       false,
       {{skStatement, "A", otNone, saNone, false, "!!"},
        {skReConnect, "RECONNECT", otNone, saNone, false, "##"},
        {skSelect, "SELECT 1"},
        {skComment, "-- note"}},
       {"A!!", "RECONNECT;", "", "SELECT 1", "-- note"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptOf(c.type, c.stmts, c.generateCommit), c.expected) << c.what;
  }
}

// Script positions are zero-based indexes into the output list, which already holds ten lines
// here. A plain first statement therefore lands at 10. A procedure lands at 12, because "SET TERM
// ^ ;" and a blank line take 10 and 11.
TEST(ScriptText, RecordLinesAndLineCount) {
  struct Case {
    TStatementKind firstKind;
    int firstLine;
  } cases[] = {{skStatement, 10}, {skProcedure, 12}};
  for (const Case& c : cases) {
    TSQLExec exec(nullptr);
    exec.ServerType = stInterBase;
    TStatement* skipped = exec.AddStatement("S", skStatement, "", otNone, saNone, "", "");
    skipped->Skip = true;
    // A value no real position can have, so the later check proves that a skipped statement is
    // passed over and not given a line.
    skipped->ScriptLine = -7;
    TStatement* first = exec.AddStatement("X", c.firstKind, "", otNone, saNone, "", "");
    TStatement* second = exec.AddStatement("Y", skStatement, "", otNone, saNone, "", "");
    TStringList out;
    for (int i = 0; i < 10; ++i) out.Add("prior");

    exec.GetScriptText(&out, true);
    // Both cases expect 10 although their scripts differ in length: this is the number of lines
    // present before the script was appended.
    EXPECT_EQ(exec.LineCount, 10);
    EXPECT_EQ(skipped->ScriptLine, -7);
    EXPECT_EQ(first->ScriptLine, c.firstLine);
    // Looking the text up through the recorded index checks the position without spelling it out.
    // It is 12 in the first case and 17 in the second, where the block's end and its closing SET
    // TERM come in between.
    EXPECT_EQ(out[second->ScriptLine], "Y;");

    // The list still holds the earlier lines, so a recorded position could not be 0. If the second
    // call wrote one, the reset value would be lost.
    first->ScriptLine = 0;
    exec.GetScriptText(&out, false);
    EXPECT_EQ(first->ScriptLine, 0) << "not recorded unless asked";
  }
}

TEST(GeneratedStatements, AddCommentKeepsEmptyText) {
  TSQLExec exec(nullptr);
  exec.ServerType = stInterBase;
  TStatement* st = exec.AddComment("");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(exec.StatementCount(), 1);
  EXPECT_EQ(st->Kind, skComment);
  EXPECT_EQ(st->Action, saComment);
  // The comment marks are put around the empty text, which leaves two spaces between them.
  EXPECT_EQ(st->ObjectName, "/*  */");
  EXPECT_EQ(st->Terminator, "");

  st = exec.AddComment("/* a */\r\n/* b */");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->Lines.Count(), 2);

  // The base class adds nothing for a comment and returns null, so callers that hold a
  // TCustomSQLExec must check the result.
  TCustomSQLExec base(nullptr);
  EXPECT_EQ(base.AddComment("x"), nullptr);
  EXPECT_EQ(base.StatementCount(), 0);
}

// Only the InterBase rows produce a statement. UseRECONNECT yields RECONNECT even without a
// database name, while a CONNECT needs that name and is built from the connection options. In rows
// with count 0 the kind, text and terminator are placeholders that are not compared.
TEST(GeneratedStatements, AddReconnect) {
  struct Case {
    TServerType type;
    bool useReconnect;
    const char* database;
    int count;
    TStatementKind kind;
    const char* text;
    const char* terminator;
  } cases[] = {
      {stOracle, true, "db", 0, skConnect, "", ""},
      {stMSSQL, false, "db", 0, skConnect, "", ""},
      {stInterBase, true, "", 1, skReConnect, "RECONNECT", ";\r\n"},
      {stInterBase, false, "", 0, skConnect, "", ""},
      {stInterBase, false, "srv:/db/x.fdb", 1, skConnect,
       "CONNECT 'srv:/db/x.fdb' USER 'SYSDBA' PASSWORD 'pw'", ";\r\n"},
  };
  for (const Case& c : cases) {
    TSQLExec exec(nullptr);
    exec.ServerType = c.type;
    exec.IBOptions()->IBCompareOptions()->UseRECONNECT = c.useReconnect;
    exec.ConnectionOptions()->DatabaseName = c.database;
    exec.ConnectionOptions()->UserName = "SYSDBA";
    exec.ConnectionOptions()->Password = "pw";
    exec.AddReconnect();
    ASSERT_EQ(exec.StatementCount(), c.count) << c.type << " " << c.useReconnect;
    // There is no statement to fetch in these rows, so the checks below would have nothing to
    // read.
    if (c.count == 0) continue;
    TStatement* st = exec.GetStatement(0);
    EXPECT_EQ(st->Kind, c.kind);
    EXPECT_EQ(st->Lines.JoinedText(), c.text);
    EXPECT_EQ(st->Terminator, c.terminator);
    EXPECT_EQ(st->ObjectName, "");
  }
}

TEST(GeneratedStatements, AddCommitAndItsScriptText) {
  struct Case {
    TServerType type;
    const char* name;
    Lines script;
  } cases[] = {
      {stASA, "Commit Work", {"Commit Work", "go"}},
      {stInterBase, "COMMIT WORK", {"COMMIT WORK;"}},
      {stMSSQL, "COMMIT WORK", {"COMMIT WORK;"}},
  };
  for (const Case& c : cases) {
    TSQLExec exec(nullptr);
    exec.ServerType = c.type;
    exec.AddCommit();
    ASSERT_EQ(exec.StatementCount(), 1);
    TStatement* st = exec.GetStatement(0);
    EXPECT_EQ(st->Kind, skCommit);
    EXPECT_EQ(st->Action, saCommit);
    EXPECT_EQ(st->ObjectName, c.name);
    // Compared with the shared lookup instead of a literal, so the commit has to follow the
    // server's own terminator. The script check below then shows the visible form: "go" on its own
    // line for ASA, a semicolon for the other two.
    EXPECT_EQ(st->Terminator, StatementTerminator(c.type));
    TStringList out;
    exec.GetScriptText(&out, false);
    EXPECT_EQ(ToVector(out), c.script) << c.type;
  }
}

TEST(GeneratedStatements, AddDescription) {
  // Declared ahead of the table and columns that are given its address, so it is destroyed after
  // them.
  TObjs objs;
  objs.SetServerType(stInterBase);
  // Selects the COMMENT ON form of the description that the text check below expects.
  objs.IBOptions()->IBCompareOptions()->UpdateDescriptionMode = udComment;
  TTblData table(&objs);
  table.SetName("T");
  TFldData column(&objs, &table);
  column.SetName("C");
  column.TableName = "T";
  column.Description = "Key";
  TFldData loose(&objs, nullptr);  // a column holder without a parent object
  loose.SetName("L");
  loose.TableName = "T";
  loose.Description = "x";

  TSQLExec exec(nullptr);
  exec.ServerType = stInterBase;
  exec.AddDescription(&column);
  ASSERT_EQ(exec.StatementCount(), 1);
  TStatement* st = exec.GetStatement(0);
  EXPECT_EQ(st->Kind, skDescription);
  EXPECT_EQ(st->Action, saDescription);
  EXPECT_EQ(st->ObjectType, otColumn);
  EXPECT_EQ(st->ObjectName, "C");
  // For a column, FieldName() carries the relation "T", while ObjectName carries the column "C".
  // Together they give the T.C in the statement text.
  EXPECT_EQ(st->FieldName(), "T");
  EXPECT_EQ(st->Description(), "Key");
  EXPECT_EQ(st->Lines.Text(), "COMMENT ON COLUMN T.C IS\r\n'Key'\r\n");

  // The base class adds it too; a parentless holder names no relation and (under this
  // dialect) has no text, so nothing is added; a null object is ignored.
  TCustomSQLExec base(nullptr);
  base.AddDescription(&column);
  EXPECT_EQ(base.StatementCount(), 1);
  base.AddDescription(&loose);
  base.AddDescription(nullptr);
  EXPECT_EQ(base.StatementCount(), 1);

  // Descriptions switched off in the structure: nothing.
  objs.Options &= ~optDescriptions;
  // The same column was accepted above, so the unchanged count comes from the option alone, which
  // is looked up through the column's structure at the time of the call.
  exec.AddDescription(&column);
  EXPECT_EQ(exec.StatementCount(), 1);
}

// InterBase folds unquoted names to upper case, so "abc" needs quotes to keep its case and "ABC"
// does not. MySQL doubles a backtick inside the name, turning a`b into `a``b`. With stNone the
// name passes through unchanged, even with a space in it.
TEST(GeneratedStatements, QuoteName) {
  struct Case {
    TServerType type;
    const char* name;
    const char* quoted;
  } cases[] = {
      {stLocalSQL, "select", "\"select\""}, {stLocalSQL, "ORDERS", "ORDERS"},
      {stInterBase, "abc", "\"abc\""},      {stInterBase, "ABC", "ABC"},
      {stMySQL, "a`b", "`a``b`"},           {stNone, "a b", "a b"},
  };
  for (const Case& c : cases) {
    TSQLExec exec(nullptr);
    exec.ServerType = c.type;
    // A leftover value shows that the result is replaced, not appended to or left alone, also when
    // the name needs no quotes.
    std::string result = "stale";
    exec.QuoteName(c.name, result);
    EXPECT_EQ(result, c.quoted) << c.type << " " << c.name;
  }
}

}  // namespace
