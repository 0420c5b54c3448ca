// The structure container: defaults, the case rule of its lists, emptying and ownership,
// comparison sides and the log routing.
#include <gtest/gtest.h>

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrSchemaComparer.h"
#include "schema_kinds/qvrComp_Pkg.h"
#include "schema_kinds/qvrComp_Tbl.h"

namespace {

// A table that counts how many of its kind are alive.
struct CountedTable : TTblData {
  // Shared by the whole test program, so each test has to bring it back to zero before it ends, or
  // the counts expected by a later test would be off.
  static int alive;
  using TTblData::TTblData;
  // This constructor alone raises the count, while the destructor lowers it for every instance.
  // Tables must be built through it for the two to balance.
  CountedTable(TCustomObjs* owner, const std::string& name) : TTblData(owner) {
    SetName(name);
    ++alive;
  }
  ~CountedTable() override { --alive; }
};
int CountedTable::alive = 0;

struct LoggingComparer : TSchemaComparer {
  std::vector<std::string> lines;
  // Collects messages sent to the comparer itself, so that a test can tell them apart from log
  // lines passed through OnLogNextLine.
  void LogMessage(const std::string& Text) override { lines.push_back(Text); }
};

TEST(Structure, CreationDefaults) {
  TObjs objs;
  EXPECT_EQ(objs.Terminator, ";");
  // The low 23 bits are all set.
  EXPECT_EQ(objs.Options, 0x7FFFFFu);
  EXPECT_EQ(objs.ServerType(), stNone);
  EXPECT_EQ(objs.Side, 0);
  EXPECT_EQ(objs.ConnectionOptions()->UserName, "SYSDBA");
  EXPECT_EQ(objs.ConnectionOptions()->Password, "");  // no vendor default password
  EXPECT_NE(objs.ScriptOptions(), nullptr);
  for (int k = 0; k < KindListCount; ++k) {
    TStringList* list = objs.KindList(static_cast<TKindList>(k));
    EXPECT_TRUE(list->Sorted());
    EXPECT_TRUE(list->CaseSensitive());
    EXPECT_EQ(list->Count(), 0);
  }
}

TEST(Structure, NewStructureTakesTheAdminPasswordSetting) {
  DefaultAdminPassword = "secret";
  TCustomObjs objs;
  // Cleared before the check: the structure has to hold the value taken at construction, and
  // CreationDefaults relies on an empty default.
  DefaultAdminPassword.clear();
  EXPECT_EQ(objs.ConnectionOptions()->Password, "secret");
}

TEST(Structure, ServerTypeSwitchesTheCaseRule) {
  // Indexed by TKindList value and expected of all three server types in the loop. Entries 0 and
  // 17 to 19 stay case-sensitive, the others turn insensitive. A change to the order or number of
  // lists must be mirrored here.
  const bool insensitiveUnderASA[KindListCount] = {false, true, true, true,  true,  true,  true,
                                                   true,  true, true, true,  true,  true,  true,
                                                   true,  true, true, false, false, false, true};
  for (TServerType type : {stASA, stMSSQL, stASE}) {
    TCustomObjs objs;
    objs.SetServerType(type);
    for (int k = 0; k < KindListCount; ++k)
      EXPECT_EQ(objs.KindList(static_cast<TKindList>(k))->CaseSensitive(), !insensitiveUnderASA[k])
          << "server type " << int(type) << " list " << k;
    // Switching the same structure back shows that the rule is set anew in both directions, not
    // merely loosened once.
    objs.SetServerType(stInterBase);
    for (int k = 0; k < KindListCount; ++k)
      EXPECT_TRUE(objs.KindList(static_cast<TKindList>(k))->CaseSensitive());
  }
}

TEST(Structure, TObjsClearFreesEveryObjectAndResets) {
  {
    // The inner scope ends the structure's life before the last check, so that the destructor's
    // own freeing is counted too.
    TObjs objs;
    objs.AddObject(new CountedTable(&objs, "T1"), true);
    objs.AddObject(new CountedTable(&objs, "T2"), true);
    auto* pkg = new TPkgData(&objs);
    pkg->SetName("P1");
    objs.AddObject(pkg, true);
    objs.Terminator = "^";
    objs.CurrentSchema = "S";
    // Any value other than 0 would do; it makes the reset after Clear visible.
    objs.IBOptions()->IBDatabaseOptions()->ODSMajor = 11;
    objs.Lines()->Add("x");
    EXPECT_EQ(CountedTable::alive, 2);
    objs.Clear();
    EXPECT_EQ(CountedTable::alive, 0);
    EXPECT_EQ(objs.Tables()->Count(), 0);
    EXPECT_EQ(objs.Packages()->Count(), 0);
    EXPECT_EQ(objs.Lines()->Count(), 0);
    EXPECT_EQ(objs.Terminator, ";");
    EXPECT_EQ(objs.CurrentSchema, "");
    EXPECT_EQ(objs.IBOptions()->IBDatabaseOptions()->ODSMajor, 0);
    // Filed after Clear, which shows that the emptied lists still accept objects and leaves one
    // table for the destructor to free.
    objs.AddObject(new CountedTable(&objs, "T3"), true);
  }
  // The destructor frees what is still filed, though the base destructor runs last.
  EXPECT_EQ(CountedTable::alive, 0);
}

TEST(Structure, TCustomObjsClearLeavesObjectsToTheCaller) {
  // Built without an owner because this table outlives the structure it is filed in.
  auto* table = new CountedTable(nullptr, "T1");
  {
    TCustomObjs objs;
    objs.AddObject(table, true);
    EXPECT_EQ(objs.Tables()->Count(), 1);
    objs.Clear();
    EXPECT_EQ(objs.Tables()->Count(), 0);
  }
  // By now both Clear and the destructor of TCustomObjs have run, and neither deleted the table,
  // so the test must do it.
  EXPECT_EQ(CountedTable::alive, 1);
  delete table;
}

TEST(Structure, SidesAndPartner) {
  // Side 1 is itself the source and side 2 itself the target; the opposite role falls to the
  // partner, or to null without one. On side 0 the partner answers for both roles: {0, true}
  // expects &other twice.
  struct Case {
    std::uint8_t side;
    bool partner;
    bool sourceIsSelf, sourceIsPartner, targetIsSelf, targetIsPartner;
  } cases[] = {
      {0, false, false, false, false, false}, {0, true, false, true, false, true},
      {1, false, true, false, false, false},  {1, true, true, false, false, true},
      {2, false, false, false, true, false},  {2, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    TCustomObjs objs, other;
    objs.Side = c.side;
    if (c.partner) objs.Partner = &other;
    TCustomObjs* expectedSource = c.sourceIsSelf ? &objs : c.sourceIsPartner ? &other : nullptr;
    TCustomObjs* expectedTarget = c.targetIsSelf ? &objs : c.targetIsPartner ? &other : nullptr;
    EXPECT_EQ(objs.GetSourceSide(), expectedSource) << int(c.side) << c.partner;
    EXPECT_EQ(objs.GetTargetSide(), expectedTarget) << int(c.side) << c.partner;
  }
}

TEST(Structure, TargetODSMajor) {
  TCustomObjs objs, partner;
  objs.IBOptions()->IBDatabaseOptions()->ODSMajor = 11;
  partner.IBOptions()->IBDatabaseOptions()->ODSMajor = 12;
  // On side 0 without a partner there is no target, so the structure's own 11 is not reported.
  EXPECT_EQ(objs.GetTargetODSMajor(), 0);
  objs.Side = 2;
  EXPECT_EQ(objs.GetTargetODSMajor(), 11);
  objs.Side = 1;
  objs.Partner = &partner;
  // Having a partner is not enough: it still has side 0 here, so its 12 counts only once its own
  // Side is 2.
  EXPECT_EQ(objs.GetTargetODSMajor(), 0);
  partner.Side = 2;
  EXPECT_EQ(objs.GetTargetODSMajor(), 12);
}

// Each sink records the lines it receives with their sender.
struct LogSink {
  std::vector<std::string> lines;
  std::vector<TObject*> senders;
  TLogNextLineEvent Handler() {
    // The handler holds a pointer to this sink, so the sink must neither move nor be destroyed
    // while a line can still reach it.
    return [this](TObject* Sender, const std::string& Text) {
      senders.push_back(Sender);
      lines.push_back(Text);
    };
  }
};

TEST(Structure, LogRoutingTakesTheFirstAssignedSink) {
  TCustomObjs objs;
  objs.DoLogNextLine("dropped");  // nothing assigned: no crash

  // Sinks are attached from the lowest precedence to the highest, and the earlier ones stay
  // assigned. Each line must therefore land in exactly one place: "c" goes to the comparer's
  // handler although the executor is still set, and "d" to the structure's own.
  LogSink execSink, comparerSink, ownSink;
  TCustomSQLExec exec(nullptr);
  exec.OnLogNextLine = execSink.Handler();
  objs.Script = &exec;
  objs.DoLogNextLine("a");

  // A comparer without a log handler of its own passes the line on to the executor.
  LoggingComparer comparer;
  TStructureOrigin origin;
  origin.Comparer = &comparer;
  objs.Origin = &origin;
  objs.DoLogNextLine("b");

  comparer.OnLogNextLine = comparerSink.Handler();
  objs.DoLogNextLine("c");

  objs.OnLogNextLine = ownSink.Handler();
  objs.DoLogNextLine("d");

  EXPECT_EQ(execSink.lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(comparerSink.lines, std::vector<std::string>{"c"});
  EXPECT_EQ(ownSink.lines, std::vector<std::string>{"d"});
  EXPECT_TRUE(comparer.lines.empty());  // the log line is not a comparer message
  // The structure is the sender on every route.
  for (const LogSink* sink : {&execSink, &comparerSink, &ownSink})
    for (TObject* sender : sink->senders) EXPECT_EQ(sender, &objs);
  // The executor is declared after the structure and so destroyed before it; detaching it keeps
  // the structure's destructor from seeing a dangling pointer.
  objs.Script = nullptr;
}

TEST(Structure, ErrorHookDefaultsToDoingNothing) {
  // Stops the test here if the hook is empty, since calling an empty std::function throws.
  ASSERT_TRUE(ErrorHook);
  ErrorHook("write failed");
  std::string seen;
  ErrorHook = [&](const std::string& m) { seen = m; };
  ErrorHook("x");
  // The hook is global and the lambda refers to a local string, so the default must be back before
  // this test returns.
  ErrorHook = DefaultErrorHook;
  EXPECT_EQ(seen, "x");
}

}  // namespace
