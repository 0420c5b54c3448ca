// The dependency walk: which statements reach the output executor, in which order, and
// how the Exists and Active flags end, for a source and a target structure.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema/qvrSchemaComparer.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

// Records every generated statement as "kind action name" and every schema switch and
// description request, in call order.
class RecordingExec : public TCustomSQLExec {
 public:
  RecordingExec() : TCustomSQLExec(nullptr) {}
  std::vector<std::string> Log;

  TStatement* AddStatement(const std::string& Text, TStatementKind Kind,
                           const std::string& ObjectName, TObjType ObjectType,
                           TStatementAction Action, const std::string& FieldName,
                           const std::string& Terminator) override {
    Log.push_back(std::to_string(int(Kind)) + " " + std::to_string(int(Action)) + " " + ObjectName +
                  (FieldName.empty() ? "" : " @" + FieldName));
    EXPECT_EQ(Terminator, "");
    return TCustomSQLExec::AddStatement(Text, Kind, ObjectName, ObjectType, Action, FieldName,
                                        Terminator);
  }
  void SetCurrentSchema(const std::string& Schema) override {
    Log.push_back("schema " + Schema);
    TCustomSQLExec::SetCurrentSchema(Schema);
  }
  void AddDescription(TDbObj* Obj) override { Log.push_back("describe " + Obj->GetName()); }

  int Find(const std::string& Entry) const {
    auto it = std::find(Log.begin(), Log.end(), Entry);
    return it == Log.end() ? -1 : int(it - Log.begin());
  }
  std::vector<std::string> Statements() const {
    std::vector<std::string> out;
    for (const std::string& s : Log)
      if (s.rfind("schema ", 0) != 0 && s.rfind("describe ", 0) != 0) out.push_back(s);
    return out;
  }
};

// Statement codes as the log writes them.
const std::string kCreateProc = "8 1 ", kStubProc = "8 6 ", kEmptyProc = "8 4 ",
                  kEmptyTrigger = "9 4 ", kDrop = "6 3 ";

TDependObj* Entry(TDbObj* Obj, int i) {
  return dynamic_cast<TDependObj*>(Obj->DependsOn()->Objects(i));
}

TDependObj* UsedEntry(TDbObj* Obj, int i) {
  return dynamic_cast<TDependObj*>(Obj->UsedBy()->Objects(i));
}

// A source and a target structure of one comparison with their own name prefixes, for
// tables of cases that each need fresh structures.
struct Sides {
  explicit Sides(TServerType type, const char* sourcePrefix = "", const char* targetPrefix = "") {
    src.Side = 1;
    dst.Side = 2;
    src.Partner = &dst;
    dst.Partner = &src;
    src.Script = &out;
    dst.Script = &out;
    src.SetServerType(type);
    dst.SetServerType(type);
    srcOrigin.NamePrefix = sourcePrefix;
    dstOrigin.NamePrefix = targetPrefix;
    src.Origin = &srcOrigin;
    dst.Origin = &dstOrigin;
  }
  // Files Obj in its structure: absent there for a source object (it is to be created),
  // present for a target object (it is to be dropped).
  template <class T>
  T* File(T* obj, const std::string& name, const std::string& schema = "") {
    obj->SetName(name);
    obj->Schema = schema;
    obj->Exists = obj->Owner == &dst;
    obj->Source = "begin select 1; end";
    obj->Owner->AddObject(obj, true);
    return obj;
  }
  template <class T>
  T* Add(TObjs& objs, const std::string& name, const std::string& schema = "") {
    return File(new T(&objs), name, schema);
  }
  // A computed column of Table, filed in its columns.
  TFldData* Computed(TTblData* table, const std::string& name) {
    auto* column = new TFldData(table->Owner, table);
    column->SetName(name);
    column->TableName = table->GetName();
    column->DataType = 1;
    column->Source = "(1)";
    column->Exists = table->Exists;
    table->Columns()->AddObject(name, column);
    return column;
  }

  // Declared first, so that they outlive the structures that point at them.
  TStructureOrigin srcOrigin, dstOrigin;
  RecordingExec out;
  TObjs src, dst;
};

void Link(TDbObj* obj, TDbObj* on) {
  AddDependency(obj->Owner, obj, on, "", 0, 0);
}

// The fixture's source and target structures, both of one server type.
class Walk : public ::testing::Test {
 protected:
  void Type(TServerType t) {
    source.SetServerType(t);
    target.SetServerType(t);
  }
  template <class T>
  T* Add(TObjs& objs, const std::string& name, bool exists) {
    auto* o = new T(&objs);
    o->SetName(name);
    o->Exists = exists;
    o->Source = "begin end";
    objs.AddObject(o, true);
    return o;
  }

  Sides sides{stInterBase};
  RecordingExec& exec = sides.out;
  TObjs& source = sides.src;
  TObjs& target = sides.dst;
};

TEST_F(Walk, MissingRoutineByServerType) {
  struct Case {
    TServerType type;
    bool listedInTarget;
    std::vector<std::string> want;
    bool entryActive;
  } cases[] = {
      {stInterBase, false, {kStubProc + "Q", kCreateProc + "P"}, false},
      {stPostgreSQL, false, {kCreateProc + "Q", kCreateProc + "P"}, false},
      {stInterBase, true, {kCreateProc + "P"}, true},
  };
  for (const Case& c : cases) {
    Sides s(c.type);
    auto* p = s.Add<TPrcData>(s.src, "P");
    auto* q = s.Add<TPrcData>(s.src, "Q");
    if (c.listedInTarget) s.Add<TPrcData>(s.dst, "Q");
    Link(p, q);

    p->CreateDependDef();
    EXPECT_EQ(s.out.Statements(), c.want) << int(c.type) << c.listedInTarget;
    EXPECT_TRUE(p->Exists);
    EXPECT_EQ(Entry(p, 0)->Active, c.entryActive);
    if (!c.listedInTarget) {
      EXPECT_TRUE(q->Exists);
    }
    EXPECT_EQ(q->Emptied, c.type == stInterBase && !c.listedInTarget);
  }
}

TEST_F(Walk, ExistingObjectStillCreatesItsDependencies) {
  Type(stPostgreSQL);
  auto* p = Add<TPrcData>(source, "P", true);
  p->Schema = "app";
  auto* q = Add<TPrcData>(source, "Q", false);
  Link(p, q);

  p->CreateDependDef();
  EXPECT_EQ(exec.Statements(), std::vector<std::string>{kCreateProc + "Q"});
  EXPECT_GE(exec.Find("schema app"), 0);
  EXPECT_TRUE(q->Exists);

  // A second walk skips the handled entry.
  exec.Log.clear();
  q->Exists = false;
  p->CreateDependDef();
  EXPECT_TRUE(exec.Statements().empty());
}

TEST_F(Walk, DescriptionsOfARoutineAndItsParameters) {
  for (bool on : {true, false}) {
    exec.Log.clear();
    source.Options = on ? DefaultObjsOptions : DefaultObjsOptions & ~optDescriptions;
    const std::string name = on ? "P1" : "P2";
    auto* p = Add<TPrcData>(source, name, false);
    p->Description = "routine";
    const char* names[] = {"A", "B", "C"};
    for (const char* n : names) {
      auto* param = new TFldData(&source, p);
      param->SetName(n);
      param->Description = std::string(n) == "B" ? "" : "param";
      (std::string(n) == "C" ? p->Outputs() : p->Params())->AddObject(n, param);
    }
    p->CreateDependDef();
    std::vector<std::string> want{kCreateProc + name};
    if (on) want.insert(want.end(), {"describe " + name, "describe A", "describe C"});
    std::vector<std::string> got;
    for (const std::string& s : exec.Log)
      if (s.rfind("schema ", 0) != 0) got.push_back(s);
    EXPECT_EQ(got, want) << on;
  }
}

TEST_F(Walk, ViewUsingAMissingView) {
  auto* v1 = Add<TViwData>(source, "V1", false);
  auto* v2 = Add<TViwData>(source, "V2", false);
  Link(v1, v2);

  v1->CreateDependDef();
  const int first = exec.Find("6 1 V2"), second = exec.Find("6 1 V1");
  ASSERT_GE(first, 0);
  EXPECT_LT(first, second);
  EXPECT_TRUE(v1->Exists);
  EXPECT_TRUE(v2->Exists);
  EXPECT_FALSE(Entry(v1, 0)->Active);
}

// A table that notes the alter mode it was created in.
struct ProbeTable : TTblData {
  using TTblData::TTblData;
  int Creates = 0, BeforeDrops = 0, AfterDrops = 0;
  bool SeenAlterMode = false;
  void CreateDependDef() override {
    ++Creates;
    SeenAlterMode = AlterMode;
    SetExists(true);
  }
  void DoBeforeDrop() override { ++BeforeDrops; }
  void DoAfterDrop() override { ++AfterDrops; }
};

TEST_F(Walk, ComputedColumnCreatesItsTableInAlterMode) {
  for (bool usesComputed : {false, true}) {
    auto* owner = Add<ProbeTable>(source, usesComputed ? "A2" : "A1", true);
    auto* used = Add<ProbeTable>(source, usesComputed ? "B2" : "B1", false);
    TFldData column(&source, owner);
    column.SetName("C");
    column.TableName = owner->GetName();
    column.Source = "X + 1";
    column.Exists = false;
    Link(&column, used);
    TFldData other(&source, used);
    other.SetName("X");
    other.Source = "Y * 2";
    if (usesComputed) Link(&column, &other);

    column.DoBeforeCreate();
    EXPECT_EQ(used->Creates, 1);
    EXPECT_EQ(used->SeenAlterMode, !usesComputed);
    EXPECT_FALSE(used->AlterMode);  // restored
    EXPECT_FALSE(Entry(&column, 0)->Active);
    EXPECT_EQ(owner->Creates, 0);  // a column never creates its own table
    // Entries of the other column must go before it does.
    column.DependsOn()->Clear();
    used->UsedBy()->Clear();
    other.UsedBy()->Clear();
  }
}

TEST_F(Walk, TableOrGeneratorKeptBySource) {
  auto* kept = Add<ProbeTable>(target, "T", true);
  Add<ProbeTable>(source, "T", true);
  kept->DropDependDef();
  EXPECT_TRUE(exec.Log.empty());
  EXPECT_EQ(kept->BeforeDrops + kept->AfterDrops, 0);
  EXPECT_TRUE(kept->Exists);

  auto* gone = Add<ProbeTable>(target, "U", true);
  gone->DropDependDef();
  EXPECT_EQ(exec.Statements(), std::vector<std::string>{kDrop + "U"});
  EXPECT_EQ(gone->BeforeDrops, 1);
  EXPECT_EQ(gone->AfterDrops, 1);
}

TEST_F(Walk, DroppingARoutineCalledByATrigger) {
  struct Case {
    TServerType type;
    std::vector<std::string> firstTwo;
    std::string emptyBody;
  } cases[] = {
      {stInterBase, {kEmptyTrigger + "TR", kDrop + "P"}, "BEGIN EXIT; END"},
      // A PL/pgSQL procedure has no EXIT outside a loop.
      {stPostgreSQL, {kDrop + "TR", kDrop + "P"}, "BEGIN RETURN; END"},
  };
  for (const Case& c : cases) {
    Sides sides(c.type);
    auto* p = sides.Add<TPrcData>(sides.dst, "P");
    auto* tr = sides.Add<TTrgData>(sides.dst, "TR");
    tr->Source = "begin execute procedure P; end";
    Link(tr, p);

    p->DropDependDef();
    std::vector<std::string> got;
    for (const std::string& s : sides.out.Statements())
      if (s == kEmptyTrigger + "TR" || s == kDrop + "TR" || s == kDrop + "P") got.push_back(s);
    EXPECT_EQ(got, c.firstTwo) << int(c.type);
    EXPECT_FALSE(p->Exists);
    EXPECT_EQ(p->Source, c.emptyBody);
    EXPECT_FALSE(UsedEntry(p, 0)->Active);
  }
}

TEST_F(Walk, DroppingARoutineUsedByAView) {
  auto* p = Add<TPrcData>(target, "P", true);
  p->Source = "begin select 1; end";
  auto* v = Add<TViwData>(target, "V", true);
  Link(v, p);

  p->DropDependDef();
  const int view = exec.Find(kDrop + "V"), routine = exec.Find(kDrop + "P");
  ASSERT_GE(view, 0);
  EXPECT_LT(view, routine);
  EXPECT_FALSE(v->Exists);

  exec.Log.clear();
  v->CreateDependDef();
  EXPECT_GE(exec.Find("6 1 V"), 0);
}

TEST_F(Walk, NamelessConstraintDropsByItsAltName) {
  auto* ctr = new TCtrData(&target);
  ctr->Kind = ckCheck;
  ctr->AltName = "CHK_1";
  ctr->TableName = "T";
  std::unique_ptr<TCtrData> own(ctr);
  ctr->DropDependDef();
  EXPECT_EQ(exec.Statements(), std::vector<std::string>{kDrop + "CHK_1"});
  EXPECT_FALSE(ctr->Exists);
}

TEST_F(Walk, DroppedColumnNamesItsTable) {
  auto* table = Add<ProbeTable>(target, "U", true);
  auto* column = new TFldData(&target, table);
  column->SetName("C");
  column->TableName = "U";
  table->Columns()->AddObject("C", column);
  column->DropDependDef();
  EXPECT_EQ(exec.Statements(), std::vector<std::string>{kDrop + "C @U"});
  EXPECT_FALSE(column->Exists);
}

TEST_F(Walk, CreatedColumnNamesItsTableAndAParameterNone) {
  for (TObjType type : {otColumn, otParameter}) {
    exec.Log.clear();
    auto* table = Add<ProbeTable>(source, type == otColumn ? "U1" : "U2", true);
    TFldData holder(&source, table);
    holder.SetName("C");
    holder.TableName = table->GetName();
    holder.SetObjType(type);
    holder.Exists = false;
    holder.CreateDependDef();
    const std::string want = type == otColumn ? "6 1 C @U1" : "6 1 C";
    EXPECT_EQ(exec.Statements(), std::vector<std::string>{want}) << int(type);
    EXPECT_TRUE(holder.Exists);
  }
}

// How a server type keys its objects: by schema, or without the side's name prefix.
struct KeyCase {
  TServerType type;
  const char* schema;  // empty: the type keys by the name without its prefix
};
const KeyCase kKeyCases[] = {
    {stInterBase, ""}, {stASA, "s"},        {stMySQL, ""}, {stOracle, "S"},
    {stMSSQL, "S"},    {stPostgreSQL, "s"}, {stDB2, "S"},  {stASE, ""},
};

// A table or generator stays in the target when the source still has it, as the lists
// key it: with its schema, or with the source's own prefix in place of the target's. The
// same bare name in another schema, or a name with the wrong prefix, is another object.
TEST(WalkByKey, SourceKeepsItsTablesAndGenerators) {
  for (const KeyCase& c : kKeyCases) {
    for (bool generator : {false, true}) {
      for (bool kept : {true, false}) {
        Sides sides(c.type, "A_", "B_");
        const bool bySchema = *c.schema != 0;
        const std::string name = bySchema ? "T" : "B_T";
        const std::string sourceName = bySchema || !kept ? name : "A_T";
        const std::string sourceSchema = bySchema && !kept ? "OTHER" : c.schema;
        TDbObj* there;
        if (generator) {
          sides.File(new TGnrData(&sides.src, nullptr), sourceName, sourceSchema);
          there = sides.File(new TGnrData(&sides.dst, nullptr), name, c.schema);
        } else {
          sides.Add<TTblData>(sides.src, sourceName, sourceSchema);
          there = sides.Add<TTblData>(sides.dst, name, c.schema);
        }
        there->DropDependDef();
        const std::string what = std::to_string(int(c.type)) +
                                 (generator ? " generator" : " table") +
                                 (kept ? " kept" : " dropped");
        const std::vector<std::string> want =
            kept ? std::vector<std::string>{} : std::vector<std::string>{kDrop + name};
        EXPECT_EQ(sides.out.Statements(), want) << what;
        EXPECT_EQ(there->Exists, kept) << what;
      }
    }
  }
}

// A routine that the target side lists, by its key, is neither created nor stubbed when a
// routine that calls it is created (a PostgreSQL key carries the parameter types too).
TEST(WalkByKey, RoutineListedInTheTargetIsLeftAlone) {
  for (const KeyCase& c : kKeyCases) {
    for (bool listed : {true, false}) {
      Sides sides(c.type, "A_", "B_");
      const bool bySchema = *c.schema != 0;
      // Each routine takes one integer parameter, given before it is filed under its key.
      auto withParam = [](TPrcData* routine) {
        auto* param = new TFldData(routine->Owner, routine);
        param->SetName("a");
        param->SetObjType(otParameter);
        param->DataType = 1;
        routine->Params()->AddObject("a", param);
        return routine;
      };
      const std::string pName = bySchema ? "P" : "A_P", qName = bySchema ? "Q" : "A_Q";
      auto* p = sides.File(withParam(new TPrcData(&sides.src)), pName, c.schema);
      auto* q = sides.File(withParam(new TPrcData(&sides.src)), qName, c.schema);
      Link(p, q);
      std::string listedName = bySchema ? "Q" : "B_Q", listedSchema = c.schema;
      if (!listed && bySchema) listedSchema = "OTHER";
      if (!listed && !bySchema) listedName = "A_Q";  // the source's prefix: another key here
      sides.File(withParam(new TPrcData(&sides.dst)), listedName, listedSchema);

      p->CreateDependDef();
      const std::string what = std::to_string(int(c.type)) + (listed ? " listed" : " not listed");
      std::vector<std::string> want{kCreateProc + pName};
      if (!listed) {
        const bool full = c.type == stPostgreSQL || c.type == stASE;
        want.insert(want.begin(), (full ? kCreateProc : kStubProc) + qName);
      }
      EXPECT_EQ(sides.out.Statements(), want) << what;
      EXPECT_EQ(Entry(p, 0)->Active, listed) << what;
      EXPECT_EQ(q->Exists, !listed) << what;
    }
  }
}

// Two computed columns that use each other: dropping either drops both, each once.
TEST(WalkCycles, ComputedColumnsOfOneTable) {
  for (const char* first : {"C1", "C2"}) {
    Sides sides(stInterBase);
    auto* table = sides.Add<TTblData>(sides.dst, "T");
    TFldData* c1 = sides.Computed(table, "C1");
    TFldData* c2 = sides.Computed(table, "C2");
    Link(c1, c2);
    Link(c2, c1);
    TFldData* start = std::string(first) == "C1" ? c1 : c2;
    const std::string second = start == c1 ? "C2" : "C1";

    // The walk meets the first column again inside the second one's step and drops it
    // there at once; the second follows, and the outer step has nothing left to write.
    start->DropDependDef();
    EXPECT_EQ(sides.out.Statements(),
              (std::vector<std::string>{kDrop + first + " @T", kDrop + second + " @T"}))
        << first;
    EXPECT_FALSE(c1->Exists);
    EXPECT_FALSE(c2->Exists);
    EXPECT_TRUE(table->Exists);
  }
}

// Computed columns of two tables that use each other and each other's table: each table
// is created once, and dropping one table drops the columns that use it, each once.
TEST(WalkCycles, ComputedColumnsAcrossTwoTables) {
  auto build = [](Sides& sides, TObjs& objs, TTblData*& t1, TTblData*& t2) {
    t1 = sides.Add<TTblData>(objs, "T1");
    t2 = sides.Add<TTblData>(objs, "T2");
    TFldData* c1 = sides.Computed(t1, "C1");
    TFldData* c2 = sides.Computed(t2, "C2");
    Link(c1, t2);
    Link(c1, c2);
    Link(c2, t1);
    Link(c2, c1);
  };
  {
    Sides sides(stInterBase);
    TTblData *t1, *t2;
    build(sides, sides.src, t1, t2);
    t1->CreateDependDef();
    EXPECT_EQ(sides.out.Statements(), (std::vector<std::string>{"6 1 T2", "6 1 T1"}));
    EXPECT_TRUE(t1->Exists);
    EXPECT_TRUE(t2->Exists);
  }
  {
    Sides sides(stInterBase);
    TTblData *t1, *t2;
    build(sides, sides.dst, t1, t2);
    t1->DropDependDef();
    EXPECT_EQ(sides.out.Statements(),
              (std::vector<std::string>{kDrop + "C2 @T2", kDrop + "C1 @T1", kDrop + "T1"}));
    EXPECT_FALSE(t1->Exists);
    EXPECT_TRUE(t2->Exists);
  }
}

// Two objects of one kind that depend on each other; the walk starts at the first.
template <class T>
TDbObj* Mutual(Sides& s, TObjs& o, const char* first, const char* second) {
  T* a = s.Add<T>(o, first);
  T* b = s.Add<T>(o, second);
  Link(a, b);
  Link(b, a);
  return a;
}

// Other cycles of objects, on both walks: every walk ends, each object written once.
TEST(WalkCycles, EveryKindOfCycleEnds) {
  struct Case {
    const char* what;
    TServerType type;
    // Builds the cycle in the given structure and returns the object the walk starts at.
    std::function<TDbObj*(Sides&, TObjs&)> build;
    std::vector<std::string> created;  // by the create walk from the source
    std::vector<std::string> dropped;  // by the drop walk in the target
  } cases[] = {
      {"routines",
       stPostgreSQL,
       [](Sides& s, TObjs& o) { return Mutual<TPrcData>(s, o, "P", "Q"); },
       {kCreateProc + "Q", kCreateProc + "P"},
       {kEmptyProc + "Q", kDrop + "P"}},  // the other routine is only emptied
      {"views",
       stInterBase,
       [](Sides& s, TObjs& o) { return Mutual<TViwData>(s, o, "V1", "V2"); },
       {"6 1 V2", "6 1 V1"},
       {kDrop + "V1", kDrop + "V2"}},
      {"triggers",
       stPostgreSQL,
       [](Sides& s, TObjs& o) { return Mutual<TTrgData>(s, o, "TR1", "TR2"); },
       {"9 1 TR1"},  // a trigger never creates another one
       {kDrop + "TR1", kDrop + "TR2"}},
      {"trigger with view",
       stASE,
       [](Sides& s, TObjs& o) {
         auto* v = s.Add<TViwData>(o, "V");
         auto* tr = s.Add<TTrgData>(o, "TR");
         tr->TableName = "V";
         tr->Parent = v;
         Link(tr, v);
         Link(v, tr);
         return tr;
       },
       {"6 1 V", "9 6 TR"},  // the view brings its trigger along, with the empty body
       {kDrop + "TR", kDrop + "V"}},
      {"computed column with view",
       stInterBase,
       [](Sides& s, TObjs& o) {
         TFldData* c = s.Computed(s.Add<TTblData>(o, "T"), "C");
         auto* v = s.Add<TViwData>(o, "V");
         Link(c, v);
         Link(v, c);
         return c;
       },
       {"6 1 V", "6 1 C @T"},
       {kDrop + "C @T", kDrop + "V"}},
      {"domains",
       stInterBase,
       [](Sides& s, TObjs& o) { return Mutual<TDmnData>(s, o, "D1", "D2"); },
       {"6 1 D2", "6 1 D1"},
       {kDrop + "D1", kDrop + "D2"}},
  };
  for (const Case& c : cases) {
    for (bool create : {true, false}) {
      Sides sides(c.type);
      TDbObj* start = c.build(sides, create ? sides.src : sides.dst);
      if (create)
        start->CreateDependDef();
      else
        start->DropDependDef();
      const std::string what = std::string(c.what) + (create ? " create" : " drop");
      EXPECT_EQ(sides.out.Statements(), create ? c.created : c.dropped) << what;
      EXPECT_EQ(start->Exists, create) << what;
    }
  }
}

}  // namespace
