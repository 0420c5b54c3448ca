// Runs on a real SQLite file where a statement could be sent other than as the user wrote it,
// or a value could be lost while the run reports success: a statement that ends inside a
// comment never closed, a parameter the query cannot supply, a zero-length blob range, and a
// final commit that the database refuses.
#include <sqlite3.h>

#include "RobustFixture.h"
#include "platform/data/Params.h"
#include "platform/rtl/Exceptions.h"

namespace robust {
namespace {

// Byte i of the blob file is 0xA0 + i; 64 bytes.
std::string BlobBytes() {
  std::string bytes;
  for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<char>(0xA0 + i));
  return bytes;
}

class StatementsAsWrittenTest : public RobustTest {
 protected:
  // A database of its own for case i of a table, with data.bin beside the script.
  void StartBlobCase(std::size_t i) {
    log.clear();
    errors.clear();
    SetAlias(dir + std::to_string(i) + ".db", true);
    WriteFile(dir + "data.bin", BlobBytes());
  }
};

// The statement that ends inside an unclosed comment is logged as skipped and never sent, so
// SQLite cannot run the part in front of the comment, and the run counts it as an error; the
// statements around it still run.
TEST_F(StatementsAsWrittenTest, StatementEndingInAnUnclosedCommentIsNeverSent) {
  struct Case {
    const char* name;
    const char* last;  // the statement in front of the final insert of 5
    int statements;    // after the load
    Lines rows;        // select id from t after the run
    const char* skip;  // the skip line, or ""
    int runErrors;     // errors counted by the run
  };
  // An unclosed comment or literal takes the final insert into its statement.
  const Case cases[] = {
      {"delete cut by a comment",
       "delete from t /* keep the ones below\r\nwhere id = 1;",
       4,
       {"1", "2"},
       "< Skipping statement >: T: delete",
       1},
      {"update cut by a comment",
       "update t set id = 0 /* only the first\r\nwhere id = 1;",
       4,
       {"1", "2"},
       "< Skipping statement >: T: update",
       1},
      {"plain statement cut by a comment",
       "replace into t select 9 /* where 0",
       4,
       {"1", "2"},
       "< Skipping statement >: replace into t select 9 /* where 0",
       1},
      {"closed comment", "delete from t /* the first */ where id = 1;", 5, {"2", "5"}, "", 0},
      // "/*" inside a comment opens nothing: the first "*/" closes it.
      {"comment that only looks nested",
       "delete from t /* keep /* these */ where id = 1;",
       5,
       {"2", "5"},
       "",
       0},
      {"line comment holding an opening mark",
       "delete from t -- /* opens nothing\r\nwhere id = 1;",
       5,
       {"2", "5"},
       "",
       0},
      // A statement ended before the comment opens runs; the comment takes the final insert.
      {"complete statement in front of an unclosed comment",
       "delete from t where id = 1; /* the rest is a note",
       4,
       {"2"},
       "",
       0},
      // SQLite refuses an unclosed literal with its own error; that stays so.
      // The failure rolls back the open transaction with the inserts in front of it.
      {"unclosed literal", "insert into t values ('3);", 4, {}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    errors.clear();
    SetAlias(dir + std::to_string(&c - cases) + ".db", true);
    Load(std::string("create table t (id integer);\r\ninsert into t values (1);\r\n"
                     "insert into t values (2);\r\n") +
         c.last + "\r\ninsert into t values (5);");
    ASSERT_EQ(exec->StatementCount(), c.statements);
    EXPECT_EQ(RunAsForm(), c.runErrors == 0);
    EXPECT_EQ(exec->ErrorCount, c.runErrors);
    EXPECT_EQ(CountLog("< Skipping statement >"), *c.skip ? 1 : 0);
    if (*c.skip) {
      EXPECT_EQ(CountLog(c.skip), 1);
    }
    EXPECT_EQ(Read("select id from t order by id"), c.rows);
    EXPECT_EQ(Read("pragma integrity_check"), Lines{"ok"});
  }
}

// A parameter is bound from the statement's own markers only: a quote in a comment or in a
// bracketed name hides none of them, and one that nothing supplies (the query, the blob
// file, a handler: the program has none) refuses the statement with an error the run reports
// and counts, where it used to store NULL.
TEST_F(StatementsAsWrittenTest, EveryParameterGetsItsValueOrTheStatementFails) {
  struct Case {
    const char* name;
    const char* statement;
    Lines rows;  // id|hex(data)|typeof(data) after the run
    Lines errors;
  };
  const Case cases[] = {
      {"quote in a line comment",
       "INSERT INTO B (ID, DATA) -- the customer's photo\r\nVALUES (2, :H00000000_00000004);",
       {"2|A0A1A2A3|blob"},
       {}},
      {"quote in a block comment",
       "INSERT INTO B (ID, /* Bob's */ DATA) VALUES (3, :H00000004_00000004);",
       {"3|A4A5A6A7|blob"},
       {}},
      {"quote in a comment of a plain statement",
       "REPLACE INTO B (ID, DATA) -- it's the last\r\nVALUES (4, x'01');",
       {"4|01|blob"},
       {}},
      {"@ parameter",
       "INSERT INTO B (ID, DATA) VALUES (5, @x);",
       {},
       {"No value for parameter '@x'"}},
      {"@ parameter in an update",
       "UPDATE B SET DATA = x'02' WHERE ID = @id;",
       {},
       {"No value for parameter '@id'"}},
      {"marker in a statement run without parameter checking",
       "REPLACE INTO B (ID, DATA) VALUES (6, :H00000000_00000004);",
       {},
       {"No value for parameter 'H00000000_00000004'"}},
      {"name that is no blob range, no handler",
       "INSERT INTO B (ID, DATA) VALUES (7, :CUSTNO);",
       {},
       {"No value for parameter 'CUSTNO'"}},
      // A marker in a comment is no parameter: its range past the end is never read.
      {"marker in a line comment",
       "INSERT INTO B (ID, DATA) -- was :H00000050_00000004\r\nVALUES (8, :H00000002_00000002);",
       {"8|A2A3|blob"},
       {}},
      {"marker in a literal in a comment",
       "INSERT INTO B (ID, DATA) /* not ':H00000050_00000004' */ VALUES (9, :H00000002_00000002);",
       {"9|A2A3|blob"},
       {}},
      // SQLite reads the name on past "::"; the list holds only the part in front of it.
      {"name that runs on past \"::\"",
       "INSERT INTO B (ID, DATA) VALUES (10, :H00000000_00000001::x);",
       {},
       {"No value for parameter 'H00000000_00000001::x'"}},
      // A bracketed name holding a quote or a colon hides no marker and is none itself.
      {"quote in a bracketed name",
       "INSERT INTO B (ID, DATA) SELECT 12 AS [Bob's id], :H00000000_00000004 AS [Ann's "
       "photo:raw];",
       {"12|A0A1A2A3|blob"},
       {}},
      {"line comment at the very end",
       "INSERT INTO B (ID, DATA) VALUES (11, :H00000000_00000002); -- it's :H00000050_00000004",
       {"11|A0A1|blob"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartBlobCase(&c - cases);
    Load(std::string("create table b (id integer, data blob);\r\nSET BLOBFILE 'data.bin';\r\n") +
         c.statement);
    ASSERT_EQ(exec->StatementCount(), 3);
    EXPECT_EQ(RunAsForm(), c.errors.empty());
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(exec->ErrorCount, static_cast<int>(c.errors.size()));
    EXPECT_EQ(LastLog(), c.errors.empty() ? "< Script executed succesfully! >"
                                          : "< Script executed: 1 errors... >");
    EXPECT_EQ(Read("select id, hex(data), typeof(data) from b order by id"), c.rows);
    EXPECT_EQ(Read("pragma integrity_check"), Lines{"ok"});
  }
}

// Without a handler a parameter that the blob file does not supply has no value, so its
// statement is refused and counted and stores nothing. A handler gets the parameter set to
// NULL first, and what it leaves is stored: NULL on purpose when it sets nothing.
TEST_F(StatementsAsWrittenTest, ParameterOutsideTheBlobFileNeedsAHandler) {
  enum class THandler : std::uint8_t { none, setsNothing, setsText };
  struct Case {
    const char* name;
    const char* blobFile;  // the SET BLOBFILE statement in front of the insert, or ""
    const char* param;
    THandler handler;
    Lines rows;  // id|quote(custno)|typeof(custno) after the run
    Lines errors;
  };
  const Case cases[] = {
      {"plain name", "", "CUSTNO", THandler::none, {}, {"No value for parameter 'CUSTNO'"}},
      {"plain name beside a blob file",
       "SET BLOBFILE 'data.bin';",
       "CUSTNO",
       THandler::none,
       {},
       {"No value for parameter 'CUSTNO'"}},
      {"blob marker with no SET BLOBFILE",
       "",
       "H00000000_00000004",
       THandler::none,
       {},
       {"No value for parameter 'H00000000_00000004'"}},
      {"blob marker after a SET BLOBFILE that failed",
       "SET BLOBFILE 'missing.bin';",
       "H00000000_00000004",
       THandler::none,
       {},
       {"BlobFile not found: @missing.bin", "No value for parameter 'H00000000_00000004'"}},
      {"handler that sets nothing", "", "CUSTNO", THandler::setsNothing, {"1|NULL|null"}, {}},
      {"handler that sets a value", "", "CUSTNO", THandler::setsText, {"1|'v:CUSTNO'|text"}, {}},
      {"handler for a blob marker with no SET BLOBFILE",
       "",
       "H00000000_00000004",
       THandler::setsText,
       {"1|'v:H00000000_00000004'|text"},
       {}},
      {"blob range beside a handler",
       "SET BLOBFILE 'data.bin';",
       "H00000000_00000002",
       THandler::setsText,
       {"1|X'A0A1'|blob"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartBlobCase(&c - cases);
    switch (c.handler) {
      case THandler::none:
        exec->OnGetParamValue = nullptr;
        break;
      case THandler::setsNothing:
        exec->OnGetParamValue = [](TObject*, TParam*) {};
        break;
      case THandler::setsText:
        exec->OnGetParamValue = [](TObject*, TParam* p) { p->SetAsString("v:" + p->Name); };
        break;
    }
    Load(std::string("create table orders (id integer, custno);\r\n") + c.blobFile +
         "\r\nINSERT INTO orders (id, custno) VALUES (1, :" + c.param + ");");
    EXPECT_EQ(RunAsForm(), c.errors.empty());
    Lines expected;
    for (std::string e : c.errors) {
      if (const std::size_t at = e.find('@'); at != std::string::npos) e.replace(at, 1, dir);
      expected.push_back(e);
    }
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(exec->ErrorCount, static_cast<int>(c.errors.size()));
    EXPECT_EQ(LastLog(),
              c.errors.empty()
                  ? "< Script executed succesfully! >"
                  : "< Script executed: " + std::to_string(c.errors.size()) + " errors... >");
    EXPECT_EQ(Read("select id, quote(custno), typeof(custno) from orders"), c.rows);
  }
}

// A range of length 0 reads nothing and binds an empty blob wherever its offset points; only
// a length above 0 can run past the end of the file, which is reported and binds NULL.
TEST_F(StatementsAsWrittenTest, ZeroLengthBlobRangeIsAnEmptyBlobAnywhere) {
  struct Case {
    const char* param;
    const char* row;  // hex(data)|typeof(data)|length(data)
    Lines errors;
  };
  const Case cases[] = {
      {"H00000000_00000000", "|blob|0", {}},
      {"H00000040_00000000", "|blob|0", {}},  // at the end of the 64 bytes
      {"H00000050_00000000", "|blob|0", {}},  // past the end
      {"HFFFFFFFF_00000000", "|blob|0", {}},
      {"H0000003C_00000004", "DCDDDEDF|blob|4", {}},
      {"H0000003E_00000004", "|null|null", {"Stream read error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    errors.clear();
    SetAlias(dir + c.param + ".db", true);
    WriteFile(dir + "data.bin", BlobBytes());
    Load(std::string("create table b (id integer, data blob);\r\nSET BLOBFILE 'data.bin';\r\n"
                     "insert into b values (1, :") +
         c.param + ");");
    EXPECT_EQ(RunAsForm(), c.errors.empty());
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(exec->ErrorCount, static_cast<int>(c.errors.size()));
    EXPECT_EQ(Read("select hex(data), typeof(data), length(data) from b"), Lines{c.row});
    EXPECT_EQ(Read("pragma integrity_check"), Lines{"ok"});
  }
}

// A reader's lock makes the commit at the end of the run fail. The failure passes on to the
// caller, but the run's open transaction is rolled back first: the lock goes with it, and the
// next run, of another script, commits only its own rows.
TEST_F(StatementsAsWrittenTest, FailedFinalCommitLeavesNoTransactionBehind) {
  struct Case {
    const char* name;
    bool reader;        // a second connection holds a read lock during the run
    Lines afterFirst;   // rows once the first run has ended
    Lines afterSecond;  // rows once the second script has run
  };
  const Case cases[] = {
      {"reader holds a read lock", true, {}, {"3"}},
      {"no reader", false, {"1", "2"}, {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    errors.clear();
    SetAlias(dir + std::to_string(&c - cases) + ".db", true);
    Prepare("create table t (id integer);");
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile.c_str(), &reader), SQLITE_OK);
    if (c.reader) {
      ASSERT_EQ(sqlite3_exec(reader, "begin; select count(*) from t;", nullptr, nullptr, nullptr),
                SQLITE_OK);
    }
    Load("insert into t values (1);\r\ninsert into t values (2);\r\n");
    conn->SetConnected(true);
    std::string failure;
    try {
      EXPECT_TRUE(exec->Execute());
    } catch (const EDatabaseError& e) {
      failure = e.Message();
    }
    EXPECT_EQ(failure, c.reader ? "database is locked" : "");
    EXPECT_FALSE(conn->InTransaction());
    ASSERT_EQ(sqlite3_exec(reader, c.reader ? "commit;" : "select 1;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(Read("select id from t order by id"), c.afterFirst);
    // Another connection may write at once: the run holds no lock any more.
    ASSERT_EQ(sqlite3_exec(reader, "insert into t values (3); delete from t where id = 3;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(reader);

    Load("insert into t values (3);\r\n");
    EXPECT_TRUE(exec->Execute());
    EXPECT_EQ(LastLog(), "< Script executed succesfully! >");
    conn->SetConnected(false);
    EXPECT_EQ(Read("select id from t order by id"), c.afterSecond);
    EXPECT_EQ(Read("pragma integrity_check"), Lines{"ok"});
  }
}

}  // namespace
}  // namespace robust
