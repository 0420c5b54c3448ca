// Loading Local SQL scripts into TLocalSQLExec: the log, the statements, the error paths, the
// text and line paths agreeing, and a script file run against a real SQLite file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RecordingConnection.h"
#include "SqliteRows.h"
#include "core/bde/qvrConnection_BDE.h"
#include "core/qvrMsgMngr.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/bde/Database.h"
#include "platform/bde/Query.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace {

using Lines = std::vector<std::string>;

std::string TempDir() {
  static const std::string dir = [] {
    std::string d = GetTempDir() + "localsqlexec_" + std::to_string(::getpid()) + "/";
    ForceDirectories(d);
    return d;
  }();
  return dir;
}

// Removes the temporary folder and what the tests wrote into it.
struct TempCleanup : ::testing::Environment {
  static inline std::vector<std::string> files;
  void TearDown() override {
    for (const std::string& f : files) DeleteFile(f);
    DeleteFile(TempDir() + "aliases.ini");
    ::rmdir(TempDir().c_str());
  }
};
[[maybe_unused]] ::testing::Environment* const cleanup =
    ::testing::AddGlobalTestEnvironment(new TempCleanup);

std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = TempDir() + name;
  TempCleanup::files.push_back(path);
  TFileStream f(path, fmCreate);
  f.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  return path;
}

// Points alias at a fresh SQLite file dbName in the temporary folder, removed when the
// tests end; the file's full name.
std::string UseAlias(const std::string& alias, const std::string& dbName) {
  const std::string dir = TempDir();
  TempCleanup::files.push_back(dir + dbName);
  TStringList ini;
  ini.SetText("[" + alias + "]\nDRIVER=SQLITE\nPATH=" + dir + dbName + "\nCREATE=TRUE\n");
  ini.SaveToFile(dir + "aliases.ini");
  ::setenv("LOCALSQL_ALIASES", (dir + "aliases.ini").c_str(), 1);
  DeleteFile(dir + dbName);
  return dir + dbName;
}

// An executor with every event recorded.
struct Loader {
  TLocalSQLExec exec{nullptr};
  Lines log, errors;
  std::vector<std::pair<int, int>> progress;
  std::string errorSender;  // the class of the sender

  Loader() {
    exec.OnLogNextLine = [this](TObject*, const std::string& t) { log.push_back(t); };
    exec.OnErrorMessage = [this](TObject* s, const std::string& t) {
      errors.push_back(t);
      errorSender = s->ClassName();
    };
    exec.OnProgressUpdate = [this](TObject*, int v, int m) { progress.push_back({v, m}); };
  }
  Lines Texts() const {
    Lines out;
    for (const TStatement* st : exec.Statements) out.emplace_back(st->Lines.JoinedText());
    return out;
  }
  Lines Messages() const {
    Lines out;
    for (const TMsgData* m : exec.Messages()->Items)
      out.push_back(m->Text + "@" + std::to_string(m->Line) + ":" + std::to_string(m->Column));
    return out;
  }
};

// A loader whose executor runs on a BDE connection to an alias.
struct AliasLoader : Loader {
  TDatabase db{nullptr};
  TQVRConnectionBDE conn{nullptr};
  AliasLoader(const std::string& alias, const std::string& databaseName) {
    db.AliasName = alias;
    db.DatabaseName = databaseName;
    conn.SetDatabase(&db);
    exec.SetQVRConnection(&conn);
  }
};

TEST(LocalSQLExec, LoadsAFile) {
  const std::string name = WriteFile("three.sql",
                                     "create table t (a int);\nINSERT INTO t values (1);\n"
                                     "delete from t where a = 1;\n");
  Loader l;
  l.exec.LoadFromFile(name);
  EXPECT_EQ(l.log, (Lines{"Loading script...", "Parse Script: " + name, "Script loaded."}));
  EXPECT_EQ(l.Texts(), (Lines{"create table t (a int)", "INSERT INTO t values (1)",
                              "delete from t where a = 1"}));
  for (const TStatement* st : l.exec.Statements) EXPECT_EQ(st->Terminator, ";\r\n");
  EXPECT_EQ(l.exec.GetStatement(1)->GetCaption(), "T: insert");
  EXPECT_EQ(l.exec.GetStatement(2)->Kind, skDelete);
  EXPECT_EQ(l.exec.ScriptFileName, name);
  EXPECT_EQ(l.exec.Parser(), nullptr);
  EXPECT_TRUE(l.errors.empty());
  EXPECT_EQ(l.progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}, {4, 3}}));

  // A missing file: one error, the old list and its file name kept.
  l.exec.LoadFromFile(TempDir() + "none.sql");
  EXPECT_EQ(l.errors, Lines{"File not found: " + TempDir() + "none.sql"});
  EXPECT_EQ(l.exec.ErrorCount, 1);
  EXPECT_EQ(l.exec.StatementCount(), 3);
  EXPECT_EQ(l.exec.ScriptFileName, name);

  // A load empties the list but keeps counting LineCount.
  const int lineCount = l.exec.LineCount;
  l.log.clear();
  l.exec.LoadFromStream(nullptr);
  EXPECT_EQ(l.exec.StatementCount(), 0);
  EXPECT_EQ(l.exec.LineCount, lineCount);
  EXPECT_TRUE(l.exec.HasChanges);
  EXPECT_EQ(l.log.front(), "Loading script...");
  EXPECT_EQ(l.log.back(), "Script loaded.");
}

TEST(LocalSQLExec, RunWithoutConnectionNamesClassAndComponent) {
  Loader l;
  l.exec.SetName("LocalSQLExec");
  l.exec.LoadFromStream(nullptr);
  l.exec.AddStatement("select 1", skStatement, "", otNone, saNone, "", "");
  EXPECT_FALSE(l.exec.Execute());
  EXPECT_EQ(l.errors, Lines{"TLocalSQLExec(LocalSQLExec): Connection property not assigned."});
}

// A handler that starts a load inside a load is refused; the running load completes.
TEST(LocalSQLExec, LoadInsideALoadIsRefused) {
  Loader l;
  int nested = 0;
  l.exec.OnStatementAdd = [&](TStatement*, bool&) {
    ++nested;
    TMemoryStream other;
    other.WriteBuffer("select 9;", 9);
    other.SetPosition(0);
    l.exec.LoadFromStream(&other);
  };
  TMemoryStream script;
  script.WriteBuffer("select 1; select 2;", 19);
  script.SetPosition(0);
  l.exec.LoadFromStream(&script);
  EXPECT_EQ(nested, 2);
  EXPECT_EQ(l.Texts(), (Lines{"select 1", "select 2"}));
  EXPECT_EQ(l.exec.Parser(), nullptr);
}

TEST(LocalSQLExec, OnLoadScriptAndRefusals) {
  Loader l;
  l.exec.OnLoadScript = [](TObject*, const std::string&, TStringList* script, bool&) {
    script->Add("select 1;");
    script->Add("select 2;");
  };
  l.exec.LoadFromFile("/no/such/file.sql");
  EXPECT_EQ(l.Texts(), (Lines{"select 1", "select 2"}));
  EXPECT_EQ(l.exec.ScriptFileName, "/no/such/file.sql");

  l.exec.OnLoadScript = [](TObject*, const std::string&, TStringList*, bool&) {};
  l.exec.LoadFromFile("x.sql");
  EXPECT_EQ(l.exec.StatementCount(), 0);

  l.exec.OnLoadScript = nullptr;
  l.exec.OnStatementAdd = [](TStatement*, bool& accept) { accept = false; };
  l.log.clear();
  l.exec.LoadFromFile(WriteFile("two.sql", "select 1; select 2;"));
  EXPECT_EQ(l.exec.StatementCount(), 0);
  EXPECT_EQ(l.log.back(), "Script loaded.");
}

TEST(LocalSQLExec, SyntaxErrors) {
  Loader l;
  l.exec.LoadFromFile(WriteFile("bad.sql", "update 'x' set a = 1;\r\nselect 2"));
  ASSERT_EQ(l.errors.size(), 1u);
  EXPECT_EQ(l.errors[0].rfind("Missing: <Ident> (<String value>)\r\nScript: ", 0), 0u);
  EXPECT_EQ(l.Messages(),
            (Lines{"Missing: <Ident> (<String value>)@1:11", "Missing: <TERM> (<EOF>)@3:0"}));
  EXPECT_EQ(l.exec.ErrorCount, 0);
  EXPECT_EQ(l.exec.StatementCount(), 2);
  EXPECT_EQ(l.errorSender, "TLocalSQLParser");
}

// The text path and the line path see the same statements, log, progress and messages.
TEST(LocalSQLExec, TextAndLinesAgree) {
  const char* scripts[] = {
      "",
      "select 1;",
      "select 1;\nselect 2;\n",
      "select 1;\rselect\r2;\r\n\r\n",
      "-- c\r\nupdate t set a='x\ny'; delete from u",
      "\xEF\xBB\xBFinsert into t values (1);\n",
      "select 1; #bad; select 3;\n\x1A",
      "a\n\rb;\r\r\nc;\r",
      "\n\n select 1;\n",
  };
  for (const char* script : scripts) {
    Loader byText, byLines, byFile;
    byText.exec.ParseScriptText(script);
    TStringList list;
    list.SetText(script);
    byLines.exec.ParseScript(&list);
    // A file is read with room to spare and its line breaks are widened in place.
    byFile.exec.LoadFromFile(WriteFile("agree.sql", script));
    EXPECT_EQ(byText.Texts(), byLines.Texts()) << script;
    EXPECT_EQ(byFile.Texts(), byLines.Texts()) << script;
    EXPECT_EQ(byFile.Messages(), byLines.Messages()) << script;
    EXPECT_EQ(byText.log, byLines.log) << script;
    EXPECT_EQ(byText.progress, byLines.progress) << script;
    EXPECT_EQ(byText.Messages(), byLines.Messages()) << script;
    EXPECT_EQ(byText.errors, byLines.errors) << script;
  }
}

// A file with LF line ends is read once: its statements lie in one buffer, at the distances
// the script's text in CR LF form gives them, so no statement holds a copy of its own.
TEST(LocalSQLExec, StatementsOfAFileShareOneBuffer) {
  Loader l;
  l.exec.LoadFromFile(WriteFile("shared.sql", "select 1;\nupdate t\nset a = 2;\rselect 3;\n"));
  ASSERT_EQ(l.Texts(), (Lines{"select 1", "update t\r\nset a = 2", "select 3"}));
  const char* first = l.exec.GetStatement(0)->Lines.JoinedText().data();
  EXPECT_EQ(l.exec.GetStatement(1)->Lines.JoinedText().data() - first, 11);
  EXPECT_EQ(l.exec.GetStatement(2)->Lines.JoinedText().data() - first, 33);
}

TEST(LocalSQLExec, ByteOrderMarkIsSkipped) {
  Loader l;
  l.exec.LoadFromFile(WriteFile("bom.sql", "\xEF\xBB\xBFselect 1;\r\nselect 2;\r\n"));
  EXPECT_EQ(l.Texts(), (Lines{"select 1", "select 2"}));
  EXPECT_TRUE(l.errors.empty());
}

TEST(LocalSQLExec, CutStatementIsSkippedNotSent) {
  TRecordingConnection conn(nullptr);
  Loader l;
  l.exec.SetQVRConnection(&conn);
  l.exec.LoadFromFile(WriteFile("cut.sql", "delete from t ? where id = 1;\nselect 2;\n"));
  ASSERT_EQ(l.exec.StatementCount(), 3);
  EXPECT_TRUE(l.exec.GetStatement(0)->Skip);
  EXPECT_TRUE(l.exec.GetStatement(1)->Skip);
  EXPECT_FALSE(l.exec.GetStatement(2)->Skip);
  l.log.clear();
  l.exec.Execute();
  for (const TExecRecord& e : conn.Execs) EXPECT_EQ(e.Sql.find("delete"), std::string::npos);
  EXPECT_NE(std::find(l.log.begin(), l.log.end(), "< Skipping statement >: T: delete"),
            l.log.end());
}

TEST(LocalSQLExec, RunsAScriptFileAgainstSQLite) {
  UseAlias("LOADTEST", "load.db");
  WriteFile("blob.bin", "0123456789");
  const std::string script = WriteFile(
      "e2e.sql",
      "/* demo */\ncreate table items (id integer primary key, name varchar(20), data blob);\n"
      "insert into items values (1, 'one', :H00000002_00000003);\n"
      "INSERT INTO items values (2, 'two;2', null);\n"
      "insert into items values (3, 'three', null);\n"
      "SET BLOBFILE 'blob.bin';\n"
      "insert into items values (4, 'four', :h00000000_00000002);\n"
      "update items set name = 'TWO' -- keeps the comment\n where id = 2;\n"
      "delete from items where id = 3;\n");

  AliasLoader l("LOADTEST", "loaddb");
  TQVRConnectionBDE& conn = l.conn;
  l.exec.LoadFromFile(script);
  ASSERT_EQ(l.exec.StatementCount(), 8);
  EXPECT_EQ(l.exec.GetStatement(4)->Kind, skBlobFile);
  conn.SetConnected(true);
  // Row 1's blob parameter has no blob file open yet and nothing else gives it a value.
  EXPECT_FALSE(l.exec.Execute());
  conn.SetConnected(false);
  EXPECT_EQ(l.errors, Lines{"No value for parameter 'H00000002_00000003'"});

  TDatabase reader(nullptr);
  reader.AliasName = "LOADTEST";
  reader.DatabaseName = "readdb";
  reader.SetConnected(true);
  TQuery q(nullptr);
  q.DatabaseName = "readdb";
  q.SQL()->SetText("select id, name, hex(data) from items order by id");
  q.Open();
  Lines rows;
  for (; !q.Eof(); q.Next())
    rows.push_back(q.Fields()->Fields(0)->AsString() + "|" + q.Fields()->Fields(1)->AsString() +
                   "|" + q.Fields()->Fields(2)->AsString());
  q.Close();
  EXPECT_EQ(rows, (Lines{"2|TWO|", "4|four|3031"}));
}

// What another connection sees after each statement of a run shows where the run commits:
// a definition statement commits on its own, and with it the data statements before it;
// data statements share one transaction until then (a failing one rolls them all back);
// the end of the run commits the rest; a script's own BEGIN is refused, as the run already
// holds a transaction, and like any failing statement rolls the open one back.
TEST(LocalSQLExec, WhereARunCommits) {
  const std::string dbFile = UseAlias("TXTEST", "tx.db");
  const std::string script = WriteFile("tx.sql",
                                       "create table t (id integer);\n"  // 0: commits
                                       "insert into t values (1);\n"     // 1
                                       "insert into t values (2);\n"     // 2
                                       "insert into t values (2 +);\n"  // 3: fails, rolls 1, 2 back
                                       "insert into t values (3);\n"    // 4
                                       "create table u (id integer);\n"  // 5: commits 3 with it
                                       "insert into t values (4);\n"     // 6
                                       "begin;\n"                        // 7: refused, rolls 4 back
                                       "insert into t values (5);\n");   // 8: committed at the end

  AliasLoader l("TXTEST", "txdb");
  TQVRConnectionBDE& conn = l.conn;
  auto committed = [&] {
    return ReadSqliteRows(dbFile,
                          "select coalesce(group_concat(id), '') from "
                          "(select id from t order by id)")
        .at(0);
  };
  Lines seen;
  l.exec.OnAfterStatementExecute = [&](TObject*, int) { seen.push_back(committed()); };
  l.exec.LoadFromFile(script);
  ASSERT_EQ(l.exec.StatementCount(), 9);
  conn.SetConnected(true);
  EXPECT_FALSE(l.exec.Execute());
  conn.SetConnected(false);
  EXPECT_EQ(seen, (Lines{"", "", "", "", "", "3", "3", "3", "3"}));
  EXPECT_EQ(committed(), "3,5");
  ASSERT_EQ(l.errors.size(), 2u);
  EXPECT_NE(l.errors[1].find("cannot start a transaction within a transaction"), std::string::npos)
      << l.errors[1];
}

}  // namespace
