// Columns and parameters: defaults, type texts, the ALTER TABLE texts per server type, the
// MSSQL DEFAULT constraint that travels with a new column, and the walk steps.
#include <gtest/gtest.h>

#include <functional>

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema/qvrSchemaComparer.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Udf.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

// Each test builds a TObjs for a server type, fills the public members of a TFldData and compares
// the SQL text it returns. The type text is the base: GetCreateDDL puts the name and direction
// around it, and GetCreateSQL wraps that in an ALTER TABLE. The later tests link objects through
// AddDependency and run CreateDependDef or DropDependDef, then look at the Exists, Active and
// Altered flags. Server type, partner and parent all change the result, so they are set before a
// text is requested.
TEST(DataTypes, NameTable) {
  EXPECT_EQ(DataTypeNames[0], "? DataType");
  EXPECT_EQ(DataTypeNames[21], "TIME");
  EXPECT_EQ(DataTypeNames[22], "TIMESTAMP");
  EXPECT_EQ(DataTypeNames[96], "BOOLEAN");
  EXPECT_EQ(DataTypeName(96), "BOOLEAN");
  // A domain column takes its text from DomainName, so the lookup has no name to give for
  // dtDomain. The code 255 also yields an empty text.
  EXPECT_EQ(DataTypeName(dtDomain), "");
  EXPECT_EQ(DataTypeName(255), "");
}

// Double quotes become single quotes only when they both open and close the text, and a single
// quote inside is then doubled: "it's" in double quotes gives 'it''s'. A lone double quote counts
// as both ends and gives the empty literal '', while a quote at one end only leaves the text as it
// was.
TEST(FldData, DefaultValue) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"\"abc\"", "'abc'"}, {"'abc'", "'abc'"},      {"\"", "''"}, {"\"abc", "\"abc"},
      {"abc\"", "abc\""},   {"\"it's\"", "'it''s'"}, {"", ""},     {"0", "0"},
  };
  for (const Case& c : cases) {
    TFldData f(nullptr, nullptr);
    f.DefaultValue = c.in;
    EXPECT_EQ(f.GetDefaultValue(), c.out) << c.in;
  }
}

struct TypeCase {
  TServerType type;
  TSQLDataType dataType;
  int length, precision, scale;
  const char* text;
};

// A length is left out where the server's own default says the same: InterBase CHAR of length 1 is
// plain CHAR, but VARCHAR of length 1 keeps its (1). Length -1 means MAX on MSSQL only. Scale
// counts only beside a precision, so 0 and 2 give NUMERIC, while 10 and -2 keep the negative
// scale. DECFLOAT drops 34, its default precision, and writes 16.
TEST(FldData, TypeText) {
  const TypeCase cases[] = {
      {stInterBase, 15, 1, 0, 0, "CHAR"},
      {stInterBase, 15, 10, 0, 0, "CHAR(10)"},
      {stInterBase, 14, 0, 0, 0, "VARCHAR"},
      {stInterBase, 14, 1, 0, 0, "VARCHAR(1)"},
      {stInterBase, 14, -1, 0, 0, "VARCHAR"},
      {stMSSQL, 14, -1, 0, 0, "VARCHAR(MAX)"},
      {stMSSQL, 14, 1, 0, 0, "VARCHAR"},
      {stMSSQL, 50, 20, 0, 0, "NVARCHAR(20)"},
      {stNone, 46, 0, 15, 2, "NUMERIC(15,2)"},
      {stNone, 46, 0, 15, 0, "NUMERIC(15)"},
      {stNone, 46, 0, 0, 2, "NUMERIC"},
      {stOracle, 11, 0, 10, -2, "NUMBER(10,-2)"},
      {stNone, 7, 0, 34, 0, "DECFLOAT"},
      {stNone, 7, 0, 16, 0, "DECFLOAT(16)"},
      {stPostgreSQL, 22, 0, 3, 0, "timestamp(3) with time zone"},
      {stPostgreSQL, 21, 0, 0, 0, "time with time zone"},
      {stPostgreSQL, 14, 20, 0, 0, "varchar"},
      {stInterBase, 20, 0, 0, 0, "TIMESTAMP"},
  };
  for (const TypeCase& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    TFldData f(&objs, nullptr);
    f.DataType = c.dataType;
    f.Length = c.length;
    f.Precision = c.precision;
    f.Scale = c.scale;
    EXPECT_EQ(f.GetTypeText(), c.text) << int(c.type) << " type " << int(c.dataType);
  }
}

// These forms replace or extend the plain type name. ReturnParameter wins over the type, so 2 with
// a VARCHAR of length 5 gives PARAMETER 2, and a Source turns an INTEGER column into COMPUTED BY.
// A domain without a name and the unknown code 200 both give an empty text.
TEST(FldData, TypeTextSpecialForms) {
  TObjs objs;
  objs.SetServerType(stInterBase);
  // The parent decides how much of a BLOB is written: under the table a segment size of 100
  // appears in the text, under the UDF the same size does not.
  TTblData table(&objs);
  TUdfData udf(&objs);
  struct Case {
    // Some setups capture table and udf by reference, which a plain function pointer could not
    // hold.
    std::function<void(TFldData&)> setup;
    const char* text;
  } cases[] = {
      {[](TFldData& f) { f.ReturnParameter = 2, f.DataType = 14, f.Length = 5; }, "PARAMETER 2"},
      {[](TFldData& f) { f.DataType = dtDomain, f.DomainName = "D_NAME"; }, "D_NAME"},
      {[](TFldData& f) { f.DataType = dtDomain, f.DomainName = "D", f.TypeOf = true; },
       "TYPE OF D"},
      {[](TFldData& f) {
         f.DataType = dtDomain, f.TypeOf = true, f.TypeOfTable = "T", f.TypeOfColumn = "C";
       },
       "TYPE OF COLUMN T.C"},
      {[](TFldData& f) { f.DataType = dtDomain; }, ""},
      {[](TFldData& f) { f.DataType = 1, f.Source = "(A + B)"; }, "COMPUTED BY (A + B)"},
      {[&](TFldData& f) { f.DataType = 41, f.SubType = 1, f.SegmentSize = 100, f.Parent = &table; },
       "BLOB SUB_TYPE 1 SEGMENT SIZE 100"},
      {[&](TFldData& f) { f.DataType = 41, f.SegmentSize = 100, f.Parent = &udf; }, "BLOB"},
      {[](TFldData& f) { f.DataType = 41, f.SegmentSize = 80; }, "BLOB"},
      {[](TFldData& f) {
         f.DataType = 1, f.ArrayBounds = {{1, 10}, {0, 5}};
       },
       "INTEGER [1:10, 0:5]"},
      {[](TFldData& f) { f.DataType = 200; }, ""},
  };
  for (const Case& c : cases) {
    TFldData f(&objs, nullptr);
    c.setup(f);
    EXPECT_EQ(f.GetTypeText(), c.text);
  }
}

// Version and dialect both matter. Dialect 1 writes codes 19 and 20 alike as DATE, and dialect 3
// writes code 20 as TIMESTAMP. The time zone suffix and the VARBINARY length appear for Firebird
// 4.0 but not for 3.0, even when WithTimeZone is set. Code 2 is BIGINT on Firebird 2.5 and INTEGER
// on InterBase 2020.
TEST(FldData, TypeTextByInterBaseVersionAndDialect) {
  struct Case {
    TIBSQLServerVersionType version;
    std::uint8_t dialect;
    TSQLDataType dataType;
    bool withTimeZone;
    const char* text;
  } cases[] = {
      {st_Firebird_25, 1, 20, false, "DATE"},
      {st_Firebird_25, 1, 19, false, "DATE"},
      {st_Firebird_25, 3, 20, false, "TIMESTAMP"},
      {st_Firebird_40, 3, 20, true, "TIMESTAMP WITH TIME ZONE"},
      {st_Firebird_30, 3, 20, true, "TIMESTAMP"},
      {st_Firebird_40, 3, 76, false, "VARBINARY(0)"},
      {st_Firebird_30, 3, 76, false, "VARBINARY"},
      {st_InterBase_2020, 3, 2, false, "INTEGER"},
      {st_Firebird_25, 3, 2, false, "BIGINT"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(stInterBase);
    objs.IBOptions()->SetSQLServerVersion(c.version);
    objs.IBOptions()->SetSQLDialect(c.dialect);
    TFldData f(&objs, nullptr);
    f.DataType = c.dataType;
    f.WithTimeZone = c.withTimeZone;
    EXPECT_EQ(f.GetTypeText(), c.text) << int(c.version) << " " << int(c.dataType);
  }
  TObjs pg;
  pg.SetServerType(stPostgreSQL);
  TFldData array(&pg, nullptr);
  array.DataType = 1;
  array.ArrayBounds = {{1, 10}};
  EXPECT_EQ(array.GetTypeText(), "integer");  // bounds are written by InterBase/Firebird only
}

// The parent passed to the constructor decides whether a generator is made, so callers must expect
// nullptr for columns of views, parameters of routines and fields without a parent.
TEST(FldData, IdentityGeneratorOnlyForTableColumns) {
  TTblData table(nullptr);
  TViwData view(nullptr);
  TPrcData proc(nullptr);
  EXPECT_NE(TFldData(nullptr, &table).IdentityGenerator(), nullptr);
  EXPECT_EQ(TFldData(nullptr, &view).IdentityGenerator(), nullptr);
  EXPECT_EQ(TFldData(nullptr, &proc).IdentityGenerator(), nullptr);
  EXPECT_EQ(TFldData(nullptr, nullptr).IdentityGenerator(), nullptr);
  TFldData column(nullptr, &table);
  EXPECT_TRUE(column.Nullable);
  EXPECT_EQ(column.Logged, -1);
  EXPECT_EQ(column.Compact, -1);
  EXPECT_EQ(column.Parent, &table);
  ASSERT_NE(column.IdentityGenerator()->ValueType(), nullptr);
  // The value type is itself a field whose parent is the generator, not the column.
  EXPECT_EQ(column.IdentityGenerator()->ValueType()->Parent, column.IdentityGenerator());
}

TEST(FldData, CreateDDLAndDirections) {
  TObjs objs;
  objs.SetServerType(stASE);
  TPrcData proc(&objs);
  TFldData p(&objs, &proc);
  p.SetName("P1");
  p.DataType = 1;
  p.ParamDirection = 2;
  EXPECT_EQ(p.GetCreateDDL(), "P1 INTEGER out");
  // Language moves the direction in front of the name, and it stays set for the MSSQL case below.
  // That is why the text there carries both the leading out and the trailing OUTPUT.
  proc.Language = "java";
  EXPECT_TRUE(p.HasDirectionPrefix());
  EXPECT_EQ(p.GetCreateDDL(), "out P1 INTEGER");
  objs.SetServerType(stMSSQL);
  p.SetName("@P");  // a routine's parameter keeps its plain (unbracketed) name there
  EXPECT_EQ(p.GetCreateDDL(), "out @P INTEGER OUTPUT");
  // Without a routine as parent, a nullable field on MSSQL ends in NULL, which the parameter above
  // did not. An empty name leaves no leading blank.
  TFldData unnamed(&objs, nullptr);
  unnamed.DataType = 1;
  EXPECT_EQ(unnamed.GetCreateDDL(), "INTEGER NULL");
}

// The parent flag tells whether the field can reach its table. With a table, the name may be
// qualified by Schema or, on ASA, by OwnerName; without one, only the bare TableName is left.
// InterBase and DB2 write the bare name either way.
TEST(FldData, AddAndDropTextsByServerType) {
  struct Case {
    TServerType type;
    bool parent;
    const char* owner;
    const char* add;
    const char* drop;
  } cases[] = {
      {stInterBase, true, "o", "ALTER TABLE T ADD C INTEGER", "ALTER TABLE T DROP C"},
      {stInterBase, false, "o", "ALTER TABLE T ADD C INTEGER", "ALTER TABLE T DROP C"},
      {stOracle, true, "o", "ALTER TABLE S.T ADD C INTEGER", "ALTER TABLE T DROP (C)"},
      {stMSSQL, true, "o", "ALTER TABLE S.T ADD C INTEGER NULL", "ALTER TABLE S.T DROP COLUMN C"},
      {stMSSQL, false, "o", "ALTER TABLE T ADD C INTEGER NULL", "ALTER TABLE T DROP COLUMN C"},
      // The drop names the table in its schema, as the ADD does.
      {stPostgreSQL, true, "o", "ALTER TABLE s.t ADD c integer", "ALTER TABLE s.t DROP c"},
      {stPostgreSQL, false, "o", "ALTER TABLE t ADD c integer", "ALTER TABLE t DROP c"},
      {stASA, true, "o", "ALTER TABLE o.T ADD C INTEGER NULL", "ALTER TABLE o.T DROP C"},
      // A table without an owner is qualified as its qualified name is: by DBA.
      {stASA, true, "", "ALTER TABLE DBA.T ADD C INTEGER NULL", "ALTER TABLE DBA.T DROP C"},
      {stASA, false, "o", "ALTER TABLE T ADD C INTEGER NULL", "ALTER TABLE T DROP C"},
      {stDB2, true, "o", "ALTER TABLE T ADD C INTEGER", "ALTER TABLE T DROP C"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    TTblData table(&objs);
    // PostgreSQL folds unquoted names to lower case, so lower-case names can stand there without
    // quotes, as the expected texts have them.
    table.SetName(c.type == stPostgreSQL ? "t" : "T");
    table.Schema = c.type == stPostgreSQL ? "s" : "S";
    table.OwnerName = c.owner;
    TFldData f(&objs, c.parent ? &table : nullptr);
    f.SetName(c.type == stPostgreSQL ? "c" : "C");
    f.TableName = table.GetName();
    f.DataType = 1;
    EXPECT_EQ(f.GetCreateSQL(), c.add) << int(c.type) << c.parent << c.owner;
    EXPECT_EQ(f.GetDropDDL(), c.drop) << int(c.type) << c.parent << c.owner;
  }
}

TEST(FldData, WithoutOwnerOrParent) {
  // No owner reads as server type none: nothing quoted, nothing dereferenced.
  TFldData f(nullptr, nullptr);
  f.SetName("C");
  f.TableName = "T";
  f.DataType = dtDomain;
  f.DomainName = "D";
  EXPECT_EQ(f.GetCreateSQL(), "ALTER TABLE T ADD C D");
  EXPECT_EQ(f.GetDropDDL(), "ALTER TABLE T DROP C");
  // There is no Script to write to here, yet both steps must run through. The drop comes last, so
  // Exists ends false.
  f.CreateDependDef();
  f.DropDependDef();
  EXPECT_FALSE(f.GetExists());
}

// The statement is meant for the partner, so the table's own prefix is exchanged for the
// partner's: A_T loses A_ and gains B_, giving B_T. TableName is never set, so the name comes from
// the parent table.
TEST(FldData, PartnerPrefixNamesTheTable) {
  TObjs objs, partner;
  TStructureOrigin origin, partnerOrigin;
  origin.NamePrefix = "A_";
  partnerOrigin.NamePrefix = "B_";
  objs.Origin = &origin;
  partner.Origin = &partnerOrigin;
  objs.Partner = &partner;
  TTblData table(&objs);
  table.SetName("A_T");
  TFldData f(&objs, &table);
  f.SetName("C");
  f.DataType = 1;
  EXPECT_EQ(f.GetCreateSQL(), "ALTER TABLE B_T ADD C INTEGER");
}

// A constraint joins the column's text only if the column is NOT NULL and the constraint is a
// DEFAULT over exactly this one column. CK1 fails by its kind and DF2 by its second column.
TEST(FldData, MSSQLDefaultConstraintTravelsWithANotNullColumn) {
  TObjs objs;
  objs.SetServerType(stMSSQL);
  TTblData table(&objs);
  table.SetName("T");
  TFldData f(&objs, &table);
  f.SetName("C");
  f.DataType = 1;
  auto makeConstraint = [&](const char* name, TConstraintKind kind,
                            std::initializer_list<const char*> columns) {
    auto ctr = std::make_unique<TCtrData>(&objs);
    ctr->SetName(name);
    ctr->Kind = kind;
    for (const char* col : columns) ctr->Columns()->Add(col);
    ctr->SetExists(false);
    // The constraint depends on the column, so the column finds it through its UsedBy list.
    AddDependency(&objs, ctr.get(), &f, "", 0, 0);
    return ctr;
  };
  auto travels = makeConstraint("DF1", ckDefault, {"c"});  // column names ignore case
  travels->Source = "0";
  auto check = makeConstraint("CK1", ckCheck, {"C"});
  auto twoColumns = makeConstraint("DF2", ckDefault, {"C", "D"});

  EXPECT_EQ(f.GetCreateSQL(), "ALTER TABLE T ADD C INTEGER NULL");  // nullable: nothing travels
  EXPECT_FALSE(travels->GetExists());

  // GetCreateSQL is more than a getter: it marks the constraint it has written as existing. The
  // nullable case therefore has to be checked first, while DF1 is still missing.
  f.Nullable = false;
  EXPECT_EQ(f.GetCreateSQL(), "ALTER TABLE T ADD C INTEGER NOT NULL CONSTRAINT DF1 DEFAULT 0");
  EXPECT_TRUE(travels->GetExists());
  EXPECT_FALSE(check->GetExists());
  EXPECT_FALSE(twoColumns->GetExists());
}

// Dropping a column treats its users differently: a routine stays and gets an empty body, while an
// index is dropped.
TEST(FldData, DropStepsEmptyRoutinesAndDropDependents) {
  struct Exec : TCustomSQLExec {
    using TCustomSQLExec::TCustomSQLExec;
    std::vector<std::string> comments;
    // Keeps only the comment text and returns no statement.
    TStatement* AddComment(const std::string& Text) override {
      comments.push_back(Text);
      return nullptr;
    }
  } exec(nullptr);
  struct Routine : TPrcData {
    using TPrcData::TPrcData;
  };
  TObjs objs;
  objs.Side = 2;
  objs.Script = &exec;
  TTblData table(&objs);
  table.SetName("T");
  TFldData f(&objs, &table);
  f.SetName("C");
  f.TableName = "T";
  Routine proc(&objs);
  proc.SetName("P");
  proc.SetSource("begin x; end");
  TIdxData idx(&objs);
  idx.SetName("I");
  AddDependency(&objs, &proc, &f, "", 0, 0);
  AddDependency(&objs, &idx, &f, "", 0, 0);
  auto* view = new TViwData(&objs);
  view->SetName("V");
  objs.AddObject(view, true);
  // The view depends on the table, not on the column, and must still go before the column can be
  // dropped.
  AddDependency(&objs, view, &table, "", 0, 0);

  f.DropDependDef();
  EXPECT_EQ(exec.comments, std::vector<std::string>{"/* Empty P for drop T(C) */"});
  EXPECT_EQ(proc.Source, "BEGIN EXIT; END");  // the empty body, stored through SetSource
  EXPECT_FALSE(idx.GetExists());
  EXPECT_FALSE(view->GetExists());
  EXPECT_FALSE(f.GetExists());
  // The table itself stays and is only marked as altered.
  EXPECT_TRUE(table.Altered);
  // Every handled entry is switched off, so that a later walk does not process it again.
  for (int i = 0; i < f.UsedBy()->Count(); ++i)
    EXPECT_FALSE(dynamic_cast<TDependObj*>(f.UsedBy()->Objects(i))->Active);
  objs.Script = nullptr;
}

// A missing object can be reached in two ways. The domain is found by DomainName among the objects
// of the structure, with no dependency entry, while the UDF is never added to the structure and is
// reached only through the entry made by AddDependency.
TEST(FldData, CreateStepCreatesAMissingDomain) {
  TCustomSQLExec exec(nullptr);
  TObjs objs;
  objs.Side = 1;
  objs.Script = &exec;
  auto* domain = new TDmnData(&objs);
  domain->SetName("D");
  domain->SetExists(false);
  objs.AddObject(domain, true);
  TFldData f(&objs, nullptr);
  f.DataType = dtDomain;
  f.DomainName = "D";
  f.CreateDependDef();
  EXPECT_TRUE(domain->GetExists());

  TUdfData udf(&objs);
  udf.SetName("F");
  udf.SetExists(false);
  TFldData computed(&objs, nullptr);
  computed.Source = "F(A)";
  AddDependency(&objs, &computed, &udf, "", 0, 0);
  computed.CreateDependDef();
  EXPECT_TRUE(udf.GetExists());
  EXPECT_FALSE(dynamic_cast<TDependObj*>(computed.DependsOn()->Objects(0))->Active);
  objs.Script = nullptr;
}

}  // namespace
