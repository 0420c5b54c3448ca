// Procedures and functions: keys, CREATE/ALTER/DROP texts and parameter lists per dialect,
// empty bodies, emptying a routine, and the walk steps around views and computed columns.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_MemberPrc.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

constexpr TSQLDataType kInteger = 1, kVarchar = 14, kUniqueIdentifier = 79, kTable = 84;

// Records what the schema objects write into the output executor.
struct RecordingExec : TCustomSQLExec {
  RecordingExec() : TCustomSQLExec(nullptr) {}
  // "statement:<kind>:<type>:<action>:<name>:<text>" or "comment:<text>"
  std::vector<std::string> lines;
  std::vector<std::string> schemas;
  bool failNextView = false;  // the next view statement throws, as a lost connection would
  TStatement* AddStatement(const std::string& Text, TStatementKind Kind, const std::string& Name,
                           TObjType Type, TStatementAction Action, const std::string& Field,
                           const std::string& Terminator) override {
    EXPECT_TRUE(Terminator.empty());
    (void)Field;
    if (failNextView && Type == otView) {
      failNextView = false;
      throw std::runtime_error("connection lost");
    }
    lines.push_back("statement:" + std::to_string(Kind) + ":" + std::to_string(Type) + ":" +
                    std::to_string(Action) + ":" + Name + ":" + Text);
    return nullptr;
  }
  std::vector<std::string> Comments() const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.rfind("comment:", 0) == 0) out.push_back(line.substr(8));
    return out;
  }
  TStatement* AddComment(const std::string& Text) override {
    lines.push_back("comment:" + Text);
    return nullptr;
  }
  void SetCurrentSchema(const std::string& Schema) override { schemas.push_back(Schema); }
};

TFldData* AddField(TPrcData& Prc, TStringList* List, const std::string& Name, TSQLDataType Type,
                   TParamDirection Direction = 0) {
  auto* f = new TFldData(Prc.Owner, &Prc);
  f->SetName(Name);
  f->DataType = Type;
  f->ParamDirection = Direction;
  List->AddObject(Name, f);
  return f;
}

struct Structure {
  explicit Structure(TServerType Type) { objs.SetServerType(Type); }
  std::unique_ptr<TPrcData> Routine(const std::string& Name, bool IsFunction = false) {
    auto prc = std::make_unique<TPrcData>(&objs);
    prc->SetName(Name);
    prc->IsFunction = IsFunction;
    return prc;
  }
  TObjs objs;
};

TEST(Routines, Keys) {
  Structure pg(stPostgreSQL);
  auto f = pg.Routine("F", true);
  AddField(*f, f->Params(), "A", kInteger);
  AddField(*f, f->Params(), "B", kVarchar);
  EXPECT_EQ(f->GetKey(), "F(integer, varchar)");
  f->Schema = "S";
  EXPECT_EQ(f->GetKey(), "S.F(integer, varchar)");
  EXPECT_EQ(f->GetCaption(), f->GetKey());

  Structure ms(stMSSQL);
  auto p = ms.Routine("P");
  p->Schema = "dbo";
  EXPECT_EQ(p->GetKey(), "dbo.P");
  p->GroupNumber = 2;
  EXPECT_EQ(p->GetKey(), "dbo.P;2");
  EXPECT_EQ(p->GetDropDDL(), "DROP PROCEDURE " + p->QuoteName("dbo") + "." + p->QuoteName("P"));
  p->SetSource("AS SELECT 1");
  EXPECT_EQ(p->GetCreateDDL(), "CREATE PROCEDURE " + p->GetQualifiedName() + ";2 \r\n AS SELECT 1");
}

// One routine per server type: CREATE, ALTER and DROP with a body and one parameter.
TEST(Routines, TextsByServerType) {
  struct Case {
    TServerType type;
    bool isFunction;
    const char* create;
    const char* alter;
    const char* drop;
  } cases[] = {
      {stInterBase, false, "CREATE PROCEDURE P(A INTEGER)\r\n AS\r\nBEGIN END",
       "ALTER PROCEDURE P(A INTEGER)\r\n AS\r\nBEGIN END", "DROP PROCEDURE P"},
      {stASA, false, "CREATE PROCEDURE DBA.P(In A INTEGER)\r\nBEGIN END",
       "ALTER PROCEDURE DBA.P(In A INTEGER)\r\nBEGIN END", "DROP PROCEDURE P"},
      {stMySQL, true, "CREATE FUNCTION P(IN A INTEGER)\r\nBEGIN END",
       "DROP FUNCTION  IF EXISTS P;\r\nCREATE FUNCTION P(IN A INTEGER)\r\nBEGIN END",
       "DROP FUNCTION  IF EXISTS P"},
      {stOracle, false, "CREATE OR REPLACE PROCEDURE P\r\nBEGIN END",
       "CREATE OR REPLACE PROCEDURE P\r\nBEGIN END", "DROP PROCEDURE P"},
      {stPostgreSQL, true,
       "CREATE FUNCTION \"P\"(IN \"A\" integer)\r\nRETURNS \r\nAS $$BEGIN END$$",
       "CREATE OR REPLACE FUNCTION \"P\"(IN \"A\" integer)\r\nRETURNS \r\nAS $$BEGIN END$$",
       "DROP FUNCTION \"P\"(IN \"A\" integer)"},
      {stDB2, false, "", "", "DROP PROCEDURE P"},
      {stNone, false, "", "", "DROP PROCEDURE P"},
  };
  for (const Case& c : cases) {
    Structure s(c.type);
    auto p = s.Routine("P", c.isFunction);
    AddField(*p, p->Params(), "A", kInteger, 1);
    p->SetSource("BEGIN END");
    EXPECT_EQ(p->GetCreateDDL(), c.create) << int(c.type);
    EXPECT_EQ(p->GetAlterDDL(), c.alter) << int(c.type);
    EXPECT_EQ(p->GetDropDDL(), c.drop) << int(c.type);
    p->NoScript = true;
    EXPECT_EQ(p->GetDropDDL(), "") << int(c.type);
    EXPECT_EQ(p->GetEmptyCreateDDL(), "") << int(c.type);
  }
  // MariaDB replaces a routine in one statement, which keeps its grants.
  Structure maria(stMySQL);
  maria.objs.MySQLOptions()->SQLServerVersion = st_MariaDB_10x;
  auto p = maria.Routine("P");
  AddField(*p, p->Params(), "A", kInteger, 1);
  p->SetSource("BEGIN END");
  EXPECT_EQ(p->GetAlterDDL(), "CREATE OR REPLACE PROCEDURE P(IN A INTEGER)\r\nBEGIN END");
}

TEST(Routines, TSQLTexts) {
  for (TServerType type : {stMSSQL, stASE}) {
    Structure s(type);
    auto p = s.Routine("P");
    p->StatementText = "create procedure P as select 1";
    EXPECT_EQ(p->GetCreateDDL(), p->StatementText);  // no body and no language
    p->SetSource("create procedure P as select 2");
    EXPECT_EQ(p->GetAlterDDL(), "ALTER procedure P as select 2");
    p->SetSource("AS SELECT 2");
    const std::string qn = p->GetQualifiedName();
    EXPECT_EQ(p->GetAlterDDL(), "ALTER PROCEDURE " + qn + " \r\n AS SELECT 2");
    p->WithOptions = "RECOMPILE";
    EXPECT_EQ(p->GetCreateDDL(), "CREATE PROCEDURE " + qn + " \r\n WITH RECOMPILE\r\n AS SELECT 2");

    // A table function with the empty body writes AS itself.
    auto f = s.Routine("F", true);
    f->TableResult = true;
    f->SetSource(f->GetEmptyBody());
    EXPECT_EQ(f->GetCreateDDL(), "CREATE FUNCTION " + f->GetQualifiedName() +
                                     " ()\r\n RETURNS TABLE\r\n AS Return (select 0 as Result)");
    EXPECT_EQ(f->GetEmptyCreateDDL(),
              "CREATE FUNCTION " + f->GetQualifiedName() +
                  " ()\r\n RETURNS TABLE\r\nas\r\nReturn (select 0 as Result)");

    // An external routine: its clauses replace the body; the name is a quoted literal.
    auto x = s.Routine("X", true);
    TFldData* a = AddField(*x, x->Params(), "@A", kInteger, 1);
    TFldData* r = AddField(*x, x->Outputs(), "", kInteger);
    x->Language = "java";
    x->ParameterStyle = "java";
    x->ExternalName = "it's.run";
    x->Strict = true;
    x->DynamicResultSets = 2;
    x->SetSource("ignored");
    EXPECT_EQ(x->GetCreateDDL(), "CREATE FUNCTION " + x->GetQualifiedName() + " (" +
                                     a->GetCreateDDL() + ")\r\n RETURNS " + r->GetCreateDDL() +
                                     "\r\n  returns null on null input\r\n"
                                     "  dynamic result sets 2\r\n  language java\r\n"
                                     "  parameter style java\r\n  external name 'it''s.run'");
  }
}

TEST(Routines, ParamTexts) {
  struct Case {
    TServerType type;
    bool isFunction;
    int params, outputs;  // INTEGER fields A, B / R, S
    const char* text;     // with returns
  } cases[] = {
      {stASA, false, 0, 0, "()\r\n"},
      {stASA, true, 1, 1, "(In A INTEGER)\r\nRETURNS INTEGER"},
      {stASA, false, 0, 2, "()\r\n Result(R INTEGER,\r\nS INTEGER)\r\n"},
      {stInterBase, false, 0, 0, ""},
      {stInterBase, false, 2, 2,
       "(A INTEGER,\r\nB INTEGER)\r\n RETURNS(R INTEGER,\r\nS INTEGER)\r\n"},
      // A Firebird function's result is a type, without a name.
      {stInterBase, true, 0, 2, " RETURNS INTEGER,\r\nINTEGER\r\n"},
      {stOracle, true, 0, 1, " RETURNS R INTEGER\r\n"},
      // A procedure has no RETURNS clause; a function without a result type keeps its
      // empty one.
      {stPostgreSQL, false, 0, 0, "()"},
      {stPostgreSQL, true, 0, 0, "()\r\nRETURNS "},
      {stPostgreSQL, true, 2, 1, "(IN \"A\" integer,\r\nIN \"B\" integer)\r\nRETURNS integer"},
      {stMySQL, true, 1, 1, "(IN A INTEGER)\r\nRETURNS INTEGER"},
      {stMySQL, false, 0, 0, "()"},
  };
  for (const Case& c : cases) {
    Structure s(c.type);
    auto p = s.Routine("P", c.isFunction);
    const char* names[] = {"A", "B", "R", "S"};
    for (int i = 0; i < c.params; ++i) AddField(*p, p->Params(), names[i], kInteger, 1);
    for (int i = 0; i < c.outputs; ++i) AddField(*p, p->Outputs(), names[2 + i], kInteger);
    EXPECT_EQ(p->GetParamText(true), c.text) << int(c.type) << " " << c.params << c.outputs;
  }

  // PostgreSQL: SETOF and a result type; without returns only the bracketed list.
  Structure pg(stPostgreSQL);
  auto f = pg.Routine("F", true);
  AddField(*f, f->Params(), "", kInteger, 4);
  f->SetOf = true;
  f->ResultType = "record";
  EXPECT_EQ(f->GetParamText(true), "(VARIADIC integer)\r\nRETURNS SETOF record");
  EXPECT_EQ(f->GetParamText(false), "(VARIADIC integer)");

  // InterBase/Firebird: a deterministic function result.
  Structure ib(stInterBase);
  auto d = ib.Routine("D", true);
  AddField(*d, d->Outputs(), "R", kInteger)->Deterministic = true;
  EXPECT_EQ(d->GetParamText(true), " RETURNS INTEGER DETERMINISTIC\r\n");
}

TEST(Routines, MySQLCommentAndCharacteristics) {
  Structure s(stMySQL);
  auto p = s.Routine("P");
  p->Description = "it's";
  p->Characteristics = (1 << mcDeterministic) | (1 << mcContainsSQL) | (1 << mcSecurityInvoker);
  p->SetSource("BEGIN END");
  EXPECT_EQ(p->GetCreateDDL(),
            "CREATE PROCEDURE P()\r\n     COMMENT 'it\\'s'\r\n     DETERMINISTIC\r\n"
            "     SQL SECURITY INVOKER\r\nBEGIN END");
}

TEST(Routines, PostgreSQLObjectFileLanguageAndSchema) {
  RecordingExec exec;
  Structure s(stPostgreSQL);
  s.objs.Script = &exec;
  auto f = s.Routine("F", true);
  f->Schema = "S";
  f->ObjectFile = "lib'x";
  f->LinkSymbol = "sym";
  f->Language = "c";
  f->Volatility = "IMMUTABLE";
  f->Strict = true;
  EXPECT_EQ(f->GetAlterDDL(),
            "CREATE OR REPLACE FUNCTION \"S\".\"F\"()\r\nRETURNS \r\nAS 'lib''x', 'sym'\r\n"
            "LANGUAGE 'c' IMMUTABLE STRICT");
  EXPECT_EQ(exec.schemas, std::vector<std::string>{"S"});
  EXPECT_EQ(f->GetDropDDL(), "DROP FUNCTION \"S\".\"F\"()");
  s.objs.Script = nullptr;
}

TEST(Routines, EmptyBodies) {
  struct Case {
    TServerType type;
    bool isFunction, tableResult;
    TSQLDataType output;  // 0: no output
    const char* body;
  } cases[] = {
      {stMSSQL, true, true, 0, "Return (select 0 as Result)"},
      {stASE, true, false, kTable, "begin Return end"},
      {stMSSQL, true, false, kUniqueIdentifier, "begin Return Null end"},
      {stMSSQL, false, false, 0, "begin Return 0 end"},
      {stASA, true, false, kInteger, " begin Return end"},
      {stMySQL, false, false, 0, " BEGIN END"},
      // A MySQL function must return: a single statement, with no ";" to frame.
      {stMySQL, true, false, kInteger, " RETURN NULL"},
      {stInterBase, true, false, kInteger, " BEGIN RETURN NULL; END"},
      {stInterBase, false, false, kInteger, " BEGIN SUSPEND; END"},
      {stOracle, false, false, 0, " BEGIN EXIT; END;"},
      {stOracle, true, false, 0, " BEGIN RETURN NULL; END;"},
  };
  for (const Case& c : cases) {
    Structure s(c.type);
    auto p = s.Routine("P", c.isFunction);
    p->TableResult = c.tableResult;
    if (c.output != 0) AddField(*p, p->Outputs(), "R", c.output);
    EXPECT_EQ(p->GetEmptyBody(), c.body) << int(c.type);
    EXPECT_EQ(p->ReturnsTable(), c.tableResult || c.output == kTable) << int(c.type);
  }
}

// PL/pgSQL: a function that returns a value returns NULL; a procedure, and a function whose
// results are its OUT parameters, a set or nothing, returns no value (EXIT is no statement
// outside a loop there).
TEST(Routines, PostgreSQLEmptyBodies) {
  struct Case {
    const char* name;
    bool isFunction, setOf;
    const char* resultType;
    TParamDirection direction;  // of its one parameter
    const char* body;
  } cases[] = {
      {"function", true, false, "integer", 1, " BEGIN RETURN NULL; END"},
      {"trigger function", true, false, "trigger", 1, " BEGIN RETURN NULL; END"},
      {"procedure", false, false, "", 1, " BEGIN RETURN; END"},
      {"procedure with an INOUT parameter", false, false, "", 3, " BEGIN RETURN; END"},
      {"function with an OUT parameter", true, false, "", 2, " BEGIN RETURN; END"},
      {"function with an INOUT parameter", true, false, "integer", 3, " BEGIN RETURN; END"},
      {"SETOF function", true, true, "integer", 1, " BEGIN RETURN; END"},
      {"SETOF result type", true, false, "SETOF integer", 1, " BEGIN RETURN; END"},
      {"table function", true, false, "TABLE(a integer)", 1, " BEGIN RETURN; END"},
      {"void function", true, false, "Void", 1, " BEGIN RETURN; END"},
      {"event trigger function", true, false, "event_trigger", 1, " BEGIN RETURN; END"},
  };
  for (const Case& c : cases) {
    Structure s(stPostgreSQL);
    auto p = s.Routine("P", c.isFunction);
    p->SetOf = c.setOf;
    p->ResultType = c.resultType;
    AddField(*p, p->Params(), "a", kInteger, c.direction);
    EXPECT_EQ(p->GetEmptyBody(), c.body) << c.name;
  }
}

// The empty body is PL/pgSQL: it is written in a dollar quote with that language, whatever
// the routine's own, which stays as written when it is PL/pgSQL already; a full body keeps
// the routine's language.
TEST(Routines, PostgreSQLEmptyBodyTexts) {
  const std::string head = "FUNCTION \"S\".\"F\"()\r\nRETURNS integer\r\nAS $$";
  struct Case {
    const char* language;
    const char* fullTail;   // after the full body
    const char* emptyTail;  // after the empty body
  } cases[] = {
      {"sql", "\r\nLANGUAGE 'sql'", "\r\nLANGUAGE 'plpgsql'"},
      {"PLpgSQL", "\r\nLANGUAGE 'PLpgSQL'", "\r\nLANGUAGE 'PLpgSQL'"},
      {"", "", "\r\nLANGUAGE 'plpgsql'"},
  };
  for (const Case& c : cases) {
    Structure s(stPostgreSQL);
    auto f = s.Routine("F", true);
    f->Schema = "S";
    f->ResultType = "integer";
    f->Language = c.language;
    f->SetSource("SELECT 1");
    EXPECT_EQ(f->GetCreateDDL(), "CREATE " + head + "SELECT 1$$" + c.fullTail) << c.language;
    // Header file: the empty body as GetEmptyBody gives it; the walk's ALTER: as SetSource
    // stores it.
    EXPECT_EQ(f->GetEmptyCreateDDL(), "CREATE " + head + " BEGIN RETURN NULL; END$$" + c.emptyTail)
        << c.language;
    f->SetSource(f->GetEmptyBody());
    EXPECT_EQ(f->GetAlterDDL(),
              "CREATE OR REPLACE " + head + "BEGIN RETURN NULL; END$$" + c.emptyTail)
        << c.language;
  }
  Structure s(stPostgreSQL);
  auto p = s.Routine("P");
  AddField(*p, p->Params(), "n", kInteger, 3);
  EXPECT_EQ(p->GetEmptyCreateDDL(),
            "CREATE PROCEDURE \"P\"(INOUT n integer)\r\nAS $$ BEGIN RETURN; END$$\r\n"
            "LANGUAGE 'plpgsql'");
}

TEST(Routines, EmptyCreateTexts) {
  struct Case {
    TServerType type;
    bool isFunction, withOutput;
    const char* text;
  } cases[] = {
      {stOracle, false, false, "CREATE OR REPLACE PROCEDURE P AS\r\n BEGIN EXIT; END;"},
      {stInterBase, false, true,
       "CREATE PROCEDURE P RETURNS(R INTEGER)\r\n AS\r\n BEGIN SUSPEND; END"},
      {stInterBase, true, true,
       "CREATE FUNCTION P RETURNS INTEGER\r\n AS\r\n BEGIN RETURN NULL; END"},
      {stMySQL, false, false, "CREATE PROCEDURE P()\r\n BEGIN END"},
      // No AS before a MySQL function's body.
      {stMySQL, true, true, "CREATE FUNCTION P()\r\nRETURNS INTEGER\r\n RETURN NULL"},
      {stASA, false, false, "CREATE PROCEDURE P()\r\nas\r\n begin Return end"},
      {stASA, true, false, "CREATE FUNCTION P()\r\nreturns integer as\r\n begin Return end"},
      // The output's own RETURNS clause is kept; no second one is added.
      {stASA, true, true, "CREATE FUNCTION P()\r\nRETURNS INTEGER as\r\n begin Return end"},
  };
  for (const Case& c : cases) {
    Structure s(c.type);
    auto p = s.Routine("P", c.isFunction);
    if (c.withOutput) AddField(*p, p->Outputs(), "R", kInteger);
    EXPECT_EQ(p->GetEmptyCreateDDL(), c.text) << int(c.type) << c.isFunction;
  }
  Structure asa(stASA);
  auto owned = asa.Routine("P");
  owned->OwnerName = "U";
  EXPECT_EQ(owned->GetEmptyCreateDDL(), "CREATE PROCEDURE U.P()\r\nas\r\n begin Return end");
  EXPECT_EQ(owned->GetDropDDL(), "DROP PROCEDURE U.P");
}

// A parameter or output entry that is no column, or a counterpart of another kind, is an
// invalid cast; an entry without an object is skipped.
TEST(Routines, WrongEntryClassIsInvalidCast) {
  Structure s(stInterBase);
  auto p = s.Routine("P");
  p->Params()->AddObject("X", nullptr);
  EXPECT_EQ(p->GetParamText(true), "");
  p->Params()->AddObject("T", new TTblData(&s.objs));
  EXPECT_THROW(p->GetParamText(true), EInvalidCast);
  auto f = s.Routine("F", true);
  f->Outputs()->AddObject("T", new TTblData(&s.objs));
  EXPECT_THROW(f->GetEmptyBody(), EInvalidCast);
  TTblData other(&s.objs);
  f->Counterpart = &other;
  EXPECT_THROW(f->SetEmptied(true), EInvalidCast);
  EXPECT_TRUE(f->Emptied);
}

// Names that need quoting stay names in every text.
TEST(Routines, NamesAreQuoted) {
  Structure ib(stInterBase);
  auto p = ib.Routine("my proc");
  EXPECT_EQ(p->GetIBText("B"), "PROCEDURE \"my proc\" AS\r\nB");
  Structure ora(stOracle);
  auto o = ora.Routine("x y");
  EXPECT_EQ(o->GetOracleText("B"), "PROCEDURE \"x y\"\r\nB");
  // A lower-case name keeps its case only in quotes, as a table's does.
  auto lower = ora.Routine("proc1");
  EXPECT_EQ(lower->GetOracleText("B"), "PROCEDURE \"proc1\"\r\nB");
  TMemberPrcData member(&ora.objs);
  member.SetName("show");
  EXPECT_EQ(member.GetCreateDDL(), "   MEMBER PROCEDURE show");
  Structure my(stMySQL);
  auto m = my.Routine("a`b");
  EXPECT_EQ(m->GetDropDDL(), "DROP PROCEDURE  IF EXISTS `a``b`");
}

// A source and a target structure with the routine in both, the target one wired to an
// executor, as the dependency walk sets them up.
struct Sides {
  explicit Sides(TServerType Type) {
    for (TObjs* objs : {&source, &target}) {
      objs->SetServerType(Type);
      objs->Script = &exec;
    }
    source.Side = 1;
    target.Side = 2;
    source.Partner = &target;
    target.Partner = &source;
  }
  ~Sides() {
    source.Script = nullptr;
    target.Script = nullptr;
  }
  RecordingExec exec;
  TObjs source, target;
};

struct Comparison : Sides {
  Comparison() : Sides(stInterBase) {
    src = Add(source, "P");
    dst = Add(target, "P");
    src->Counterpart = dst;
    dst->Counterpart = src;
  }
  static TPrcData* Add(TObjs& Objs, const std::string& Name) {
    auto* p = new TPrcData(&Objs);
    p->SetName(Name);
    p->SetSource("BEGIN x = 1; END");
    Objs.AddObject(p, true);
    return p;
  }
  template <class T>
  static T* AddView(TObjs& Objs, const std::string& Name, const std::string& Loaded) {
    auto* v = new T(&Objs);
    v->SetName(Name);
    v->LoadedDDL = Loaded;
    Objs.AddObject(v, true);
    return v;
  }
  TPrcData* src = nullptr;
  TPrcData* dst = nullptr;
};

// A routine that uses a view, both filed in Objs and both missing from the database.
struct RoutineUsingView {
  RoutineUsingView(TObjs& Objs, const std::string& Routine, const std::string& View,
                   const std::string& ViewSource) {
    routine = Comparison::Add(Objs, Routine);
    view = Comparison::AddView<TViwData>(Objs, View, "");
    view->SetSource(ViewSource);
    routine->SetExists(false);
    view->SetExists(false);
    AddDependency(&Objs, routine, view, "", 0, 0);
  }
  TPrcData* routine = nullptr;
  TViwData* view = nullptr;
};

TEST(Routines, MakeEmpty) {
  Comparison c;
  auto* table = new TTblData(&c.target);
  table->SetName("T");
  c.target.AddObject(table, true);
  AddDependency(&c.target, c.dst, table, "", 0, 0);

  c.dst->MakeEmpty(false);
  EXPECT_EQ(c.dst->Source, "BEGIN EXIT; END");  // stored trimmed, like every body
  EXPECT_TRUE(c.src->Emptied);
  EXPECT_TRUE(c.dst->Emptied);  // through the counterpart
  EXPECT_FALSE(dynamic_cast<TDependObj*>(c.dst->DependsOn()->Objects(0))->Active);
  EXPECT_TRUE(c.exec.lines.empty());

  // Already empty: nothing more, not even after a trimmed store of the same body.
  c.dst->SetSource(c.dst->GetEmptyBody());
  c.dst->MakeEmpty(true);
  EXPECT_TRUE(c.exec.lines.empty());

  c.dst->SetSource("BEGIN y = 2; END");
  c.dst->MakeEmpty(true);
  ASSERT_EQ(c.exec.lines.size(), 1u);
  EXPECT_EQ(c.exec.lines[0], "statement:8:2:4:P:ALTER PROCEDURE P AS\r\nBEGIN EXIT; END");
  EXPECT_EQ(c.dst->LoadedDDL, "CREATE PROCEDURE P AS\r\nBEGIN EXIT; END");

  // A routine that is not in the target is left alone.
  c.exec.lines.clear();
  c.dst->SetSource("BEGIN z = 3; END");
  c.dst->SetExists(false);
  c.dst->MakeEmpty(true);
  EXPECT_EQ(c.dst->Source, "BEGIN z = 3; END");
  EXPECT_TRUE(c.exec.lines.empty());

  // Without an executor the routine is emptied all the same.
  c.dst->SetExists(true);
  c.target.Script = nullptr;
  c.dst->MakeEmpty(true);
  EXPECT_EQ(c.dst->Source, "BEGIN EXIT; END");
}

TEST(Routines, CreateStepReplacesChangedViews) {
  Comparison c;
  TViwData* srcView = Comparison::AddView<TViwData>(c.source, "V", "select 1");
  TViwData* dstView = Comparison::AddView<TViwData>(c.target, "V", "select 2");
  srcView->Counterpart = dstView;
  dstView->Counterpart = srcView;
  AddDependency(&c.target, c.dst, dstView, "", 0, 0);

  c.dst->DoBeforeCreate();
  const std::vector<std::string> expected = {
      "/* Alter view (drop/create): V for procedure: P */",
      "/* Alter view (drop): V for procedure: P */",
      "/* Alter view (create): V for procedure: P */",
  };
  std::vector<std::string> comments = c.exec.Comments();
  comments.resize(expected.size());  // the view's own create comment follows
  EXPECT_EQ(comments, expected);
  EXPECT_EQ(dstView->LoadedDDL, "select 1");
  EXPECT_TRUE(dstView->GetExists());  // dropped and created again
  // Equal texts now: a second pass writes nothing.
  c.exec.lines.clear();
  c.dst->DoBeforeCreate();
  EXPECT_TRUE(c.exec.lines.empty());
}

// A missing view that an earlier step left inactive is still created, and its name cannot
// end the comment that announces it.
TEST(Routines, CreateStepCreatesMissingView) {
  Comparison c;
  TViwData* view = Comparison::AddView<TViwData>(c.target, "V*/ DROP TABLE X; /*", "");
  view->SetExists(false);
  AddDependency(&c.target, c.dst, view, "", 0, 0);
  dynamic_cast<TDependObj*>(c.dst->DependsOn()->Objects(0))->Active = false;
  c.dst->DoBeforeCreate();
  EXPECT_TRUE(view->GetExists());
  ASSERT_FALSE(c.exec.Comments().empty());
  const std::string comment = c.exec.Comments()[0];
  EXPECT_EQ(comment.rfind("/* Create view: V", 0), 0u) << comment;
  EXPECT_EQ(comment.find("*/"), comment.size() - 2) << comment;
}

// An exception that stops a routine's create step (here while it creates a view the routine
// uses) leaves no mark behind: the next walk creates the view and then the routine.
TEST(Routines, CreateStepRunsAgainAfterAnException) {
  Sides s(stInterBase);
  RoutineUsingView used(s.source, "P", "V", "SELECT 1 FROM T");
  // Left inactive by an earlier step, so the routine's own step creates the view.
  dynamic_cast<TDependObj*>(used.routine->DependsOn()->Objects(0))->Active = false;

  s.exec.failNextView = true;
  EXPECT_THROW(used.routine->CreateDependDef(), std::runtime_error);
  EXPECT_FALSE(used.view->GetExists());
  EXPECT_FALSE(used.routine->GetExists());

  s.exec.lines.clear();
  used.routine->CreateDependDef();
  const std::vector<std::string> expected = {
      "comment:/* Create view: V for procedure: P */",
      "comment:/* Create view: V (ViwData.CreateDependDef) */",
      "statement:6:8:1:V:CREATE VIEW V\r\n AS \r\nSELECT 1 FROM T",
      "statement:8:2:1:P:CREATE PROCEDURE P AS\r\nBEGIN x = 1; END",
  };
  EXPECT_EQ(s.exec.lines, expected);
  EXPECT_TRUE(used.view->GetExists());
  EXPECT_TRUE(used.routine->GetExists());
}

// A routine and a view that use each other: the create walk that starts at the routine
// writes the view and then the routine, each once.
TEST(Routines, CreateWalkEndsRoutineViewCycle) {
  Sides s(stPostgreSQL);
  RoutineUsingView used(s.source, "p", "v", "SELECT p() AS n");
  used.routine->IsFunction = true;
  used.routine->ResultType = "integer";
  AddDependency(&s.source, used.view, used.routine, "", 0, 0);

  used.routine->CreateDependDef();
  std::vector<std::string> statements;
  for (const std::string& line : s.exec.lines)
    if (line.rfind("statement:", 0) == 0) statements.push_back(line);
  const std::vector<std::string> expected = {
      "statement:6:8:1:v:CREATE VIEW v\r\n AS \r\nSELECT p() AS n",
      "statement:8:2:1:p:CREATE FUNCTION p()\r\nRETURNS integer\r\nAS $$BEGIN x = 1; END$$",
  };
  EXPECT_EQ(statements, expected);
  EXPECT_TRUE(used.view->GetExists());
  EXPECT_TRUE(used.routine->GetExists());
}

TEST(Routines, DropStepDropsComputedColumns) {
  Comparison c;
  auto* table = new TTblData(&c.target);
  table->SetName("T");
  c.target.AddObject(table, true);
  TFldData* columns[2] = {};
  for (int i = 0; i < 2; ++i) {
    columns[i] = new TFldData(&c.target, table);
    columns[i]->SetName(i == 0 ? "C" : "D");
    columns[i]->TableName = "T";
    table->Columns()->AddObject(columns[i]->GetName(), columns[i]);
    AddDependency(&c.target, columns[i], c.dst, "", 0, 0);
  }
  columns[0]->Source = "P(1)";  // computed by the routine

  c.dst->DoBeforeDrop();
  EXPECT_FALSE(columns[0]->GetExists());
  EXPECT_TRUE(columns[1]->GetExists());
  EXPECT_FALSE(dynamic_cast<TDependObj*>(c.dst->UsedBy()->Objects(0))->Active);
  EXPECT_TRUE(dynamic_cast<TDependObj*>(c.dst->UsedBy()->Objects(1))->Active);
}

TEST(Routines, MemberLines) {
  Structure ora(stOracle);
  TMemberPrcData p(&ora.objs);
  p.SetName("SHOW");
  p.ParamList = "(X NUMBER)";
  EXPECT_EQ(p.GetCreateDDL(), "   MEMBER PROCEDURE SHOW(X NUMBER)");
  TMemberPrcData f(&ora.objs);
  f.SetName("AREA");
  f.IsFunction = true;
  f.Modifiers()->Overriding = true;
  f.Modifiers()->Final = true;
  AddField(f, f.Outputs(), "", 11);
  EXPECT_EQ(f.GetCreateDDL(), "   OVERRIDING FINAL MEMBER FUNCTION AREA RETURN NUMBER");
}

// An Oracle routine is one name in every text of a script: its CREATE (and the CREATE OR
// REPLACE that alters it), its empty CREATE (header file, walk) and its DROP all write the
// schema and the name, each quoted by the dialect's rule as a table's are (a lower-case name
// keeps its case only in quotes).
TEST(Routines, OracleRoutineNamedAlikeInEveryText) {
  const struct {
    const char* schema;
    const char* name;
    const char* named;  // as every text writes it
  } cases[] = {
      {"", "P_ORDERS", "P_ORDERS"},
      {"", "p_orders", "\"p_orders\""},
      {"SALES", "p_orders", "SALES.\"p_orders\""},
      {"sales", "TotalDue", "\"sales\".\"TotalDue\""},
      {"", "p orders", "\"p orders\""},
      {"sales", "p orders", "\"sales\".\"p orders\""},
      {"my schema", "P", "\"my schema\".P"},
      {"SALES", "say\"hi", "SALES.\"say\"\"hi\""},
      // A dot inside one part is quoted with it: bare, it would read as schema and name.
      {"SALES", "p.q", "SALES.\"p.q\""},
      {"", "p.q", "\"p.q\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.schema) + "|" + c.name);
    const std::string named = c.named;
    Structure s(stOracle);
    auto p = s.Routine(c.name);
    p->Schema = c.schema;
    p->SetSource("IS BEGIN NULL; END;");
    EXPECT_EQ(p->GetCreateDDL(),
              "CREATE OR REPLACE PROCEDURE " + named + "\r\nIS BEGIN NULL; END;");
    EXPECT_EQ(p->GetAlterDDL(), "CREATE OR REPLACE PROCEDURE " + named + "\r\nIS BEGIN NULL; END;");
    EXPECT_EQ(p->GetEmptyCreateDDL(),
              "CREATE OR REPLACE PROCEDURE " + named + " AS\r\n BEGIN EXIT; END;");
    EXPECT_EQ(p->GetDropDDL(), "DROP PROCEDURE " + named);

    auto f = s.Routine(c.name, true);
    f->Schema = c.schema;
    f->SetSource("RETURN NUMBER IS BEGIN RETURN 1; END;");
    EXPECT_EQ(f->GetCreateDDL(),
              "CREATE OR REPLACE FUNCTION " + named + "\r\nRETURN NUMBER IS BEGIN RETURN 1; END;");
    EXPECT_EQ(f->GetEmptyCreateDDL(),
              "CREATE FUNCTION " + named + " AS\r\n BEGIN RETURN NULL; END;");
    EXPECT_EQ(f->GetDropDDL(), "DROP FUNCTION " + named);
  }
}

// A PostgreSQL body is dollar-quoted by a tag it does not hold, so that no "$$" inside it
// (nor a "$" at its end) closes the quote early.
TEST(Routines, PostgreSQLBodyGetsATagItDoesNotHold) {
  struct Case {
    const char* body;
    const char* quoted;
  } cases[] = {
      {"SELECT 1", "$$SELECT 1$$"},
      {"SELECT '$$' || 'x'", "$body$SELECT '$$' || 'x'$body$"},
      {"SELECT 'a$'", "$$SELECT 'a$'$$"},
      {"SELECT 1 AS x$", "$body$SELECT 1 AS x$$body$"},
      {"SELECT '$$', '$body$'", "$body1$SELECT '$$', '$body$'$body1$"},
      {"SELECT '$$', '$body$', '$body1$'", "$body2$SELECT '$$', '$body$', '$body1$'$body2$"},
  };
  for (const Case& c : cases) {
    Structure s(stPostgreSQL);
    auto p = s.Routine("f_total", true);
    p->Schema = "sales";
    p->ResultType = "integer";
    p->Language = "sql";
    p->SetSource(c.body);
    const std::string head = "FUNCTION sales.f_total()\r\nRETURNS integer\r\nAS ";
    const std::string tail = std::string("\r\nLANGUAGE 'sql'");
    EXPECT_EQ(p->GetCreateDDL(), "CREATE " + head + c.quoted + tail) << c.body;
    EXPECT_EQ(p->GetAlterDDL(), "CREATE OR REPLACE " + head + c.quoted + tail) << c.body;
  }
}

}  // namespace
