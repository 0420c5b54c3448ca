// Views: CREATE VIEW by server type, DROP VIEW, and the walk steps around a view's
// creation (schema switch, used views replaced, triggers created empty) and drop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Viw.h"

#include "RecordingExec.h"

namespace {

// Builds a view and files it in Objs, which the caller reaches again through the returned pointer;
// the tests never delete it. The name is set before AddObject because the object is filed under
// it. Exists defaults to false, the state in which the create step has work to do.
TViwData* NewView(TObjs& Objs, const std::string& Name, bool Exists = false) {
  auto* v = new TViwData(&Objs);
  v->SetName(Name);
  v->Source = "SELECT 1";
  v->SetExists(Exists);
  Objs.AddObject(v, true);
  return v;
}

// A source structure and a target structure that are each other's partners.
struct Comparison {
  // Declared before the two structures, so it is destroyed after them: they hold its address in
  // Script.
  RecordingExec exec;
  TObjs source, target;
  // Both sides write to the same recorder, so its entries show in one sequence what was done to
  // the source and what to the target.
  explicit Comparison(TServerType Type = stInterBase) {
    source.Side = 1;
    target.Side = 2;
    source.Partner = &target;
    target.Partner = &source;
    for (TObjs* o : {&source, &target}) {
      o->SetServerType(Type);
      o->Script = &exec;
    }
  }
  // Detaches the recorder before the structures are torn down, so neither can reach it while its
  // own objects are being destroyed.
  ~Comparison() {
    source.Script = nullptr;
    target.Script = nullptr;
  }
};

// Each case starts from a view V with the source SELECT 1 and changes only what its server type
// reacts to, so a difference in the text comes from the setup alone.
TEST(ViwData, CreateTextByServerType) {
  struct Case {
    TServerType type;
    // A plain function pointer: the setups cannot capture anything and work only through the view
    // passed in.
    void (*setup)(TViwData&);
    const char* expected;
  } cases[] = {
      {stInterBase, [](TViwData&) {}, "CREATE VIEW V\r\n AS \r\nSELECT 1"},
      {stInterBase,
       [](TViwData& v) {
         // A stays bare while my col is quoted for its space. The list opens right after the view
         // name, with one column to a line.
         v.Columns()->Add("A");
         v.Columns()->Add("my col");
       },
       "CREATE VIEW V(\r\nA,\r\n\"my col\")\r\n AS \r\nSELECT 1"},
      {stASA, [](TViwData& v) { v.Schema = "S"; }, "CREATE VIEW V\r\n AS \r\nSELECT 1"},
      {stPostgreSQL,
       [](TViwData& v) {
         // The name is changed to lower case as well, because PostgreSQL folds bare names to lower
         // case and a capital V would have to be quoted. Unlike on ASA in the case before, the
         // schema becomes part of the written name.
         v.SetName("v");
         v.Schema = "s";
       },
       "CREATE VIEW s.v\r\n AS \r\nSELECT 1"},
      {stDB2, [](TViwData& v) { v.Schema = "S"; }, "CREATE VIEW S.V\r\n AS \r\nSELECT 1"},
      {stMySQL,
       [](TViwData& v) {
         // Both clauses stand between CREATE and VIEW, the algorithm first.
         v.Algorithm = "MERGE";
         v.SqlSecurity = "INVOKER";
       },
       "CREATE ALGORITHM=MERGE SQL SECURITY INVOKER VIEW V\r\n AS \r\nSELECT 1"},
      {stMSSQL, [](TViwData&) {}, "CREATE VIEW V\r\n AS \r\nSELECT 1"},
      {stMSSQL,
       [](TViwData& v) {
         // Several options share one WITH clause, separated by commas. This case and the next fix
         // the order: SCHEMABINDING and ENCRYPTION both come before VIEW_METADATA.
         v.SchemaBinding = true;
         v.ViewMetadata = true;
       },
       "CREATE VIEW V\r\n  WITH SCHEMABINDING, VIEW_METADATA\r\n AS \r\nSELECT 1"},
      {stMSSQL,
       [](TViwData& v) {
         v.WithEncryption = true;
         v.ViewMetadata = true;
       },
       "CREATE VIEW V\r\n  WITH ENCRYPTION, VIEW_METADATA\r\n AS \r\nSELECT 1"},
      {stMSSQL,
       [](TViwData& v) {
         // With no Source, the stored statement is returned untouched: its lower case, its own
         // name and the line break at its end all stay.
         v.Source.clear();
         v.StatementText = "create view v as select 2\r\n";
       },
       "create view v as select 2\r\n"},
      {stOracle,
       [](TViwData& v) {
         // ObjectIdKeyword is not set here, so the clause says IDENTIFIER. In its list only my id
         // needs quotes; the lower-case oid is written as it stands.
         v.OfType = "PT";
         v.ObjectIdColumns()->Add("ID");
         v.ObjectIdColumns()->Add("my id");
         v.ObjectIdColumns()->Add("oid");
       },
       "CREATE OR REPLACE VIEW V OF PT\r\n   WITH OBJECT IDENTIFIER(ID, \"my id\", oid)\r\n   AS "
       "\r\nSELECT 1"},
      {stOracle,
       [](TViwData& v) {
         // Here the keyword is given and there is no type, so OF is left out. The column list
         // follows the object clause directly, not the view name.
         v.ObjectIdKeyword = "OID";
         v.ObjectIdColumns()->Add("ID");
         v.Columns()->Add("A");
       },
       "CREATE OR REPLACE VIEW V\r\n   WITH OBJECT OID(ID)(\r\nA)\r\n   AS \r\nSELECT 1"},
  };
  for (const Case& c : cases) {
    // A fresh structure for each case keeps settings from leaking into the next. The view lives on
    // the stack and is not filed in objs, and being declared later it is destroyed first.
    TObjs objs;
    objs.SetServerType(c.type);
    TViwData v(&objs);
    v.SetName("V");
    v.Source = "SELECT 1";
    c.setup(v);
    EXPECT_EQ(v.GetCreateDDL(), c.expected) << c.expected;
  }
}

// The drop text names the view with its schema, as the PostgreSQL create text does. NoScript
// suppresses the statement and gives an empty string, not an error.
TEST(ViwData, DropText) {
  TObjs objs;
  objs.SetServerType(stPostgreSQL);
  TViwData v(&objs);
  v.SetName("v");
  v.Schema = "s";
  EXPECT_EQ(v.GetDropDDL(), "DROP VIEW s.v");
  v.NoScript = true;
  EXPECT_EQ(v.GetDropDDL(), "");
}

// Creates three views in a row and checks that a SET CURRENT SCHEMA is written only where the
// schema differs from the one in force, then looks at the entries for the first view.
TEST(ViwData, CreateStepSwitchesDB2SchemaOnlyWhenItChanges) {
  Comparison c(stDB2);
  auto view = [&c](const char* name, const char* schema) {
    TViwData* v = NewView(c.source, name);
    v->Schema = schema;
    return v;
  };
  TViwData* a = view("A", "S1");
  TViwData* b = view("B", "S1");
  TViwData* d = view("D", "S2");
  // The order matters: A and B sit side by side in S1, so B can rely on the switch written for A,
  // and D then forces a new one.
  for (TViwData* v : {a, b, d}) v->CreateDependDef();
  std::vector<std::string> switches;
  for (const auto& e : c.exec.entries)
    if (e.type == otSchemaSwitch) {
      switches.push_back(e.text);
      EXPECT_EQ(e.action, saSetSchema);
    }
  // Three views but two switches: A sets S1, B finds S1 already current, D sets S2.
  EXPECT_EQ(switches,
            (std::vector<std::string>{"SET CURRENT SCHEMA = S1", "SET CURRENT SCHEMA = S2"}));
  // The structure and the executor each keep a current schema. They have to agree, or a later step
  // would leave out a switch it needs or write one too many.
  EXPECT_EQ(c.source.CurrentSchema, "S2");
  EXPECT_EQ(c.exec.CurrentSchema, "S2");

  // Stops the test before entries 1 and 2 are read from a list that is too short. Those two are
  // the note for A and its statement.
  ASSERT_GE(c.exec.entries.size(), 3u);
  EXPECT_EQ(c.exec.entries[1].text, "/* Create view: A (ViwData.CreateDependDef) */");
  EXPECT_EQ(c.exec.entries[2].text, a->GetCreateDDL());
  EXPECT_EQ(c.exec.entries[2].kind, skStatement);
  EXPECT_EQ(c.exec.entries[2].name, "A");
  EXPECT_EQ(c.exec.entries[2].type, otView);
  EXPECT_EQ(c.exec.entries[2].action, saCreate);
  EXPECT_TRUE(a->GetExists());

  const size_t before = c.exec.entries.size();
  a->CreateDependDef();  // exists: nothing more
  EXPECT_EQ(c.exec.entries.size(), before);
}

// W and X both use U, which exists on both sides with different definitions. Creating W has to
// drop the target's U and create the source's first; creating X afterwards must find nothing left
// to replace.
TEST(ViwData, CreateStepReplacesAUsedViewWhoseDefinitionDiffers) {
  Comparison c;
  TViwData* used = NewView(c.source, "U", true);
  TViwData* usedTarget = NewView(c.target, "U", true);
  // The partners are linked by hand in both directions, since no comparison runs here to pair
  // them.
  used->Counterpart = usedTarget;
  usedTarget->Counterpart = used;
  // Both views have the same Source, so these two loaded texts are the only thing that makes the
  // definitions differ.
  used->LoadedDDL = "new";
  usedTarget->LoadedDDL = "old";
  TViwData* w = NewView(c.source, "W");
  TViwData* x = NewView(c.source, "X");
  // The using object comes first and the used one second: W depends on U.
  AddDependency(&c.source, w, used, "", 0, 0);
  AddDependency(&c.source, x, used, "", 0, 0);

  w->CreateDependDef();
  const std::vector<std::string> expected = {
      "/* Alter view (drop/create): U for view: W */",
      "/* Alter view (drop): U for view: W */",
      usedTarget->GetDropDDL(),
      "/* Alter view (create): U for view: W */",
      "/* Create view: U (ViwData.CreateDependDef) */",
      used->GetCreateDDL(),
      "/* Create view: W (ViwData.CreateDependDef) */",
      w->GetCreateDDL(),
  };
  // The whole sequence is compared because its order is the point: drop, then create, and both
  // before W, which selects from U.
  EXPECT_EQ(c.exec.Texts(), expected);
  // The target's view is the one dropped, the source's the one created.
  ASSERT_EQ(c.exec.entries.size(), expected.size());
  EXPECT_EQ(c.exec.entries[2].action, saDrop);
  EXPECT_EQ(c.exec.entries[2].name, "U");
  EXPECT_EQ(c.exec.entries[5].action, saCreate);
  EXPECT_EQ(c.exec.entries[5].name, "U");
  // The target's copy takes over the source's loaded text. This is what makes the next comparison
  // find the two equal.
  EXPECT_EQ(usedTarget->LoadedDDL, "new");
  EXPECT_TRUE(used->GetExists());

  // Emptied so that the check below sees only what X adds.
  c.exec.entries.clear();
  x->CreateDependDef();  // both sides agree now: no second replacement
  EXPECT_EQ(c.exec.Texts(),
            (std::vector<std::string>{"/* Create view: X (ViwData.CreateDependDef) */",
                                      x->GetCreateDDL()}));
}

// U does not exist yet and must be created before W. The dependencies also contain two loops, W on
// itself and W to U and back, which the walk has to leave without creating a view twice.
TEST(ViwData, CreateStepCreatesMissingUsedViewAndSurvivesCycles) {
  Comparison c;
  TViwData* used = NewView(c.source, "U");
  TViwData* w = NewView(c.source, "W");
  AddDependency(&c.source, w, used, "", 0, 0);
  AddDependency(&c.source, w, w, "", 0, 0);
  AddDependency(&c.source, used, w, "", 0, 0);  // a cycle must not recurse forever
  w->CreateDependDef();
  std::vector<std::string> creates;
  for (const auto& e : c.exec.entries)
    if (e.action == saCreate) creates.push_back(e.name);
  // The exact list proves both things at once: U comes before W, and each name appears a single
  // time in spite of the loops.
  EXPECT_EQ(creates, (std::vector<std::string>{"U", "W"}));
  EXPECT_TRUE(used->GetExists());
  EXPECT_TRUE(w->GetExists());
}

// Switching the entry off must not leave W without the view it reads from: U is still created, and
// a note says for which view.
TEST(ViwData, CreateStepCreatesAUsedViewOfAnInactiveEntryWithANote) {
  Comparison c;
  TViwData* used = NewView(c.source, "U");
  TViwData* w = NewView(c.source, "W");
  AddDependency(&c.source, w, used, "", 0, 0);
  dynamic_cast<TDependObj*>(w->DependsOn()->Objects(0))->Active = false;  // the base skips it
  w->CreateDependDef();
  ASSERT_GE(c.exec.entries.size(), 3u);
  // The note for W comes first and U's statement is at index 2, so U is built ahead of W.
  EXPECT_EQ(c.exec.entries[0].text, "/* Create view: U for view: W */");
  EXPECT_EQ(c.exec.entries[2].text, used->GetCreateDDL());
  EXPECT_TRUE(used->GetExists());
}

// A dependency on a table that names a column adds the column where the target lacks it
// and the column depends on nothing; a used generator is created even for an inactive entry.
TEST(ViwData, CreateStepAddsUsedColumnsAndGenerators) {
  // In the first row the target lacks the column and nothing holds it back, so it is added. The
  // second row fails on the target already having it, the third on the column having a dependency
  // of its own.
  struct Case {
    bool targetHasColumn;
    bool columnDepends;
    bool added;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const Case& k : cases) {
    Comparison c;
    // Gives both sides the same table T with a column C that does not exist yet; the cases then
    // change only the flags they are about.
    auto table = [](TObjs& Objs) {
      auto* t = new TTblData(&Objs);
      t->SetName("T");
      Objs.AddObject(t, true);
      auto* f = new TFldData(&Objs, t);
      f->SetName("C");
      f->TableName = "T";
      f->DataType = 8;
      f->SetExists(false);
      t->Columns()->AddObject("C", f);
      return t;
    };
    TTblData* st = table(c.source);
    TTblData* tt = table(c.target);
    auto* sc = dynamic_cast<TFldData*>(st->Columns()->Objects(0));
    auto* tc = dynamic_cast<TFldData*>(tt->Columns()->Objects(0));
    tc->SetExists(k.targetHasColumn);
    // One entry is enough for the column to count as dependent; here it simply points at the
    // table.
    if (k.columnDepends) AddDependency(&c.source, sc, st, "", 0, 0);
    TViwData* v = NewView(c.source, "V");
    // Built by hand so that it can carry FieldName. The name turns a dependency on the table into
    // one on its column C.
    auto* entry = new TDependObj(&c.source);
    entry->Target = st;
    entry->FieldName = "C";
    v->DependsOn()->AddObject("T", entry);
    auto* g = new TGnrData(&c.source, nullptr);
    g->SetName("G");
    g->SetExists(false);
    c.source.AddObject(g, true);
    AddDependency(&c.source, v, g, "", 0, 0);
    // Index 1 is the generator's entry, added after the table's. The table's entry stays active.
    dynamic_cast<TDependObj*>(v->DependsOn()->Objects(1))->Active = false;

    v->CreateDependDef();
    int columnCreates = 0, generatorCreates = 0;
    for (const auto& e : c.exec.entries) {
      if (e.action != saCreate) continue;
      if (e.type == otColumn) ++columnCreates;
      if (e.type == otGenerator) ++generatorCreates;
    }
    EXPECT_EQ(columnCreates, k.added ? 1 : 0) << k.targetHasColumn << k.columnDepends;
    // The source column is marked only when the step added it. In the second row it stays unmarked
    // although the target has the column.
    EXPECT_EQ(sc->GetExists(), k.added);
    EXPECT_EQ(tc->GetExists(), k.added || k.targetHasColumn);
    // The generator is created in all three rows, whatever happens to the column.
    EXPECT_EQ(generatorCreates, 1);
    EXPECT_TRUE(g->GetExists());
  }
}

// A trigger on the view is created right after it, with its header text only, and both sides
// record that state.
TEST(ViwData, CreateStepCreatesTheViewsTriggersEmpty) {
  Comparison c(stPostgreSQL);
  TViwData* v = NewView(c.source, "V");
  auto* trg = new TTrgData(&c.source);
  trg->SetName("TRG");
  // Parent alone ties the trigger to the view; no dependency entry is added.
  trg->Parent = v;
  trg->SetSource("BEGIN RETURN NEW; END");
  trg->SetExists(false);
  c.source.AddObject(trg, true);
  auto* counterpart = new TTrgData(&c.target);
  counterpart->SetName("TRG");
  c.target.AddObject(counterpart, true);
  trg->Counterpart = counterpart;
  // Taken before the step runs, because the step changes the trigger's state.
  const std::string header = trg->GetHeaderDDL();

  v->CreateDependDef();
  // Three entries: the note and the statement for the view, then the trigger, which gets no note
  // of its own.
  ASSERT_EQ(c.exec.entries.size(), 3u);
  const auto& e = c.exec.entries[2];
  EXPECT_EQ(e.text, header);
  EXPECT_EQ(e.kind, skTrigger);
  EXPECT_EQ(e.name, "TRG");
  EXPECT_EQ(e.type, otTrigger);
  EXPECT_EQ(e.action, saCreateEmpty);
  EXPECT_TRUE(trg->Emptied);
  EXPECT_TRUE(trg->GetExists());
  // The target side records the header, not the full trigger text, as what it now holds.
  EXPECT_EQ(counterpart->LoadedDDL, header);
}

// The link between W and V has an entry at each end, and both are switched off. Creating V must
// switch both on again, or W would go on being treated as not depending on it.
TEST(ViwData, AfterCreateReactivatesEntriesOfUsingViews) {
  TObjs objs;
  TViwData* v = NewView(objs, "V");
  TViwData* w = NewView(objs, "W");
  AddDependency(&objs, w, v, "", 0, 0);
  auto* on = dynamic_cast<TDependObj*>(w->DependsOn()->Objects(0));
  auto* by = dynamic_cast<TDependObj*>(v->UsedBy()->Objects(0));
  on->Active = by->Active = false;
  v->DoAfterCreate();
  EXPECT_TRUE(v->GetExists());
  EXPECT_TRUE(on->Active);
  EXPECT_TRUE(by->Active);
}

// Drops a view that a trigger and a procedure use. On ASE both users are dropped with it; on MSSQL
// they stay but lose their bodies.
TEST(ViwData, DropStepDropsOnASEAndEmptiesElsewhere) {
  for (TServerType type : {stASE, stMSSQL}) {
    Comparison c(type);
    TViwData* v = NewView(c.target, "V", true);
    auto* trg = new TTrgData(&c.target);
    trg->SetName("TRG");
    trg->SetSource("begin x; end");
    c.target.AddObject(trg, true);
    auto* proc = new TPrcData(&c.target);
    proc->SetName("P");
    proc->SetSource("begin y; end");
    c.target.AddObject(proc, true);
    // These two only use the view. The trigger OWN below belongs to it through Parent, which is
    // why it is treated differently.
    AddDependency(&c.target, trg, v, "", 0, 0);
    AddDependency(&c.target, proc, v, "", 0, 0);
    auto* own = new TTrgData(&c.target);  // the view's own trigger goes on every server
    own->SetName("OWN");
    own->Parent = v;
    own->SetSource("begin z; end");
    c.target.AddObject(own, true);

    v->DropDependDef();
    EXPECT_FALSE(v->GetExists());
    const bool ase = type == stASE;
    EXPECT_EQ(trg->GetExists(), !ase) << type;
    EXPECT_EQ(proc->GetExists(), !ase) << type;
    EXPECT_FALSE(own->GetExists()) << type;
    // The procedure must hold exactly its own empty body. For the trigger it is enough that the
    // old text is gone.
    if (!ase) {
      EXPECT_NE(trg->Source, "begin x; end");
      EXPECT_EQ(proc->Source, proc->GetEmptyBody());
    }
    // On both servers the entries of the users are switched off, the reverse of what DoAfterCreate
    // does.
    for (int i = 0; i < v->UsedBy()->Count(); ++i)
      EXPECT_FALSE(dynamic_cast<TDependObj*>(v->UsedBy()->Objects(i))->Active);
  }
}

// Dropping a view takes its grants along, so they are marked as not existing. Grants are matched
// by the exact object name: the one on V is marked, the one on v is not.
TEST(ViwData, AfterDropMarksGrantsOnTheViewForGrantingAgain) {
  Comparison c;
  TViwData* v = NewView(c.source, "V", true);
  auto grant = [&c](const char* object, const char* grantee) {
    auto* g = new TGntData(&c.source);
    g->SetName(std::string(object) + grantee);
    g->ObjectName = object;
    g->Grantee = grantee;
    c.source.AddObject(g, true);
    return g;
  };
  TGntData* onView = grant("V", "R1");
  TGntData* otherCase = grant("v", "R2");
  v->DoAfterDrop();
  EXPECT_FALSE(v->GetExists());
  EXPECT_FALSE(onView->GetExists());
  EXPECT_TRUE(otherCase->GetExists());
}

// An executor whose statements fail while fail is set, as a full disk would.
struct FailingExec : RecordingExec {
  // Starts as true, so the first walk fails without further setup.
  bool fail = true;
  TStatement* AddStatement(const std::string& Text, TStatementKind Kind,
                           const std::string& ObjectName, TObjType ObjectType,
                           TStatementAction Action, const std::string& FieldName,
                           const std::string& Terminator) override {
    // Thrown before the base class is called, so a failed statement is not recorded.
    if (fail) throw std::runtime_error("disk full");
    return RecordingExec::AddStatement(Text, Kind, ObjectName, ObjectType, Action, FieldName,
                                       Terminator);
  }
};

// A failure while a view is created leaves no mark behind: the next walk builds it.
TEST(ViwData, CreateStepAfterAFailureBuildsTheViewAgain) {
  // Declared before objs so that it outlives it. Comparison is not used here, so the test clears
  // Script itself at the end.
  FailingExec exec;
  TObjs objs;
  objs.SetServerType(stPostgreSQL);
  objs.Script = &exec;
  auto* v = new TViwData(&objs);
  v->SetName("v_orders");
  v->Schema = "sales";
  v->Source = "SELECT 1";
  v->SetExists(false);
  objs.AddObject(v, true);

  // The exception reaches the caller, and the view still counts as missing. Were it marked
  // already, the second walk would skip it.
  EXPECT_THROW(v->CreateDependDef(), std::runtime_error);
  EXPECT_FALSE(v->GetExists());
  exec.fail = false;
  // Removes whatever the first walk recorded, so the count below covers the second alone.
  exec.entries.clear();
  v->CreateDependDef();
  EXPECT_TRUE(v->GetExists());
  std::vector<std::string> creates;
  for (const auto& e : exec.entries)
    if (e.action == saCreate) creates.push_back(e.name);
  EXPECT_EQ(creates, std::vector<std::string>{"v_orders"});
  objs.Script = nullptr;
}

}  // namespace
