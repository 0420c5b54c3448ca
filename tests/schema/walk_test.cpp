// The dependency walk: which statements reach the output executor, in which order, and
// how the Exists and Active flags end, for a source and a target structure.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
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
const std::string kCreateProc = "8 1 ", kStubProc = "8 6 ", kEmptyTrigger = "9 4 ", kDrop = "6 3 ";

TDependObj* Entry(TDbObj* Obj, int i) {
  return dynamic_cast<TDependObj*>(Obj->DependsOn()->Objects(i));
}

TDependObj* UsedEntry(TDbObj* Obj, int i) {
  return dynamic_cast<TDependObj*>(Obj->UsedBy()->Objects(i));
}

// A source and a target structure of one comparison.
class Walk : public ::testing::Test {
 protected:
  void SetUp() override {
    source.Side = 1;
    target.Side = 2;
    source.Partner = &target;
    target.Partner = &source;
    source.Script = &exec;
    target.Script = &exec;
    Type(stInterBase);
  }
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
  void Link(TDbObj* obj, TDbObj* on) { AddDependency(obj->Owner, obj, on, "", 0, 0); }

  RecordingExec exec;
  TObjs source;
  TObjs target;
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
    RecordingExec out;
    TObjs src, dst;
    src.Side = 1;
    dst.Side = 2;
    src.Partner = &dst;
    dst.Partner = &src;
    src.Script = &out;
    src.SetServerType(c.type);
    dst.SetServerType(c.type);
    auto* p = new TPrcData(&src);
    p->SetName("P");
    p->Exists = false;
    auto* q = new TPrcData(&src);
    q->SetName("Q");
    q->Exists = false;
    src.AddObject(p, true);
    src.AddObject(q, true);
    if (c.listedInTarget) {
      auto* there = new TPrcData(&dst);
      there->SetName("Q");
      dst.AddObject(there, true);
    }
    AddDependency(&src, p, q, "", 0, 0);

    p->CreateDependDef();
    EXPECT_EQ(out.Statements(), c.want) << int(c.type) << c.listedInTarget;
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
    auto* p = Add<TPrcData>(source, on ? "P1" : "P2", false);
    p->Description = "routine";
    const char* names[] = {"A", "B", "C"};
    for (const char* n : names) {
      auto* param = new TFldData(&source, p);
      param->SetName(n);
      param->Description = std::string(n) == "B" ? "" : "param";
      (std::string(n) == "C" ? p->Outputs() : p->Params())->AddObject(n, param);
    }
    p->CreateDependDef();
    std::vector<std::string> want{kCreateProc + p->GetName()};
    if (on) want.insert(want.end(), {"describe " + p->GetName(), "describe A", "describe C"});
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
  } cases[] = {
      {stInterBase, {kEmptyTrigger + "TR", kDrop + "P"}},
      {stPostgreSQL, {kDrop + "TR", kDrop + "P"}},
  };
  for (const Case& c : cases) {
    RecordingExec out;
    TObjs src, dst;
    src.Side = 1;
    dst.Side = 2;
    src.Partner = &dst;
    dst.Partner = &src;
    dst.Script = &out;
    src.SetServerType(c.type);
    dst.SetServerType(c.type);
    auto* p = new TPrcData(&dst);
    p->SetName("P");
    p->Source = "begin select 1; end";
    dst.AddObject(p, true);
    auto* tr = new TTrgData(&dst);
    tr->SetName("TR");
    tr->Source = "begin execute procedure P; end";
    dst.AddObject(tr, true);
    AddDependency(&dst, tr, p, "", 0, 0);

    p->DropDependDef();
    std::vector<std::string> got;
    for (const std::string& s : out.Statements())
      if (s == kEmptyTrigger + "TR" || s == kDrop + "TR" || s == kDrop + "P") got.push_back(s);
    EXPECT_EQ(got, c.firstTwo) << int(c.type);
    EXPECT_FALSE(p->Exists);
    EXPECT_EQ(Trim(p->Source), Trim(p->GetEmptyBody()));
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
    const std::string field = type == otColumn ? " @" + table->GetName() : "";
    EXPECT_EQ(exec.Statements(),
              std::vector<std::string>{"6 1 " + holder.GetQualifiedName() + field})
        << int(type);
    EXPECT_TRUE(holder.Exists);
  }
}

// Objects that depend on each other end the walk with each statement written once.
TEST_F(Walk, CyclesEnd) {
  Type(stPostgreSQL);
  auto* p = Add<TPrcData>(source, "P", false);
  auto* q = Add<TPrcData>(source, "Q", false);
  Link(p, q);
  Link(q, p);
  p->CreateDependDef();
  EXPECT_EQ(exec.Statements(), (std::vector<std::string>{kCreateProc + "Q", kCreateProc + "P"}));
  EXPECT_TRUE(p->Exists);
  EXPECT_TRUE(q->Exists);

  exec.Log.clear();
  auto* v1 = Add<TViwData>(target, "V1", true);
  auto* v2 = Add<TViwData>(target, "V2", true);
  Link(v1, v2);
  Link(v2, v1);
  v1->DropDependDef();
  std::vector<std::string> got = exec.Statements();
  EXPECT_EQ(std::count(got.begin(), got.end(), kDrop + "V1"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), kDrop + "V2"), 1);
  EXPECT_FALSE(v1->Exists);
  EXPECT_FALSE(v2->Exists);
}

}  // namespace
