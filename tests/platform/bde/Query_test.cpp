// The query component on a real SQLite file: the parameter scanner, binding by name, blobs,
// one statement per ExecSQL and the forward cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bde/BdeTestEnv.h"
#include "platform/bde/Database.h"
#include "platform/bde/ParamScanner.h"
#include "platform/bde/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

using Names = std::vector<std::string>;

TEST(BdeParamScanner, FindsMarkersOutsideLiterals) {
  struct Case {
    const char* text;
    Names names;
  } cases[] = {
      {"", {}},
      {"select 1", {}},
      {"insert into t values (:a, :B_2)", {"a", "B_2"}},
      {"where x = :a or y = :a", {"a", "a"}},  // one per occurrence
      {"values (:H0000001A_00000010)", {"H0000001A_00000010"}},
      {"'it''s :not' \"a :b\" `c :d` :e", {"e"}},
      {"a::b :c", {"c"}},  // "::" is a literal colon
      {"x = : y, z = :", {}},
      {"'unterminated :p", {}},
      // Comments are skipped as SQLite reads them, so a quote in one hides nothing.
      {"-- :incomment\n:real", {"real"}},
      {"-- the customer's photo\r\nVALUES (2, :H00000000_00000004)", {"H00000000_00000004"}},
      {"/* it's :a */ :b /* never closed :c", {"b"}},
      {"/*/ :a */ :b", {"b"}},  // "/*/" opens a comment, it does not close one
      {"-- :a", {}},
      {"5 - :a / :b -:c", {"a", "b", "c"}},  // a lone "-" or "/" is an operator
      {"'--' :a \"/*\" :b", {"a", "b"}},     // comment marks inside literals
      {"x--:a\n/**/:b", {"b"}},
      {":$x#y", {"$x"}},
      {"\xE9:\xE9t\xE9", {"\xE9t\xE9"}},
      // A bracketed name is quoted as SQLite reads it: no escape, it ends at the first "]".
      {"select [a:b] from t where x = :c", {"c"}},
      {"select [it's] from t where x = :a", {"a"}},  // a quote inside opens no literal
      {"[a]]:b] [a[b:c] :d", {"b", "d"}},            // "]]" is a close, "[" inside is plain
      {"[--] :a [/*] :b [\"] :c", {"a", "b", "c"}},
      {"'[' :a \"[\" :b -- [\n:c /* [ */ :d", {"a", "b", "c", "d"}},
      {":a[b]", {"a"}},
      {"[unterminated :p", {}},
      // A backquoted name doubles "`" inside, and a quote in it opens nothing.
      {"`it``s :a` :b `x'y` :c", {"b", "c"}},
      {"`unterminated :p", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanParamNames(c.text), c.names) << c.text;
}

class BdeQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.AddTestAlias();
    db_.AliasName = "TESTDB";
    db_.DatabaseName = "QueryDb";
    db_.SetConnected(true);
    Exec("CREATE TABLE t (id INTEGER, name VARCHAR(20), data BLOB)");
  }
  void Exec(const std::string& sql) {
    TQuery q(nullptr);
    q.DatabaseName = "QueryDb";
    q.SQL()->SetText(sql);
    q.ExecSQL();
  }
  std::string Scalar(const std::string& sql) {
    TQuery q(nullptr);
    q.DatabaseName = "QueryDb";
    q.SQL()->SetText(sql);
    q.Open();
    return q.Fields()->Fields(0)->AsString();
  }

  BdeTestEnv env_;
  TDatabase db_{nullptr};
  TQuery q_{nullptr};
};

TEST_F(BdeQuery, ParamCheckOnBindsByNameAndOffSendsTextUnchanged) {
  q_.DatabaseName = "QueryDb";
  q_.SQL()->Add("INSERT INTO t (id, name, data)");
  q_.SQL()->Add("VALUES (:id, :name, :H00000000_00000003) -- :nothere");
  ASSERT_EQ(q_.Params()->Count(), 3);     // SQLite never sees the marker in the comment
  q_.ParamByName("ID")->SetAsInteger(7);  // lookup ignores case
  q_.ParamByName("name")->SetAsString("it's");
  q_.Params()->Items(2)->SetBlobData("a\0b", 3);
  q_.ExecSQL();
  EXPECT_EQ(q_.RowsAffected(), 1);
  EXPECT_EQ(Scalar("SELECT name || '/' || hex(data) FROM t WHERE id = 7"), "it's/610062");

  // With the check off the list is left alone and the text goes to SQLite unchanged; the
  // marker it holds then has no value, and the statement is refused.
  q_.SetParamCheck(false);
  q_.Params()->Clear();
  q_.SQL()->SetText("INSERT INTO t (id, name) VALUES (8, :name)");
  EXPECT_EQ(q_.Params()->Count(), 0);
  EXPECT_THROW(q_.ExecSQL(), EDatabaseError);
  EXPECT_EQ(Scalar("SELECT count(*) FROM t WHERE id = 8"), "0");
}

// Every parameter SQLite sees must have a value from the list; none is bound NULL by
// default. A parameter set to NULL on purpose still stores NULL.
TEST_F(BdeQuery, ParameterWithoutValueIsRefusedNeverBoundNull) {
  struct Case {
    const char* sql;
    bool paramCheck;
    const char* setName;  // the one list entry given a value ("" for none)
    bool setNull;         // that value is NULL on purpose
    const char* error;    // the refusal, or nullptr when the row is stored
    const char* stored;   // the row's name column as typeof/value
  } cases[] = {
      {"INSERT INTO t (id, name) VALUES (1, :v)", true, "v", false, nullptr, "text:x"},
      {"INSERT INTO t (id, name) VALUES (1, :v)", true, "v", true, nullptr, "null:"},
      {"INSERT INTO t (id, name) VALUES (1, :v)", true, "", false, "No value for parameter 'v'",
       nullptr},
      {"INSERT INTO t (id, name) VALUES (1, :v)", false, "", false, "No value for parameter 'v'",
       nullptr},
      {"INSERT INTO t (id, name) VALUES (1, @v)", true, "", false, "No value for parameter '@v'",
       nullptr},
      {"INSERT INTO t (id, name) VALUES (1, $v)", true, "", false, "No value for parameter '$v'",
       nullptr},
      {"INSERT INTO t (id, name) VALUES (1, ?)", true, "", false, "No value for parameter '?1'",
       nullptr},
      {"INSERT INTO t (id, name) VALUES (1, ?1)", true, "", false, "No value for parameter '?1'",
       nullptr},
      // ":v" is in the list, "@v" is another parameter to SQLite.
      {"INSERT INTO t (id, name, data) VALUES (1, :v, @v)", true, "v", false,
       "No value for parameter '@v'", nullptr},
      // A quote in a bracketed name opens no literal: the marker after it is in the list.
      {"INSERT INTO t (id, name) SELECT 1 AS [it's], :v", true, "v", false, nullptr, "text:x"},
      // A marker the scanner hides from the list (a TCL-style name) is still refused.
      {"INSERT INTO t (id, name) VALUES (1, :v::w)", true, "v", false,
       "No value for parameter 'v::w'", nullptr},
  };
  q_.DatabaseName = "QueryDb";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    Exec("DELETE FROM t");
    q_.SetParamCheck(true);
    q_.SQL()->Clear();
    q_.Params()->Clear();
    q_.SetParamCheck(c.paramCheck);
    q_.SQL()->SetText(c.sql);
    if (*c.setName != '\0') {
      TParam* p = q_.ParamByName(c.setName);
      if (c.setNull)
        p->Clear();
      else
        p->SetAsString("x");
    }
    if (c.error == nullptr) {
      EXPECT_NO_THROW(q_.ExecSQL());
      EXPECT_EQ(Scalar("SELECT typeof(name) || ':' || coalesce(name, '') FROM t"), c.stored);
      continue;
    }
    try {
      q_.ExecSQL();
      ADD_FAILURE() << "ran";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), c.error);
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM t"), "0");
  }
}

TEST_F(BdeQuery, ParamListFollowsTheText) {
  q_.DatabaseName = "QueryDb";
  q_.SQL()->SetText("INSERT INTO t (id) VALUES (:id)");
  q_.ParamByName("id")->SetAsInteger(1);
  TParams* held = q_.Params();
  q_.SQL()->SetText("INSERT INTO t (id, name) VALUES (:id, :name)");
  ASSERT_EQ(q_.Params(), held);  // a held list pointer stays valid
  ASSERT_EQ(held->Count(), 2);
  EXPECT_EQ(q_.ParamByName("id")->AsInteger(), 1);  // a kept name keeps its value
  EXPECT_TRUE(q_.ParamByName("name")->IsNull());
  // Cleared and then given the same text again: the list is rebuilt.
  q_.Params()->Clear();
  EXPECT_EQ(q_.Params()->Count(), 2);
  // The first of two equal names is the one bound.
  q_.SQL()->SetText("INSERT INTO t (id, name) VALUES (:v, :v)");
  q_.Params()->Items(0)->SetAsString("5");
  q_.ExecSQL();
  EXPECT_EQ(Scalar("SELECT name FROM t WHERE id = 5"), "5");
  EXPECT_THROW(q_.ParamByName("missing"), EDatabaseError);
}

TEST_F(BdeQuery, ZeroLengthBlobIsStoredAsEmptyBlobNotNull) {
  q_.DatabaseName = "QueryDb";
  q_.SQL()->SetText("INSERT INTO t (id, data) VALUES (1, :H00000000_00000000)");
  q_.Params()->Items(0)->SetBlobData(nullptr, 0);
  q_.ExecSQL();
  EXPECT_EQ(Scalar("SELECT typeof(data) || length(data) FROM t WHERE id = 1"), "blob0");
}

TEST_F(BdeQuery, ExecSqlRunsExactlyOneStatement) {
  q_.DatabaseName = "QueryDb";
  struct Case {
    const char* sql;
    bool accepted;
  } cases[] = {
      {"INSERT INTO t (id) VALUES (1);", true},
      {"INSERT INTO t (id) VALUES (2); -- done\r\n /* really */ ;", true},
      {"SELECT * FROM t", true},  // rows are skipped
      {"INSERT INTO t (id) VALUES (3); INSERT INTO t (id) VALUES (4)", false},
      {"INSERT INTO t (id) VALUES (5); garbage", false},
      {"  -- only a comment", false},
      {"INSERT INTO nosuch VALUES (1)", false},
  };
  for (const Case& c : cases) {
    q_.SQL()->SetText(c.sql);
    if (c.accepted) {
      EXPECT_NO_THROW(q_.ExecSQL()) << c.sql;
    } else {
      EXPECT_THROW(q_.ExecSQL(), EDatabaseError) << c.sql;
    }
  }
  EXPECT_EQ(Scalar("SELECT group_concat(id) FROM t"), "1,2");
  try {
    q_.SQL()->SetText("INSERT INTO nosuch VALUES (1)");
    q_.ExecSQL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "no such table: nosuch");  // SQLite's own message
  }
}

TEST_F(BdeQuery, OpenReadsRowsForward) {
  Exec("INSERT INTO t (id, name, data) VALUES (1, 'one', x'00ff'), (2, 'two', NULL)");
  q_.DatabaseName = "QueryDb";
  q_.SQL()->SetText("SELECT id, name AS Label, data FROM t ORDER BY id");
  q_.Open();
  ASSERT_FALSE(q_.Eof());
  EXPECT_EQ(q_.FieldByName("LABEL")->AsString(), "one");
  auto* blob = dynamic_cast<TBlobField*>(q_.FieldByName("data"));
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->AsString(), std::string("\0\xff", 2));
  q_.Next();
  EXPECT_EQ(q_.FieldByName("id")->AsInteger(), 2);
  EXPECT_TRUE(q_.FieldByName("data")->IsNull());
  q_.Next();
  EXPECT_TRUE(q_.Eof());
  EXPECT_EQ(q_.FieldByName("id")->AsInteger(), 2);  // the last row stays current
  q_.First();
  EXPECT_EQ(q_.FieldByName("id")->AsInteger(), 1);
  q_.Last();
  EXPECT_EQ(q_.FieldByName("id")->AsInteger(), 2);
  EXPECT_THROW(q_.FieldByName("nosuch"), EDatabaseError);
  q_.Close();
  EXPECT_FALSE(q_.Active());

  q_.SQL()->SetText("DELETE FROM t");
  EXPECT_THROW(q_.Open(), EDatabaseError);  // no result set
  EXPECT_EQ(Scalar("SELECT count(*) FROM t"), "2");
}

// A query kept across runs, as the executor keeps one: it must follow every change of its
// text, of its parameter values, of its database name and of the database behind that name.
TEST_F(BdeQuery, ReusedQueryFollowsTextValuesAndDatabase) {
  q_.DatabaseName = "QueryDb";
  q_.SQL()->SetText("INSERT INTO t (id) VALUES (:v)");
  q_.ParamByName("v")->SetAsInteger(1);
  q_.ExecSQL();
  q_.ParamByName("v")->SetAsInteger(2);  // same compiled text, new value
  q_.ExecSQL();
  q_.ParamByName("v")->Clear();  // an old binding must not survive as the value
  q_.ExecSQL();
  EXPECT_EQ(Scalar("SELECT group_concat(coalesce(id, 'null')) FROM t"), "1,2,null");

  // A line changed in place, to a text of the same length, is what runs next.
  q_.SQL()->SetText("INSERT INTO t (id) VALUES (3)");
  q_.ExecSQL();
  q_.SQL()->SetString(0, "INSERT INTO t (id) VALUES (4)");
  q_.ExecSQL();
  EXPECT_EQ(Scalar("SELECT count(*) FROM t WHERE id IN (3, 4)"), "2");

  // Another database under the query's name: first a second component, then one that takes
  // the freed component's name.
  env_.WriteAliases("[TESTDB]\nDRIVER=SQLITE\nPATH=" + env_.Path("test.db") +
                    "\nCREATE=TRUE\n[OTHERDB]\nDRIVER=SQLITE\nPATH=" + env_.Path("other.db") +
                    "\nCREATE=TRUE\n");
  auto other = std::make_unique<TDatabase>(nullptr);
  other->AliasName = "OTHERDB";
  other->DatabaseName = "OtherDb";
  other->SetConnected(true);
  {
    TQuery create(nullptr);
    create.DatabaseName = "OtherDb";
    create.SQL()->SetText("CREATE TABLE t (id INTEGER)");
    create.ExecSQL();
  }
  q_.DatabaseName = "OtherDb";
  q_.ExecSQL();
  other.reset();
  EXPECT_THROW(q_.ExecSQL(), EDatabaseError);  // the component is gone
  auto again = std::make_unique<TDatabase>(nullptr);
  again->AliasName = "OTHERDB";
  again->DatabaseName = "OTHERDB_RENAMED";
  again->SetConnected(true);
  EXPECT_THROW(q_.ExecSQL(), EDatabaseError);
  again->DatabaseName = "otherdb";  // names match ignoring case
  q_.ExecSQL();
  again->DatabaseName = "Elsewhere";
  EXPECT_THROW(q_.ExecSQL(), EDatabaseError);
  again->DatabaseName = "OtherDb";
  {
    TQuery count(nullptr);
    count.DatabaseName = "OtherDb";
    count.SQL()->SetText("SELECT count(*) FROM t WHERE id = 4");
    count.Open();
    EXPECT_EQ(count.Fields()->Fields(0)->AsString(), "2");
  }
  EXPECT_EQ(Scalar("SELECT count(*) FROM t WHERE id = 4"), "1");
}
