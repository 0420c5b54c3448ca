// Tables, schemas and publications: their CREATE and DROP texts by server type, the MySQL
// table with inline keys and indexes, the walk steps, and the reporting destructor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/Hooks.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Pbl.h"
#include "schema_kinds/qvrComp_Sch.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"

#include "RecordingExec.h"

namespace {

// SetName must already have been called on the table, because TableName is copied from it here and
// isn't updated later. A non-empty Source makes the column a computed one, which the alter-mode
// tests rely on. The column is handed over to the table's list, so callers use the returned
// pointer but never delete it.
TFldData* AddColumn(TTblData& Table, const std::string& Name, const std::string& Source = "") {
  auto* f = new TFldData(Table.Owner, &Table);
  f->SetName(Name);
  f->TableName = Table.GetName();
  f->DataType = 8;
  f->Source = Source;
  Table.Columns()->AddObject(Name, f);
  return f;
}

// Each row starts from a fresh structure and a table named T, changes a few fields and compares
// the whole text, so a stray blank or line break fails too. The rows without setup fields show the
// bare minimum: with no columns there are no parentheses after the name.
TEST(TblData, BodyClausesByServerType) {
  struct Case {
    TServerType type;
    void (*setup)(TTblData&);
    const char* expected;
  } cases[] = {
      {stInterBase, [](TTblData&) {}, "CREATE TABLE T"},
      {stInterBase, [](TTblData& t) { t.ExternalFile = "c:\\a'b.dat"; },
       "CREATE TABLE T\r\nEXTERNAL FILE 'c:\\a''b.dat'\r\n"},
      {stOracle, [](TTblData& t) { t.ExternalFile = "x.dat"; }, "CREATE TABLE T"},
      {stOracle,
       [](TTblData& t) {
         // The two fields end up at opposite ends of the text: GLOBAL TEMPORARY goes between
         // CREATE and TABLE, the commit clause on a line of its own at the end. OnCommit 1 reads
         // DELETE ROWS and 2 reads PRESERVE ROWS, as the ASA row below shows; for ASA the value 1
         // writes nothing.
         t.GlobalTemporary = true;
         t.OnCommit = 1;
       },
       "CREATE GLOBAL TEMPORARY TABLE T\r\n ON COMMIT DELETE ROWS"},
      {stASA, [](TTblData& t) { t.OnCommit = 1; }, "CREATE TABLE DBA.T"},
      {stASA, [](TTblData& t) { t.OnCommit = 2; },
       "CREATE TABLE DBA.T\r\n ON COMMIT PRESERVE ROWS"},
      {stMySQL, [](TTblData& t) { t.OnCommit = 2; },
       "CREATE TABLE T"},  // MySQL writes its own form, without the clause
      {stPostgreSQL,
       [](TTblData& t) {
         // The lower-case name replaces the default T and stands bare on PostgreSQL, while the
         // next row's name has a blank and gets double quotes. WITH OIDS follows the query on the
         // same line, not on a new one.
         t.SetName("t");
         t.AsQuery = "SELECT 1";
         t.WithOids = true;
       },
       "CREATE TABLE t\r\nAS SELECT 1 WITH OIDS"},
      {stPostgreSQL, [](TTblData& t) { t.SetName("my table"); }, "CREATE TABLE \"my table\""},
      // These clauses follow their fields whatever the dialect.
      {stInterBase,
       [](TTblData& t) {
         // With all four set, the order is fixed: the temporary words in the header, then the
         // query, WITH OIDS directly behind it, and the commit clause last.
         t.GlobalTemporary = true;
         t.AsQuery = "SELECT 1";
         t.WithOids = true;
         t.OnCommit = 1;
       },
       "CREATE GLOBAL TEMPORARY TABLE T\r\nAS SELECT 1 WITH OIDS\r\n ON COMMIT DELETE ROWS"},
      {stMSSQL, [](TTblData& t) { t.Schema = "S"; }, "CREATE TABLE S.T"},
      {stOracle,
       [](TTblData& t) {
         // Every Oracle clause at once, which pins their order as well as their wording. OF PT
         // stays on the header line and each later clause begins a new one.
         t.OfType = "PT";
         t.NestedTable = "N STORE AS NT";
         t.PhysicalAttributes()->PctFree = 10;
         t.Tablespace = "USERS";
         t.Compress = true;
         t.NoLogging = true;
         // The value brings its own parentheses and is joined straight to the keyword, giving
         // STORAGE(INITIAL 1M). ClusterColumns and Lob work the same way, so a value without
         // parentheses would come out without them.
         t.Storage = "(INITIAL 1M)";
         t.ClusterName = "CL";
         t.ClusterColumns = "(A)";
         t.Lob = "(L) STORE AS LS";
         t.StoreAs = "X";
         t.TableClause = "CACHE";
         // Both partition fields share one clause: PARTITION BY RANGE, the column list, a blank,
         // then the partition list.
         t.PartitionColumns = "(A)";
         t.Partitions = "(PARTITION P1 VALUES LESS THAN (10))";
       },
       "CREATE TABLE T OF PT\r\nNESTED TABLE N STORE AS NT\r\npctfree 10\r\nTABLESPACE USERS"
       "\r\nCOMPRESS\r\nNOLOGGING\r\nSTORAGE(INITIAL 1M)\r\nCLUSTER CL(A)\r\nLOB(L) STORE AS LS"
       "\r\nSTORE AS X\r\nCACHE\r\nPARTITION BY RANGE (A) (PARTITION P1 VALUES LESS THAN (10))"},
      {stDB2,
       [](TTblData& t) {
         // Three of the fields that Oracle writes in the row above; for DB2 they must leave no
         // trace in the text.
         t.Tablespace = "USERS";
         t.Compress = true;
         t.TableClause = "CACHE";
       },
       "CREATE TABLE T"},
      {stOracle, [](TTblData& t) { t.Tablespace = "my space"; },
       "CREATE TABLE T\r\nTABLESPACE \"my space\""},
      // Plain names stay bare whatever their case; only odd ones are quoted.
      {stOracle,
       [](TTblData& t) {
         t.Tablespace = "users";
         t.ClusterName = "cl";
         t.ClusterColumns = "(a)";
       },
       "CREATE TABLE T\r\nTABLESPACE users\r\nCLUSTER cl(a)"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    TTblData t(&objs);
    // The default name is set before the row's setup runs, so that a setup can replace it, as the
    // PostgreSQL rows do.
    t.SetName("T");
    c.setup(t);
    EXPECT_EQ(t.GetCreateDDL(), c.expected) << c.expected;
  }
}

TEST(TblData, ColumnsAndAlterMode) {
  TObjs objs;
  objs.SetServerType(stInterBase);
  TTblData t(&objs);
  t.SetName("T");
  TFldData* a = AddColumn(t, "A");
  TFldData* b = AddColumn(t, "B", "A * 2");
  // The column texts are taken from the columns themselves, so this test fixes how the table joins
  // them (comma and line break, one pair of parentheses) and not how a column is spelled.
  const std::string da = a->GetCreateDDL(), db = b->GetCreateDDL();
  EXPECT_EQ(t.GetCreateDDL(), "CREATE TABLE T(" + da + ",\r\n" + db + ")");
  // In alter mode the InterBase text leaves out B, which has a Source, and the comma before it
  // goes as well. GetTableBody gives the same text without the leading CREATE.
  t.SetAlterMode(true);
  EXPECT_EQ(t.GetCreateDDL(), "CREATE TABLE T(" + da + ")");
  EXPECT_EQ(t.GetTableBody(), "TABLE T(" + da + ")");

  // Every column computed: no empty parentheses.
  TTblData only(&objs);
  only.SetName("U");
  AddColumn(only, "C", "1");
  only.SetAlterMode(true);
  EXPECT_EQ(only.GetCreateDDL(), "CREATE TABLE U");
}

TEST(TblData, MySQLTableWithKeysAndIndexes) {
  TObjs objs;
  objs.SetServerType(stMySQL);
  auto* t = new TTblData(&objs);
  t->SetName("T");
  objs.AddObject(t, true);
  TFldData* a = AddColumn(*t, "A");
  t->MySQLOptions()->Engine = "InnoDB";

  // Builds a one-column key and files it in the structure. AltName joins table and kind, so the
  // four keys below all differ in it: three kinds on T, and a primary key on t. Exists starts as
  // false so that the later checks can tell which keys the table's text has taken in.
  auto key = [&objs](const char* name, TConstraintKind kind, const char* table) {
    auto* c = new TCtrData(&objs);
    c->SetName(name);
    c->AltName = std::string("K_") + table + std::to_string(kind);
    c->Kind = kind;
    c->TableName = table;
    c->Columns()->Add("A");
    c->SetExists(false);
    objs.AddObject(c, true);
    return c;
  };
  TCtrData* pk = key("PK", ckPrimaryKey, "T");
  // With an empty name the key is written as plain UNIQUE, without the CONSTRAINT word and name
  // that PK gets.
  TCtrData* uq = key("", ckUnique, "T");
  TCtrData* other = key("PK2", ckPrimaryKey, "t");  // another case: not inline
  // A foreign key is on the right table and still isn't written inline, so it must stay marked as
  // missing for a statement of its own.
  TCtrData* fk = key("FK", ckForeignKey, "T");
  auto* ix = new TIdxData(&objs);
  ix->SetName("IX");
  ix->TableName = "T";
  ix->Unique = true;
  ix->IndexOptions()->IndexMethod = "BTREE";
  ix->Columns()->Add("A");
  ix->SetExists(false);
  objs.AddObject(ix, true);

  // Keys come in the order of the structure's sorted constraint list.
  const std::string pkLine = "CONSTRAINT PK PRIMARY KEY(" + pk->GetColumnList() + "),\r\n";
  const std::string uqLine = "UNIQUE(" + uq->GetColumnList() + "),\r\n";
  // The order is read from the list instead of being assumed, so the test holds whichever of the
  // two keys sorts first.
  const bool pkFirst =
      objs.Constraints()->IndexOfObject(pk) < objs.Constraints()->IndexOfObject(uq);
  // The parentheses hold the columns, then the keys, then the index with its method before the
  // column list. The engine comes after the closing parenthesis on its own line.
  const std::string expected = "CREATE TABLE T(" + a->GetCreateDDL() + ",\r\n" +
                               (pkFirst ? pkLine + uqLine : uqLine + pkLine) +
                               "UNIQUE KEY IX USING BTREE (" + ix->GetColumnList() +
                               "))\r\nENGINE=InnoDB";
  EXPECT_EQ(t->GetCreateDDL(), expected);
  // GetCreateDDL does more than return text: it marks the keys and indexes it wrote inline as
  // existing, so they don't get a second statement. PK2 and FK weren't written and keep their
  // mark.
  EXPECT_TRUE(pk->GetExists());
  EXPECT_TRUE(uq->GetExists());
  EXPECT_TRUE(ix->GetExists());
  EXPECT_FALSE(other->GetExists());
  EXPECT_FALSE(fk->GetExists());
  EXPECT_EQ(t->GetCreateDDL(), expected);  // marking does not filter
  // Unlike the InterBase table above, a MySQL table keeps its computed columns in alter mode.
  t->SetAlterMode(true);
  TFldData* b = AddColumn(*t, "B", "A + 1");
  EXPECT_NE(t->GetCreateDDL().find(b->GetCreateDDL()), std::string::npos);

  // With no columns, keys or indexes of its own, the table gets no parentheses but still gets its
  // engine. The keys of T in the same structure must not leak into it.
  TTblData empty(&objs);
  empty.SetName("E");
  empty.MySQLOptions()->Engine = "MyISAM";
  EXPECT_EQ(empty.GetCreateDDL(), "CREATE TABLE E\r\nENGINE=MyISAM");
}

// A unique key written inline names its index as the key's ADD form and drop do, so the
// index the server makes is the one the drop finds.
TEST(TblData, MySQLInlineUniqueKeyNamesItsIndexAsItsDropDoes) {
  // The upper-case name stands bare, while the lower-case one and the reserved word KEY get
  // backticks. What matters is that the inline line and the drop make the same choice.
  const struct {
    const char* index;
    const char* line;
  } cases[] = {
      {"UQ_CODE", "UNIQUE UQ_CODE(`code`)"},
      {"uq_code", "UNIQUE `uq_code`(`code`)"},
      {"KEY", "UNIQUE `KEY`(`code`)"},
      {"", "UNIQUE(`code`)"},  // no index name: the server chooses one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    TObjs objs;
    objs.SetServerType(stMySQL);
    auto* t = new TTblData(&objs);
    t->SetName("orders");
    objs.AddObject(t, true);
    AddColumn(*t, "code");
    auto* uq = new TCtrData(&objs);
    uq->Kind = ckUnique;
    uq->TableName = "orders";
    uq->Columns()->Add("code");
    uq->IndexName = c.index;
    objs.AddObject(uq, true);
    EXPECT_NE(t->GetCreateDDL().find(c.line), std::string::npos) << t->GetCreateDDL();
    // Without an index name there is nothing for the two texts to agree on, so the last row checks
    // the inline line alone.
    if (*c.index != '\0') {
      const std::string drop = uq->GetDropDDL();
      // The name is the last word of the drop text, cut after the final blank. This works because
      // no index name in the table contains a blank.
      const std::string named = drop.substr(drop.rfind(' ') + 1);
      // A find result of 0 means the expected line begins with that name. For uq_code the drop
      // ends in the name with its backticks, and UNIQUE, that name and an opening parenthesis must
      // start the line; the parenthesis keeps a mere prefix from matching.
      EXPECT_EQ(std::string(c.line).find("UNIQUE " + named + "("), 0u) << drop;
    }
  }
}

// Each row uses one name for both a table and a schema. AUTHORIZATION appears for MSSQL when it
// differs from the schema's name: dbo on T is written, T on T is not. PostgreSQL leaves it out
// even when the field is set.
TEST(TblData, DropAndSchemaTexts) {
  struct Case {
    TServerType type;
    const char* name;
    const char* schema;
    const char* authorization;
    const char* drop;
    const char* create;
  } cases[] = {
      {stOracle, "T", "S", "", "DROP TABLE S.T", "CREATE SCHEMA T"},
      {stMSSQL, "T", "S", "dbo", "DROP TABLE S.T", "CREATE SCHEMA T AUTHORIZATION dbo"},
      {stMSSQL, "T", "", "T", "DROP TABLE T", "CREATE SCHEMA T"},
      {stPostgreSQL, "t", "", "dbo", "DROP TABLE t", "CREATE SCHEMA t"},
      {stPostgreSQL, "t", "s", "", "DROP TABLE s.t", "CREATE SCHEMA t"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    TTblData t(&objs);
    t.SetName(c.name);
    t.Schema = c.schema;
    EXPECT_EQ(t.GetDropDDL(), c.drop);
    TSchData s(&objs);
    s.SetName(c.name);
    s.Authorization = c.authorization;
    EXPECT_EQ(s.GetCreateDDL(), c.create);
    // Plain concatenation is enough here because none of the row names needs quotes; the case that
    // does follows after the loop.
    EXPECT_EQ(s.GetDropDDL(), std::string("DROP SCHEMA ") + c.name);
  }
  TObjs pg;
  pg.SetServerType(stPostgreSQL);
  TSchData s(&pg);
  s.SetName("my schema");
  EXPECT_EQ(s.GetDropDDL(), "DROP SCHEMA \"my schema\"");
}

TEST(PblData, PublicationTexts) {
  TObjs objs;
  objs.SetServerType(stASA);
  TPblData p(&objs);
  p.SetName("PUB");
  p.OwnerName = "DBA";
  // A publication without articles still gets its parentheses, with just a line break between
  // them.
  EXPECT_EQ(p.GetCreateDDL(), "CREATE PUBLICATION DBA.PUB (\r\n)");
  EXPECT_EQ(p.GetDropDDL(), "DROP PUBLICATION DBA.PUB");
  TPblData bare(&objs);
  bare.SetName("P2");
  EXPECT_EQ(bare.GetDropDDL(), "DROP PUBLICATION P2");  // no stray "." without an owner

  // Adds an article to p and returns it so a test can change it afterwards. An empty column list
  // means the article is written as the table name alone, without parentheses.
  auto article = [&p](const char* table, std::vector<std::string> columns) {
    auto* a = new TPblArtData();
    a->Publication = &p;
    a->TableOwner = "DBA";
    a->TableName = table;
    for (const std::string& c : columns) a->Columns()->Add(c);
    p.Articles()->AddObject(table, a);
    return a;
  };
  TPblArtData* first = article("T1", {"A", "my col"});
  article("T2", {});
  TPblArtData* ownerless = article("T3", {});
  // Clearing the owner must take the dot with it, giving T3. The full text also shows the
  // separator, a comma and a blank before the line break, which the last article doesn't get.
  ownerless->TableOwner.clear();
  EXPECT_EQ(first->GetArticleText(), "    TABLE DBA.T1(A, \"my col\")");
  EXPECT_EQ(p.GetCreateDDL(),
            "CREATE PUBLICATION DBA.PUB (\r\n    TABLE DBA.T1(A, \"my col\"), \r\n"
            "    TABLE DBA.T2, \r\n    TABLE T3\r\n)");
}

// The table's destructor walks a list that can hold anything. An entry that isn't a column is
// reported through the message hook instead of thrown out of the destructor, and the walk goes on,
// so B behind the wrong entry is still freed.
TEST(TblData, DestructorReportsNonColumnsAndFreesTheRest) {
  std::vector<std::string> shown;
  // The hook holds a reference to the local vector, so the old hook must be put back before the
  // test returns.
  TShowMessageHook old = SetShowMessageHook([&shown](const std::string& t) { shown.push_back(t); });
  // Static because a member function of a local class can't use the enclosing function's automatic
  // variables.
  static int freed = 0;
  struct Column : TFldData {
    using TFldData::TFldData;
    ~Column() override { ++freed; }
  };
  {
    // The inner block ends the table's life while the hook is still in place; the message is
    // raised in its destructor.
    TObjs objs;
    TTblData t(&objs);
    t.Columns()->AddObject("A", new Column(&objs, &t));
    t.Columns()->AddObject("X", new TStringList());
    t.Columns()->AddObject("B", new Column(&objs, &t));
  }
  SetShowMessageHook(old);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(shown, std::vector<std::string>{"Destroy TStringList: Invalid class typecast"});
}

TEST(TblData, CreateStepWritesTableOnceAndMarksColumns) {
  RecordingExec exec;
  TObjs objs;
  objs.SetServerType(stInterBase);
  objs.Script = &exec;
  TTblData t(&objs);
  t.SetName("T");
  TFldData* a = AddColumn(t, "A");
  TFldData* b = AddColumn(t, "B", "A * 2");
  // Objects count as existing unless told otherwise, so the table and both columns have to be
  // marked missing for the step to write a CREATE.
  t.SetExists(false);
  a->SetExists(false);
  b->SetExists(false);

  // The step writes one statement and then a comment holding just a line break. B is computed but
  // is part of this CREATE TABLE outside alter mode, so it is marked as existing along with A, and
  // creating doesn't count as altering.
  t.CreateDependDef();
  ASSERT_EQ(exec.entries.size(), 2u);
  EXPECT_EQ(exec.entries[0].text, t.GetCreateSQL());
  EXPECT_EQ(exec.entries[0].kind, skStatement);
  EXPECT_EQ(exec.entries[0].name, "T");
  EXPECT_EQ(exec.entries[0].type, otTable);
  EXPECT_EQ(exec.entries[0].action, saCreate);
  EXPECT_EQ(exec.entries[1].kind, skComment);
  EXPECT_EQ(exec.entries[1].text, "\r\n");
  EXPECT_TRUE(t.GetExists());
  EXPECT_TRUE(a->GetExists());
  EXPECT_TRUE(b->GetExists());
  EXPECT_FALSE(t.Altered);

  // In alter mode computed columns stay missing for a later ALTER TABLE.
  TTblData u(&objs);
  u.SetName("U");
  TFldData* c = AddColumn(u, "C");
  TFldData* d = AddColumn(u, "D", "C + 1");
  c->SetExists(false);
  d->SetExists(false);
  u.SetAlterMode(true);
  // Called directly, this step shows the marking alone: C is in the alter-mode text and gets
  // marked, D isn't and stays missing.
  u.DoBeforeCreate();
  EXPECT_TRUE(c->GetExists());
  EXPECT_FALSE(d->GetExists());
  objs.Script = nullptr;
}

TEST(TblData, CreateStepOnExistingTableAddsComputedColumns) {
  RecordingExec exec;
  TObjs objs;
  objs.SetServerType(stInterBase);
  objs.Script = &exec;
  // The partner is there to show that Altered is passed on to the counterpart as well.
  TTblData t(&objs), partner(&objs);
  t.SetName("T");
  t.Counterpart = &partner;
  TFldData* b = AddColumn(t, "B", "A * 2");
  b->SetExists(false);
  t.CreateDependDef();
  EXPECT_TRUE(b->GetExists());
  EXPECT_TRUE(t.Altered);
  EXPECT_TRUE(partner.Altered);
  // The column is added to the table that stands, never by a second CREATE TABLE.
  std::vector<std::string> statements;
  // Comment entries are layout between statements, so they are filtered out before the comparison.
  for (const auto& e : exec.entries)
    if (e.kind != skComment) statements.push_back(e.text);
  EXPECT_EQ(statements, std::vector<std::string>{"ALTER TABLE T ADD B COMPUTED BY A * 2"});

  // An existing table in alter mode does nothing.
  TTblData u(&objs);
  u.SetName("U");
  TFldData* d = AddColumn(u, "D", "1");
  d->SetExists(false);
  u.SetAlterMode(true);
  u.CreateDependDef();
  EXPECT_FALSE(d->GetExists());
  EXPECT_FALSE(u.Altered);
  objs.Script = nullptr;
}

TEST(TblData, DropStepDropsTriggersIndexesAndDependents) {
  RecordingExec exec;
  TObjs objs;
  objs.Side = 2;
  objs.SetServerType(stInterBase);
  objs.Script = &exec;
  auto* t = new TTblData(&objs);
  t->SetName("T");
  objs.AddObject(t, true);

  auto* trg = new TTrgData(&objs);
  trg->SetName("TRG");
  // A trigger is tied to its table by Parent, not by name. TRG2 has no Parent and must survive the
  // drop.
  trg->Parent = t;
  objs.AddObject(trg, true);
  auto* foreign = new TTrgData(&objs);
  foreign->SetName("TRG2");
  objs.AddObject(foreign, true);
  auto* ix = new TIdxData(&objs);
  ix->SetName("IX");
  // Indexes are found by table name; no dependency link is added for this one.
  ix->TableName = "T";
  objs.AddObject(ix, true);
  auto* ctr = new TCtrData(&objs);
  ctr->SetName("FK");
  ctr->Kind = ckForeignKey;
  // The key belongs to table X and is reached purely through the dependency added below, as a
  // foreign key that refers to T would be.
  ctr->TableName = "X";
  objs.AddObject(ctr, true);
  auto* pub = new TPblData(&objs);
  pub->SetName("P");
  objs.AddObject(pub, true);
  AddDependency(&objs, ctr, t, "", 0, 0);
  AddDependency(&objs, pub, t, "", 0, 0);
  // The object that uses comes first and the used one second, so this link makes the table use
  // itself. The walk must neither loop on it nor drop T twice.
  AddDependency(&objs, t, t, "", 0, 0);
  TFldData* computed = AddColumn(*t, "C", "1");
  AddDependency(&objs, computed, t, "", 0, 0);

  t->DropDependDef();
  // Its triggers, its indexes, what uses it in list order (the foreign key, the
  // publication, the computed column), and then the table itself.
  std::vector<std::string> drops;
  for (const auto& e : exec.entries)
    if (e.action == saDrop) drops.push_back(e.name);
  EXPECT_EQ(drops, (std::vector<std::string>{"TRG", "IX", "FK", "P", "C", "T"}));
  EXPECT_FALSE(t->GetExists());
  EXPECT_TRUE(foreign->GetExists());
  // After the drop every link to the table is switched off, its link to itself included, so a
  // later walk doesn't follow them again.
  for (int i = 0; i < t->UsedBy()->Count(); ++i)
    EXPECT_FALSE(dynamic_cast<TDependObj*>(t->UsedBy()->Objects(i))->Active) << i;
  objs.Script = nullptr;
}

TEST(PblData, CreateStepCreatesPublishedTables) {
  RecordingExec exec;
  TObjs objs;
  objs.SetServerType(stASA);
  objs.Script = &exec;
  auto* t = new TTblData(&objs);
  t->SetName("T");
  t->SetExists(false);
  objs.AddObject(t, true);
  TPblData p(&objs);
  p.SetName("P");
  AddDependency(&objs, &p, t, "", 0, 0);
  // A published table has to exist before the publication even if the link has been switched off,
  // so the create step doesn't look at Active here.
  dynamic_cast<TDependObj*>(p.DependsOn()->Objects(0))->Active = false;  // inactive counts too
  p.DoBeforeCreate();
  EXPECT_TRUE(t->GetExists());
  // Stops the test before the first entry is read from an empty list.
  ASSERT_FALSE(exec.entries.empty());
  EXPECT_EQ(exec.entries[0].name, "T");
  objs.Script = nullptr;
}

}  // namespace
