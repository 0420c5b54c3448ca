// Dependency linking of the parser classes: records, as dependency entry pairs, which
// parsed object depends on which (an index on its table and columns, a constraint on its
// table, columns, referenced table and key, a grant on its object and grantee, a user on
// its login, a query on what it names). Each entry carries the scanner's line and column.
#include <array>

#include "parser/qvrParser.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Exc.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Rol.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

// The object filed under Name in a sorted kind list, or null.
TDbObj* FindSorted(const TStringList* List, const std::string& Name) {
  int index = 0;
  if (List == nullptr || !List->Find(Name, index)) return nullptr;
  return dynamic_cast<TDbObj*>(List->Objects(index));
}

// Exact, case-sensitive membership.
bool HoldsExactly(const TStringList* List, const std::string& Name) {
  if (List == nullptr) return false;
  for (int i = 0; i < List->Count(); ++i)
    if (List->Strings(i) == Name) return true;
  return false;
}

// The kinds that LinkDepend searches, in its order, with the list each is filed in. A kind
// with Wins is searched whenever it is asked for, and what it finds replaces an earlier find.
struct TSearchedKind {
  TObjType Kind;
  TKindList List;
  bool Wins;
};
constexpr TSearchedKind SearchedKinds[] = {
    {otTable, klTables, false},
    {otView, klViews, false},
    {otProcedure, klProcedures, false},
    {otTrigger, klTriggers, false},
    {otGenerator, klGenerators, false},
    {otIndex, klIndices, false},
    {otException, klExceptions, false},
    {otDomain, klDomains, false},
    {otUdf, klUDFs, false},
    {otRule, klRules, true},
    {otDefault, klDefaults, true},
};

// The kind list that LinkDepend searches for Kind, or null for a kind it does not search.
const TStringList* SearchedList(const TObjs& Objs, TObjType Kind) {
  for (const TSearchedKind& k : SearchedKinds)
    if (k.Kind == Kind) return Objs.KindList(k.List);
  return nullptr;
}

// Whether two names of Kind are the same under the case rule of that kind's list; exact
// for a kind without one.
bool SameName(const TObjs& Objs, TObjType Kind, const std::string& A, const std::string& B) {
  const TStringList* list = SearchedList(Objs, Kind);
  return list != nullptr ? list->CompareStrings(A, B) == 0 : A == B;
}

// The column list of a table-like object: a table's or view's columns, a procedure's
// parameters.
TStringList* ColumnListOf(TDbObj* Obj) {
  if (auto* table = dynamic_cast<TTblData*>(Obj)) return table->Columns();
  if (auto* view = dynamic_cast<TViwData*>(Obj)) return view->Columns();
  if (auto* proc = dynamic_cast<TPrcData*>(Obj)) return proc->Params();
  return nullptr;
}

// The number of query scopes: ContextCount, but never more than Contexts holds.
int ScopeCount(const TCustomParser& Parser) {
  if (Parser.ContextCount <= 0) return 0;
  return static_cast<size_t>(Parser.ContextCount) < Parser.Contexts.size()
             ? Parser.ContextCount
             : static_cast<int>(Parser.Contexts.size());
}

// The query scope at Index of the parser's stack, or null.
const TParseContext* ScopeAt(const TCustomParser& Parser, int Index) {
  if (Index < 0 || Index >= ScopeCount(Parser)) return nullptr;
  return Parser.Contexts[static_cast<size_t>(Index)];
}

bool IsSchemaKeyed(TServerType Type) {
  return Type == stOracle || Type == stMSSQL || Type == stPostgreSQL;
}

// The finders by which grants reach their object and grantee.
using TFinder = TDbObj* (*)(const TObjs&, const std::string&);
struct TGrantFinder {
  TObjType Kind;
  bool ForObject;   // used for a grant's object
  bool ForGrantee;  // used for its grantee
  TFinder Find;
};
const std::array<TGrantFinder, 6> GrantFinders = {{
    {otTable, true, false,
     [](const TObjs& o, const std::string& n) -> TDbObj* { return o.FindTable(n); }},
    {otProcedure, true, true,
     [](const TObjs& o, const std::string& n) -> TDbObj* { return o.FindProcedure(n); }},
    {otTrigger, true, true,
     [](const TObjs& o, const std::string& n) -> TDbObj* { return o.FindTrigger(n); }},
    {otView, true, true,
     [](const TObjs& o, const std::string& n) -> TDbObj* { return o.FindView(n); }},
    {otRole, true, true,
     [](const TObjs& o, const std::string& n) -> TDbObj* { return o.FindRole(n); }},
    {otUser, true, true,
     [](const TObjs& o, const std::string& n) -> TDbObj* { return o.FindUser(n); }},
}};

TDbObj* FindGrantPart(const TObjs& Objs, TObjType Kind, const std::string& Name, bool Grantee) {
  for (const TGrantFinder& f : GrantFinders)
    if (f.Kind == Kind && (Grantee ? f.ForGrantee : f.ForObject)) return f.Find(Objs, Name);
  return nullptr;
}

}  // namespace

// ------------------------------------------------------------------- TCustomParser

void TCustomParser::AddDepend(TDbObj* Obj, TDbObj* Target, const std::string& Column) {
  if (Obj == nullptr || Target == nullptr) return;
  bool known = false;
  TStringList* on = Obj->DependsOn();
  for (int i = 0; i < on->Count() && !known; ++i) {
    auto* entry = dynamic_cast<TDependObj*>(on->Objects(i));
    known = entry != nullptr && entry->Target == Target && entry->FieldName == Column;
  }
  if (!known) ResolveAndAddDependency(Objs, Obj, Target, Column, GetColumn(), GetLine());

  // A view reading a table's column also depends on the domains of that table's columns.
  auto* table = dynamic_cast<TTblData*>(Target);
  if (Objs == nullptr || Column.empty() || table == nullptr ||
      dynamic_cast<TViwData*>(Obj) == nullptr)
    return;
  TStringList* columns = table->Columns();
  for (int i = 0; i < columns->Count(); ++i) {
    auto* field = dynamic_cast<TFldData*>(columns->Objects(i));
    if (field == nullptr || field->DomainName.empty()) continue;
    AddDepend(Obj, Objs->FindDomain(field->DomainName), "");
  }
}

void TCustomParser::LinkDepend(TDbObj* Obj, const std::string& Name, const TObjKinds& Kinds) {
  if (Objs == nullptr || Obj == nullptr) return;
  // InterBase/Firebird system objects are never linked.
  if (ServerType == stInterBase && UpperCase(Name.substr(0, 4)) == "RDB$") return;
  // An object is not linked to itself: its own kind is left out when Name is its name, as
  // its kind list compares names (without case under ASA, MSSQL and ASE).
  TObjKinds kinds = Kinds;
  const TObjType own = Obj->GetObjType();
  if (own < kinds.size() && kinds.test(own) && SameName(*Objs, own, Obj->GetName(), Name))
    kinds.reset(own);

  TDbObj* found = nullptr;
  for (const TSearchedKind& k : SearchedKinds) {
    if (!kinds.test(k.Kind) || (found != nullptr && !k.Wins)) continue;
    if (TDbObj* hit = FindSorted(Objs->KindList(k.List), Name)) found = hit;
  }
  AddDepend(Obj, found, "");
}

// ---------------------------------------------------------------- TCustomSQLParser

std::string TCustomSQLParser::ResolveTableName(const std::string& Name) const {
  for (int i = ScopeCount(*this) - 1; i >= 0; --i) {
    const TParseContext* scope = ScopeAt(*this, i);
    if (scope == nullptr) continue;
    const int alias = scope->Aliases()->IndexOf(Name);
    if (alias >= 0) return alias < scope->Tables()->Count() ? scope->Tables()->Strings(alias) : "";
    if (scope->Tables()->IndexOf(Name) >= 0) return Name;
  }
  return "";
}

TDbObj* TCustomSQLParser::FindTableLike(const std::string& Name) const {
  if (Name.empty() || Objs == nullptr) return nullptr;
  if (TDbObj* table = Objs->FindTable(Name)) return table;
  if (TDbObj* view = Objs->FindView(Name)) return view;
  return Objs->FindProcedure(Name);
}

void TCustomSQLParser::LinkColumn(TDbObj* Obj, const std::string& TableName,
                                  const std::string& ColumnName) {
  if (Objs == nullptr) return;
  const TParseContext* scope = ScopeAt(*this, ScopeCount(*this) - 1);
  // A name outside any table scope may be a generator.
  if (scope == nullptr || (scope->ResolveColumns && scope->Tables()->Count() == 0)) {
    if (!HoldsExactly(LocalNames(), ColumnName))
      LinkDepend(Obj, ColumnName, ObjKinds({otGenerator}));
  }
  if (scope == nullptr || !scope->ResolveColumns || scope->Tables()->Count() == 0 ||
      ColumnName.empty())
    return;

  if (ColumnName == "*") {
    if (!TableName.empty()) {
      AddDepend(Obj, FindTableLike(ResolveTableName(TableName)), "");
      return;
    }
    for (int i = 0; i < scope->Tables()->Count(); ++i)
      AddDepend(Obj, FindTableLike(scope->Tables()->Strings(i)), "");
    return;
  }
  if (!TableName.empty()) {
    AddDepend(Obj, FindTableLike(ResolveTableName(TableName)), ColumnName);
    return;
  }
  // An unqualified column: the first table of the innermost scope that has it.
  for (int i = ScopeCount(*this) - 1; i >= 0; --i) {
    const TParseContext* outer = ScopeAt(*this, i);
    if (outer == nullptr) continue;
    for (int t = 0; t < outer->Tables()->Count(); ++t) {
      TDbObj* table = FindTableLike(outer->Tables()->Strings(t));
      TStringList* columns = ColumnListOf(table);
      if (columns == nullptr || columns->IndexOf(ColumnName) < 0) continue;
      AddDepend(Obj, table, ColumnName);
      return;
    }
  }
}

std::string TCustomSQLParser::QualifiedTableName(const std::string& Schema,
                                                 const std::string& Owner,
                                                 const std::string& Name) const {
  if (IsSchemaKeyed(ServerType) && !Schema.empty()) return Schema + "." + Name;
  if (ServerType == stASA && !Owner.empty()) return Owner + "." + Name;
  return Name;
}

void TCustomSQLParser::LinkTableAndColumns(TDbObj* Obj, const std::string& TableName,
                                           TStringList* Columns) {
  TTblData* table = Objs->FindTable(TableName);
  if (table == nullptr) return;
  AddDepend(Obj, table, "");
  if (Columns == nullptr) return;
  TStringList* own = table->Columns();
  for (int i = 0; i < Columns->Count(); ++i) {
    const int at = own->IndexOf(Columns->Strings(i));
    if (at >= 0) AddDepend(Obj, dynamic_cast<TDbObj*>(own->Objects(at)), "");
  }
}

void TCustomSQLParser::ResolveDependencies() {
  if (Objs == nullptr) return;
  Objs->RekeyGrants();

  TStringList* indices = Objs->Indices();
  for (int i = 0; i < indices->Count(); ++i) {
    auto* index = dynamic_cast<TIdxData*>(indices->Objects(i));
    if (index == nullptr) continue;
    LinkTableAndColumns(index,
                        QualifiedTableName(index->Schema, index->OwnerName, index->TableName),
                        index->Columns());
  }

  TStringList* constraints = Objs->Constraints();
  for (int i = 0; i < constraints->Count(); ++i) {
    auto* ctr = dynamic_cast<TCtrData*>(constraints->Objects(i));
    if (ctr == nullptr) continue;
    LinkTableAndColumns(ctr, QualifiedTableName(ctr->Schema, ctr->OwnerName, ctr->TableName),
                        ctr->Columns());
    if (ctr->Kind != ckForeignKey && ctr->Kind != ckReference) continue;
    const std::string& refSchema = ctr->RefSchema.empty() ? ctr->Schema : ctr->RefSchema;
    LinkTableAndColumns(ctr, QualifiedTableName(refSchema, ctr->OwnerName, ctr->RefTable),
                        ctr->RefColumns());
  }

  // A foreign key depends on every key of its referenced table with the same column list.
  for (int i = 0; i < constraints->Count(); ++i) {
    auto* fk = dynamic_cast<TCtrData*>(constraints->Objects(i));
    if (fk == nullptr || fk->Kind != ckForeignKey) continue;
    const std::string refColumns = fk->GetRefColumnList();
    for (int k = 0; k < constraints->Count(); ++k) {
      auto* key = dynamic_cast<TCtrData*>(constraints->Objects(k));
      if (key == nullptr || (key->Kind != ckPrimaryKey && key->Kind != ckUnique)) continue;
      if (key->TableName == fk->RefTable && key->GetColumnList() == refColumns)
        AddDepend(fk, key, "");
    }
  }

  TStringList* grants = Objs->Grants();
  for (int i = 0; i < grants->Count(); ++i) {
    auto* grant = dynamic_cast<TGntData*>(grants->Objects(i));
    if (grant == nullptr) continue;
    AddDepend(grant, FindGrantPart(*Objs, grant->ObjectKind, grant->ObjectName, false), "");
    AddDepend(grant, FindGrantPart(*Objs, grant->GranteeKind, grant->Grantee, true), "");
  }

  TStringList* roles = Objs->Roles();
  for (int i = 0; i < roles->Count(); ++i) {
    auto* user = dynamic_cast<TRolData*>(roles->Objects(i));
    if (user == nullptr || user->Kind != rkUser) continue;
    AddDepend(user, Objs->FindLogin(user->LoginName), "");
  }
}
