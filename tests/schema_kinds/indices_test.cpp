// Indices: CREATE INDEX and DROP INDEX by server type, the MySQL key, and the reconnect
// that precedes an InterBase/Firebird drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Idx.h"

namespace {

// Records generated statements and reconnects in call order.
struct RecordingExec : TCustomSQLExec {
  // The recorder needs no target of its own: the base class gets a null pointer, and both
  // overrides append to log, so statements and reconnects keep one common order.
  RecordingExec() : TCustomSQLExec(nullptr) {}
  std::vector<std::string> log;
  TStatement* AddStatement(const std::string& Text, TStatementKind, const std::string&, TObjType,
                           TStatementAction, const std::string&,
                           const std::string& Terminator) override {
    // EXPECT rather than ASSERT: a mismatch is reported, and the text is still logged for the
    // checks in the test body.
    EXPECT_EQ(Terminator, "");
    log.push_back(Text);
    // Callers get no statement object, so whatever DropDependDef does with the result has to cope
    // with null.
    return nullptr;
  }
  // The bare word shares the list with SQL texts, which lets a test compare positions instead of
  // counting calls.
  void AddReconnect() override { log.push_back("reconnect"); }
};

// Attaches a new TFldData to the name and keeps no pointer to it, so the list holds the only one.
// In the expected texts SortOrder 2 prints as DESC and 0 prints nothing. Length shows up for MySQL
// as a prefix such as B(10), while InterBase leaves it out.
void AddColumn(TStringList* List, const std::string& Name, int SortOrder = 0, int Length = 0) {
  auto* f = new TFldData(nullptr, nullptr);
  f->SetName(Name);
  f->SortOrder = SortOrder;
  f->Length = Length;
  List->AddObject(Name, f);
}

// Column A, and Second when one is given, both sorted descending.
void SortDescending(TIdxData& I, const char* Second = nullptr) {
  // The create loop has already added an ascending A before a setup runs. Without this Clear the
  // list would hold A twice, and the ascending one would keep the columns from being all
  // descending.
  I.Columns()->Clear();
  AddColumn(I.Columns(), "A", 2);
  if (Second != nullptr) AddColumn(I.Columns(), Second, 2);
}

// Each case is a server, a change to a basic index IX on T(A), and the full text expected. The
// setups capture nothing, which is what lets the lambdas convert to plain function pointers.
TEST(IdxData, CreateTextByServerType) {
  struct Case {
    TServerType type;
    void (*setup)(TIdxData&);
    const char* want;
  } cases[] = {
      {stInterBase,
       [](TIdxData& i) {
         // A stays ascending here, so the order is mixed and DESC remains on the second column.
         // The index-wide DESC comes from the Descending flag alone. The name with a space is
         // quoted, and the length 10 is not printed.
         i.Unique = true;
         i.Descending = true;
         AddColumn(i.Columns(), "a b", 2, 10);
       },
       "CREATE UNIQUE DESC INDEX IX ON T(A, \"a b\" DESC)"},
      // Firebird sorts a whole index: every column descending makes a DESCENDING index.
      {stInterBase, [](TIdxData& i) { SortDescending(i, "a b"); },
       "CREATE DESCENDING INDEX IX ON T(A, \"a b\")"},
      {stInterBase,
       [](TIdxData& i) {
         // DESCENDING follows UNIQUE, and the column loses its own DESC because the keyword
         // already covers it.
         i.Unique = true;
         SortDescending(i);
       },
       "CREATE UNIQUE DESCENDING INDEX IX ON T(A)"},
      {stInterBase,
       [](TIdxData& i) {
         // Flag and columns both ask for descending order, yet one keyword is written: the flag's
         // DESC, not DESCENDING.
         i.Descending = true;
         SortDescending(i);
       },
       "CREATE DESC INDEX IX ON T(A)"},
      {stInterBase, [](TIdxData& i) { i.Source = "(UPPER(A))"; },
       "CREATE INDEX IX ON T COMPUTED BY(UPPER(A))"},
      // Other servers keep the order per column.
      {stPostgreSQL, [](TIdxData& i) { SortDescending(i); },
       "CREATE INDEX \"IX\" ON \"T\"(\"A\" DESC)"},
      {stOracle,
       [](TIdxData& i) {
         // Source takes the place of the column list, although A is still in Columns. Its own
         // parentheses serve as the list's, unlike PostgreSQL below, where a second pair is added.
         // The schema qualifies both index and table.
         i.Schema = "S";
         i.Source = "(UPPER(A))";
         i.Bitmap = true;
         i.Clustered = true;  // MSSQL only
         i.Compress = true;
         i.NoLogging = true;
         i.Tablespace = "TS";
         i.IndexType = "CTXSYS.CONTEXT";
         i.Parameters = "('SYNC')";
         i.PhysicalAttributes()->PctFree = 10;
       },
       "CREATE BITMAP INDEX S.IX ON S.T(UPPER(A))\r\n   INDEXTYPE IS CTXSYS.CONTEXT\r\n"
       "   PARAMETERS ('SYNC')\r\nCOMPRESS\r\nNOLOGGING\r\nTABLESPACE TS\r\npctfree 10"},
      {stOracle,
       [](TIdxData& i) {
         i.NoCompress = true;
         i.Tablespace = "users";  // written as it stands
       },
       "CREATE INDEX IX ON T(A)\r\nNOCOMPRESS\r\nTABLESPACE users"},
      {stMSSQL,
       [](TIdxData& i) {
         // The schema goes before the table only, since a CREATE INDEX on this server takes an
         // unqualified index name.
         i.Schema = "dbo";
         i.Unique = true;
         i.Clustered = true;
         AddColumn(i.IncludeColumns(), "B");
         AddColumn(i.IncludeColumns(), "C");
         i.FilterWhere = "A > 0";
         i.WithOptions = "WITH (FILLFACTOR = 80)";
         // The space forces quoting, which is done with square brackets on this server.
         i.FileGroup = "my group";
       },
       "CREATE UNIQUE CLUSTERED INDEX IX ON dbo.T(A)\r\n  INCLUDE (B, C)\r\nWHERE A > 0\r\n"
       "   WITH (FILLFACTOR = 80)\r\nON [my group]"},
      {stMSSQL, [](TIdxData& i) { i.Primary = i.Xml = true; },
       "CREATE PRIMARY XML INDEX IX ON T(A)"},
      {stMySQL,
       [](TIdxData& i) {
         // The three columns cover the combinations: A has neither length nor order, B has both
         // and gives B(10) DESC with the length first, C has a length only and gives C(5).
         i.IndexOptions()->IndexMethod = "BTREE";
         AddColumn(i.Columns(), "B", 2, 10);
         AddColumn(i.Columns(), "C", 0, 5);
       },
       "CREATE INDEX IX USING BTREE ON T(A, B(10) DESC, C(5))"},
      {stMySQL,
       [](TIdxData& i) {
         i.FullText = true;
         i.FilterWhere = "x";  // MSSQL only
       },
       "CREATE FULLTEXT INDEX IX ON T(A)"},
      {stPostgreSQL, [](TIdxData& i) { i.Schema = "s"; }, "CREATE INDEX \"IX\" ON s.\"T\"(\"A\")"},
      // The expression, in its own parentheses, is the one element of the list.
      {stPostgreSQL, [](TIdxData& i) { i.Source = "(lower(a))"; },
       "CREATE INDEX \"IX\" ON \"T\"((lower(a)))"},
      {stASA, [](TIdxData& i) { i.OwnerName = "DBA"; }, "CREATE INDEX IX ON DBA.T(A)"},
      {stDB2,
       [](TIdxData& i) {
         // The physical attributes come before ALLOW REVERSE SCANS. The ASE case below sets the
         // same flag and gets no such clause.
         i.Spatial = true;
         i.AllowReverseScans = true;
         i.PhysicalAttributes()->Extra = "X";
       },
       "CREATE SPATIAL INDEX IX ON T(A)\r\nX\r\n  ALLOW REVERSE SCANS"},
      {stASE, [](TIdxData& i) { i.AllowReverseScans = true; }, "CREATE INDEX IX ON T(A)"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    TIdxData idx(&objs);
    idx.SetName("IX");
    idx.TableName = "T";
    AddColumn(idx.Columns(), "A");
    // Runs after name, table and column A are in place, so a setup can extend the basic index,
    // replace its columns or override them with Source.
    c.setup(idx);
    EXPECT_EQ(idx.GetCreateDDL(), c.want) << int(c.type);
  }
}

// No column is added, and the statement is still produced, with the parentheses kept after the
// table name.
TEST(IdxData, EmptyColumnListGivesEmptyParentheses) {
  TObjs objs;
  objs.SetServerType(stInterBase);
  TIdxData idx(&objs);
  idx.SetName("IX");
  idx.TableName = "T";
  EXPECT_EQ(idx.GetColumnList(), "");
  EXPECT_EQ(idx.GetCreateDDL(), "CREATE INDEX IX ON T()");
}

// Which qualifier counts depends on the server: SQL Server takes the schema and ignores the owner,
// ASE ignores both, ASA uses the owner. MySQL names the table after ON instead. InterBase and
// Oracle put a comment line before the statement.
TEST(IdxData, DropTextByServerType) {
  struct Case {
    TServerType type;
    const char* schema;
    const char* owner;
    const char* want;
  } cases[] = {
      {stMSSQL, "dbo", "DBA", "DROP INDEX dbo.T.IX"},
      {stMSSQL, "", "DBA", "DROP INDEX T.IX"},
      {stMSSQL, "", "", "DROP INDEX T.IX"},
      {stASE, "dbo", "DBA", "DROP INDEX T.IX"},
      {stASE, "", "", "DROP INDEX T.IX"},
      {stASA, "", "DBA", "DROP INDEX DBA.T.IX"},
      // Without an owner no bare "." stands before the table.
      {stASA, "", "", "DROP INDEX T.IX"},
      {stMySQL, "", "DBA", "DROP INDEX IX ON T"},
      {stMySQL, "", "", "DROP INDEX IX ON T"},
      {stPostgreSQL, "s", "DBA", "DROP INDEX s.\"IX\""},
      // Without a schema the index alone, as the server's search path finds it.
      {stPostgreSQL, "", "", "DROP INDEX \"IX\""},
      {stInterBase, "", "DBA", "/* Drop: IX (TIdxData) */\r\nDROP INDEX IX"},
      {stInterBase, "", "", "/* Drop: IX (TIdxData) */\r\nDROP INDEX IX"},
      {stOracle, "", "DBA", "/* Drop: IX (TIdxData) */\r\nDROP INDEX IX"},
      {stOracle, "", "", "/* Drop: IX (TIdxData) */\r\nDROP INDEX IX"},
      // Under the schema it was created in.
      {stOracle, "s", "", "/* Drop: IX (TIdxData) */\r\nDROP INDEX \"s\".IX"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    TIdxData idx(&objs);
    idx.SetName("IX");
    idx.TableName = "T";
    idx.Schema = c.schema;
    idx.OwnerName = c.owner;
    EXPECT_EQ(idx.GetDropDDL(), c.want) << int(c.type) << " owner " << c.owner;
  }
}

// Two tables may each have an index IX in MySQL. Keyed by index name alone the two would clash;
// with the table they become T1.IX and T2.IX, and both stay in the list.
TEST(IdxData, MySQLKeyIncludesTheTable) {
  TObjs objs;
  objs.SetServerType(stMySQL);
  for (const char* table : {"T1", "T2"}) {
    auto* idx = new TIdxData(&objs);
    idx->SetName("IX");
    // Set before AddObject, so that the key is complete when the index is registered.
    idx->TableName = table;
    objs.AddObject(idx, true);
  }
  // ASSERT stops the test here, because the next lines read element 0.
  ASSERT_EQ(objs.Indices()->Count(), 2);
  auto* first = dynamic_cast<TIdxData*>(objs.Indices()->Objects(0));
  EXPECT_EQ(first->GetKey(), "T1.IX");
}

// MySQL runs through the same steps as a contrast, to show that the reconnect is tied to the
// server type.
TEST(IdxData, InterBaseDropReconnectsFirst) {
  for (TServerType type : {stInterBase, stMySQL}) {
    // Declared before objs and so destroyed after it, which keeps the Script pointer valid for the
    // whole life of objs.
    RecordingExec exec;
    TObjs objs;
    objs.SetServerType(type);
    objs.Script = &exec;
    auto* idx = new TIdxData(&objs);
    idx->SetName("IX");
    idx->TableName = "T";
    objs.AddObject(idx, true);
    idx->DropDependDef();
    // front and back on an empty vector are undefined, hence ASSERT.
    ASSERT_FALSE(exec.log.empty());
    // Compares two truth values, so it checks both ways: InterBase must start with the reconnect,
    // and MySQL must not.
    EXPECT_EQ(exec.log.front() == "reconnect", type == stInterBase);
    // The drop has to be the last entry; with the check above, this puts the InterBase reconnect
    // before it.
    EXPECT_EQ(exec.log.back(), idx->GetDropDDL());
    EXPECT_FALSE(idx->Exists);
  }
}

// Both lists are filled first, so a ClearColumns that emptied just one of them would fail.
TEST(IdxData, ClearColumnsEmptiesBothLists) {
  TObjs objs;
  TIdxData idx(&objs);
  AddColumn(idx.Columns(), "A");
  AddColumn(idx.IncludeColumns(), "B");
  idx.ClearColumns();
  EXPECT_EQ(idx.Columns()->Count(), 0);
  EXPECT_EQ(idx.IncludeColumns()->Count(), 0);
}

// The Oracle DROP is built from the index's own name and schema, as its CREATE writes them,
// schema included, each part bare where plain and quoted otherwise, whatever the name holds:
// a dot, a quote, the words DROP INDEX, a comment end, a line break.
TEST(IdxData, OracleDropTextsSpelledOut) {
  struct Case {
    const char* schema;
    const char* name;
    const char* create;
    const char* drop;
  } cases[] = {
      {"", "IX", "CREATE INDEX IX ON ORDERS(ID)", "/* Drop: IX (TIdxData) */\r\nDROP INDEX IX"},
      {"SALES", "IX", "CREATE INDEX SALES.IX ON SALES.ORDERS(ID)",
       "/* Drop: IX (TIdxData) */\r\nDROP INDEX SALES.IX"},
      {"", "ix", "CREATE INDEX \"ix\" ON ORDERS(ID)",
       "/* Drop: ix (TIdxData) */\r\nDROP INDEX \"ix\""},
      {"SALES", "ix", "CREATE INDEX SALES.\"ix\" ON SALES.ORDERS(ID)",
       "/* Drop: ix (TIdxData) */\r\nDROP INDEX SALES.\"ix\""},
      {"sales", "IX", "CREATE INDEX \"sales\".IX ON \"sales\".ORDERS(ID)",
       "/* Drop: IX (TIdxData) */\r\nDROP INDEX \"sales\".IX"},
      {"sales", "ix", "CREATE INDEX \"sales\".\"ix\" ON \"sales\".ORDERS(ID)",
       "/* Drop: ix (TIdxData) */\r\nDROP INDEX \"sales\".\"ix\""},
      {"SALES", "IX.A", "CREATE INDEX SALES.\"IX.A\" ON SALES.ORDERS(ID)",
       "/* Drop: IX.A (TIdxData) */\r\nDROP INDEX SALES.\"IX.A\""},
      {"S.T", "IX", "CREATE INDEX \"S.T\".IX ON \"S.T\".ORDERS(ID)",
       "/* Drop: IX (TIdxData) */\r\nDROP INDEX \"S.T\".IX"},
      {"SALES", "IX\"Q", "CREATE INDEX SALES.\"IX\"\"Q\" ON SALES.ORDERS(ID)",
       "/* Drop: IX\"Q (TIdxData) */\r\nDROP INDEX SALES.\"IX\"\"Q\""},
      {"SALES", "DROP INDEX", "CREATE INDEX SALES.\"DROP INDEX\" ON SALES.ORDERS(ID)",
       "/* Drop: DROP INDEX (TIdxData) */\r\nDROP INDEX SALES.\"DROP INDEX\""},
      {"SALES", "IX*/X", "CREATE INDEX SALES.\"IX*/X\" ON SALES.ORDERS(ID)",
       "/* Drop: IX* /X (TIdxData) */\r\nDROP INDEX SALES.\"IX*/X\""},
      {"SALES", "IX\r\nB", "CREATE INDEX SALES.\"IX\r\nB\" ON SALES.ORDERS(ID)",
       "/* Drop: IX B (TIdxData) */\r\nDROP INDEX SALES.\"IX\r\nB\""},
  };
  for (const Case& c : cases) {
    // Names the case in the failure message of either check below, as the server type is the same
    // throughout.
    SCOPED_TRACE(std::string(c.schema) + "|" + c.name);
    TObjs objs;
    objs.SetServerType(stOracle);
    TIdxData idx(&objs);
    idx.SetName(c.name);
    idx.Schema = c.schema;
    idx.TableName = "ORDERS";
    // Adds the bare name without a TFldData, unlike AddColumn; it still prints as a plain ID with
    // no order.
    idx.Columns()->Add("ID");
    EXPECT_EQ(idx.GetCreateDDL(), c.create);
    EXPECT_EQ(idx.GetDropDDL(), c.drop);
  }
}

}  // namespace
