// Kind classes and filing: each class lands in its list with its code and name; the
// acceptance rules, the comparer's name filter, grant re-keying and the finders.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/qvrDBOptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema/qvrSchemaComparer.h"
#include "schema_kinds/qvrComp_Clt.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Evt.h"
#include "schema_kinds/qvrComp_Exc.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_MemberPrc.h"
#include "schema_kinds/qvrComp_Opc.h"
#include "schema_kinds/qvrComp_Opr.h"
#include "schema_kinds/qvrComp_Pbl.h"
#include "schema_kinds/qvrComp_Pkg.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Rol.h"
#include "schema_kinds/qvrComp_Sch.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Udf.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

// Gives constructors one common function signature, so that a table can hold them as plain
// pointers. The caller owns the result.
template <class T>
TDbObj* Make(TCustomObjs* o) {
  return new T(o);
}
// The generator class takes a second constructor argument and so does not fit the template.
TDbObj* MakeGenerator(TCustomObjs* o) {
  return new TGnrData(o, nullptr);
}

// Keeps log lines in memory, which lets a test see that an object was refused and why.
struct LoggingComparer : TSchemaComparer {
  std::vector<std::string> lines;
  void LogMessage(const std::string& Text) override { lines.push_back(Text); }
};

// Sets the name before filing, because the lists are keyed by it, and returns the object so the
// call can sit inside AddObject.
TDbObj* Named(TDbObj* obj, const std::string& name) {
  obj->SetName(name);
  return obj;
}

// Type codes cannot stand in for the class: constraints, schemas and grants share 0, and both
// procedure classes share 2 as well as one list. This is why class name, code and list are checked
// separately.
TEST(Kinds, EachClassIsFiledInItsList) {
  struct Case {
    TDbObj* (*make)(TCustomObjs*);
    const char* className;
    TObjType code;
    TKindList list;
  } cases[] = {
      {Make<TTblData>, "TTblData", 1, klTables},
      {Make<TSchData>, "TSchData", 0, klSchemas},
      {Make<TPblData>, "TPblData", 0, klPublications},
      {Make<TIdxData>, "TIdxData", 6, klIndices},
      {Make<TCtrData>, "TCtrData", 0, klConstraints},
      {Make<TTrgData>, "TTrgData", 3, klTriggers},
      {Make<TViwData>, "TViwData", 8, klViews},
      {Make<TPrcData>, "TPrcData", 2, klProcedures},
      {Make<TMemberPrcData>, "TMemberPrcData", 2, klProcedures},
      {Make<TDmnData>, "TDmnData", 7, klDomains},
      {Make<TOprData>, "TOprData", 0, klOperators},
      {Make<TOpcData>, "TOpcData", 0, klOperatorClasses},
      {MakeGenerator, "TGnrData", 9, klGenerators},
      {Make<TExcData>, "TExcData", 5, klExceptions},
      {Make<TCltData>, "TCltData", 15, klCollations},
      {Make<TPkgData>, "TPkgData", 27, klPackages},
      {Make<TEvtData>, "TEvtData", 0, klEvents},
      {Make<TUdfData>, "TUdfData", 4, klUDFs},
      {Make<TRolData>, "TRolData", 23, klRoles},
      {Make<TGntData>, "TGntData", 0, klGrants},
  };
  TObjs objs;
  for (const Case& c : cases) {
    TDbObj* obj = Named(c.make(&objs), "X");
    EXPECT_EQ(obj->ClassName(), c.className);
    EXPECT_EQ(obj->GetObjType(), c.code) << c.className;
    objs.AddObject(obj, true);
    TStringList* list = objs.KindList(c.list);
    ASSERT_EQ(list->Count(), 1) << c.className;
    EXPECT_EQ(list->Objects(0), obj) << c.className;
    // Without this, the second procedure class would meet the key X already taken, and the list
    // would go on pointing at a deleted object.
    list->Clear();  // only this list; the object is freed below
    delete obj;
  }
  // Columns and dependencies have no list of their own in the structure, so only their codes and
  // names are checked.
  EXPECT_EQ(TFldData(nullptr, nullptr).GetObjType(), otColumn);
  EXPECT_EQ(TDependObj(nullptr).GetObjType(), otDependency);
  EXPECT_EQ(TFldData(nullptr, nullptr).ClassName(), "TFldData");
  EXPECT_EQ(TDependObj(nullptr).ClassName(), "TDependObj");
}

// A table named T that counts how many of its kind are alive.
struct Counted : TTblData {
  // The counter is shared by the tests that use this type, so each of them has to bring it back to
  // 0.
  static inline int alive = 0;
  explicit Counted(TCustomObjs* o) : TTblData(o) {
    // A fixed name makes any two of these collide when filed in the same structure.
    SetName("T");
    ++alive;
  }
  ~Counted() override { --alive; }
};

// The second argument of AddObject decides what happens to a refused object: with true it is
// freed, with false it stays with the caller. The count traces this: 1 after the first, briefly 2
// and back to 1 for the refused duplicate, then 2 with the kept one.
TEST(Filing, DuplicateKeysKeepTheFirst) {
  {
    TObjs objs;
    auto* first = new Counted(&objs);
    objs.AddObject(first, true);
    objs.AddObject(new Counted(&objs), true);  // refused and freed at once
    EXPECT_EQ(Counted::alive, 1);
    auto kept = std::make_unique<Counted>(&objs);
    objs.AddObject(kept.get(), false);  // refused; stays with the caller
    EXPECT_EQ(Counted::alive, 2);
    ASSERT_EQ(objs.Tables()->Count(), 1);
    EXPECT_EQ(objs.Tables()->Objects(0), first);
    // A null object is ignored, even when ownership is offered.
    objs.AddObject(nullptr, true);
    // The filed object offered again stays filed and alive.
    objs.AddObject(first, true);
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_EQ(objs.Tables()->Objects(0), first);
  }
  // Checked outside the block, after both the kept object and the structure with its filed table
  // are gone.
  EXPECT_EQ(Counted::alive, 0);
}

// Ownership passes at the call, not at successful filing, so an exception from the handler must
// not leak the object. Nothing may be left in the list either.
TEST(Filing, OwnedObjectIsFreedWhenAHandlerThrows) {
  TObjs objs;
  objs.OnAcceptObject = [](TObject*, TDbObj*, bool&) { throw std::runtime_error("handler"); };
  EXPECT_THROW(objs.AddObject(new Counted(&objs), true), std::runtime_error);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(objs.Tables()->Count(), 0);
}

// An object is left out only when three things hold together: the server type is InterBase, the
// option is on, and the name starts with the prefix in upper case. Each of the other rows breaks
// one of them.
TEST(Filing, XJWObjectsUnderInterBase) {
  struct Case {
    TServerType type;
    bool ignore;
    const char* name;
    bool filed;
  } cases[] = {
      {stInterBase, true, "XJW$X", false},
      {stInterBase, true, "xjw$X", true},
      {stInterBase, false, "XJW$X", true},
      {stOracle, true, "XJW$X", true},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.type);
    // Set for the Oracle row as well, to show that the option has no effect under another server
    // type.
    objs.IBOptions()->IBCompareOptions()->IgnoreXJWObjects = c.ignore;
    objs.AddObject(Named(new TExcData(&objs), c.name), true);
    EXPECT_EQ(objs.Exceptions()->Count(), c.filed ? 1 : 0) << int(c.type) << c.name;
  }
}

// Columns and bare base objects belong to no list. The message travels from the structure through
// its origin to the comparer, and it names the class, not the object.
TEST(Filing, ObjectOfNoListedClassIsRefusedAndLogged) {
  TObjs objs;
  LoggingComparer comparer;
  TStructureOrigin origin;
  origin.Comparer = &comparer;
  objs.Origin = &origin;
  objs.AddObject(Named(new TFldData(&objs, nullptr), "C"), true);
  objs.AddObject(Named(new TDbObj(&objs), "D"), true);
  EXPECT_EQ(comparer.lines, (std::vector<std::string>{"Unknown DbObject to add (TFldData)",
                                                      "Unknown DbObject to add (TDbObj)"}));
  // With no origin there is no way to reach a comparer, so the refusal has to pass silently.
  objs.Origin = nullptr;
  objs.AddObject(Named(new TFldData(&objs, nullptr), "C"), true);  // no comparer: dropped
}

TEST(Filing, AcceptObjectEvent) {
  TObjs objs;
  int calls = 0;
  objs.OnAcceptObject = [&](TObject* sender, TDbObj* obj, bool& accept) {
    ++calls;
    EXPECT_EQ(sender, &objs);
    accept = obj->GetName() != "NO";
  };
  // Null is turned down before the handler runs, so handlers can use the object without testing
  // it.
  EXPECT_FALSE(objs.AcceptObject(nullptr));
  EXPECT_EQ(calls, 0);
  objs.AddObject(Named(new TTblData(&objs), "NO"), true);
  objs.AddObject(Named(new TTblData(&objs), "YES"), true);
  // One call per object offered: the handler is not asked a second time during filing.
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(objs.Tables()->Count(), 1);
  EXPECT_EQ(objs.Tables()->Strings(0), "YES");
}

// A mask works with one wildcard, at the start or at the end, and % and * mean the same. It may
// stand for no characters, so ABC% takes ABC. Case counts. A mask without a wildcard does not
// match even the identical name, and a lone wildcard, one at both ends or one in the middle
// matches nothing. For a leading wildcard the end of the name is compared: %XYZ takes XYZXYZ,
// which a search for the first XYZ would miss.
TEST(NameFilter, Masks) {
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"ABC%", "ABCD", true}, {"ABC%", "ABC", true},    {"ABC*", "ABCD", true},
      {"ABC*", "ABC", true},  {"ABC%", "abcd", false},  {"ABC%", "AB", false},
      {"%XYZ", "AXYZ", true}, {"%XYZ", "XYZXYZ", true}, {"*XYZ", "XYZ", true},
      {"%XYZ", "XY", false},  {"ABC", "ABC", false},    {"%", "A", false},
      {"*", "A", false},      {"%B%", "ABC", false},    {"A%C", "ABC", false},
      {"", "", false},        {"", "A", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSchemaComparer::MatchNameMask(c.name, c.mask), c.match) << c.mask << " " << c.name;
}

TEST(NameFilter, IncludeExcludeAndPrefix) {
  TSchemaComparer comparer;
  // Empty lists mean no restriction: everything is included and nothing excluded.
  EXPECT_TRUE(comparer.IsIncluded("ANY"));
  EXPECT_FALSE(comparer.IsExcluded("ANY"));
  comparer.IncludeMasks()->Add("P_%");
  comparer.ExcludeMasks()->Add("%_TMP");
  EXPECT_TRUE(comparer.AcceptObjectName("P_X", otTable));
  EXPECT_FALSE(comparer.AcceptObjectName("Q_X", otTable));
  // The name fits both masks, and the exclusion wins.
  EXPECT_FALSE(comparer.AcceptObjectName("P_X_TMP", otTable));

  // With the masks gone, the origin's name prefix alone decides the checks that follow.
  comparer.IncludeMasks()->Clear();
  comparer.ExcludeMasks()->Clear();
  TStructureOrigin origin;
  origin.NamePrefix = "P_";
  comparer.ParseOrigin = &origin;
  // These types need the prefix. Those in the next loop, such as triggers (3) and indices (6),
  // pass without it.
  for (TObjType type : {1, 2, 4, 5, 7, 8, 9, 10})
    EXPECT_FALSE(comparer.AcceptObjectName("X", type)) << int(type);
  for (TObjType type : {3, 6, 23, 27})
    EXPECT_TRUE(comparer.AcceptObjectName("X", type)) << int(type);
  EXPECT_TRUE(comparer.AcceptObjectName("P_X", otTable));
  EXPECT_FALSE(comparer.AcceptObjectName("p_X", otTable));

  // The handler has the last word in both directions: X now passes without the prefix, and P_X is
  // refused despite having it.
  comparer.OnFilterObjectName = [&](TObject* sender, const std::string& name, TObjType,
                                    bool& accept) {
    EXPECT_EQ(sender, &comparer);
    accept = name == "X";
  };
  EXPECT_TRUE(comparer.AcceptObjectName("X", otTable));
  EXPECT_FALSE(comparer.AcceptObjectName("P_X", otTable));
}

TEST(NameFilter, ParsedObjectsGoThroughTheComparer) {
  TObjs objs;
  LoggingComparer comparer;
  TStructureOrigin origin;
  // The links run both ways. The comparer finds the structure through its parse origin, and the
  // structure finds the comparer through its own origin.
  origin.Structure = &objs;
  origin.Comparer = &comparer;
  objs.Origin = &origin;
  comparer.ParseOrigin = &origin;
  comparer.ExcludeMasks()->Add("SYS%");
  comparer.AddParsedObject(Named(new TTblData(&objs), "ORDERS"));
  // The comparer takes over a parsed object whether or not it is accepted, so the caller must not
  // use it after the call.
  comparer.AddParsedObject(Named(new TTblData(&objs), "SYSTEM"));  // freed
  comparer.AddParsedObject(nullptr);
  ASSERT_EQ(objs.Tables()->Count(), 1);
  EXPECT_EQ(objs.Tables()->Strings(0), "ORDERS");
  // The structure applies the comparer's filter on its own, too.
  objs.AddObject(Named(new TTblData(&objs), "SYSX"), true);
  EXPECT_EQ(objs.Tables()->Count(), 1);
}

// The case rule comes from the server type at the time of the lookup, not of the filing. The same
// filed table is found as ORDERS under ASA but not under InterBase.
TEST(Finders, SortedLookupFollowsTheCaseRule) {
  TObjs objs;
  objs.SetServerType(stASA);
  objs.AddObject(Named(new TTblData(&objs), "Orders"), true);
  auto* orders = dynamic_cast<TTblData*>(objs.Tables()->Objects(0));
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(objs.FindTable("ORDERS"), orders);
  objs.SetServerType(stInterBase);
  EXPECT_EQ(objs.FindTable("ORDERS"), nullptr);
  EXPECT_EQ(objs.FindTable("Orders"), orders);
  // Each finder looks in its own kind's list, so a table's name does not turn up as a view.
  EXPECT_EQ(objs.FindView("Orders"), nullptr);

  // Filing order is the collation's, not byte order.
  for (const char* n : {"ORDERS", "ORDER_ITEMS", "aa", "AB"})
    objs.AddObject(Named(new TTblData(&objs), n), true);
  std::vector<std::string> order;
  for (int i = 0; i < objs.Tables()->Count(); ++i) order.push_back(objs.Tables()->Strings(i));
  // Letters compare without case first, and lower case goes before upper only to break a tie,
  // which puts Orders before ORDERS. In byte order AB would come before aa, and ORDERS before
  // ORDER_ITEMS. Lookups in the sorted list depend on this same order.
  EXPECT_EQ(order, (std::vector<std::string>{"aa", "AB", "ORDER_ITEMS", "Orders", "ORDERS"}));
}

TEST(Finders, EveryKindAndFields) {
  TObjs objs;
  auto* table = new TTblData(&objs);
  table->SetName("T");
  auto* column = new TFldData(&objs, table);
  column->SetName("C");
  // Columns are filed in their table's own list, not through the structure, and FindField looks
  // them up there.
  table->Columns()->AddObject("C", column);
  objs.AddObject(table, true);
  objs.AddObject(Named(new TDmnData(&objs), "D"), true);
  objs.AddObject(Named(new TViwData(&objs), "V"), true);
  objs.AddObject(Named(new TPrcData(&objs), "P"), true);
  objs.AddObject(Named(new TTrgData(&objs), "TR"), true);
  objs.AddObject(Named(new TGnrData(&objs, nullptr), "G"), true);
  objs.AddObject(Named(new TExcData(&objs), "E"), true);
  objs.AddObject(Named(new TIdxData(&objs), "I"), true);
  EXPECT_EQ(objs.FindTable("T"), table);
  EXPECT_NE(objs.FindDomain("D"), nullptr);
  EXPECT_NE(objs.FindView("V"), nullptr);
  EXPECT_NE(objs.FindProcedure("P"), nullptr);
  EXPECT_NE(objs.FindTrigger("TR"), nullptr);
  EXPECT_NE(objs.FindGenerator("G"), nullptr);
  EXPECT_NE(objs.FindException("E"), nullptr);
  EXPECT_NE(objs.FindIndex("I"), nullptr);
  EXPECT_EQ(objs.FindField("T", "C"), column);
  EXPECT_EQ(objs.FindField("T", "X"), nullptr);
  // A missing table gives null just as a missing column does, so the result alone does not tell
  // which one was absent.
  EXPECT_EQ(objs.FindField("X", "C"), nullptr);
}

// Logins, roles and users share one list, and the finders tell them apart by Kind. Admin is filed,
// yet FindRole does not return it because it is a login.
TEST(Finders, RolesByKindAndExactName) {
  TObjs objs;
  objs.SetServerType(stMSSQL);  // Roles ignores case here, the finders do not
  objs.MSSQLOptions()->MSSQLCompareOptions()->CaseSensitiveIdentifiers = true;
  struct Case {
    const char* name;
    TRoleKind kind;
  } roles[] = {{"Admin", rkLogin}, {"Boss", rkRole}, {"Guest", rkUser}};
  for (const Case& c : roles) {
    auto* role = new TRolData(&objs);
    role->SetName(c.name);
    role->Kind = c.kind;
    objs.AddObject(role, true);
  }
  EXPECT_EQ(objs.FindRole("Admin"), nullptr);
  ASSERT_NE(objs.FindLogin("Admin"), nullptr);
  EXPECT_EQ(objs.FindLogin("ADMIN"), nullptr);
  EXPECT_NE(objs.FindRole("Boss"), nullptr);
  EXPECT_NE(objs.FindUser("Guest"), nullptr);
  EXPECT_EQ(objs.FindUser("Boss"), nullptr);
}

// Filing refuses a second object with a taken key, but re-keying must not lose one when two grants
// end up with equal keys.
TEST(Filing, RekeyGrantsKeepsEqualKeys) {
  struct Grant : TGntData {
    using TGntData::TGntData;
    std::string key;
    // Falls back to the name until a key is set, so the grants are first filed as A, B and C.
    std::string GetKey() override { return key.empty() ? GetName() : key; }
  };
  TObjs objs;
  auto* a = new Grant(&objs);
  a->SetName("A");
  auto* b = new Grant(&objs);
  b->SetName("B");
  auto* c = new Grant(&objs);
  c->SetName("C");
  for (Grant* g : {a, b, c}) objs.AddObject(g, true);
  a->key = "Z";
  b->key = "K";
  c->key = "K";
  // The keys changed after filing, so the list is still in its old order until this call. It
  // computes the keys anew and sorts: b and c share K and keep their order, and a moves to the end
  // under Z.
  objs.RekeyGrants();
  TStringList* grants = objs.Grants();
  ASSERT_EQ(grants->Count(), 3);
  EXPECT_TRUE(grants->Sorted());
  EXPECT_EQ(grants->Strings(0), "K");
  EXPECT_EQ(grants->Objects(0), b);
  EXPECT_EQ(grants->Strings(1), "K");
  EXPECT_EQ(grants->Objects(1), c);
  EXPECT_EQ(grants->Objects(2), a);
}

// The numbered text shows that the DDL is built twice, first for SourceDDL and then for LoadedDDL.
// An override of GetCreateDDL with side effects would therefore run them twice.
TEST(Filing, StoreSourceDDL) {
  struct View : TViwData {
    using TViwData::TViwData;
    int calls = 0;
    std::string GetCreateDDL() override { return "CREATE VIEW " + IntToStr(++calls); }
  };
  TObjs objs;
  auto* view = new View(&objs);
  view->SetName("V");
  objs.AddObject(view, true);
  objs.StoreSourceDDL();
  EXPECT_EQ(view->SourceDDL, "CREATE VIEW 1");
  EXPECT_EQ(view->LoadedDDL, "CREATE VIEW 2");
  TCustomObjs bare;
  bare.StoreSourceDDL();  // does nothing
}

}  // namespace
