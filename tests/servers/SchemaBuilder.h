// Builds the objects of a test structure through the schema model's public members.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Exc.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Opc.h"
#include "schema_kinds/qvrComp_Opr.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Rol.h"
#include "schema_kinds/qvrComp_Sch.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Viw.h"

// Data-type codes of the model's name table.
enum : TSQLDataType {
  // Fill stores these numbers in DataType unchanged, so each must stay equal to the model's own
  // code for that type.
  kInteger = 1,
  kBigInt = 2,
  kDouble = 4,
  kVarChar = 14,
  kChar = 15,
  kDate = 18,
  kTimestamp = 20,
  kBlob = 41,
  kNumeric = 46,
  kDecimal = 47,
  kText = 48,
  kSmallInt = 54,
  kBytea = 90,
  kBoolean = 96,
};

// Filled by position, so an exact numeric has to pass a zero length first: {kNumeric, 0, 12, 2}
// gives precision 12 and scale 2, while {kVarChar, 80} sets just the length.
struct TType {
  TSQLDataType Code;
  int Length = 0;
  int Precision = 0;
  int Scale = 0;
};

// Builds objects into one structure; Schema is put into every object that takes one.
class TBuilder {
 public:
  // Keeps a reference to Objs, which must therefore outlive the builder. An empty Schema leaves
  // the objects unqualified, as the MariaDB, Firebird and SQLite structures do.
  TBuilder(TObjs& Objs, std::string Schema) : objs_(Objs), schema_(std::move(Schema)) {}

  TSchData* SchemaObject(const std::string& Name, const std::string& Description) {
    auto* s = new TSchData(&objs_);
    s->SetName(Name);
    s->Description = Description;
    objs_.AddObject(s, true);
    return s;
  }

  TTblData* Table(const std::string& Name, const std::string& Description = "") {
    auto* t = new TTblData(&objs_);
    t->SetName(Name);
    t->Schema = schema_;
    t->Description = Description;
    objs_.AddObject(t, true);
    return t;
  }

  // The column is filed in its table's own list, not in the structure. Default is SQL text, so a
  // string brings its own quotes: 7 for a number, but '2024-01-02' with the quotes for a date.
  TFldData* Column(TTblData* Table, const std::string& Name, TType Type, bool Nullable = true,
                   const std::string& Default = "", const std::string& Description = "") {
    auto* f = new TFldData(&objs_, Table);
    f->SetName(Name);
    f->TableName = Table->GetName();
    f->Schema = schema_;
    Fill(*f, Type);
    f->Nullable = Nullable;
    f->DefaultValue = Default;
    f->Description = Description;
    Table->Columns()->AddObject(Name, f);
    return f;
  }

  // The type comes from the domain's name, so length, precision and scale stay 0. The domain is
  // taken to be in the builder's own schema.
  TFldData* DomainColumn(TTblData* Table, const std::string& Name, const std::string& Domain) {
    TFldData* f = Column(Table, Name, {dtDomain});
    f->DomainName = Domain;
    f->TypeSchema = schema_;
    return f;
  }

  // Columns are noted by name and not looked up in Table, so a misspelt one goes unnoticed here.
  TCtrData* Constraint(TConstraintKind Kind, const std::string& Name, TTblData* Table,
                       std::initializer_list<const char*> Columns) {
    auto* c = new TCtrData(&objs_);
    c->SetName(Name);
    c->Kind = Kind;
    c->Schema = schema_;
    c->TableName = Table->GetName();
    for (const char* col : Columns) c->Columns()->Add(col);
    objs_.AddObject(c, true);
    return c;
  }

  // Columns and RefColumns pair up by position, "Account" with "Id" for "Lines To Accounts". The
  // referenced table is assumed to share the builder's schema; a delete rule is left to the
  // caller, who sets OnDelete on the result.
  TCtrData* ForeignKey(const std::string& Name, TTblData* Table,
                       std::initializer_list<const char*> Columns, TTblData* Ref,
                       std::initializer_list<const char*> RefColumns) {
    TCtrData* c = Constraint(ckForeignKey, Name, Table, Columns);
    c->RefTable = Ref->GetName();
    c->RefSchema = schema_;
    for (const char* col : RefColumns) c->RefColumns()->Add(col);
    return c;
  }

  // Has no column list; the condition is the whole content, and callers pass it with its outer
  // parentheses.
  TCtrData* Check(const std::string& Name, TTblData* Table, const std::string& Condition) {
    TCtrData* c = Constraint(ckCheck, Name, Table, {});
    c->SetSource(Condition);
    return c;
  }

  // For an index on an expression, pass no columns and call SetSource on the result, as "Accounts
  // By Lower Name" does.
  TIdxData* Index(const std::string& Name, TTblData* Table,
                  std::initializer_list<const char*> Columns, bool Unique) {
    auto* i = new TIdxData(&objs_);
    i->SetName(Name);
    i->Schema = schema_;
    i->TableName = Table->GetName();
    i->Unique = Unique;
    for (const char* col : Columns) i->Columns()->Add(col);
    objs_.AddObject(i, true);
    return i;
  }

  TViwData* View(const std::string& Name, const std::string& Source,
                 const std::string& Description = "") {
    auto* v = new TViwData(&objs_);
    v->SetName(Name);
    v->Schema = schema_;
    v->SetSource(Source);
    v->Description = Description;
    objs_.AddObject(v, true);
    return v;
  }

  // Unlike the other object builders, this one does not file its result: call Param and Output
  // first, then Add, or the routine never reaches the structure.
  TPrcData* Routine(const std::string& Name, bool IsFunction, const std::string& Body,
                    const std::string& Description = "") {
    auto* p = new TPrcData(&objs_);
    p->SetName(Name);
    p->Schema = schema_;
    p->IsFunction = IsFunction;
    p->SetSource(Body);
    p->Description = Description;
    return p;  // filed by Add once its parameters are in, since they make its key
  }

  // Parameters keep the order of the calls. PostgreSQLProcedure passes Direction 1 for its IN
  // parameter and 3 for its INOUT one.
  TFldData* Param(TPrcData* Prc, const std::string& Name, TType Type,
                  TParamDirection Direction = 0) {
    auto* f = new TFldData(&objs_, Prc);
    f->SetName(Name);
    Fill(*f, Type);
    f->ParamDirection = Direction;
    Prc->Params()->AddObject(Name, f);
    return f;
  }

  // Goes to a list apart from the parameters. The MariaDB and Firebird functions also declare
  // their return value here, while the PostgreSQL ones set ResultType instead.
  TFldData* Output(TPrcData* Prc, const std::string& Name, TType Type) {
    auto* f = new TFldData(&objs_, Prc);
    f->SetName(Name);
    Fill(*f, Type);
    Prc->Outputs()->AddObject(Name, f);
    return f;
  }

  // For routines and for objects that callers make by hand, such as exceptions. What Table, Index,
  // Trigger and the like return is already filed and must not be passed again.
  void Add(TDbObj* Obj) { objs_.AddObject(Obj, true); }

  // Events combines flags, as in teInsert | teUpdate. A trigger without a table, such as
  // Firebird's "On Connect", can't be made here, since Table is dereferenced.
  TTrgData* Trigger(const std::string& Name, TTblData* Table, std::uint8_t Timing,
                    std::uint8_t Events, const std::string& Body) {
    auto* t = new TTrgData(&objs_);
    t->SetName(Name);
    t->Schema = schema_;
    t->TableName = Table->GetName();
    t->Parent = Table;
    t->Timing = Timing;
    t->Events = Events;
    t->Active = true;
    t->SetSource(Body);
    objs_.AddObject(t, true);
    return t;
  }

  // Start and Increment are texts, and both may be empty, as for Firebird's "Invoice No".
  TGnrData* Generator(const std::string& Name, const std::string& Start,
                      const std::string& Increment, const std::string& Description = "") {
    auto* g = new TGnrData(&objs_, nullptr);
    g->SetName(Name);
    g->Schema = schema_;
    g->StartWith = Start;
    g->IncrementBy = Increment;
    g->Description = Description;
    objs_.AddObject(g, true);
    return g;
  }

  // Type, default and check belong to the base type, not to the domain itself. A composite type
  // passes {0} and empty texts, then sets IsType and adds its attributes through PGType.
  TDmnData* Domain(const std::string& Name, TType Type, const std::string& Default,
                   const std::string& Check, const std::string& Description = "") {
    auto* d = new TDmnData(&objs_);
    d->SetName(Name);
    d->Schema = schema_;
    Fill(*d->BaseType(), Type);
    d->BaseType()->DefaultValue = Default;
    d->BaseType()->CheckExpression = Check;
    d->Description = Description;
    objs_.AddObject(d, true);
    return d;
  }

  TRolData* Role(const std::string& Name, const std::string& Description = "") {
    auto* r = new TRolData(&objs_);
    r->SetName(Name);
    r->Kind = rkRole;
    r->Description = Description;
    objs_.AddObject(r, true);
    return r;
  }

  // Role membership is a grant too: empty Privileges, the role as Object with otRole, and the new
  // member as Grantee. To limit a grant to columns, add their names to the result's Columns.
  TGntData* Grant(TPrivilegeSet Privileges, const std::string& Object, TObjType ObjectKind,
                  const std::string& Grantee, TObjType GranteeKind) {
    auto* g = new TGntData(&objs_);
    g->Privileges = Privileges;
    g->ObjectName = Object;
    g->ObjectKind = ObjectKind;
    g->Schema = schema_;
    g->Grantee = Grantee;
    g->GranteeKind = GranteeKind;
    objs_.AddObject(g, true);
    return g;
  }

 private:
  // Overwrites all four fields, so a size that Type leaves out becomes 0.
  static void Fill(TFldData& F, TType Type) {
    F.DataType = Type.Code;
    F.Length = Type.Length;
    F.Precision = Type.Precision;
    F.Scale = Type.Scale;
  }

  TObjs& objs_;
  std::string schema_;
};
