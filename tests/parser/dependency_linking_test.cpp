// Dependency linking of the SQL parser over a structure filled by hand: indices,
// constraints, foreign keys, grants and users after a script, and the names and columns a
// query refers to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "parser/qvrLocalSQLParser.h"
#include "parser/qvrParseContext.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Rol.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

using Links = std::vector<std::string>;

// What Obj depends on, as "kind:name" in entry order.
Links LinksOf(const TDbObj* Obj) {
  Links out;
  TStringList* on = Obj->DependsOn();
  for (int i = 0; i < on->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(on->Objects(i));
    out.push_back(std::to_string(entry->Target->GetObjType()) + ":" + entry->Target->GetName());
  }
  return out;
}

// A LinkDepend call under a server type and the links it should make.
struct LinkCase {
  TServerType Type;
  std::string Name;
  TObjKinds Kinds;
  Links Expected;
};

class Linking : public ::testing::Test {
 protected:
  void SetUp() override { parser->Objs = &objs; }

  void Server(TServerType Type) {
    parser->ServerType = Type;
    objs.SetServerType(Type);
  }
  template <class T>
  T* Add(const std::string& Name, const std::string& Schema = "") {
    auto* obj = new T(&objs);
    obj->SetName(Name);
    obj->Schema = Schema;
    return obj;
  }
  TGnrData* Generator(const std::string& Name) {
    auto* gen = new TGnrData(&objs, nullptr);
    gen->SetName(Name);
    return File(gen);
  }
  template <class T>
  T* File(T* Obj) {
    objs.AddObject(Obj, true);
    return Obj;
  }
  // A table with columns; "NAME:DOMAIN" gives a column its domain.
  TTblData* Table(const std::string& Name, std::vector<std::string> Columns,
                  const std::string& Schema = "") {
    TTblData* table = Add<TTblData>(Name, Schema);
    for (const std::string& spec : Columns) {
      const size_t colon = spec.find(':');
      auto* field = new TFldData(&objs, table);
      field->SetName(spec.substr(0, colon));
      if (colon != std::string::npos) field->DomainName = spec.substr(colon + 1);
      table->Columns()->AddObject(field->GetName(), field);
    }
    return File(table);
  }
  TIdxData* Index(const std::string& Name, const std::string& TableName, Links Columns) {
    TIdxData* index = Add<TIdxData>(Name);
    index->TableName = TableName;
    for (const std::string& c : Columns) index->Columns()->Add(c);
    return index;
  }
  TCtrData* Key(const std::string& Name, TConstraintKind Kind, const std::string& TableName,
                Links Columns, const std::string& RefTable = "", Links RefColumns = {}) {
    TCtrData* ctr = Add<TCtrData>(Name);
    ctr->Kind = Kind;
    ctr->TableName = TableName;
    ctr->RefTable = RefTable;
    for (const std::string& c : Columns) ctr->Columns()->Add(c);
    for (const std::string& c : RefColumns) ctr->RefColumns()->Add(c);
    return File(ctr);
  }
  TRolData* Role(const std::string& Name, TRoleKind Kind, const std::string& Login = "") {
    TRolData* role = Add<TRolData>(Name);
    role->Kind = Kind;
    role->LoginName = Login;
    return File(role);
  }
  // Pushes a query scope of (table, alias) pairs; an empty alias is none.
  TParseContext* Scope(std::vector<std::pair<std::string, std::string>> Tables,
                       bool ResolveColumns = true) {
    auto& scope = scopes.emplace_back(std::make_unique<TParseContext>(parser.get()));
    scope->ResolveColumns = ResolveColumns;
    for (auto& [table, alias] : Tables) {
      scope->Tables()->Add(table);
      scope->Aliases()->Add(alias);
    }
    parser->Contexts.push_back(scope.get());
    parser->ContextCount = static_cast<int>(parser->Contexts.size());
    return scope.get();
  }

  TObjs objs;
  std::unique_ptr<TLocalSQLParser> parser = TCustomParser::Create<TLocalSQLParser>();
  std::vector<std::unique_ptr<TParseContext>> scopes;
};

TEST_F(Linking, IndicesLinkTheirTableAndTheColumnsItHas) {
  Table("ORDERS", {"ID", "CUST"});
  TIdxData* both = File(Index("IX_BOTH", "ORDERS", {"CUST", "ID"}));
  TIdxData* partly = File(Index("IX_PART", "ORDERS", {"NOPE", "ID"}));
  TIdxData* lost = File(Index("IX_LOST", "MISSING", {"ID"}));
  parser->ResolveDependencies();
  EXPECT_EQ(LinksOf(both), (Links{"1:ORDERS", "11:CUST", "11:ID"}));
  EXPECT_EQ(LinksOf(partly), (Links{"1:ORDERS", "11:ID"}));
  EXPECT_EQ(LinksOf(lost), Links{});
  // The table records its dependents too, and a second run adds nothing.
  TTblData* orders = objs.FindTable("ORDERS");
  EXPECT_EQ(orders->UsedBy()->Count(), 2);
  parser->ResolveDependencies();
  EXPECT_EQ(LinksOf(both), (Links{"1:ORDERS", "11:CUST", "11:ID"}));
  EXPECT_EQ(orders->UsedBy()->Count(), 2);
}

// The table of an index or key is qualified by schema or owner where the server keys its
// tables so; other servers look up the bare name.
TEST_F(Linking, TableNamesQualifiedByServerType) {
  struct Case {
    TServerType Type;
    std::string TableSchema, IndexSchema, IndexOwner;
    bool Linked;
  } cases[] = {
      {stPostgreSQL, "S", "S", "", true}, {stPostgreSQL, "S", "", "", false},
      {stMSSQL, "dbo", "dbo", "", true},  {stOracle, "HR", "HR", "X", true},
      {stASA, "DBA", "", "DBA", true},    {stASA, "DBA", "DBA", "", false},
      {stInterBase, "", "S", "S", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    objs.Clear();
    Server(c.Type);
    Table("T", {"ID"}, c.TableSchema);
    TIdxData* index = Index("IX", "T", {"ID"});
    index->Schema = c.IndexSchema;
    index->OwnerName = c.IndexOwner;
    File(index);
    parser->ResolveDependencies();
    EXPECT_EQ(LinksOf(index), c.Linked ? (Links{"1:T", "11:ID"}) : Links{});
  }
}

TEST_F(Linking, ForeignKeysLinkReferencedTableAndEveryMatchingKey) {
  Table("CUST", {"ID", "CODE"});
  Table("ORDERS", {"ID", "CUST_ID", "CUST_CODE"});
  TCtrData* pk = Key("PK_CUST", ckPrimaryKey, "CUST", {"ID", "CODE"});
  TCtrData* uq = Key("UQ_CUST", ckUnique, "CUST", {"ID", "CODE"});
  TCtrData* other = Key("UQ_CODE", ckUnique, "CUST", {"CODE", "ID"});
  TCtrData* fk =
      Key("FK_ORD", ckForeignKey, "ORDERS", {"CUST_ID", "CUST_CODE"}, "CUST", {"ID", "CODE"});
  TCtrData* swapped = Key("FK_SWAP", ckForeignKey, "ORDERS", {"CUST_CODE"}, "CUST", {"CODE", "ID"});
  TCtrData* ref = Key("REF_ORD", ckReference, "ORDERS", {"CUST_ID"}, "CUST", {"ID"});
  TCtrData* lost = Key("FK_LOST", ckForeignKey, "ORDERS", {"CUST_ID"}, "NOWHERE", {"ID"});
  parser->ResolveDependencies();

  EXPECT_EQ(LinksOf(pk), (Links{"1:CUST", "11:ID", "11:CODE"}));
  EXPECT_EQ(LinksOf(other), (Links{"1:CUST", "11:CODE", "11:ID"}));
  // Table, key columns, referenced table and columns, then both keys with the same
  // column list.
  EXPECT_EQ(LinksOf(fk), (Links{"1:ORDERS", "11:CUST_ID", "11:CUST_CODE", "1:CUST", "11:ID",
                                "11:CODE", "0:PK_CUST", "0:UQ_CUST"}));
  // Columns listed in another order match no key.
  EXPECT_EQ(LinksOf(swapped),
            (Links{"1:ORDERS", "11:CUST_CODE", "1:CUST", "11:CODE", "11:ID", "0:UQ_CODE"}));
  // A column reference links its referenced table but is tied to no key.
  EXPECT_EQ(LinksOf(ref), (Links{"1:ORDERS", "11:CUST_ID", "1:CUST", "11:ID"}));
  EXPECT_EQ(LinksOf(lost), (Links{"1:ORDERS", "11:CUST_ID"}));
  (void)uq;
}

TEST_F(Linking, GrantsAndUsers) {
  Table("ORDERS", {"ID"});
  TPrcData* proc = File(Add<TPrcData>("P_BILL"));
  Role("CLERK", rkRole);
  TRolData* login = Role("ann", rkLogin);
  TRolData* user = Role("ANN", rkUser, "ann");
  TRolData* orphan = Role("BOB", rkUser, "bob");

  struct Case {
    TObjType ObjectKind;
    std::string ObjectName;
    TObjType GranteeKind;
    std::string Grantee;
    Links Expected;
  } cases[] = {
      {otTable, "ORDERS", otRole, "CLERK", {"1:ORDERS", "23:CLERK"}},
      {otProcedure, "P_BILL", otUser, "ANN", {"2:P_BILL", "23:ANN"}},
      {otRole, "CLERK", otProcedure, "P_BILL", {"23:CLERK", "2:P_BILL"}},
      // A table is no grantee kind; unknown names link nothing.
      {otTable, "NOPE", otTable, "ORDERS", {}},
      {otView, "V", otNone, "PUBLIC", {}},
  };
  std::vector<TGntData*> grants;
  for (const Case& c : cases) {
    auto* grant = new TGntData(&objs);
    grant->ObjectKind = c.ObjectKind;
    grant->ObjectName = c.ObjectName;
    grant->GranteeKind = c.GranteeKind;
    grant->Grantee = c.Grantee;
    grant->RawText = "GRANT " + std::to_string(grants.size());  // a key of its own
    grants.push_back(File(grant));
  }
  // Grants are re-keyed before linking: a grant whose text changed is filed under its
  // new key.
  const std::string oldKey = grants[4]->GetKey();
  grants[4]->Grantee = "ALL";
  const std::string newKey = grants[4]->GetKey();
  ASSERT_NE(oldKey, newKey);
  parser->ResolveDependencies();
  EXPECT_GE(objs.Grants()->IndexOf(newKey), 0);
  EXPECT_EQ(objs.Grants()->IndexOf(oldKey), -1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(LinksOf(grants[i]), cases[i].Expected);
  }
  EXPECT_EQ(LinksOf(user), Links{"23:ann"});
  EXPECT_EQ(LinksOf(orphan), Links{});
  EXPECT_EQ(login->UsedBy()->Count(), 1);
  (void)proc;
}

// LinkDepend searches the kinds in a fixed order; rules and defaults, when asked for, win.
TEST_F(Linking, LinkDependFindsByKindOrder) {
  Table("BOTH", {"ID"});
  Table("RDB$RELATIONS", {});
  File(Add<TViwData>("BOTH"));
  File(Add<TViwData>("V_ONLY"));
  Generator("GEN");
  TDbObj* rule = new TDbObj(&objs);
  rule->SetObjType(otRule);
  rule->SetName("BOTH");
  objs.Rules()->AddObject("BOTH", rule);

  const LinkCase cases[] = {
      {stNone, "BOTH", ObjKinds({otTable, otView}), {"1:BOTH"}},
      {stNone, "BOTH", ObjKinds({otView}), {"8:BOTH"}},
      {stNone, "BOTH", ObjKinds({otTable, otRule}), {"25:BOTH"}},
      {stNone, "V_ONLY", ObjKinds({otTable, otView}), {"8:V_ONLY"}},
      {stNone, "GEN", ObjKinds({otTable}), {}},
      {stNone, "NONE", ObjKinds({otTable, otRule, otDefault}), {}},
      // InterBase/Firebird system objects, in either case; other servers link them.
      {stInterBase, "rdb$relations", ObjKinds({otTable}), {}},
      {stInterBase, "RDB$RELATIONS", ObjKinds({otTable}), {}},
      {stNone, "RDB$RELATIONS", ObjKinds({otTable}), {"1:RDB$RELATIONS"}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.Name + " " + std::to_string(c.Type));
    parser->ServerType = c.Type;
    TPrcData* proc = Add<TPrcData>("P");
    parser->LinkDepend(proc, c.Name, c.Kinds);
    EXPECT_EQ(LinksOf(proc), c.Expected);
    delete proc;
  }
}

TEST_F(Linking, NothingLinksToItselfOrWithoutAStructure) {
  TTblData* t = Table("T", {"ID"});
  parser->LinkDepend(t, "T", ObjKinds({otTable}));
  parser->AddDepend(t, nullptr, "");
  EXPECT_EQ(LinksOf(t), Links{});
  TTblData* other = Table("U", {"ID"});
  parser->Objs = nullptr;
  parser->LinkDepend(other, "T", ObjKinds({otTable}));
  parser->LinkColumn(other, "", "T");
  parser->ResolveDependencies();
  EXPECT_EQ(LinksOf(other), Links{});
}

// Whether Name is the object's own name follows its kind list: without case where the
// finders ignore case (ASA, MSSQL, ASE), exactly elsewhere.
TEST_F(Linking, NotToItselfUnderTheListsCaseRule) {
  const LinkCase cases[] = {
      {stMSSQL, "t", ObjKinds({otTable}), {}},
      {stASA, "t", ObjKinds({otTable}), {}},
      {stASE, "T", ObjKinds({otTable}), {}},
      {stASA, "t", ObjKinds({otTable, otView}), {"8:t"}},
      {stASE, "p", ObjKinds({otTable, otProcedure}), {"2:P"}},
      {stMSSQL, "P", ObjKinds({otProcedure}), {"2:P"}},
      // Lists that keep case: "t" is another table.
      {stNone, "t", ObjKinds({otTable}), {"1:t"}},
      {stInterBase, "t", ObjKinds({otTable}), {"1:t"}},
      {stOracle, "T", ObjKinds({otTable}), {}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.Name + " " + std::to_string(c.Type));
    objs.Clear();
    Server(c.Type);
    TTblData* t = Table("T", {"ID"});
    if (c.Type != stMSSQL && c.Type != stASA && c.Type != stASE) Table("t", {"ID"});
    File(Add<TViwData>("t"));
    File(Add<TPrcData>("P"));
    parser->LinkDepend(t, c.Name, c.Kinds);
    EXPECT_EQ(LinksOf(t), c.Expected);
  }
}

TEST_F(Linking, ViewOnATableColumnAlsoDependsOnTheTablesDomains) {
  File(Add<TDmnData>("D_MONEY"));
  File(Add<TDmnData>("D_CODE"));
  Table("ACC", {"ID", "BAL:D_MONEY", "CODE:D_CODE", "OLD:D_GONE"});
  TViwData* view = File(Add<TViwData>("V_ACC"));
  parser->AddDepend(view, objs.FindTable("ACC"), "BAL");
  EXPECT_EQ(LinksOf(view), (Links{"11:BAL", "7:D_MONEY", "7:D_CODE"}));
  parser->AddDepend(view, objs.FindTable("ACC"), "BAL");
  EXPECT_EQ(LinksOf(view).size(), 3u);
  // Not through the whole table, and not for an object that is no view.
  TViwData* whole = File(Add<TViwData>("V_WHOLE"));
  parser->AddDepend(whole, objs.FindTable("ACC"), "");
  EXPECT_EQ(LinksOf(whole), Links{"1:ACC"});
  TPrcData* proc = File(Add<TPrcData>("P"));
  parser->AddDepend(proc, objs.FindTable("ACC"), "BAL");
  EXPECT_EQ(LinksOf(proc), Links{"11:BAL"});
}

TEST_F(Linking, EntriesCarryTheScannerPosition) {
  Table("T", {"ID"});
  TPrcData* proc = File(Add<TPrcData>("P"));
  parser->SetSource("\r\n\r\n  x");
  parser->NextToken();
  parser->LinkDepend(proc, "T", ObjKinds({otTable}));
  auto* entry = dynamic_cast<TDependObj*>(proc->DependsOn()->Objects(0));
  EXPECT_EQ(entry->Line, parser->GetLine());
  EXPECT_EQ(entry->Column, parser->GetColumn());
  EXPECT_GT(entry->Line, 0);
}

// Column references in a query, resolved against the scopes.
TEST_F(Linking, LinkColumnResolvesAgainstTheScopes) {
  Table("CUST", {"ID", "NAME"});
  Table("ORDERS", {"ID", "CUST", "TOTAL"});
  auto column = [&](TDbObj* parent, TStringList* list, const std::string& name) {
    auto* field = new TFldData(&objs, parent);
    field->SetName(name);
    list->AddObject(name, field);
  };
  TViwData* view = Add<TViwData>("V_SUM");
  column(view, view->Columns(), "TAX");
  File(view);
  TPrcData* proc = Add<TPrcData>("P_ROWS");
  column(proc, proc->Params(), "ROWNO");
  File(proc);
  Generator("GEN_ID");
  parser->LocalNames()->Add("LOCAL_VAR");

  Scope({{"CUST", "C"}, {"V_SUM", ""}});      // outer query
  Scope({{"ORDERS", "O"}, {"P_ROWS", "R"}});  // inner query

  struct Case {
    std::string Table, Column;
    Links Expected;
  } cases[] = {
      {"O", "TOTAL", {"11:TOTAL"}},         // alias of the inner scope
      {"C", "NAME", {"11:NAME"}},           // alias of the outer scope
      {"CUST", "ID", {"11:ID"}},            // a table name of a scope
      {"ORDERS", "*", {"1:ORDERS"}},        // a table as a whole
      {"C", "*", {"1:CUST"}},               // an aliased table as a whole
      {"", "*", {"1:ORDERS", "2:P_ROWS"}},  // every table of the innermost scope
      {"", "NAME", {"11:NAME"}},            // found in the outer scope
      {"", "CUST", {"11:CUST"}},            // the first table that has it
      {"", "TAX", {"11:TAX"}},              // a view's column
      {"", "ROWNO", {"2:P_ROWS"}},          // a procedure's parameter: the procedure
      {"X", "ID", {}},                      // no scope knows X
      {"", "NOPE", {}},
      {"", "GEN_ID", {}},  // no generators inside a table scope
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Table + "." + c.Column);
    TPrcData* obj = Add<TPrcData>("Q");
    parser->LinkColumn(obj, c.Table, c.Column);
    EXPECT_EQ(LinksOf(obj), c.Expected);
    delete obj;
  }
}

// Without a table scope a name may be a generator, unless it is a local name; a scope
// that does not resolve columns links nothing.
TEST_F(Linking, LinkColumnOutsideTableScopes) {
  Generator("GEN_ID");
  Generator("LOCAL_VAR");
  Table("T", {"GEN_ID"});
  parser->LocalNames()->Add("LOCAL_VAR");
  struct Case {
    int Scope;  // 0 none, 1 resolving without tables, 2 not resolving with a table
    std::string Column;
    Links Expected;
  } cases[] = {
      {0, "GEN_ID", {"9:GEN_ID"}},
      {0, "LOCAL_VAR", {}},
      {1, "GEN_ID", {"9:GEN_ID"}},
      {2, "GEN_ID", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Scope) + " " + c.Column);
    parser->Contexts.clear();
    scopes.clear();
    parser->ContextCount = 0;
    if (c.Scope == 1) Scope({});
    if (c.Scope == 2) Scope({{"T", ""}}, false);
    TPrcData* obj = Add<TPrcData>("Q");
    parser->LinkColumn(obj, "", c.Column);
    EXPECT_EQ(LinksOf(obj), c.Expected);
    delete obj;
  }
}

// A scope count beyond the scopes actually pushed counts only those pushed.
TEST_F(Linking, LinkColumnWithACountPastTheScopes) {
  Table("T", {"ID"});
  Scope({{"T", "A"}});
  parser->ContextCount = 3;
  TPrcData* obj = File(Add<TPrcData>("Q"));
  parser->LinkColumn(obj, "A", "ID");
  parser->LinkColumn(obj, "", "ID");
  EXPECT_EQ(LinksOf(obj), (Links{"11:ID"}));
}

// The referenced table of a foreign key is qualified by its own schema, else by the
// key's schema, or by the key's owner under ASA.
TEST_F(Linking, ReferencedTableQualifiedByServerType) {
  struct Case {
    TServerType Type;
    std::string KeySchema, RefSchema, Owner;
    int Expected;  // index into the tables below
  } cases[] = {
      {stPostgreSQL, "A", "B", "", 1}, {stPostgreSQL, "A", "", "", 0}, {stOracle, "", "B", "", 1},
      {stMSSQL, "", "", "", 2},        {stASA, "B", "", "A", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    objs.Clear();
    Server(c.Type);
    TTblData* tables[] = {Table("CUST", {"ID"}, "A"), Table("CUST", {"ID"}, "B"),
                          Table("CUST", {"ID"})};
    TCtrData* fk = Add<TCtrData>("FK");
    fk->Kind = ckForeignKey;
    fk->TableName = "ORDERS";
    fk->RefTable = "CUST";
    fk->Schema = c.KeySchema;
    fk->RefSchema = c.RefSchema;
    fk->OwnerName = c.Owner;
    File(fk);
    parser->ResolveDependencies();
    TStringList* on = fk->DependsOn();
    ASSERT_GE(on->Count(), 1);
    EXPECT_EQ(dynamic_cast<TDependObj*>(on->Objects(0))->Target, tables[c.Expected]);
  }
}

}  // namespace
