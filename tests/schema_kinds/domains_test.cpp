// Domains and types: definitions and drops per dialect, the Oracle type forms, the
// PostgreSQL type bodies, and the walk steps around domains and their users.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_MemberPrc.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

// These codes feed DataType. In the texts expected further down, 1 comes out as integer in a
// PostgreSQL ALIGNMENT and 11 as NUMBER in an Oracle attribute.
constexpr TSQLDataType kInteger = 1, kNumber = 11, kVarchar = 14;

// Holds one schema of a given server type. Domain() builds an object that points back at objs but
// does not add it there, so name lookups through the structure miss it until a test calls
// AddObject. Declare the Structure before the domains made from it: locals are destroyed in
// reverse order, and the domains keep a pointer to objs.
struct Structure {
  explicit Structure(TServerType Type) { objs.SetServerType(Type); }
  std::unique_ptr<TDmnData> Domain(const std::string& Name, TSQLDataType Type = kInteger) {
    auto d = std::make_unique<TDmnData>(&objs);
    d->SetName(Name);
    d->BaseType()->DataType = Type;
    return d;
  }
  TObjs objs;
};

// The caller picks the list, so the same helper fills Attributes(), AddedAttributes() and the
// PostgreSQL type's own attributes. The new field gets the domain's owner and the domain as its
// parent. The pointer is returned so that a test can ask the field for its own text and compare it
// with what the type embeds.
TFldData* AddAttribute(TDmnData& Dmn, TStringList* List, const std::string& Name,
                       TSQLDataType Type = kNumber) {
  auto* f = new TFldData(Dmn.Owner, &Dmn);
  f->SetName(Name);
  f->DataType = Type;
  List->AddObject(Name, f);
  return f;
}

// Only the head of each statement is spelled out. The rest is taken from the base type's own
// create text, so a change in how a data type is rendered does not break this test, while a change
// in the head or in how the two are joined does.
TEST(Domains, DefinitionsByServerType) {
  struct Case {
    TServerType type;
    const char* schema;
    const char* create;  // followed by the base type's create text
  } cases[] = {
      {stInterBase, "", "CREATE DOMAIN D AS "},
      {stPostgreSQL, "s", "CREATE DOMAIN s.\"D\" "},
      {stASA, "", "CREATE DOMAIN D "},
      {stDB2, "", "CREATE DOMAIN D "},
  };
  for (const Case& c : cases) {
    Structure s(c.type);
    auto d = s.Domain("D");
    d->Schema = c.schema;
    // The row's text is a char pointer and the base type's text a std::string, so the plus joins
    // strings. The server type is printed on failure because the rows share one assertion.
    EXPECT_EQ(d->GetCreateDDL(), c.create + d->BaseType()->GetCreateDDL()) << int(c.type);
    EXPECT_EQ(d->GetCaption(), "D");
  }
}

TEST(Domains, MSSQLAndASEUserTypes) {
  for (TServerType type : {stMSSQL, stASE}) {
    Structure s(type);
    auto d = s.Domain("D");
    // The physical type is passed to sp_addtype as text, and the base type supplies only the
    // nullability, which is written out in both directions: false gives N'NOT NULL' and true gives
    // N'NULL'. The quoted case shows names being escaped as literals, IT'S becoming N'IT''S'.
    d->PhysicalType = "int";
    d->BaseType()->Nullable = false;
    EXPECT_EQ(d->GetCreateDDL(), "EXEC sp_addtype N'D', N'int', N'NOT NULL'");
    d->BaseType()->Nullable = true;
    EXPECT_EQ(d->GetCreateDDL(), "EXEC sp_addtype N'D', N'int', N'NULL'");
    auto quoted = s.Domain("IT'S");
    quoted->PhysicalType = "varchar(1)";
    EXPECT_EQ(quoted->GetCreateDDL(), "EXEC sp_addtype N'IT''S', N'varchar(1)', N'NULL'");

    // CreateType switches the same object from the procedure call to a CREATE TYPE statement.
    // Schema and name are then quoted as two identifiers, and the type after FROM comes from the
    // base type's column definition instead of PhysicalType.
    d->Schema = "dbo";
    d->CreateType = true;
    EXPECT_EQ(d->GetCreateDDL(), "CREATE TYPE " + d->QuoteName("dbo") + "." + d->QuoteName("D") +
                                     " FROM " + d->BaseType()->GetColumnDef());

    auto x = s.Domain("X");
    // This exact PhysicalType selects the collection form, where Source becomes one N'...'
    // literal. The quotes inside it are doubled, so a='1' is written a=''1''.
    x->PhysicalType = "XML SCHEMA COLLECTION";
    x->Source = "<xs:schema a='1'/>";
    EXPECT_EQ(x->GetCreateDDL(), "CREATE XML SCHEMA COLLECTION " + x->GetQualifiedName() +
                                     " AS N'<xs:schema a=''1''/>'");
    x->PhysicalType = "xml schema collection";  // the marker is exact
    EXPECT_EQ(x->GetCreateDDL(), "EXEC sp_addtype N'X', N'xml schema collection', N'NULL'");
  }
}

TEST(Domains, DropTexts) {
  Structure ms(stMSSQL);
  auto t = ms.Domain("T");
  t->CreateType = true;
  auto x = ms.Domain("X");
  x->PhysicalType = "XML SCHEMA COLLECTION";
  ms.objs.MSSQLOptions()->SQLServerVersion = st_MSSQL2000;
  EXPECT_EQ(t->GetDropDDL(), "exec sp_droptype 'T'");  // even for a CREATE TYPE
  // The cast gives a version value other than st_MSSQL2000. The same two objects then get DROP
  // statements with qualified names, which shows that the drop text is worked out at each call
  // from the current version and not fixed when the object is made.
  ms.objs.MSSQLOptions()->SQLServerVersion = static_cast<TMSSQLServerVersionType>(1);
  EXPECT_EQ(t->GetDropDDL(), "DROP TYPE " + t->GetQualifiedName());
  EXPECT_EQ(x->GetDropDDL(), "DROP XML SCHEMA COLLECTION " + x->GetQualifiedName());

  Structure ase(stASE);
  EXPECT_EQ(ase.Domain("it's")->GetDropDDL(), "exec sp_droptype 'it''s'");
  Structure ora(stOracle);
  EXPECT_EQ(ora.Domain("T")->GetDropDDL(), "DROP TYPE T");
  Structure pg(stPostgreSQL);
  auto p = pg.Domain("d");
  EXPECT_EQ(p->GetDropDDL(), "DROP DOMAIN d");
  // The flag alone turns the drop from DOMAIN to TYPE on the same PostgreSQL object.
  p->PGType()->IsType = true;
  EXPECT_EQ(p->GetDropDDL(), "DROP TYPE d");
  Structure ib(stInterBase);
  // The InterBase drop starts with a comment line that names the object and its class, so the
  // statement itself is on the second line. A search for this text elsewhere cannot expect it at
  // position 0.
  EXPECT_EQ(ib.Domain("D")->GetDropDDL(), "/* Drop: D (TDmnData) */\r\nDROP DOMAIN D");
}

TEST(Domains, OracleCollectionTypes) {
  struct Case {
    std::uint8_t kind;
    const char* text;  // followed by the element's create text where it has one
  } cases[] = {
      {okVarray, "CREATE OR REPLACE TYPE T AS VARRAY(10) OF "},
      {okNestedTableAs, "CREATE OR REPLACE TYPE T AS TABLE OF "},
      {okNestedTableIs, "CREATE OR REPLACE TYPE T IS TABLE OF "},
  };
  for (const Case& c : cases) {
    Structure ora(stOracle);
    auto t = ora.Domain("T", kVarchar);
    t->BaseType()->Length = 20;
    t->OracleKind = c.kind;
    // The limit is set for each kind, but only the VARRAY row shows it, as VARRAY(10). The two
    // nested table rows prove that it is left out there.
    t->VarrayLimit = 10;
    EXPECT_EQ(t->GetCreateDDL(), c.text + t->BaseType()->GetCreateDDL()) << int(c.kind);
  }
}

TEST(Domains, OracleObjectTypes) {
  Structure ora(stOracle);
  auto t = ora.Domain("T");
  t->OracleKind = okObject;
  TFldData* a = AddAttribute(*t, t->Attributes(), "A");
  const std::string attrA = a->GetCreateDDL();
  EXPECT_EQ(t->GetCreateDDL(), "CREATE OR REPLACE TYPE T AS OBJECT\r\n  (" + attrA + ")");

  // Attributes and members share one bracketed list, attributes first. Attributes are separated by
  // a comma, a line break and three spaces, and members by a comma and a line break only. The
  // modifiers follow the closing bracket and leave a trailing space, which the expected text
  // includes.
  TFldData* b = AddAttribute(*t, t->Attributes(), "B");
  auto* m = new TMemberPrcData(&ora.objs);
  m->SetName("SHOW");
  m->ParamList = "(X NUMBER)";
  t->Members()->AddObject("SHOW", m);
  auto* n = new TMemberPrcData(&ora.objs);
  n->SetName("HIDE");
  t->Members()->AddObject("HIDE", n);
  t->Modifiers()->NotFinal = true;
  EXPECT_EQ(t->GetCreateDDL(), "CREATE OR REPLACE TYPE T AS OBJECT\r\n  (" + attrA + ",\r\n   " +
                                   b->GetCreateDDL() + ",\r\n" + m->GetCreateDDL() + ",\r\n" +
                                   n->GetCreateDDL() + ")\r\n   NOT FINAL ");

  // The attributes of a following ALTER TYPE close their own list.
  AddAttribute(*t, t->AddedAttributes(), "C");
  t->Cascade = true;
  const std::string created = t->GetCreateDDL();
  // Added attributes go into a second statement after the CREATE, with CASCADE behind their own
  // bracket. Only the tail of the text is compared, since the CREATE part is covered by the
  // assertion above.
  const std::string alter = ";\r\n\r\nALTER TYPE T ADD ATTRIBUTE\r\n  (C NUMBER)\r\n   CASCADE";
  EXPECT_EQ(created.substr(created.size() - alter.size()), alter);
}

TEST(Domains, OracleSubtypesStampsAndMembersOnly) {
  Structure ora(stOracle);
  auto t = ora.Domain("T");
  t->TimestampText = "2020-01-01:00:00:00";
  t->OidText = "AB'CD";
  t->SuperType = "BASE_T";
  TFldData* a = AddAttribute(*t, t->Attributes(), "A");
  // Order matters in this head: the timestamp and OID come first on their own line, then UNDER
  // with the supertype, then the attribute list. The OID is escaped as a literal, so AB'CD becomes
  // 'AB''CD'.
  EXPECT_EQ(t->GetCreateDDL(),
            "CREATE OR REPLACE TYPE T\r\n   TIMESTAMP '2020-01-01:00:00:00' OID 'AB''CD'\r\n"
            " UNDER BASE_T\r\n  (" +
                a->GetCreateDDL() + ")");
  t->OracleKind = okObject;  // a subtype's lists are not written twice
  EXPECT_EQ(t->GetCreateDDL().find("OBJECT"), std::string::npos);

  // Members without attributes still stand in brackets.
  auto u = ora.Domain("U");
  u->OracleKind = okObject;
  auto* m = new TMemberPrcData(&ora.objs);
  m->SetName("SHOW");
  u->Members()->AddObject("SHOW", m);
  EXPECT_EQ(u->GetCreateDDL(),
            "CREATE OR REPLACE TYPE U AS OBJECT\r\n  (" + m->GetCreateDDL() + ")");
}

TEST(Domains, PostgreSQLTypeBodies) {
  // Wraps GetPGTypeBody, which writes into a string passed by reference, so that each case can be
  // one comparison. It works on bare options and needs no domain or structure.
  auto body = [](const TPGTypeOptions& o) {
    std::string text;
    GetPGTypeBody(o, text);
    return text;
  };
  // Both lengths start at 0, which counts as set; -1 leaves a length out.
  TPGTypeOptions fresh;
  EXPECT_EQ(body(fresh), "(\r\nINTERNALLENGTH = 0,\r\nEXTERNALLENGTH = 0)");
  TPGTypeOptions none;
  none.InternalLength = none.ExternalLength = -1;
  EXPECT_EQ(body(none), "(\r\n)");

  TPGTypeOptions io;
  io.InternalLength = io.ExternalLength = -1;
  io.Input = "my_in";
  io.Output = "my_out";
  EXPECT_EQ(body(io), "(\r\nINPUT = my_in,\r\nOUTPUT = my_out)");
  // Going from -1 to 0 brings the entry back, placed after INPUT and OUTPUT. Zero is therefore a
  // written value, and code that wants a length omitted has to store -1.
  io.InternalLength = 0;
  EXPECT_EQ(body(io), "(\r\nINPUT = my_in,\r\nOUTPUT = my_out,\r\nINTERNALLENGTH = 0)");

  // Sets the remaining options together to fix their order. PASSEDBYVALUE is a bare word without a
  // value, ALIGNMENT takes a type code and prints its name, and the delimiter is a quoted literal:
  // a single quote becomes four, two as delimiters and two for the escaped character. Storage and
  // default are written as given.
  TPGTypeOptions all;
  all.InternalLength = -1;
  all.Receive = "r";
  all.Send = "s";
  all.Analyze = "a";
  all.ExternalLength = 8;
  all.PassedByValue = true;
  all.Alignment = kInteger;
  all.Storage = "plain";
  all.Default = "0";
  all.Delimiter = "'";
  EXPECT_EQ(body(all),
            "(\r\nRECEIVE = r,\r\nSEND = s,\r\nANALYZE = a,\r\nEXTERNALLENGTH = 8,\r\n"
            "PASSEDBYVALUE,\r\nALIGNMENT = integer,\r\nSTORAGE = plain,\r\nDEFAULT = 0,\r\n"
            "DELIMITER = '''')");

  Structure pg(stPostgreSQL);
  auto t = pg.Domain("pair");
  // With attributes present the type is written in the AS ( form, and the lengths, still at their
  // starting 0, do not appear. The array type below has no AS and uses the option body instead.
  t->PGType()->IsType = true;
  TFldData* x = AddAttribute(*t, t->PGType()->Attributes(), "x", kInteger);
  TFldData* y = AddAttribute(*t, t->PGType()->Attributes(), "y", kInteger);
  EXPECT_EQ(t->GetCreateDDL(),
            "CREATE TYPE pair AS (\r\n" + x->GetCreateDDL() + ",\r\n" + y->GetCreateDDL() + ")");

  auto e = pg.Domain("arr");
  e->PGType()->IsType = true;
  // Both lengths are turned off so that ELEMENT is the only entry left in the body. SetElement
  // takes a unique_ptr, so the options own the element afterwards and Element() only lends it out.
  e->PGType()->InternalLength = e->PGType()->ExternalLength = -1;
  e->PGType()->SetElement(std::make_unique<TFldData>(&pg.objs, e.get()));
  e->PGType()->Element()->DataType = kInteger;
  EXPECT_EQ(e->GetPGTypeDDL(),
            "CREATE TYPE arr(\r\nELEMENT = " + e->PGType()->Element()->GetCreateDDL() + ")");
}

// Records what the walk writes.
struct RecordingExec : TCustomSQLExec {
  RecordingExec() : TCustomSQLExec(nullptr) {}
  std::vector<std::string> texts;
  TStatement* AddStatement(const std::string& Text, TStatementKind, const std::string&, TObjType,
                           TStatementAction, const std::string&, const std::string&) override {
    texts.push_back(Text);
    return nullptr;
  }
};

// Joins a structure to the recorder through objs.Script. Because exec is declared before objs, it
// is destroyed after it, and the destructor clears the pointer before either goes. Keep that
// member order if fields are added.
struct Target {
  Target() {
    objs.SetServerType(stInterBase);
    objs.Side = 2;
    objs.Script = &exec;
  }
  ~Target() { objs.Script = nullptr; }
  // Unlike Structure::Domain, this adds the object to the structure under its name, which is what
  // the dependency walk needs. The returned pointer is for use by the test and is not to be
  // deleted there.
  template <class T>
  T* Add(const std::string& Name) {
    auto* obj = new T(&objs);
    obj->SetName(Name);
    objs.AddObject(obj, true);
    return obj;
  }
  RecordingExec exec;
  TObjs objs;
};

TEST(Domains, CreateStepCreatesUsedDomainsFirst) {
  Target t;
  auto* a = t.Add<TDmnData>("A");
  auto* b = t.Add<TDmnData>("B");
  // Both are marked as not existing so that the walk has two domains to create. A depends on B, so
  // starting from A alone must write B first.
  a->SetExists(false);
  b->SetExists(false);
  AddDependency(&t.objs, a, b, "", 0, 0);
  a->CreateDependDef();
  ASSERT_EQ(t.exec.texts.size(), 2u);
  EXPECT_EQ(t.exec.texts[0].rfind("CREATE DOMAIN B", 0), 0u) << t.exec.texts[0];
  EXPECT_EQ(t.exec.texts[1].rfind("CREATE DOMAIN A", 0), 0u) << t.exec.texts[1];
  // The dependency entry that was followed is switched off by the walk.
  EXPECT_FALSE(dynamic_cast<TDependObj*>(a->DependsOn()->Objects(0))->Active);

  // Two domains that use each other are each created once.
  auto* c = t.Add<TDmnData>("C");
  auto* d = t.Add<TDmnData>("D");
  c->SetExists(false);
  d->SetExists(false);
  AddDependency(&t.objs, c, d, "", 0, 0);
  AddDependency(&t.objs, d, c, "", 0, 0);
  // Clears the earlier two texts so that the count below covers C and D only. The walk goes from C
  // to D and back to C, and the second arrival must write nothing: the count stays at 2 and the
  // recursion ends.
  t.exec.texts.clear();
  c->CreateDependDef();
  EXPECT_EQ(t.exec.texts.size(), 2u);
  EXPECT_TRUE(c->GetExists() && d->GetExists());
}

TEST(Domains, DropStepDropsUsers) {
  Target t;
  auto* d = t.Add<TDmnData>("D");
  auto* user = t.Add<TDmnData>("E");
  auto* view = t.Add<TViwData>("V");
  auto* table = t.Add<TTblData>("T");
  // Builds the indirect chain: column T.C is typed by domain D, and routine P reads T.C. Dropping
  // D must therefore reach P through the column, though P has no direct dependency on D.
  auto* column = new TFldData(&t.objs, table);
  column->SetName("C");
  column->TableName = "T";
  column->DataType = dtDomain;
  column->DomainName = "D";
  table->Columns()->AddObject("C", column);
  AddDependency(&t.objs, user, d, "", 0, 0);
  AddDependency(&t.objs, view, d, "", 0, 0);
  // This entry is made by hand and kept in a local, so the test can look at its Active flag after
  // the walk. FieldName narrows the use from the whole table to one column.
  auto* entry = new TDependObj(&t.objs);  // a table entry naming its column
  entry->SetName("T");
  entry->Target = table;
  entry->FieldName = "C";
  d->UsedBy()->AddObject("T", entry);
  // A routine that reads the column is emptied by the column's own drop step.
  auto* routine = t.Add<TPrcData>("P");
  routine->SetSource("BEGIN x = 1; END");
  AddDependency(&t.objs, routine, table, "C", 0, 0);

  d->DropDependDef();
  EXPECT_FALSE(d->GetExists());
  EXPECT_FALSE(user->GetExists());
  EXPECT_FALSE(view->GetExists());
  EXPECT_TRUE(table->GetExists());
  EXPECT_TRUE(entry->Active);  // tables and columns stay for their own steps
  EXPECT_EQ(routine->Source, "BEGIN EXIT; END");
  ASSERT_FALSE(t.exec.texts.empty());
  // D's own drop is expected last, after the statements for its users. The text is searched for
  // instead of compared from the start because an InterBase drop begins with a comment line.
  EXPECT_NE(t.exec.texts.back().find("DROP DOMAIN D"), std::string::npos);
}

// Oracle type names are quoted by the dialect's rule, as a table's are: a lower-case name
// keeps its case only in quotes. A supertype that the structure does not hold stands as
// written where it is plain.
TEST(Domains, OracleTypeNamesAsTheyStand) {
  struct Case {
    const char* name;
    const char* super;
    const char* head;
    const char* drop;
  } cases[] = {
      {"addr_t", "base_t", "CREATE OR REPLACE TYPE \"addr_t\" UNDER base_t",
       "DROP TYPE \"addr_t\""},
      {"ADDR_T", "", "CREATE OR REPLACE TYPE ADDR_T AS ", "DROP TYPE ADDR_T"},
      {"addr t", "base t", "CREATE OR REPLACE TYPE \"addr t\" UNDER \"base t\"",
       "DROP TYPE \"addr t\""},
  };
  for (const Case& c : cases) {
    Structure s(stOracle);
    auto t = s.Domain(c.name);
    t->SuperType = c.super;
    // An added attribute forces an ALTER TYPE into the text, so the type's name can be checked in
    // a second place.
    AddAttribute(*t, t->AddedAttributes(), "zip", kVarchar);
    const std::string create = t->GetCreateDDL();
    EXPECT_EQ(create.rfind(c.head, 0), 0u) << create;
    // Skips the 10 characters of "DROP TYPE ", so the name expected in the ALTER is the one the
    // drop uses. For the first row that leaves "addr_t" with its quotes.
    const std::string name = std::string(c.drop).substr(10);
    EXPECT_NE(create.find("ALTER TYPE " + name + " ADD ATTRIBUTE"), std::string::npos) << create;
    EXPECT_EQ(t->GetDropDDL(), c.drop);
  }
}

// An Oracle type with a schema is created, altered and dropped in that schema, each part
// quoted by the dialect's rule; a supertype that the structure holds is named as its own
// texts name it, one it does not hold as stored where plain.
TEST(Domains, OracleTypeNamedBySchemaAndNameInEveryText) {
  const struct {
    const char* schema;
    const char* name;
    const char* named;
  } cases[] = {
      {"SALES", "ADDR_T", "SALES.ADDR_T"},
      {"sales", "ADDR_T", "\"sales\".ADDR_T"},
      {"sales", "addr t", "\"sales\".\"addr t\""},
      {"my schema", "ADDR_T", "\"my schema\".ADDR_T"},
      {"SALES", "say\"hi", "SALES.\"say\"\"hi\""},
      {"SALES", "a.t", "SALES.\"a.t\""},
      {"", "ADDR_T", "ADDR_T"},
      {"", "addr t", "\"addr t\""},
      {"", "app.T", "\"app.T\""},  // one name: its dot is no schema's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.schema) + "|" + c.name);
    const std::string named = c.named;
    // As a type of its own, then as the supertype of another.
    Structure s(stOracle);
    // Made with a plain new, not through Domain(), because the structure takes the object over
    // further down. A unique_ptr would still hold it then.
    auto* t = new TDmnData(&s.objs);
    t->Schema = c.schema;
    t->SetName(c.name);
    t->OracleKind = okObject;
    AddAttribute(*t, t->AddedAttributes(), "ZIP", kVarchar);
    const std::string create = t->GetCreateDDL();
    EXPECT_EQ(create.rfind("CREATE OR REPLACE TYPE " + named + " AS OBJECT", 0), 0u) << create;
    EXPECT_NE(create.find("ALTER TYPE " + named + " ADD ATTRIBUTE"), std::string::npos) << create;
    EXPECT_EQ(t->GetDropDDL(), "DROP TYPE " + named);
    const std::string key = t->GetKey();
    s.objs.AddObject(t, true);
    auto sub = s.Domain("SUB_T");
    // The supertype is given by key, and the structure finds the type behind it. That is how app.T
    // without a schema is still quoted as one name, which the key's text alone could not settle.
    // The line break in the expected text marks the end of the name, so a longer name would not
    // match.
    sub->SuperType = key;
    EXPECT_EQ(sub->GetCreateDDL().rfind("CREATE OR REPLACE TYPE SUB_T UNDER " + named + "\r\n", 0),
              0u)
        << sub->GetCreateDDL();
  }
  // A supertype that the structure does not hold is written as stored where plain.
  const struct {
    const char* super;
    std::string named;
  } supers[] = {{"SALES.BASE_T", "SALES.BASE_T"}, {"base t", "\"base t\""}};
  for (const auto& [super, named] : supers) {
    Structure s(stOracle);
    auto sub = s.Domain("SUB_T");
    sub->SuperType = super;
    EXPECT_EQ(sub->GetCreateDDL().rfind("CREATE OR REPLACE TYPE SUB_T UNDER " + named + "\r\n", 0),
              0u)
        << sub->GetCreateDDL();
  }
}

// The MSSQL type drop follows the structure's own server version, also where the structure
// takes its partner's settings.
TEST(Domains, MSSQLDropReadsTheStructuresOwnVersion) {
  struct Case {
    TMSSQLServerVersionType own, partner;
    const char* drop;
  } cases[] = {
      {st_MSSQL2000, static_cast<TMSSQLServerVersionType>(1), "exec sp_droptype 'money_t'"},
      {static_cast<TMSSQLServerVersionType>(1), st_MSSQL2000, "DROP TYPE sales.money_t"},
  };
  for (const Case& c : cases) {
    Structure own(stMSSQL), partner(stMSSQL);
    own.objs.Partner = &partner.objs;
    own.objs.UsePartnerSettings = true;
    own.objs.MSSQLOptions()->MSSQLCompareOptions()->CaseSensitiveIdentifiers = true;
    own.objs.MSSQLOptions()->SQLServerVersion = c.own;
    // The partner gets the opposite version in each row, so reading the wrong side would produce
    // the other row's kind of statement. The first row also shows that the procedure form leaves
    // out the schema, while DROP TYPE includes it.
    partner.objs.MSSQLOptions()->SQLServerVersion = c.partner;
    auto t = own.Domain("money_t");
    t->Schema = "sales";
    t->CreateType = true;
    EXPECT_EQ(t->GetDropDDL(), c.drop);
  }
}

// An Oracle object view names the type's attributes in its object identifier as the type's
// CREATE names them, so that a lower-case attribute is the same attribute in both.
TEST(Domains, OracleObjectViewNamesTheTypesAttributesAlike) {
  const struct {
    const char* attribute;
    const char* named;
  } cases[] = {
      {"ID", "ID"}, {"id", "\"id\""}, {"OrderNo", "\"OrderNo\""}, {"order no", "\"order no\""}};
  for (const auto& [attribute, attributeNamed] : cases) {
    SCOPED_TRACE(attribute);
    Structure s(stOracle);
    auto t = s.Domain("order_t");
    t->OracleKind = okObject;
    AddAttribute(*t, t->Attributes(), attribute);
    const std::string create = t->GetCreateDDL();
    const std::string head = "OBJECT\r\n  (";
    ASSERT_NE(create.find(head), std::string::npos) << create;
    // Cuts the attribute's name out of the CREATE text: it begins after the opening bracket and
    // ends before " NUMBER", the type AddAttribute gives by default. The assertion above must come
    // first, since adding to a failed search result would give a meaningless offset.
    const size_t start = create.find(head) + head.size();
    const std::string named = create.substr(start, create.find(" NUMBER", start) - start);
    EXPECT_EQ(named, attributeNamed);
    TViwData v(&s.objs);
    v.SetName("v_orders");
    v.OfType = "order_t";
    v.ObjectIdColumns()->Add(attribute);
    v.Source = "SELECT 1 FROM DUAL";
    EXPECT_NE(v.GetCreateDDL().find("WITH OBJECT IDENTIFIER(" + named + ")"), std::string::npos)
        << v.GetCreateDDL() << "\n"
        << create;
  }
}

// An Oracle object table or view names its type, held by the structure, as the type's
// CREATE does.
TEST(Domains, OracleObjectTableAndViewNameTheirTypeAlike) {
  const struct {
    const char* type;
    const char* named;
  } cases[] = {{"order_t", "\"order_t\""}, {"ORDER_T", "ORDER_T"}, {"order t", "\"order t\""}};
  for (const auto& [type, typeNamed] : cases) {
    SCOPED_TRACE(type);
    Structure s(stOracle);
    // release() gives up the unique_ptr's hold because the structure takes the type over below.
    // The type has to be in the structure here, since the view and the table look it up by name.
    TDmnData* t = s.Domain(type).release();
    t->OracleKind = okObject;
    AddAttribute(*t, t->Attributes(), "ID");
    s.objs.AddObject(t, true);
    const std::string create = t->GetCreateDDL();
    // 23 is the length of "CREATE OR REPLACE TYPE ", and the name runs from there to " AS ".
    // Taking it from the real text ties the view and table to the type's CREATE as well as to the
    // expected name.
    const std::string named = create.substr(23, create.find(" AS ") - 23);  // after "... TYPE "
    EXPECT_EQ(named, typeNamed);
    TViwData v(&s.objs);
    v.SetName("V_ORDERS");
    v.OfType = type;
    v.Source = "SELECT 1 FROM DUAL";
    EXPECT_NE(v.GetCreateDDL().find(" OF " + named + "\r\n"), std::string::npos)
        << v.GetCreateDDL() << "\n"
        << create;
    TTblData table(&s.objs);
    table.SetName("ORDERS");
    table.OfType = type;
    EXPECT_NE(table.GetCreateDDL().find(" OF " + named), std::string::npos)
        << table.GetCreateDDL() << "\n"
        << create;
  }
}

// Every Oracle text that refers to a type the structure holds names it as the type's own DROP
// does: a table column, the element of a VARRAY or nested table, an object table and an
// object view. A built-in type or one the structure does not hold stays as written.
TEST(Domains, OracleTypeReferencesNameTheTypeAsItsDropDoes) {
  const struct {
    const char* schema;
    const char* name;
    const char* named;
  } cases[] = {
      {"sales", "ADDR_T", "\"sales\".ADDR_T"},
      {"SALES", "addr t", "SALES.\"addr t\""},
      {"", "addr t", "\"addr t\""},
      {"", "ADDR_T", "ADDR_T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    Structure s(stOracle);
    auto* t = new TDmnData(&s.objs);
    t->Schema = c.schema;
    t->SetName(c.name);
    t->OracleKind = okObject;
    AddAttribute(*t, t->Attributes(), "ZIP", kVarchar);
    const std::string key = t->GetKey();
    s.objs.AddObject(t, true);
    const std::string named = c.named;
    // The drop text is the reference for the comparisons below, so a mismatch here stops the test
    // before it can cause a row of misleading failures.
    ASSERT_EQ(t->GetDropDDL(), "DROP TYPE " + named);

    TTblData table(&s.objs);
    table.SetName("CUSTOMERS");
    auto* home = new TFldData(&s.objs, &table);
    home->SetName("HOME");
    // dtDomain with a DomainName marks a column as typed by a named type, here by its key. The
    // second column adds IsRef, which puts REF before the type name, and a false Nullable, which
    // adds NOT NULL after it. HOME keeps its defaults and gets neither.
    home->DataType = dtDomain;
    home->DomainName = key;
    table.Columns()->AddObject("HOME", home);
    auto* ref = new TFldData(&s.objs, &table);
    ref->SetName("WORK");
    ref->IsRef = true;
    ref->DataType = dtDomain;
    ref->DomainName = key;
    ref->Nullable = false;
    table.Columns()->AddObject("WORK", ref);
    EXPECT_EQ(table.GetCreateDDL(),
              "CREATE TABLE CUSTOMERS(HOME " + named + ",\r\nWORK REF " + named + " NOT NULL)");

    auto list = s.Domain("ADDR_LIST", dtDomain);
    list->OracleKind = okVarray;
    list->VarrayLimit = 10;
    // For a collection the base type is the element, so the reference to the named type sits on
    // BaseType() and follows the same naming as a column.
    list->BaseType()->DomainName = key;
    EXPECT_EQ(list->GetCreateDDL(), "CREATE OR REPLACE TYPE ADDR_LIST AS VARRAY(10) OF " + named);
    for (std::uint8_t kind : {okNestedTableAs, okNestedTableIs}) {
      auto nested = s.Domain("ADDR_TAB", dtDomain);
      nested->OracleKind = kind;
      nested->BaseType()->DomainName = key;
      EXPECT_EQ(nested->GetCreateDDL(), std::string("CREATE OR REPLACE TYPE ADDR_TAB ") +
                                            (kind == okNestedTableIs ? "IS" : "AS") + " TABLE OF " +
                                            named);
    }

    TTblData objectTable(&s.objs);
    objectTable.SetName("ADDRESSES");
    objectTable.OfType = key;
    EXPECT_EQ(objectTable.GetCreateDDL(), "CREATE TABLE ADDRESSES OF " + named);
    TViwData view(&s.objs);
    view.SetName("V_ADDRESSES");
    view.OfType = key;
    view.Source = "SELECT 1 FROM DUAL";
    EXPECT_EQ(view.GetCreateDDL(), "CREATE OR REPLACE VIEW V_ADDRESSES OF " + named +
                                       "\r\n   AS \r\nSELECT 1 FROM DUAL");
  }

  // Built-in element types, and types the structure does not hold, as written today.
  Structure s(stOracle);
  auto numbers = s.Domain("NUM_LIST", kNumber);
  numbers->OracleKind = okVarray;
  numbers->VarrayLimit = 5;
  numbers->BaseType()->Precision = 10;
  EXPECT_EQ(numbers->GetCreateDDL(), "CREATE OR REPLACE TYPE NUM_LIST AS VARRAY(5) OF NUMBER(10)");
  // Type code 17 with a length of 20 is expected as VARCHAR2(20). As with NUMBER(10) above, the
  // size belongs to the element and not to the collection.
  auto names = s.Domain("NAME_TAB", 17);
  names->OracleKind = okNestedTableAs;
  names->BaseType()->Length = 20;
  EXPECT_EQ(names->GetCreateDDL(), "CREATE OR REPLACE TYPE NAME_TAB AS TABLE OF VARCHAR2(20)");
  auto others = s.Domain("OTHER_TAB", dtDomain);
  others->OracleKind = okNestedTableAs;
  // The structure holds no such type, so the lower-case name stays unquoted. The name with a space
  // below is still quoted, because it could not stand bare.
  others->BaseType()->DomainName = "hr.addr_t";
  EXPECT_EQ(others->GetCreateDDL(), "CREATE OR REPLACE TYPE OTHER_TAB AS TABLE OF hr.addr_t");
  TTblData objectTable(&s.objs);
  objectTable.SetName("ADDRESSES");
  objectTable.OfType = "ext t";
  EXPECT_EQ(objectTable.GetCreateDDL(), "CREATE TABLE ADDRESSES OF \"ext t\"");
}

}  // namespace
