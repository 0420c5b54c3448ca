// Table constraints: the clause by kind and server type, the ADD and DROP texts (also for
// constraints without a name), the key and caption, and the walk steps around keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Tbl.h"

namespace {

// Records generated statements and reconnects in call order.
struct RecordingExec : TCustomSQLExec {
  RecordingExec() : TCustomSQLExec(nullptr) {}
  std::vector<std::string> log;
  // Each entry reads "name: text", so comparing the whole log checks which object issued a
  // statement, what it says and in what order. The null result means a caller in the walk gets no
  // statement object back.
  TStatement* AddStatement(const std::string& Text, TStatementKind, const std::string& Name,
                           TObjType, TStatementAction, const std::string&,
                           const std::string& Terminator) override {
    // A mismatch here marks the test as failed but still logs the statement, so the log comparison
    // in the test remains meaningful.
    EXPECT_EQ(Terminator, "");
    log.push_back(Name + ": " + Text);
    return nullptr;
  }
  // Comments are swallowed rather than logged, so the walk tests can compare the log without
  // allowing for them.
  TStatement* AddComment(const std::string&) override { return nullptr; }
  void AddReconnect() override { log.push_back("reconnect"); }
};

// One table row. The setup member is a plain function pointer, so the lambdas in the tables must
// capture nothing; whatever a row needs has to be set on the constraint it receives.
struct Case {
  TServerType type;
  void (*setup)(TCtrData&);
  const char* want;
};

// A constraint "C" on table T over column A; setup changes what a case needs.
void Fill(TCtrData& C, TConstraintKind Kind) {
  C.SetName("C");
  C.Kind = Kind;
  C.TableName = "T";
  C.Columns()->Add("A");
}

// Renders every row through the given function and compares the whole text, so spaces and line
// breaks count too. The structure is built anew per row, which keeps options set by one setup out
// of the next. A failure names the zero-based position of the row in its table.
void Check(const Case* Cases, size_t Count, std::string (*Render)(TCtrData&)) {
  for (size_t i = 0; i < Count; ++i) {
    const Case& c = Cases[i];
    TObjs objs;
    // The server type is in place before any name, kind or column is set, so nothing in a row is
    // set up under another server's rules.
    objs.SetServerType(c.type);
    TCtrData ctr(&objs);
    // Rows start as a primary key, so a row with an empty lambda tests exactly that; other kinds
    // are chosen in setup.
    Fill(ctr, ckPrimaryKey);
    // Setup has to run after Fill, because rows undo parts of it, for instance with SetName("") or
    // Columns()->Clear().
    c.setup(ctr);
    EXPECT_EQ(Render(ctr), c.want) << "case " << i;
  }
}

// The clause as it stands on its own in a table. This and the next three functions share one
// signature so that Check can take any of them.
std::string Clause(TCtrData& C) {
  return C.GetConstraintText(false);
}
// The clause as written inside a column definition, where an MSSQL default on one column loses its
// FOR part.
std::string InlineClause(TCtrData& C) {
  return C.GetConstraintText(true);
}
std::string Add(TCtrData& C) {
  return C.GetCreateDDL();
}
std::string Drop(TCtrData& C) {
  return C.GetDropDDL();
}

// Turns the constraint from Fill into A -> R(B). The column B is appended, so a row that wants no
// referenced columns must clear the list afterwards.
void ForeignKey(TCtrData& C) {
  C.Kind = ckForeignKey;
  C.RefTable = "R";
  C.RefColumns()->Add("B");
}

TEST(CtrData, ForeignKeyClause) {
  const Case cases[] = {
      {stInterBase,
       [](TCtrData& c) {
         ForeignKey(c);
         c.OnUpdate = raCascade;
         c.OnDelete = raSetNull;
       },
       "CONSTRAINT C FOREIGN KEY (A) REFERENCES R (B) ON UPDATE CASCADE ON DELETE SET NULL"},
      {stASA,
       [](TCtrData& c) {
         ForeignKey(c);
         // For ASA the role stands between FOREIGN KEY and the column list, and the referenced
         // table is qualified by RefOwner rather than by a schema.
         c.RoleName = "ROLE";
         c.RefOwner = "DBA";
         c.CheckOnCommit = true;
         // IndexName is not treated as an identifier here: its text is copied as it is, after the
         // referenced columns and before CHECK ON COMMIT.
         c.IndexName = "CLUSTERED";
       },
       "CONSTRAINT C FOREIGN KEY ROLE (A) REFERENCES DBA.R (B) CLUSTERED CHECK ON COMMIT"},
      {stMSSQL,
       [](TCtrData& c) {
         ForeignKey(c);
         // MSSQL qualifies the referenced table with RefSchema, while the PostgreSQL and Oracle
         // rows below take the constraint's own Schema for it.
         c.RefSchema = "dbo";
         // With no referenced columns the parentheses go too, leaving REFERENCES dbo.R.
         c.RefColumns()->Clear();
         c.NotForReplication = true;
         c.OnDelete = raRestrict;
       },
       "CONSTRAINT C FOREIGN KEY (A) REFERENCES dbo.R ON DELETE RESTRICT NOT FOR REPLICATION"},
      {stPostgreSQL,
       [](TCtrData& c) {
         ForeignKey(c);
         c.Schema = "s";
         // Match 1 is written as MATCH FULL and 2 as MATCH PARTIAL; a row that leaves it alone
         // gets no MATCH part.
         c.Match = 1;
         c.OnUpdate = raSetDefault;
         // These two flags continue the clause on the same line, whereas Deferred, used in the
         // Oracle row below, puts the same words on a new line.
         c.Deferrable = c.InitiallyDeferred = true;
       },
       "CONSTRAINT \"C\" FOREIGN KEY (\"A\") REFERENCES s.\"R\" (\"B\") MATCH FULL ON UPDATE SET "
       "DEFAULT DEFERRABLE INITIALLY DEFERRED"},
      {stOracle,
       [](TCtrData& c) {
         ForeignKey(c);
         c.Schema = "S";
         // The whole ON DELETE part is left out for such a value, not just the action.
         c.OnDelete = 9;  // no word of its own
         c.Deferred = true;
       },
       "CONSTRAINT C FOREIGN KEY (A) REFERENCES S.R (B)\r\nDEFERRABLE INITIALLY DEFERRED"},
      {stPostgreSQL,
       [](TCtrData& c) {
         ForeignKey(c);
         c.Match = 2;
       },
       "CONSTRAINT \"C\" FOREIGN KEY (\"A\") REFERENCES \"R\" (\"B\") MATCH PARTIAL"},
      {stOracle,
       [](TCtrData& c) {
         ForeignKey(c);
         c.Schema = "S";
         // Schema and table are quoted separately: S stays bare while the name with a space gets
         // its quotes.
         c.RefTable = "my ref";
       },
       "CONSTRAINT C FOREIGN KEY (A) REFERENCES S.\"my ref\" (B)"},
      {stMySQL,
       [](TCtrData& c) {
         ForeignKey(c);
         // An empty name removes the word CONSTRAINT along with it.
         c.SetName("");
         c.Match = 2;  // PostgreSQL only
       },
       "FOREIGN KEY (A) REFERENCES R (B)"},
  };
  Check(cases, std::size(cases), Clause);
}

// The ON UPDATE part is held back when the other side of the comparison is an InterBase database
// with an ODS major version below 9: 8 suppresses it and 9 writes it. Zero does not count as an
// old version, so the part is written then too.
TEST(CtrData, ReferentialActionsFollowTheTargetODS) {
  struct {
    int ods;
    bool written;
  } cases[] = {{8, false}, {9, true}, {0, true}};
  for (const auto& c : cases) {
    TObjs source, target;
    source.Side = 1;
    target.Side = 2;
    // The link is set in both directions, and the sides are numbered, so that the source can find
    // the structure the script is meant for.
    source.Partner = &target;
    target.Partner = &source;
    source.SetServerType(stInterBase);
    target.IBOptions()->IBDatabaseOptions()->ODSMajor = c.ods;
    // The constraint belongs to the source, whose own ODSMajor this test does not set, so a
    // difference between rows can only come from the target's value.
    TCtrData ctr(&source);
    Fill(ctr, ckForeignKey);
    ctr.RefTable = "R";
    ctr.OnUpdate = raCascade;
    const std::string text = ctr.GetConstraintText(false);
    EXPECT_EQ(text.find(" ON UPDATE CASCADE") != std::string::npos, c.written) << c.ods;
  }
}

TEST(CtrData, KeyCheckAndDefaultClauses) {
  // For MSSQL only a departure from the server's default is spelled out. A primary key is
  // clustered by default, so NONCLUSTERED appears when Clustered is off and nothing when it is on;
  // for a unique key it is the other way round, and CLUSTERED is written.
  const Case cases[] = {
      {stMSSQL, [](TCtrData&) {}, "CONSTRAINT C PRIMARY KEY NONCLUSTERED (A)"},
      {stMSSQL, [](TCtrData& c) { c.Clustered = true; }, "CONSTRAINT C PRIMARY KEY (A)"},
      {stMSSQL,
       [](TCtrData& c) {
         c.Kind = ckUnique;
         c.Clustered = true;
         // What IndexName holds depends on the server. Here and for Oracle it is ready-made text
         // put after the columns; for InterBase it is a name written after USING INDEX, and for
         // MySQL a name written between UNIQUE and the columns.
         c.IndexName = "WITH FILLFACTOR = 80";
       },
       "CONSTRAINT C UNIQUE CLUSTERED (A) WITH FILLFACTOR = 80"},
      {stASA, [](TCtrData& c) { c.Clustered = true; }, "CONSTRAINT C PRIMARY KEY CLUSTERED (A)"},
      {stInterBase,
       [](TCtrData& c) {
         c.IndexName = "PK_IDX";
         // The direction adds only the word DESC inside the USING clause; the unique key in the
         // next row has no flag and gets plain USING INDEX.
         c.DescIndex = true;
         c.Columns()->Add("a b");
       },
       "CONSTRAINT C PRIMARY KEY (A, \"a b\")\r\nUSING DESC INDEX PK_IDX"},
      {stInterBase,
       [](TCtrData& c) {
         c.Kind = ckUnique;
         c.IndexName = "UQ_IDX";
       },
       "CONSTRAINT C UNIQUE (A)\r\nUSING INDEX UQ_IDX"},
      {stMySQL,
       [](TCtrData& c) {
         c.Kind = ckUnique;
         c.SetName("");
         c.IndexName = "uq";
       },
       "UNIQUE `uq` (A)"},
      {stOracle,
       [](TCtrData& c) {
         // Physical attributes follow the IndexName text on a line of their own.
         c.PhysicalAttributes()->PctFree = 10;
         c.IndexName = "USING INDEX TABLESPACE TS";
       },
       "CONSTRAINT C PRIMARY KEY (A) USING INDEX TABLESPACE TS\r\npctfree 10"},
      {stMSSQL,
       [](TCtrData& c) {
         c.Kind = ckCheck;
         c.NotForReplication = true;
         // Source brings its own parentheses, and the clause adds neither a pair of its own nor a
         // space in front of them.
         c.Source = "(A > 0)";
       },
       "CONSTRAINT C CHECK NOT FOR REPLICATION(A > 0)"},
      {stPostgreSQL,
       [](TCtrData& c) {
         // This kind is the short form without FOREIGN KEY and the constrained columns, so column
         // A from Fill does not appear in the text.
         c.Kind = ckReference;
         c.RefTable = "R";
         c.RefColumns()->Add("B");
       },
       "CONSTRAINT \"C\" REFERENCES \"R\"(\"B\")"},
      {stMSSQL,
       [](TCtrData& c) {
         c.Kind = ckDefault;
         c.Source = "0";
       },
       "CONSTRAINT C DEFAULT 0 FOR A"},
      {stASE,
       [](TCtrData& c) {
         c.Kind = ckDefault;
         c.Source = "0";
         // FOR is tied to the column list: with no column the clause ends after the value.
         c.Columns()->Clear();
       },
       "CONSTRAINT C DEFAULT 0"},
      {stOracle,
       [](TCtrData& c) {
         c.Kind = ckDefault;
         c.Source = "0";
       },
       "CONSTRAINT C "},
  };
  Check(cases, std::size(cases), Clause);
}

TEST(CtrData, DefaultInsideAColumnHasNoForPart) {
  const Case cases[] = {
      {stMSSQL,
       [](TCtrData& c) {
         c.Kind = ckDefault;
         c.Source = "0";
       },
       "CONSTRAINT C DEFAULT 0"},
      {stMSSQL,
       [](TCtrData& c) {
         c.Kind = ckDefault;
         c.Source = "0";
         // Being inside a column drops FOR only when there is a single column. With A and B the
         // clause still has to say which columns it means, so FOR A, B remains.
         c.Columns()->Add("B");
       },
       "CONSTRAINT C DEFAULT 0 FOR A, B"},
  };
  Check(cases, std::size(cases), InlineClause);
}

TEST(CtrData, AddText) {
  // The qualifier of the altered table comes from OwnerName for ASA and from Schema for MSSQL,
  // PostgreSQL and Oracle. When it is empty the dot goes as well.
  const Case cases[] = {
      {stInterBase, [](TCtrData&) {}, "ALTER TABLE T ADD CONSTRAINT C PRIMARY KEY (A)"},
      {stASA, [](TCtrData& c) { c.OwnerName = "DBA"; },
       "ALTER TABLE DBA.T ADD CONSTRAINT C PRIMARY KEY (A)"},
      {stMSSQL, [](TCtrData& c) { c.Schema = "dbo"; },
       "ALTER TABLE dbo.T ADD CONSTRAINT C PRIMARY KEY NONCLUSTERED (A)"},
      {stPostgreSQL, [](TCtrData& c) { c.Schema = "s"; },
       "ALTER TABLE s.\"T\" ADD CONSTRAINT \"C\" PRIMARY KEY (\"A\")"},
      {stPostgreSQL, [](TCtrData&) {},
       "ALTER TABLE \"T\" ADD CONSTRAINT \"C\" PRIMARY KEY (\"A\")"},
      {stOracle,
       [](TCtrData& c) {
         // Oracle sets NOT NULL by modifying the column, so the statement is MODIFY instead of ADD
         // and the constraint name moves inside the parentheses, after the column.
         c.Kind = ckNotNull;
         c.Schema = "S";
       },
       "ALTER TABLE S.T MODIFY (A CONSTRAINT C NOT NULL)"},
      {stOracle,
       [](TCtrData& c) {
         c.Kind = ckNotNull;
         c.SetName("");
       },
       "ALTER TABLE T MODIFY (A NOT NULL)"},
      {stOracle,
       [](TCtrData& c) {
         c.Kind = ckNotNull;
         c.Columns()->Clear();
       },
       "ALTER TABLE T"},
      {stOracle, [](TCtrData& c) { c.TableName = "my table"; },
       "ALTER TABLE \"my table\" ADD CONSTRAINT C PRIMARY KEY (A)"},
  };
  Check(cases, std::size(cases), Add);
}

// The ADD form and a foreign key's reference name the table exactly as the table's own
// CREATE names it: a reserved word, and for PostgreSQL a mixed-case name, is quoted there,
// so a bare spelling would be another table or a syntax error. A name the dialect leaves
// bare stays bare.
TEST(CtrData, AddAndReferenceNameTheTableAsItsCreateDoes) {
  struct {
    TServerType type;
    const char* schema;
    const char* table;
    const char* named;  // the table as the ADD form and the reference write it
  } const cases[] = {
      {stPostgreSQL, "sales", "orders", "sales.orders"},
      {stPostgreSQL, "Sales", "AllTypes", "\"Sales\".\"AllTypes\""},
      {stPostgreSQL, "", "order", "\"order\""},
      {stPostgreSQL, "user", "orders", "\"user\".orders"},
      {stOracle, "SALES", "ORDERS", "SALES.ORDERS"},
      {stOracle, "sales", "orders", "\"sales\".\"orders\""},
      {stOracle, "", "ORDER", "\"ORDER\""},
      {stMSSQL, "dbo", "AllTypes", "dbo.AllTypes"},
      {stMSSQL, "dbo", "order", "dbo.[order]"},
      {stMSSQL, "user", "orders", "[user].orders"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.schema) + "." + c.table);
    TObjs objs;
    objs.SetServerType(c.type);
    objs.MSSQLOptions()->MSSQLCompareOptions()->CaseSensitiveIdentifiers = true;  // as written
    TTblData table(&objs);
    table.Schema = c.schema;
    table.SetName(c.table);
    // ASSERT rather than EXPECT, because the remaining checks are built on this spelling. A
    // mismatch ends the whole test, not just this row.
    ASSERT_EQ(table.GetQualifiedName(), c.named);  // what the CREATE TABLE writes

    TCtrData key(&objs);
    key.SetName("pk_orders");
    key.Kind = ckPrimaryKey;
    key.Schema = c.schema;
    key.TableName = c.table;
    key.Columns()->Add("id");
    // rfind with position 0 matches only at the start of the text. The " ADD " after the name
    // makes sure that the name ends there and carries no further part.
    EXPECT_EQ(key.GetCreateDDL().rfind("ALTER TABLE " + std::string(c.named) + " ADD ", 0), 0u)
        << key.GetCreateDDL();

    if (c.type == stMSSQL) continue;  // MSSQL references through RefSchema, quoted already
    // The reference takes its qualifier from the key's Schema here, since RefSchema stays unset.
    // No referenced columns are given because only the table's spelling is examined.
    TCtrData foreign(&objs);
    foreign.Kind = ckForeignKey;
    foreign.Schema = c.schema;
    foreign.TableName = "lines";
    foreign.RefTable = c.table;
    EXPECT_NE(foreign.GetConstraintText(false).find(" REFERENCES " + std::string(c.named)),
              std::string::npos)
        << foreign.GetConstraintText(false);
  }
}

TEST(CtrData, DropText) {
  const Case cases[] = {
      {stMySQL, [](TCtrData&) {}, "ALTER TABLE T DROP PRIMARY KEY"},
      {stMySQL, [](TCtrData& c) { c.Kind = ckUnique; }, "ALTER TABLE T DROP CONSTRAINT C"},
      {stMySQL,
       [](TCtrData& c) {
         c.Kind = ckUnique;
         c.SetName("");
         // With neither a name nor an AltName, the index name identifies a MySQL unique key, and
         // the statement becomes DROP KEY.
         c.IndexName = "uq";
       },
       "ALTER TABLE T DROP KEY `uq`"},
      {stMySQL,
       [](TCtrData& c) {
         c.Kind = ckUnique;
         // Nothing identifies the key now, so the ADD text is wrapped in a comment that shows a
         // reader what was to be dropped without executing anything.
         c.SetName("");
       },
       "/* drop constraint: ALTER TABLE T ADD UNIQUE (A) */\r\n"},
      {stMySQL, [](TCtrData& c) { c.Kind = ckForeignKey; }, "ALTER TABLE T DROP FOREIGN KEY C"},
      // Without a name, the name it is known under: an empty quoted name is never valid.
      {stMySQL,
       [](TCtrData& c) {
         c.SetName("");
         c.AltName = "fk_1";
         c.Kind = ckForeignKey;
       },
       "ALTER TABLE T DROP FOREIGN KEY `fk_1`"},
      {stMySQL, [](TCtrData& c) { c.Kind = ckCheck; }, "ALTER TABLE T DROP CONSTRAINT C"},
      {stPostgreSQL, [](TCtrData& c) { c.Schema = "s"; },
       "ALTER TABLE s.\"T\" DROP CONSTRAINT \"C\""},
      {stOracle,
       [](TCtrData& c) {
         c.Schema = "S";
         c.TableName = "t";
       },
       "ALTER TABLE S.\"t\" DROP CONSTRAINT C"},
      {stASA,
       [](TCtrData& c) {
         c.SetName("");
         // A known alternative name takes precedence over the nameless ASA forms below, so this
         // primary key is dropped by name and not with DROP PRIMARY KEY.
         c.AltName = "ALT";
         c.OwnerName = "DBA";
       },
       "ALTER TABLE DBA.T DROP CONSTRAINT ALT"},
      // Nameless forms.
      {stASA, [](TCtrData& c) { c.SetName(""); }, "ALTER TABLE T DROP PRIMARY KEY"},
      {stASA,
       [](TCtrData& c) {
         c.SetName("");
         c.Kind = ckUnique;
         // ASA identifies a nameless unique key by its columns, so the full list must be in the
         // statement.
         c.Columns()->Add("B");
       },
       "ALTER TABLE T DROP UNIQUE(A, B)"},
      {stASA,
       [](TCtrData& c) {
         c.SetName("");
         c.Kind = ckForeignKey;
         // Without a role the referenced table's name identifies the foreign key; the next row
         // shows that a role replaces it.
         c.RefTable = "R";
       },
       "ALTER TABLE T DROP FOREIGN KEY R"},
      {stASA,
       [](TCtrData& c) {
         c.SetName("");
         c.Kind = ckForeignKey;
         c.RefTable = "R";
         c.RoleName = "ROLE";
       },
       "ALTER TABLE T DROP FOREIGN KEY ROLE"},
      {stASA,
       [](TCtrData& c) {
         c.SetName("");
         c.Kind = ckCheck;
       },
       "ALTER TABLE T DROP CHECK"},
      {stInterBase,
       [](TCtrData& c) {
         c.SetName("");
         // The table name is compared as a string value in the system table, so it is escaped as a
         // literal, with the apostrophe doubled, and not quoted as an identifier.
         c.TableName = "O'T";
       },
       "Delete from Rdb$Relation_Constraints\r\nwhere Rdb$Relation_Name = 'O''T'\r\n"
       "and Rdb$Constraint_Type = 'PRIMARY KEY'"},
      {stInterBase,
       [](TCtrData& c) {
         c.SetName("");
         // Deleting by table and constraint type works for the primary key because a table has at
         // most one. There may be several unique keys, so a nameless one falls back to the comment
         // form.
         c.Kind = ckUnique;
       },
       "/* drop constraint: ALTER TABLE T ADD UNIQUE (A) */\r\n"},
  };
  Check(cases, std::size(cases), Drop);
}

TEST(CtrData, NamelessDropCommentCannotBeEnded) {
  TObjs objs;
  objs.SetServerType(stOracle);
  TCtrData ctr(&objs);
  Fill(ctr, ckCheck);
  ctr.SetName("");
  ctr.Source = "(A <> '*/ DROP TABLE X; /*')";
  const std::string text = ctr.GetDropDDL();
  ASSERT_EQ(text.rfind("/* drop constraint: ", 0), 0u);
  EXPECT_EQ(text.find("*/"), text.size() - 4);
}

TEST(CtrData, CaptionAndKey) {
  TObjs objs;
  objs.SetServerType(stInterBase);
  objs.IBOptions()->SQLDialect = 3;
  TCtrData ctr(&objs);
  Fill(ctr, ckUnique);
  // The space makes the name need quotes, which is what tells the caption and the key apart below.
  ctr.TableName = "my table";
  EXPECT_EQ(ctr.GetCaption(), "C");
  EXPECT_EQ(ctr.GetKey(), "C");

  ctr.SetName("");
  // The caption falls back to the alternative name, but the key does not: it is the ADD text, with
  // the table name left unquoted.
  ctr.AltName = "ALT";
  EXPECT_EQ(ctr.GetCaption(), "ALT");
  EXPECT_EQ(ctr.GetKey(), "ALTER TABLE my table ADD UNIQUE (A)");
  // Producing the unquoted key must leave the structure's dialect as it was, or the quoted caption
  // below would come out differently.
  EXPECT_EQ(objs.IBOptions()->SQLDialect, 3);

  ctr.AltName = "";
  EXPECT_EQ(ctr.GetCaption(), "ALTER TABLE \"my table\" ADD UNIQUE (A)");
}

TEST(CtrData, ForeignKeyRefListMatchesKeyColumnList) {
  TObjs objs;
  objs.SetServerType(stPostgreSQL);
  TCtrData pk(&objs), fk(&objs);
  // The same names go into both lists, one plain and one that needs quotes, so the two column
  // lists can only agree if they share the quoting rules.
  for (const char* n : {"id", "Part No"}) {
    pk.Columns()->Add(n);
    fk.RefColumns()->Add(n);
  }
  EXPECT_EQ(pk.GetColumnList(), "id, \"Part No\"");
  EXPECT_EQ(fk.GetRefColumnList(), pk.GetColumnList());
}

// A target structure with an InterBase key T.PK used by a foreign key F.FK.
class CtrWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    objs.SetServerType(stInterBase);
    // The walk's statements go to the recorder from here on, so tests read them from exec.log.
    objs.Script = &exec;
    table = new TTblData(&objs);
    table->SetName("T");
    objs.AddObject(table, true);
    pk = Make("PK", ckPrimaryKey, "T");
    fk = Make("FK", ckForeignKey, "F");
    fk->RefTable = "T";
    // The dependent object comes first and the one it relies on second: FK needs PK. The walk
    // follows this link when PK is dropped.
    AddDependency(&objs, fk, pk, "", 0, 0);
  }
  // Creates a constraint over column A and files it in the structure. Name and table are set
  // before AddObject, because the constraint is filed by its name; the "C" from Fill must be
  // replaced by then.
  TCtrData* Make(const char* Name, TConstraintKind Kind, const char* Table) {
    auto* c = new TCtrData(&objs);
    Fill(*c, Kind);
    c->SetName(Name);
    c->TableName = Table;
    objs.AddObject(c, true);
    return c;
  }

  // Declared before objs so that it is destroyed after it: objs.Script keeps pointing here for as
  // long as the structure lives.
  RecordingExec exec;
  TObjs objs;
  TTblData* table = nullptr;
  TCtrData* pk = nullptr;
  TCtrData* fk = nullptr;
};

TEST_F(CtrWalk, DroppingAKeyReconnectsAndDropsItsForeignKeysFirst) {
  // The server refuses to drop a key that a foreign key still references, so FK has to go before
  // PK.
  pk->DropDependDef();
  const std::vector<std::string> want = {"reconnect", "FK: ALTER TABLE F DROP CONSTRAINT FK",
                                         "PK: ALTER TABLE T DROP CONSTRAINT PK"};
  EXPECT_EQ(exec.log, want);
  // The walk also marks the foreign key as gone, although the drop was requested for PK alone.
  EXPECT_FALSE(fk->Exists);
}

TEST_F(CtrWalk, DroppingAForeignKeyDropsOnlyItself) {
  // The dependency is not followed from FK to PK on a drop, and no reconnect is logged either.
  fk->DropDependDef();
  const std::vector<std::string> want = {"FK: ALTER TABLE F DROP CONSTRAINT FK"};
  EXPECT_EQ(exec.log, want);
  EXPECT_TRUE(pk->Exists);
}

TEST_F(CtrWalk, CreatingAConstraintCreatesItsMissingTable) {
  // SetUp links only the two constraints, so the link from the key to its table is added here.
  AddDependency(&objs, pk, table, "", 0, 0);
  table->SetExists(false);
  pk->SetExists(false);
  pk->CreateDependDef();
  // The size is asserted first because the following lines index into the log.
  ASSERT_EQ(exec.log.size(), 2u);
  // Only the beginning is compared, since the column part of the CREATE TABLE is not the subject
  // of this test.
  EXPECT_EQ(exec.log[0].rfind("T: CREATE TABLE", 0), 0u) << exec.log[0];
  EXPECT_EQ(exec.log[1], "PK: ALTER TABLE T ADD CONSTRAINT PK PRIMARY KEY (A)");
}

TEST_F(CtrWalk, CreatingAConstraintCreatesOnlyTableColumnsItUses) {
  auto* column = new TFldData(&objs, table);
  column->SetName("B");
  column->TableName = "T";
  column->Parent = table;
  table->Columns()->AddObject("B", column);
  // It lives on the stack and is not filed in the structure, unlike the column above, which is
  // allocated and attached to the table.
  TFldData loose(&objs, nullptr);  // a column of no table is left alone
  loose.SetName("C");
  // Both columns are missing and both are needed by PK, so the link to a table decides which one
  // gets created.
  for (TFldData* f : {column, &loose}) {
    f->SetExists(false);
    AddDependency(&objs, pk, f, "", 0, 0);
  }
  pk->SetExists(false);
  pk->CreateDependDef();
  // Two entries mean one for column B and one for the key: the table exists already and the loose
  // column added nothing.
  ASSERT_EQ(exec.log.size(), 2u);
  EXPECT_EQ(exec.log[0].rfind("B: ALTER TABLE T ADD B", 0), 0u) << exec.log[0];
  EXPECT_FALSE(loose.GetExists());
}

// MySQL drops a nameless unique key as the index it is, by its known name; a nameless
// constraint that no name reaches gets the comment form instead of a statement MySQL
// refuses.
TEST(CtrData, MySQLNamelessDropsUseAKnownNameOrTheComment) {
  const Case cases[] = {
      {stMySQL,
       [](TCtrData& c) {
         c.SetName("");
         c.Kind = ckUnique;
         // A key known by AltName is dropped with DROP INDEX, while one known by IndexName gets
         // DROP KEY.
         c.AltName = "uq_orders_code";
       },
       "ALTER TABLE `orders` DROP INDEX `uq_orders_code`"},
      {stMySQL,
       [](TCtrData& c) {
         c.SetName("");
         c.Kind = ckUnique;
       },
       "/* drop constraint: ALTER TABLE `orders` ADD UNIQUE (`code`) */\r\n"},
      {stMySQL,
       [](TCtrData& c) {
         c.SetName("");
         c.Kind = ckForeignKey;
         c.RefTable = "customers";
         c.RefColumns()->Add("id");
       },
       "/* drop constraint: ALTER TABLE `orders` ADD FOREIGN KEY (`code`) REFERENCES "
       "`customers` (`id`) */\r\n"},
      {stMySQL,
       [](TCtrData& c) {
         c.SetName("");
         c.Kind = ckCheck;
         c.Source = "(code > 0)";
       },
       "/* drop constraint: ALTER TABLE `orders` ADD CHECK(code > 0) */\r\n"},
      // A nameless primary key needs no name.
      {stMySQL, [](TCtrData& c) { c.SetName(""); }, "ALTER TABLE `orders` DROP PRIMARY KEY"},
  };
  // Check is not used because Fill's upper-case names stay bare in MySQL. The lower-case names
  // here get backticks, which shows the quoting inside the comment form as well.
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    TCtrData ctr(&objs);
    ctr.SetName("c");
    ctr.TableName = "orders";
    ctr.Columns()->Add("code");
    c.setup(ctr);
    EXPECT_EQ(ctr.GetDropDDL(), c.want);
  }
}

// A MySQL unique key's index is one name: the ADD form and the drop of a key without a
// name write it the same way, bare only where MySQL reads it bare.
TEST(CtrData, MySQLUniqueIndexNamedAlikeInAddAndDrop) {
  const struct {
    const char* index;
    const char* named;
  } cases[] = {
      {"UQ_CODE", "UQ_CODE"}, {"uq_code", "`uq_code`"}, {"UqCode", "`UqCode`"},
      {"KEY", "`KEY`"},       {"uq code", "`uq code`"},
  };
  // The key is given no name, so the ADD text has no CONSTRAINT part and the drop must go by
  // IndexName. One expected spelling is then spliced into both statements.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    TObjs objs;
    objs.SetServerType(stMySQL);
    TCtrData ctr(&objs);
    ctr.Kind = ckUnique;
    ctr.TableName = "orders";
    ctr.Columns()->Add("code");
    ctr.IndexName = c.index;
    const std::string named = c.named;
    EXPECT_EQ(ctr.GetCreateDDL(), "ALTER TABLE `orders` ADD UNIQUE " + named + " (`code`)");
    EXPECT_EQ(ctr.GetDropDDL(), "ALTER TABLE `orders` DROP KEY " + named);
  }
}

// An InterBase/Firebird primary key without a name is deleted from the system table by its
// table's name as the dialect stored it: upper-cased where the table was written bare.
TEST(CtrData, InterBaseNamelessKeyDropComparesTheStoredTableName) {
  const struct {
    TIBSQLDialectType dialect;
    const char* table;
    const char* stored;
  } cases[] = {
      // Dialect 1 writes a name that is no plain identifier in double quotes (the server
      // refuses it), so the row would hold it as written.
      {1, "orders", "'ORDERS'"}, {1, "Order Lines", "'Order Lines'"},
      {3, "orders", "'orders'"}, {3, "ORDERS", "'ORDERS'"},
      {3, "ORDER", "'ORDER'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    TObjs objs;
    objs.SetServerType(stInterBase);
    objs.IBOptions()->SetSQLDialect(c.dialect);
    TCtrData ctr(&objs);
    Fill(ctr, ckPrimaryKey);
    ctr.SetName("");
    ctr.TableName = c.table;
    EXPECT_EQ(ctr.GetDropDDL(),
              "Delete from Rdb$Relation_Constraints\r\nwhere Rdb$Relation_Name = " +
                  std::string(c.stored) + "\r\nand Rdb$Constraint_Type = 'PRIMARY KEY'");
  }
}

// A deferred default keeps DEFERRED and DEFAULT apart, named or not.
TEST(CtrData, DeferredDefaultSeparatesTheWords) {
  // The deferral text starts with its own line break and ends without a space, so one is needed
  // before DEFAULT. Without a name the clause begins directly with the line break.
  const Case cases[] = {
      {stMSSQL,
       [](TCtrData& c) {
         c.Kind = ckDefault;
         c.Source = "0";
         c.Deferred = true;
       },
       "CONSTRAINT C \r\nDEFERRABLE INITIALLY DEFERRED DEFAULT 0 FOR A"},
      {stASE,
       [](TCtrData& c) {
         c.SetName("");
         c.Kind = ckDefault;
         c.Source = "0";
         c.Deferred = true;
       },
       "\r\nDEFERRABLE INITIALLY DEFERRED DEFAULT 0 FOR A"},
  };
  Check(cases, std::size(cases), Clause);
}

}  // namespace

namespace {

// Two tables of one schema, each with a constraint of the name "positive" (of the given
// kind): where the server keeps constraint names per table both are filed under
// "TableName.Name" (after the schema where the key has one) and written; where it keeps one
// per schema or database, the second is refused and the error hook says so.
TEST(CtrData, SameNameOnTwoTablesIsKeptOrRefusedAloud) {
  // PostgreSQL splits by kind: primary and unique keys are backed by indexes, whose names are
  // unique per schema, while checks and foreign keys are named per table. For MySQL the server
  // version matters too: a check name is per table for MariaDB but per database for MySQL 8.
  const struct {
    TServerType server;
    // Applied in every row, but it decides only the MySQL ones; the other servers carry a filler
    // value.
    TMySQLServerVersionType mySQLVersion;
    TConstraintKind kind;
    const char* keyA;  // null: the second constraint is refused
    const char* keyB;
  } cases[] = {
      {stMySQL, st_MariaDB_10x, ckPrimaryKey, "a.positive", "b.positive"},
      {stMySQL, st_MariaDB_10x, ckUnique, "a.positive", "b.positive"},
      {stMySQL, st_MariaDB_10x, ckCheck, "a.positive", "b.positive"},
      {stMySQL, st_MariaDB_10x, ckForeignKey, nullptr, nullptr},
      {stMySQL, st_MySQL_5x, ckCheck, "a.positive", "b.positive"},
      {stMySQL, st_MySQL_8x, ckPrimaryKey, "a.positive", "b.positive"},
      {stMySQL, st_MySQL_8x, ckCheck, nullptr, nullptr},
      {stPostgreSQL, st_MariaDB_10x, ckCheck, "s.a.positive", "s.b.positive"},
      {stPostgreSQL, st_MariaDB_10x, ckForeignKey, "s.a.positive", "s.b.positive"},
      {stPostgreSQL, st_MariaDB_10x, ckPrimaryKey, nullptr, nullptr},
      {stPostgreSQL, st_MariaDB_10x, ckUnique, nullptr, nullptr},
      {stDB2, st_MariaDB_10x, ckPrimaryKey, "s.a.positive", "s.b.positive"},
      {stDB2, st_MariaDB_10x, ckCheck, "s.a.positive", "s.b.positive"},
      {stInterBase, st_MariaDB_10x, ckCheck, nullptr, nullptr},
      {stInterBase, st_MariaDB_10x, ckPrimaryKey, nullptr, nullptr},
      {stOracle, st_MariaDB_10x, ckCheck, nullptr, nullptr},
      {stMSSQL, st_MariaDB_10x, ckCheck, nullptr, nullptr},
      {stASA, st_MariaDB_10x, ckCheck, nullptr, nullptr},
      {stASE, st_MariaDB_10x, ckCheck, nullptr, nullptr},
      {stGeneric, st_MariaDB_10x, ckCheck, nullptr, nullptr},
  };
  std::vector<std::string> heard;
  // The hook is global and captures heard by reference, so it has to be reset before this
  // function's locals go away.
  ErrorHook = [&](const std::string& m) { heard.push_back(m); };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.server)) + " kind " + std::to_string(int(c.kind)));
    heard.clear();
    TObjs objs;
    objs.SetServerType(c.server);
    objs.MySQLOptions()->SQLServerVersion = c.mySQLVersion;
    // The order matters: the constraint on "a" is filed first, so a clash always falls on "b", as
    // the expected message says.
    for (const char* table : {"a", "b"}) {
      auto* ctr = new TCtrData(&objs);
      Fill(*ctr, c.kind);
      ctr->SetName("positive");
      // Set for all servers, yet the MySQL keys come out as "a.positive" and the PostgreSQL and
      // DB2 ones as "s.a.positive".
      ctr->Schema = "s";
      ctr->TableName = table;
      // Only the foreign key rows use this; the other kinds ignore it.
      ctr->RefTable = "a";
      ctr->SetSource("(A > 0)");
      objs.AddObject(ctr, true);
    }
    TStringList* list = objs.Constraints();
    if (c.keyA != nullptr) {
      EXPECT_EQ(list->Count(), 2);
      EXPECT_NE(list->IndexOf(c.keyA), -1);
      EXPECT_NE(list->IndexOf(c.keyB), -1);
      EXPECT_TRUE(heard.empty());
      // Both reach the script.
      objs.BuildScript();
      // A line counts only if it starts with ALTER TABLE, so the name turning up in a comment line
      // does not pass for a written constraint.
      int written = 0;
      for (int i = 0; i < objs.Lines()->Count(); ++i)
        if ((*objs.Lines())[i].find("positive") != std::string::npos &&
            (*objs.Lines())[i].rfind("ALTER TABLE ", 0) == 0)
          ++written;
      EXPECT_EQ(written, 2);
    } else {
      ASSERT_EQ(list->Count(), 1);
      // The name is read back from the constraint that was kept, because the message quotes it as
      // the structure holds it.
      const std::string name =
          static_cast<TCtrData*>(list->Objects(0))->GetName();  // MSSQL: upper case
      EXPECT_EQ(heard, std::vector<std::string>{"Constraint not added, its name is taken: " + name +
                                                " (table b)"});
    }
  }
  ErrorHook = DefaultErrorHook;
}

// Where names are per table, a second constraint of the name on the same table is refused
// aloud; the very object offered again is neither refused aloud nor freed.
TEST(CtrData, SameNameOnOneTableIsRefusedAloud) {
  std::vector<std::string> heard;
  ErrorHook = [&](const std::string& m) { heard.push_back(m); };
  TObjs objs;
  objs.SetServerType(stPostgreSQL);
  auto* first = new TCtrData(&objs);
  Fill(*first, ckCheck);
  first->SetSource("(A > 0)");
  objs.AddObject(first, true);
  objs.AddObject(first, true);
  EXPECT_TRUE(heard.empty());
  auto* second = new TCtrData(&objs);
  Fill(*second, ckCheck);
  // The condition differs from the first one, so the name alone causes the refusal.
  second->SetSource("(A < 9)");
  objs.AddObject(second, true);
  EXPECT_EQ(objs.Constraints()->Count(), 1);
  // Compares the pointer, which shows that the first object stayed in the list and was not
  // replaced by the second.
  EXPECT_EQ(objs.Constraints()->Objects(0), first);
  EXPECT_EQ(heard,
            std::vector<std::string>{"Constraint not added, its name is taken: C (table T)"});
  ErrorHook = DefaultErrorHook;
}

}  // namespace
