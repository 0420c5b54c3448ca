// The schema object base: quoting and qualification by server type, keys and captions,
// drop and comment texts, naming rules and the two-way dependency links.
#include <gtest/gtest.h>

#include "core/qvrDBOptions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema/qvrSchemaComparer.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Exc.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

TDependObj* Entry(TStringList* list, int i) {
  return dynamic_cast<TDependObj*>(list->Objects(i));
}

// With a null owner there is no server type, option set or partner to ask, so the getters must
// answer from fixed fallbacks instead of following the pointer.
TEST(DbObj, WithoutOwner) {
  TDbObj obj(nullptr);
  EXPECT_EQ(obj.GetServerType(), stNone);
  EXPECT_TRUE(obj.GetExists());
  EXPECT_EQ(obj.GetId(), -1);
  EXPECT_EQ(obj.GetObjType(), otNone);
  EXPECT_EQ(obj.GetCaption(), "");
  EXPECT_EQ(obj.GetOwnerOptions(), 0x7FFFFFu);
  EXPECT_EQ(obj.GetIBServerOptions(), nullptr);
  EXPECT_EQ(obj.GetScript(), nullptr);
  EXPECT_EQ(obj.GetCreateSQL(), "");
  // AltName fills the caption while the name is empty. Once SetName has run, the name wins,
  // although AltName is still "alt".
  obj.AltName = "alt";
  EXPECT_EQ(obj.GetCaption(), "alt");
  obj.SetName("my name");
  EXPECT_EQ(obj.GetKey(), "my name");
  EXPECT_EQ(obj.QuoteName("my name"), "my name");
  EXPECT_EQ(obj.GetQualifiedName(), "my name");
  EXPECT_EQ(obj.GetNameWithPartnerPrefix(), "my name");
  EXPECT_EQ(obj.MakeComment("x"), "/* x */");
  EXPECT_EQ(obj.GetCaption(), "my name");
}

// InterBase dialect 3 quotes "abc" because the server would fold a bare name to ABC; dialect 1
// leaves even SELECT bare. PostgreSQL folds the other way, so Customer is quoted and customer is
// not. ASA quotes the reserved word and also upper-cases it, so select gives "SELECT".
TEST(DbObj, QuotingByServerType) {
  struct Case {
    TServerType type;
    std::uint8_t dialectOrStyle;  // IB SQL dialect, or QuoteStyle for the generic type
    const char* name;
    const char* quoted;
  } cases[] = {
      {stNone, 3, "my name", "my name"},
      {stInterBase, 3, "abc", "\"abc\""},
      {stInterBase, 3, "ABC", "ABC"},
      {stInterBase, 1, "abc", "abc"},
      {stInterBase, 1, "SELECT", "SELECT"},
      {stASA, 3, "select", "\"SELECT\""},
      {stASA, 3, "orders", "orders"},
      {stMySQL, 3, "Customer", "`Customer`"},
      {stOracle, 3, "my t", "\"my t\""},
      {stMSSQL, 3, "user", "[user]"},
      {stPostgreSQL, 3, "Customer", "\"Customer\""},
      {stPostgreSQL, 3, "customer", "customer"},
      {stDB2, 3, "my t", "\"my t\""},
      {stASE, 3, "my t", "\"my t\""},
      {stLocalSQL, 3, "date", "\"date\""},
      {stBDE, 3, "date", "\"date\""},
      {stGeneric, 0, "T", "T"},
      {stGeneric, 2, "T", "'T'"},
      {stGeneric, 3, "T", "\"T\""},
      {stGeneric, 4, "T", "[T]"},
      // The closing quote character is doubled inside, so no name can end its quotes.
      {stInterBase, 3, "a\"b", "\"a\"\"b\""},
      {stInterBase, 3, "x\"; DROP TABLE y; --", "\"x\"\"; DROP TABLE y; --\""},
      {stGeneric, 2, "a'b", "'a''b'"},
      {stGeneric, 3, "a\"b", "\"a\"\"b\""},
      {stGeneric, 4, "a]b", "[a]]b]"},
      {stGeneric, 4, "a[b", "[a[b]"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    // The one number goes to both settings, and the server type decides whether either is used:
    // the MSSQL row carries 3 and still gets square brackets.
    objs.IBOptions()->SetSQLDialect(c.dialectOrStyle);
    objs.QuoteStyle = c.dialectOrStyle;
    TDbObj obj(&objs);
    // Doubling applies to the closing character alone: in style 4, a]b becomes [a]]b] but a[b
    // becomes [a[b].
    EXPECT_EQ(obj.QuoteName(c.name), c.quoted) << int(c.type) << " " << c.name;
  }
}

TEST(DbObj, PartnerSettingsDecideTheDialect) {
  TObjs objs, partner;
  objs.SetServerType(stInterBase);
  partner.SetServerType(stMSSQL);
  objs.Partner = &partner;
  // This flag stays on when the partner is removed below, so the fallback there is decided by the
  // null partner and not by the flag.
  objs.UsePartnerSettings = true;
  TDbObj obj(&objs);
  EXPECT_EQ(obj.GetServerType(), stMSSQL);
  EXPECT_EQ(obj.GetIBServerOptions(), partner.IBOptions());
  EXPECT_EQ(obj.QuoteName("user"), "[user]");
  objs.Partner = nullptr;  // a missing partner falls back to the owner's own settings
  EXPECT_EQ(obj.GetServerType(), stInterBase);
}

// Server and kind decide which qualifier is used. ASA puts the owner before a table, with DBA when
// it is empty, but leaves an index bare. Oracle and MSSQL put the schema before a table;
// PostgreSQL does so before an index, and quotes T1 for its capital. InterBase and ASE ignore both
// fields, and DB2 adds no dot for an empty schema.
TEST(DbObj, QualifiedNames) {
  struct Case {
    TServerType type;
    int kind;  // 0 table, 1 index, 2 column
    const char* schema;
    const char* owner;
    const char* qualified;
  } cases[] = {
      {stASA, 0, "", "", "DBA.T1"},     {stASA, 0, "", "o", "o.T1"},
      {stASA, 1, "S", "o", "T1"},       {stOracle, 0, "S", "", "S.T1"},
      {stMSSQL, 0, "S", "", "S.T1"},    {stPostgreSQL, 1, "s", "", "s.\"T1\""},
      {stDB2, 0, "", "", "T1"},         {stMSSQL, 2, "S", "", "T1"},
      {stInterBase, 0, "S", "o", "T1"}, {stASE, 0, "S", "o", "T1"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    std::unique_ptr<TDbObj> obj;
    if (c.kind == 0) obj = std::make_unique<TTblData>(&objs);
    if (c.kind == 1) obj = std::make_unique<TIdxData>(&objs);
    if (c.kind == 2) obj = std::make_unique<TFldData>(&objs, nullptr);
    obj->SetName("T1");
    obj->Schema = c.schema;
    obj->OwnerName = c.owner;
    EXPECT_EQ(obj->GetQualifiedName(), c.qualified) << int(c.type) << " kind " << c.kind;
  }
}

// PostgreSQL and MSSQL build an index key from schema, table and name; Oracle, ASA and DB2 drop
// the table, and InterBase keeps the name alone. The origin's prefix is cut by an exact-case
// match, so AB_T1 becomes T1 but ab_T1 stays whole. A name equal to the prefix leaves an empty
// key.
TEST(DbObj, Keys) {
  struct Case {
    TServerType type;
    const char* prefix;
    const char* name;
    const char* key;
  } cases[] = {
      {stPostgreSQL, "", "I1", "S.T.I1"},  {stMSSQL, "", "I1", "S.T.I1"},
      {stOracle, "", "I1", "S.I1"},        {stASA, "", "I1", "S.I1"},
      {stDB2, "", "I1", "S.I1"},           {stInterBase, "", "I1", "I1"},
      {stInterBase, "AB_", "AB_T1", "T1"}, {stInterBase, "AB_", "ab_T1", "ab_T1"},
      {stNone, "AB_", "AB_", ""},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    TStructureOrigin origin;
    origin.NamePrefix = c.prefix;
    objs.Origin = &origin;
    TIdxData idx(&objs);
    idx.SetName(c.name);
    idx.Schema = "S";
    idx.TableName = "T";
    EXPECT_EQ(idx.GetKey(), c.key) << int(c.type) << " " << c.name;
  }
  TObjs objs;
  objs.SetServerType(stPostgreSQL);
  TDbObj plain(&objs);
  plain.SetName("X");
  EXPECT_EQ(plain.GetKey(), "X");
}

// Translation takes two steps: the own prefix is cut, then the partner's is put in front, so AB_T1
// becomes T1 and then X_T1. UsePartnerSettings is not set here; the partner link alone is enough.
TEST(DbObj, NamePrefixes) {
  TObjs objs, partner;
  TStructureOrigin origin, partnerOrigin;
  origin.NamePrefix = "AB_";
  partnerOrigin.NamePrefix = "X_";
  objs.Origin = &origin;
  TDbObj obj(&objs);
  obj.SetName("AB_T1");
  EXPECT_EQ(obj.GetNamePrefix(), "AB_");
  EXPECT_EQ(obj.GetNameWithoutPrefix(), "T1");
  EXPECT_EQ(obj.GetNameWithPartnerPrefix(), "T1");
  objs.Partner = &partner;
  EXPECT_EQ(obj.GetNameWithPartnerPrefix(), "T1");  // partner without origin: no prefix
  partner.Origin = &partnerOrigin;
  EXPECT_EQ(obj.GetNameWithPartnerPrefix(), "X_T1");
  EXPECT_EQ(obj.GetCaption(), "T1");
}

TEST(DbObj, Captions) {
  TObjs objs;
  objs.SetServerType(stASA);
  TTblData table(&objs);
  table.SetName("T1");
  table.OwnerName = "o";
  EXPECT_EQ(table.GetCaption(), "o.T1");
  objs.SetServerType(stMSSQL);
  table.Schema = "S";
  EXPECT_EQ(table.GetCaption(), "S.T1");

  // The caption goes through three stages: the entry's own name, then its target's caption once
  // linked, then its own name again with the field. The field form takes precedence over the
  // target, which is still set at the end.
  TDependObj entry(&objs);
  entry.SetName("D");
  EXPECT_EQ(entry.GetCaption(), "D");
  entry.Target = &table;
  EXPECT_EQ(entry.GetCaption(), "S.T1");
  entry.FieldName = "C";
  EXPECT_EQ(entry.GetCaption(), "D (field: C)");
}

TEST(DbObj, DropTexts) {
  struct Case {
    TObjType type;
    const char* statement;
  } cases[] = {
      {otUdf, "DROP EXTERNAL FUNCTION E1"}, {otException, "DROP EXCEPTION E1"},
      {otIndex, "DROP INDEX E1"},           {otDomain, "DROP DOMAIN E1"},
      {otCollation, "DROP COLLATION E1"},   {otRule, "DROP RULE E1"},
      {otDefault, "DROP DEFAULT E1"},       {otTable, ""},
  };
  TObjs objs;
  objs.SetServerType(stInterBase);
  for (const Case& c : cases) {
    // The object type picks the statement while the header prints the class, hence TExcData in
    // each expected text. For otTable nothing follows the header.
    TExcData obj(&objs);
    obj.SetName("E1");
    obj.SetObjType(c.type);
    EXPECT_EQ(obj.GetDropDDL(), std::string("/* Drop: E1 (TExcData) */\r\n") + c.statement);
  }
  // A plain TDbObj that claims to be a column must end in an exception, not in reads through a
  // wrong class.
  TDbObj wrongClass(&objs);
  wrongClass.SetObjType(otColumn);
  EXPECT_THROW(wrongClass.GetDropDDL(), EInvalidCast);
}

TEST(DbObj, CommentTextCannotEscapeItsComment) {
  TObjs objs;
  TExcData obj(&objs);
  // This name could close the header's comment early or start a new line. A blank is put between
  // star and slash in both marks, and the CR LF pair becomes one blank.
  obj.SetName("a*/DROP TABLE x;/*\r\nb");
  obj.SetObjType(otNone);  // the header alone
  EXPECT_EQ(obj.GetDropDDL(), "/* Drop: a* /DROP TABLE x;/ * b (TExcData) */\r\n");
  EXPECT_EQ(obj.MakeComment("x */ y\r\nz"), "/* x * / y\r\nz */");
  // ASA gets a % comment, which ends with its line. A kept break would make DROP TABLE x a live
  // statement, so CR LF and a lone LF each become one blank. The block comment above may span
  // lines and keeps its break.
  objs.SetServerType(stASA);
  EXPECT_EQ(obj.MakeComment("line1\r\nDROP TABLE x\nend"), "% line1 DROP TABLE x end");
}

TEST(DbObj, AlterSourceAndNormalizedTexts) {
  TObjs objs;
  objs.SetServerType(stPostgreSQL);
  // Overriding the create text gives the inherited getters a known input with three kinds of line
  // break and runs of blanks. PostgreSQL collapses each run to one blank; InterBase returns the
  // text unchanged.
  struct View : TViwData {
    using TViwData::TViwData;
    std::string GetCreateDDL() override { return "a\r\n  b\nc\rd   e"; }
  } view(&objs);
  EXPECT_EQ(view.GetNormalizedDDL(), "a b c d e");
  objs.SetServerType(stInterBase);
  EXPECT_EQ(view.GetNormalizedDDL(), "a\r\n  b\nc\rd   e");
  // With SourceDDL empty the getter falls back to the create text; a stored text takes precedence
  // after that.
  EXPECT_EQ(view.GetSourceDDL(), "a\r\n  b\nc\rd   e");
  view.SourceDDL = "stored";
  EXPECT_EQ(view.GetSourceDDL(), "stored");
  EXPECT_EQ(view.GetAlterDDL(), "/* Alter <...> */");
  view.NoScript = true;
  EXPECT_EQ(view.GetCreateSQL(), "");
}

TEST(DbObj, SetNameUnderMSSQL) {
  TObjs objs;
  objs.SetServerType(stMSSQL);
  TDbObj obj(&objs);
  // Folding goes beyond the ASCII letters: byte E9 becomes C9, the same distance of 20 hex as from
  // a to A.
  obj.SetName("Orders\xe9");
  EXPECT_EQ(obj.GetName(), "ORDERS\xc9");
  objs.MSSQLOptions()->MSSQLCompareOptions()->CaseSensitiveIdentifiers = true;
  obj.SetName("Orders");
  EXPECT_EQ(obj.GetName(), "Orders");

  // Through the partner's server type, by the owner's own compare option.
  TObjs ib, mssql;
  ib.SetServerType(stInterBase);
  mssql.SetServerType(stMSSQL);
  // This flag belongs to the partner and must have no effect. The partner lends its server type,
  // which brings the folding, but the flag is read from ib, where it is not set, so Orders becomes
  // ORDERS.
  mssql.MSSQLOptions()->MSSQLCompareOptions()->CaseSensitiveIdentifiers = true;
  ib.Partner = &mssql;
  ib.UsePartnerSettings = true;
  TDbObj viaPartner(&ib);
  viaPartner.SetName("Orders");
  EXPECT_EQ(viaPartner.GetName(), "ORDERS");
}

// Blanks and control characters, byte 01 included, are trimmed at both ends. A lone CR or LF
// becomes CR LF, and LF followed by CR counts as two breaks, which leaves an empty line between b
// and c in the last row.
TEST(DbObj, SetSource) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"  \t\r\nbegin\nend;\r\n\x01 ", "begin\r\nend;"},
      {"a\rb\n\rc", "a\r\nb\r\n\r\nc"},
  };
  for (const Case& c : cases) {
    TDbObj obj(nullptr);
    obj.SetSource(c.in);
    EXPECT_EQ(obj.Source, c.out);
  }
}

TEST(DbObj, SetExistsMirrorsIntoTheCounterpartField) {
  struct Recording : TDbObj {
    using TDbObj::TDbObj;
    int calls = 0;
    void SetExists(bool Value) override {
      ++calls;
      TDbObj::SetExists(Value);
    }
  };
  TDbObj obj(nullptr);
  Recording other(nullptr);
  obj.Counterpart = &other;
  obj.SetExists(false);
  EXPECT_FALSE(obj.GetExists());
  EXPECT_FALSE(other.Exists);
  // Zero calls means the flag was written straight into the counterpart's field. Going through its
  // virtual setter could make two objects linked to each other pass the change back and forth.
  EXPECT_EQ(other.calls, 0);
  obj.DoAfterCreate();
  EXPECT_TRUE(other.Exists);
  obj.DoAfterDrop();
  EXPECT_FALSE(other.Exists);
}

class Dependencies : public ::testing::Test {
 protected:
  void SetUp() override {
    objs.SetServerType(stInterBase);
    table->SetName("T");
    auto* c = new TFldData(&objs, table.get());
    c->SetName("C");
    c->TableName = "T";
    // The column goes into the table's own list, where a reference to field C of T can be resolved
    // to this object.
    table->Columns()->AddObject("C", c);
    column = c;
    domain->SetName("D");
    proc->SetName("P");
    view->SetName("V");
  }
  // Declared first so that it is destroyed last: the objects below are built with its address.
  TObjs objs;
  std::unique_ptr<TTblData> table = std::make_unique<TTblData>(&objs);
  std::unique_ptr<TDmnData> domain = std::make_unique<TDmnData>(&objs);
  std::unique_ptr<TPrcData> proc = std::make_unique<TPrcData>(&objs);
  std::unique_ptr<TViwData> view = std::make_unique<TViwData>(&objs);
  TFldData* column = nullptr;
};

TEST_F(Dependencies, OnePairPerLink) {
  ResolveAndAddDependency(&objs, view.get(), table.get(), "", 3, 7);
  ResolveAndAddDependency(&objs, view.get(), table.get(), "", 4, 8);
  ASSERT_EQ(view->DependsOn()->Count(), 1);
  ASSERT_EQ(table->UsedBy()->Count(), 1);
  TDependObj* on = Entry(view->DependsOn(), 0);
  TDependObj* by = Entry(table->UsedBy(), 0);
  EXPECT_EQ(view->DependsOn()->Strings(0), "T");
  EXPECT_EQ(on->Target, table.get());
  EXPECT_EQ(on->GetObjType(), otTable);
  EXPECT_EQ(on->GetName(), "T");
  EXPECT_EQ(on->FieldName, "");
  EXPECT_TRUE(on->Active);
  EXPECT_EQ(on->Column, 3);
  EXPECT_EQ(on->Line, 7);
  EXPECT_EQ(on->Owner, &objs);
  EXPECT_EQ(table->UsedBy()->Strings(0), "V");
  EXPECT_EQ(by->Target, view.get());
  EXPECT_EQ(by->GetObjType(), otView);
}

TEST_F(Dependencies, ColumnReferences) {
  // A named column links the column object; a missing one links nothing.
  ResolveAndAddDependency(&objs, view.get(), table.get(), "C", 0, 0);
  ResolveAndAddDependency(&objs, view.get(), table.get(), "NOPE", 0, 0);
  ASSERT_EQ(view->DependsOn()->Count(), 1);
  EXPECT_EQ(Entry(view->DependsOn(), 0)->Target, column);
  EXPECT_EQ(column->UsedBy()->Count(), 1);
  EXPECT_EQ(table->UsedBy()->Count(), 0);

  // A routine is depended on as a whole.
  ResolveAndAddDependency(&objs, view.get(), proc.get(), "X", 0, 0);
  ASSERT_EQ(view->DependsOn()->Count(), 2);
  EXPECT_EQ(Entry(view->DependsOn(), 1)->Target, proc.get());
  // The name X is dropped. Unlike a missing table column, it does not prevent the link.
  EXPECT_EQ(Entry(view->DependsOn(), 1)->FieldName, "");

  // AddDependency with a column name of a table goes through the column too.
  AddDependency(&objs, proc.get(), table.get(), "C", 0, 0);
  EXPECT_EQ(Entry(proc->DependsOn(), 0)->Target, column);
  // A null on either side is ignored, so the count at the end is still the 1 from the column link.
  AddDependency(&objs, nullptr, table.get(), "", 0, 0);
  AddDependency(&objs, proc.get(), nullptr, "", 0, 0);
  ResolveAndAddDependency(&objs, nullptr, table.get(), "", 0, 0);
  EXPECT_EQ(proc->DependsOn()->Count(), 1);
}

TEST_F(Dependencies, TableAndItsColumnDependOnADomain) {
  // The field name belongs to the dependent table here, not to the domain. One call makes two
  // links, first from the table and then from its column C, which fixes the order of the two
  // UsedBy entries.
  ResolveAndAddDependency(&objs, table.get(), domain.get(), "C", 0, 0);
  ASSERT_EQ(table->DependsOn()->Count(), 1);
  EXPECT_EQ(Entry(table->DependsOn(), 0)->Target, domain.get());
  ASSERT_EQ(column->DependsOn()->Count(), 1);
  EXPECT_EQ(Entry(column->DependsOn(), 0)->Target, domain.get());
  ASSERT_EQ(domain->UsedBy()->Count(), 2);
  EXPECT_EQ(Entry(domain->UsedBy(), 0)->Target, table.get());
  EXPECT_EQ(Entry(domain->UsedBy(), 1)->Target, column);
}

TEST_F(Dependencies, MissingDependency) {
  ResolveAndAddDependency(&objs, view.get(), table.get(), "", 0, 0);
  EXPECT_FALSE(view->HasMissingDependency());
  table->SetExists(false);
  EXPECT_TRUE(view->HasMissingDependency());
  // An inactive entry is skipped, although its target still does not exist.
  Entry(view->DependsOn(), 0)->Active = false;
  EXPECT_FALSE(view->HasMissingDependency());
}

}  // namespace

namespace {
TEST(DbObj, UnknownInterBaseVersionLeavesNamesAlone) {
  TObjs objs;
  objs.SetServerType(stInterBase);
  // For a version value outside the known ones the quoting rules are not applied and abc stays
  // bare. The free function, given st_Firebird_25 and dialect 3, quotes the same name.
  objs.IBOptions()->SetSQLServerVersion(static_cast<TIBSQLServerVersionType>(99));
  TDbObj obj(&objs);
  EXPECT_EQ(obj.QuoteName("abc"), "abc");
  EXPECT_EQ(QuoteIdentForServer("abc", stInterBase, st_Firebird_25, 3), "\"abc\"");
}
}  // namespace
