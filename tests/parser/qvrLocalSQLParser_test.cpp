// The Local SQL statement loop: how a script is split, what the sink receives, the errors
// it records and the construction step that fills the word list.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/qvrMsgMngr.h"
#include "exec/qvrCustomSQLExec.h"
#include "parser/dialects/qvrLocalSQLWords.h"
#include "parser/qvrLocalSQLParser.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrSchemaComparer.h"
#include "schema_kinds/qvrComp_Tbl.h"

namespace {

// One call of the statement sink. The text is copied because the sink gets a string_view. Kind,
// type and action are plain ints, so a table row can write 0 for a statement that has neither type
// nor action.
struct Got {
  std::string text;
  int kind;
  std::string name;
  int type;
  int action;
};

// Runs the parser over a script; each sink call gets a statement of its own so that the
// skip marks can be read back.
struct ParseRun {
  // got[i] and statements[i] come from the same sink call, so an index found in one list is valid
  // in the other.
  std::vector<Got> got;
  std::vector<std::unique_ptr<TStatement>> statements;
  std::vector<std::string> events;
  // Declared last, so it is destroyed first: its handlers write into the vectors above, which must
  // outlive it.
  std::unique_ptr<TLocalSQLParser> parser = TCustomParser::Create<TLocalSQLParser>();

  // The whole run happens in the constructor, and the tests then read what was recorded. The
  // handlers hold the address of this object, so a ParseRun must stay where it was built and not
  // be moved.
  explicit ParseRun(const std::string& script, bool asText = true) {
    parser->FileName = "s.sql";
    parser->OnErrorMessage = [&](TObject*, const std::string& t) { events.push_back(t); };
    parser->OnStatement = [&](TObject*, std::string_view text, TStatementKind kind,
                              const std::string& name, TObjType type, TStatementAction action,
                              const std::string&, TStatement*& st) {
      got.push_back({std::string(text), kind, name, type, action});
      statements.push_back(std::make_unique<TStatement>(nullptr));
      // The statement goes back to the parser through the reference, while the vector keeps
      // ownership. Skip marks set by the parser therefore land on an object the test can still
      // read.
      st = statements.back().get();
    };
    TObjs objs;
    if (asText) {
      parser->ParseScriptText(script, &objs);
    } else {
      // The second way in: the script is cut into lines first. MissingLastTerminator runs both
      // ways and expects the same statements and the same error position.
      TStringList lines;
      lines.SetText(script);
      parser->ParseScript(&lines, &objs);
    }
  }
  // The bare error texts in the order they were recorded. The handler's texts in events also carry
  // script name, line and position, so the two lists are not interchangeable.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const TMsgData* m : parser->MsgManager()->Items) out.push_back(m->Text);
    return out;
  }
};

// The factory, a parser made with its constructor on the heap and one on the stack all have
// the Local SQL words, so each of them loads a DELETE as a delete of its table.
TEST(LocalSQLParser, EveryConstructionHasTheLocalWords) {
  auto check = [](TLocalSQLParser& p, const char* how) {
    // The total of 245 catches a list that was filled in part; the lookups below see just their
    // own six words.
    EXPECT_EQ(p.ResWords()->Count(), 30 + 215) << how;
    // Only the first entry spells out std::pair: the element type of the list is deduced from it,
    // and the other entries convert to that type.
    for (auto [word, code] : {std::pair{"DELETE", tkLocalDelete},
                              {"FROM", tkLocalFrom},
                              {"INSERT", tkLocalInsert},
                              {"INTO", tkLocalInto},
                              {"SET", tkLocalSet},
                              {"UPDATE", tkLocalUpdate}}) {
      EXPECT_EQ(TokenOfWordLocal(word), code) << word;
      bool found = false;
      EXPECT_EQ(p.ResWords()->FindUpper(word, found), code) << how << " " << word;
    }
    std::vector<Got> got;
    // Unlike the sink in ParseRun, this one leaves the statement argument untouched, so the parser
    // also has to cope with a sink that supplies none.
    p.OnStatement = [&](TObject*, std::string_view text, TStatementKind kind,
                        const std::string& name, TObjType type, TStatementAction action,
                        const std::string&, TStatement*&) {
      got.push_back({std::string(text), kind, name, type, action});
    };
    TObjs objs;
    p.ParseScriptText("delete from t;\r\ninsert into u values (1);", &objs);
    // A failed ASSERT leaves this lambda and not the test, so the other ways of construction are
    // still checked.
    ASSERT_EQ(got.size(), 2u) << how;
    EXPECT_EQ(got[0].kind, skDelete) << how;
    // The name was written "t" in the script: an unquoted name is reported in upper case, while
    // the statement text keeps its spelling.
    EXPECT_EQ(got[0].name, "T") << how;
    EXPECT_EQ(got[0].action, saDelete) << how;
    EXPECT_EQ(got[1].kind, skInsert) << how;
    EXPECT_EQ(got[1].name, "U") << how;
  };
  // The temporary parser lives until the end of the full expression, so the reference passed to
  // check stays valid for the whole call.
  check(*TCustomParser::Create<TLocalSQLParser>(), "factory");
  check(*std::make_unique<TLocalSQLParser>(nullptr), "constructor");
  TLocalSQLParser onStack(nullptr);
  check(onStack, "on the stack");
}

// The text runs from the first token to the last one before the terminator: leading comments and
// the blank before ";" are dropped, comments inside stay. Unquoted table names are upper-cased,
// and a quoted one keeps its case and its quotes. SET starts a blob file statement just when
// BLOBFILE follows, and the name is then the file name without quotes, with type and action 0.
TEST(LocalSQLParser, SplitTable) {
  struct Case {
    const char* script;
    Got want;
  } cases[] = {
      {"delete from customer where id = 1;",
       {"delete from customer where id = 1", skDelete, "CUSTOMER", otTable, saDelete}},
      {"INSERT INTO orders (a) VALUES (1);",
       {"INSERT INTO orders (a) VALUES (1)", skInsert, "ORDERS", otTable, saInsert}},
      {"insert into \"My T\" values (1);",
       {"insert into \"My T\" values (1)", skInsert, "\"My T\"", otTable, saInsert}},
      {"update Items set x = 'a;b' ;",
       {"update Items set x = 'a;b'", skUpdate, "ITEMS", otTable, saUpdate}},
      {"SET BLOBFILE 'c:\\data.bin';",
       {"SET BLOBFILE 'c:\\data.bin'", skBlobFile, "c:\\data.bin", 0, 0}},
      {"set names x;", {"set names x", skStatement, "", 0, 0}},
      {"  -- lead\r\n/* c */ create table t (a int /* in */); ",
       {"create table t (a int /* in */)", skStatement, "", 0, 0}},
  };
  for (const Case& c : cases) {
    ParseRun run(c.script);
    // Must be an ASSERT, since the lines below index the first entry of both lists. Exactly one
    // entry also shows that the ";" inside 'a;b' did not split the update.
    ASSERT_EQ(run.got.size(), 1u) << c.script;
    const Got& g = run.got[0];
    EXPECT_EQ(g.text, c.want.text) << c.script;
    EXPECT_EQ(g.kind, c.want.kind) << c.script;
    EXPECT_EQ(g.name, c.want.name) << c.script;
    EXPECT_EQ(g.type, c.want.type) << c.script;
    EXPECT_EQ(g.action, c.want.action) << c.script;
    EXPECT_TRUE(run.Errors().empty()) << c.script;
    EXPECT_FALSE(run.statements[0]->Skip) << c.script;
  }
}

// Terminators with nothing in front of them still yield statements, so ";;" gives two empty ones.
// A script of comments alone starts no statement, hence no sink call and no error about a missing
// terminator.
TEST(LocalSQLParser, StatementsAndEmptyOnes) {
  ParseRun two("select 1;\nselect 2;");
  ASSERT_EQ(two.got.size(), 2u);
  EXPECT_EQ(two.got[1].text, "select 2");
  ParseRun empty(";;");
  ASSERT_EQ(empty.got.size(), 2u);
  EXPECT_EQ(empty.got[0].text, "");
  ParseRun comments("-- a\r\n/* b */\r\n");
  EXPECT_TRUE(comments.got.empty());
  EXPECT_TRUE(comments.Errors().empty());
}

TEST(LocalSQLParser, MissingLastTerminator) {
  for (bool asText : {true, false}) {
    ParseRun run("select 1;\r\nselect 2", asText);
    ASSERT_EQ(run.got.size(), 2u);
    // The unterminated statement is still delivered; the missing terminator is recorded as an
    // error beside it.
    EXPECT_EQ(run.got[1].text, "select 2");
    EXPECT_EQ(run.Errors(), std::vector<std::string>{"Missing: <TERM> (<EOF>)"});
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0], "Missing: <TERM> (<EOF>)\r\nScript: s.sql Line:3 Pos:1\r\n");
    const TMsgData* m = run.parser->MsgManager()->Items[0];
    EXPECT_EQ(m->Line, 3);
    EXPECT_EQ(m->Column, 0);  // one less than the event's " Pos:"
    EXPECT_EQ(m->Kind, 2);
    EXPECT_EQ(m->ScriptName, "s.sql");
  }
}

// A parse error does not stop the load, and the name is filled as far as it can be read. The
// reserved word USER is refused as an identifier but still reported as "user", spelled as in the
// script. A double-quoted file name is an error too, yet x.bin comes through. A string literal in
// place of a table name leaves the name empty. In the last row the open literal swallows the
// second select, so the script ends without a terminator.
TEST(LocalSQLParser, Errors) {
  struct Case {
    const char* script;
    std::vector<std::string> errors;
    const char* name;  // the object name of the first statement
  } cases[] = {
      {"update user set a = 1;", {"Missing: <Ident> (USER)"}, "user"},
      {"SET BLOBFILE \"x.bin\";", {"Missing: <String value> (<Ident>: \"x.bin\")"}, "x.bin"},
      {"update 'q' set a=1; delete t;",
       {"Missing: <Ident> (<String value>)", "Missing: FROM (<Ident>: T)",
        "Missing: <Ident> (<Terminator>)"},
       ""},
      {"select 'never closed; select 2;", {"Missing: <TERM> (<EOF>)"}, ""},
  };
  for (const Case& c : cases) {
    ParseRun run(c.script);
    EXPECT_EQ(run.Errors(), c.errors) << c.script;
    // One event per script, however many errors it has: the third row records three errors and
    // still raises one. The message list is the full account.
    EXPECT_EQ(run.events.size(), 1u) << c.script;
    ASSERT_FALSE(run.got.empty()) << c.script;
    EXPECT_EQ(run.got[0].name, c.name) << c.script;
  }
}

// A statement whose ";" comes before its table or file name ends at that ";": the
// statement after it is one of its own, as SQLite reads it.
TEST(LocalSQLParser, StatementCutShortByItsTerminatorTakesNothingAfterIt) {
  for (const char* first :
       {"delete ;", "insert ;", "update ;", "delete from ;", "SET BLOBFILE ;"}) {
    // If the parser took ";" for the missing name and read on, "create table t2" would be drawn
    // into the first statement and fewer than three would arrive.
    const std::string script = std::string(first) + "\r\ncreate table t2 (x int);\r\nselect 3;";
    ParseRun run(script.c_str());
    ASSERT_EQ(run.got.size(), 3u) << first;
    // Cutting two characters removes the blank and the ";": "delete ;" has eight characters and
    // leaves "delete".
    EXPECT_EQ(run.got[0].text, std::string(first).substr(0, std::string(first).size() - 2))
        << first;
    EXPECT_EQ(run.got[1].text, "create table t2 (x int)") << first;
    EXPECT_EQ(run.got[2].text, "select 3") << first;
    // One error is expected even where two parts are missing: "delete ;" lacks both FROM and the
    // table name. Compare "delete t;" in the Errors test, which has a token in place of FROM and
    // records two.
    EXPECT_EQ(run.Errors().size(), 1u) << first;
  }
}

TEST(LocalSQLParser, InvalidCharacterMarksBothFragmentsToSkip) {
  // The "#" cuts the second statement in two. The first half, "delete from t", is valid on its own
  // and would delete all rows of the table, and the second half is no statement at all, so neither
  // may be run.
  ParseRun run("select 1;\r\ndelete from t # where id = 1;\r\nselect 3;");
  ASSERT_EQ(run.got.size(), 4u);
  EXPECT_EQ(run.got[1].text, "delete from t");
  EXPECT_EQ(run.got[2].text, "where id = 1");
  // The second error names <EOF> although more script follows: for the statement being read, the
  // invalid character acts like the end of the input.
  EXPECT_EQ(run.Errors(), (std::vector<std::string>{"Invalid char in source text: \"#\".",
                                                    "Missing: <TERM> (<EOF>)"}));
  // The marks stay with the two fragments; the statements before and after them remain runnable.
  const bool skips[] = {false, true, true, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(run.statements[i]->Skip, skips[i]) << i;

  // Here the "#" stands where a statement would begin, so there is no fragment to deliver. Neither
  // of the two selects after it arrives, and the statement before it is not marked.
  ParseRun atStart("select 1;\r\n#select 2;\r\nselect 3;");
  EXPECT_EQ(atStart.got.size(), 1u);  // the load ends there
  EXPECT_FALSE(atStart.statements[0]->Skip);
}

// A statement that ends inside a comment never closed is skipped: sent, the server would
// read the rest as comment and run only what stands in front of it. Closed comments, an
// unclosed comment after the last statement and an unclosed literal change nothing.
TEST(LocalSQLParser, StatementEndingInAnUnclosedCommentIsSkipped) {
  struct Case {
    const char* script;
    std::vector<std::string> texts;
    std::vector<bool> skips;
    std::vector<std::string> errors;
  } cases[] = {
      {"select 1;\r\ndelete from t /* keep the ones below\r\nwhere id = 1;",
       {"select 1", "delete from t /* keep the ones below\r\nwhere id = 1;"},
       {false, true},
       {"Unterminated comment.", "Missing: <TERM> (<EOF>)"}},
      {"update t set a = 1 /* never closed",
       {"update t set a = 1 /* never closed"},
       {true},
       {"Unterminated comment.", "Missing: <TERM> (<EOF>)"}},
      {"SET BLOBFILE 'b.bin' /* never closed",
       {"SET BLOBFILE 'b.bin' /* never closed"},
       {true},
       {"Unterminated comment.", "Missing: <TERM> (<EOF>)"}},
      {"delete from t /* closed */ where id = 1; select 2;",
       {"delete from t /* closed */ where id = 1", "select 2"},
       {false, false},
       {}},
      {"delete from t -- a line comment\r\nwhere id = 1;",
       {"delete from t -- a line comment\r\nwhere id = 1"},
       {false},
       {}},
      {"select 1;\r\n/* never closed\r\nselect 2;",
       {"select 1"},
       {false},
       {"Unterminated comment."}},
      {"select '/* not a comment;\r\nselect 2;",
       {"select '/* not a comment;\r\nselect 2;"},
       {false},
       {"Missing: <TERM> (<EOF>)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ParseRun run(c.script);
    // Comparing whole lists also catches a wrong number of statements, without indexing past the
    // end of either list.
    std::vector<std::string> texts;
    std::vector<bool> skips;
    for (std::size_t i = 0; i < run.got.size(); ++i) {
      texts.push_back(run.got[i].text);
      skips.push_back(run.statements[i]->Skip);
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(skips, c.skips);
    EXPECT_EQ(run.Errors(), c.errors);
  }
}

// The statement texts that SQLite's own completeness test gives for a script: each ends
// at the first ";" at which the text since the last end is complete; what is left over
// (not complete) is the last one.
std::vector<std::string> SqliteSplit(const std::string& script) {
  // Strips blanks only. The parser also drops comments in front of a statement, so a script
  // compared with this splitter should keep its comments inside a statement; otherwise the two
  // texts differ.
  auto trim = [](std::string t) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && blank(t.back())) t.pop_back();
    std::size_t i = 0;
    while (i < t.size() && blank(t[i])) ++i;
    return t.substr(i);
  };
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != ';') continue;
    // The piece handed over includes the ";", since text without a closing terminator never counts
    // as complete. For "select 'a;b';" the first try is "select 'a;", which ends inside the
    // literal and is refused; the second ";" completes it.
    if (sqlite3_complete(script.substr(start, i + 1 - start).c_str()) == 0) continue;
    // The terminator is left out, as in the parser's texts. An empty piece is kept, so a doubled
    // ";" counts as a statement here too.
    out.push_back(trim(script.substr(start, i - start)));
    start = i + 1;
  }
  const std::string rest = trim(script.substr(start));
  // Blanks after the last terminator are no statement, so an empty rest is dropped, unlike an
  // empty piece between two terminators.
  if (!rest.empty()) out.push_back(rest);
  return out;
}

// A CREATE [TEMP | TEMPORARY] TRIGGER statement holds its body's terminators and ends at
// the terminator after the END that closes the body, where SQLite's completeness test ends
// it; every other statement ends at the next terminator, as before.
TEST(LocalSQLParser, TriggerEndsWhereSQLiteEndsIt) {
  struct Case {
    const char* name;
    const char* script;
    std::size_t statements;
  };
  // An END closes the body when it directly follows a terminator. In "select 1 end; select 2;
  // end;" the first END follows 1 and is passed over, and the second follows ";" and closes the
  // trigger. The END of a CASE expression is passed over for the same reason. Without a closing
  // END the trigger takes the rest of the script, its last ";" included. The eighth statement of
  // the last row is the empty one between the two final terminators.
  const Case cases[] = {
      {"body on lines of its own",
       "create table log (x);\r\nCREATE TRIGGER tr AFTER INSERT ON log BEGIN\r\n"
       "  INSERT INTO t VALUES (0);\r\n  DELETE FROM t WHERE id > 0;\r\nEND;\r\nselect 1;",
       3},
      {"TEMP", "CREATE TEMP TRIGGER tr AFTER INSERT ON log BEGIN DELETE FROM t; END; select 2;", 2},
      {"TEMPORARY and IF NOT EXISTS",
       "create temporary trigger if not exists tr before delete on log begin select 1; end;", 1},
      {"lower case", "create trigger tr after insert on log begin insert into t values (1); end;",
       1},
      {"mixed case, blanks before the terminators",
       "Create Trigger tr After Insert On log Begin Select 1 ; End ;select 3;", 2},
      {"END; in comments",
       "create trigger tr after insert on log begin /* END; */ select 1; -- END;\r\n"
       "select 2; end; select 3;",
       2},
      {"END; in a string", "create trigger tr after insert on log begin select 'END;'; end;", 1},
      {"quoted name END", "create trigger tr after insert on log begin select \"end\"; end;", 1},
      {"CASE ... END in the body",
       "create trigger tr after insert on log begin update t set a = case when new.x > 1 "
       "then 1 else 2 end; select case new.x when 1 then 2 end;\r\nend;\r\nselect 4;",
       2},
      {"EXPLAIN in front", "explain create trigger tr after insert on log begin select 1; end;", 1},
      {"END not after a terminator ends nothing",
       "create trigger tr after insert on log begin select 1 end; select 2; end; select 3;", 2},
      {"no END: the rest of the script",
       "select 0; create trigger tr after insert on log begin delete from t; select 1;", 2},
      {"other statements split as before",
       "create table end_t (a); create temp table x (a); create view v as select 1 as end; "
       "explain select 1; select 'end;'; end; create index i on t (a);;",
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParseRun run(c.script);
    std::vector<std::string> texts;
    for (const Got& g : run.got) texts.push_back(g.text);
    EXPECT_EQ(texts, SqliteSplit(c.script));
    // The fixed count guards against the parser and the splitter agreeing on a wrong split.
    EXPECT_EQ(texts.size(), c.statements);
    // This holds for the trigger without an END as well: unlike an unclosed comment, it does not
    // mark the statement to be skipped.
    for (const auto& st : run.statements) EXPECT_FALSE(st->Skip);
  }
}

TEST(LocalSQLParser, StreamSourceReadsLikeTheString) {
  TStringList lines;
  // The literal holds a ";" and the closing x has no terminator, so both sources must agree on
  // quoting and on the end of the input.
  lines.SetText("select 'a;b';\r\ndelete from t; x");
  std::vector<std::string> texts[2];
  // The mode doubles as the index into texts, so the values have to stay 0 and 1.
  for (std::uint8_t mode : {0, 1}) {
    auto p = TCustomParser::Create<TLocalSQLParser>();
    p->SourceMode = mode;
    p->OnErrorMessage = [](TObject*, const std::string&) {};
    p->OnStatement = [&](TObject*, std::string_view text, TStatementKind, const std::string&,
                         TObjType, TStatementAction, const std::string&,
                         TStatement*&) { texts[mode].emplace_back(text); };
    p->ParseScript(&lines, nullptr);
    // After a parse no stream may be left on the parser, whichever source was read.
    EXPECT_EQ(p->Stream, nullptr);
  }
  // Mode 0 is checked against fixed texts and mode 1 against mode 0, so a failure of the second
  // line alone points to the stream source.
  EXPECT_EQ(texts[0], (std::vector<std::string>{"select 'a;b'", "delete from t", "x"}));
  EXPECT_EQ(texts[1], texts[0]);
}

TEST(LocalSQLParser, ParseFileModes) {
  const std::string name = GetTempDir() + "qvr_parsefile_test.sql";
  {
    TStringList lines;
    lines.SetText("select 1;\r\nupdate t set a = 2;\r\n");
    lines.SaveToFile(name);
  }
  for (std::uint8_t mode : {0, 2}) {
    auto p = TCustomParser::Create<TLocalSQLParser>();
    p->SourceMode = mode;
    std::vector<std::string> texts, log;
    p->OnLogNextLine = [&](TObject*, const std::string& t) { log.push_back(t); };
    p->OnStatement = [&](TObject*, std::string_view text, TStatementKind, const std::string&,
                         TObjType, TStatementAction, const std::string&,
                         TStatement*&) { texts.emplace_back(text); };
    p->ParseFile(name, nullptr);
    EXPECT_EQ(texts, (std::vector<std::string>{"select 1", "update t set a = 2"})) << int(mode);
    // Exactly one line: ParseFile announces the file and does not add the "Parse Script:" line
    // that ParseScriptText logs.
    EXPECT_EQ(log, std::vector<std::string>{"Parse file: " + name});
    // The line break at the end of the file does not open a third line.
    EXPECT_EQ(p->LineCount, 2);
  }
  // Neither mode may leave a script.tmp behind in the working directory.
  EXPECT_FALSE(FileExists("script.tmp"));
  // Cleans up and also sets the stage for the last check, which needs a file name that no longer
  // exists.
  DeleteFile(name);
  auto p = TCustomParser::Create<TLocalSQLParser>();
  EXPECT_THROW(p->ParseFile(name, nullptr), EFOpenError);
}

}  // namespace

namespace {

// Records what reaches the comparer's log and progress handlers, and from whom.
struct LoggingComparer : TSchemaComparer {
  std::vector<std::string> lines;
  std::vector<std::pair<int, int>> progress;
  std::vector<TObject*> senders;
  // Both handlers capture this, so a LoggingComparer must not be copied or moved: the handlers of
  // the copy would still write into the first object.
  LoggingComparer() {
    OnLogNextLine = [this](TObject* Sender, const std::string& Text) {
      senders.push_back(Sender);
      lines.push_back(Text);
    };
    OnProgressUpdate = [this](TObject* Sender, int Value, int MaxValue) {
      senders.push_back(Sender);
      progress.emplace_back(Value, MaxValue);
    };
  }
  // The structure's own log routing; must not receive the parser's lines.
  void LogMessage(const std::string& Text) override { lines.push_back("LogMessage: " + Text); }
};

// The caller gets a raw pointer and gives it up by passing it to AddDbObject, which ends with the
// object either filed or freed.
TDbObj* Table(TObjs* objs, const std::string& name) {
  auto* t = new TTblData(objs);
  t->SetName(name);
  return t;
}

}  // namespace

TEST(LocalSQLParser, ComparerSuppliesTheStructureTakesObjectsAndTheLog) {
  TObjs objs;
  LoggingComparer comparer;
  // The origin ties both sides together: from the structure, Origin leads to the comparer; from
  // the comparer, ParseOrigin leads to the structure. The parser needs the second link to find its
  // Objs when it is made, and the first to find a place for log and progress.
  TStructureOrigin origin;
  origin.Structure = &objs;
  origin.Comparer = &comparer;
  objs.Origin = &origin;
  comparer.ParseOrigin = &origin;
  // The percent sign stands for any run of characters, so SYSTEM matches the mask and ORDERS does
  // not.
  comparer.ExcludeMasks()->Add("SYS%");

  auto p = TCustomParser::Create<TLocalSQLParser>(&comparer);
  EXPECT_EQ(p->Objs, &objs);
  p->AddDbObject(Table(&objs, "ORDERS"), false);  // filed by the comparer
  p->AddDbObject(Table(&objs, "SYSTEM"), false);  // refused and freed by the comparer
  ASSERT_EQ(objs.Tables()->Count(), 1);
  EXPECT_EQ(objs.Tables()->Strings(0), "ORDERS");

  // Without handlers of its own the parser reports log and progress through its
  // structure's comparer, with the comparer as sender.
  p->FileName = "c.sql";
  p->ParseScriptText("select 1;\r\nselect 2;", &objs);
  EXPECT_EQ(comparer.lines, std::vector<std::string>{"Parse Script: c.sql"});
  EXPECT_EQ(comparer.progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {3, 2}}));
  for (TObject* sender : comparer.senders) EXPECT_EQ(sender, &comparer);

  // Its own handlers take precedence; the comparer then hears nothing.
  comparer.lines.clear();
  comparer.progress.clear();
  // Shared by both handlers, since the point is that the calls arrive here and not at the
  // comparer.
  int own = 0;
  p->OnLogNextLine = [&](TObject*, const std::string&) { ++own; };
  p->OnProgressUpdate = [&](TObject*, int, int) { ++own; };
  p->ParseScriptText("select 1;", &objs);
  EXPECT_GT(own, 1);
  EXPECT_TRUE(comparer.lines.empty());
  EXPECT_TRUE(comparer.progress.empty());

  // A comparer without handlers drops both.
  TSchemaComparer silent;
  // The comparer is swapped on the origin, and the parser below has no owner. It can reach a
  // comparer just through its Objs and their origin, which is the route under test.
  origin.Comparer = &silent;
  auto quiet = TCustomParser::Create<TLocalSQLParser>();
  quiet->Objs = &objs;
  quiet->DoLogNextLine("dropped");
  quiet->DoProgressUpdate();
  // Put back so that the origin does not keep pointing at silent, which is destroyed before it.
  origin.Comparer = &comparer;
  EXPECT_TRUE(comparer.lines.empty());

  // Without an owner: into Objs, or freed when nothing takes it.
  auto bare = TCustomParser::Create<TLocalSQLParser>();
  EXPECT_EQ(bare->Objs, nullptr);
  bare->AddDbObject(Table(nullptr, "LOST"), true);
  bare->Objs = &objs;
  bare->AddDbObject(Table(&objs, "ITEMS"), true);
  // ORDERS and ITEMS. SYSTEM was refused by the mask, and LOST had no structure to go into.
  EXPECT_EQ(objs.Tables()->Count(), 2);
}
