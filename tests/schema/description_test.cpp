// Description statements: the text that stores an object's comment, per server type and
// per kind of object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/qvrDBOptions.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Clt.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Exc.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Sch.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

// A structure of one server type and the objects a case builds in it.
struct Kit {
  explicit Kit(TServerType type) { objs.SetServerType(type); }

  // Builds an object owned by keep and hands back a plain pointer. Extra arguments go to the
  // constructor after &objs, such as the parent of a field. The description is set to "d", which
  // is where the 'd' in the expected texts comes from; a case that needs another text overwrites
  // it.
  template <class T, class... Args>
  T* Make(const std::string& name, const std::string& schema, Args... args) {
    auto obj = std::make_unique<T>(&objs, args...);
    obj->SetName(name);
    obj->Schema = schema;
    obj->Description = "d";
    // Taken before the move empties obj. The pointer stays valid when keep grows, because the
    // vector moves the unique_ptrs and not the objects they own.
    T* raw = obj.get();
    keep.push_back(std::move(obj));
    return raw;
  }
  // Parent and table name are given separately, because a case may need a field with a table name
  // and no parent, or with neither.
  TFldData* Field(const std::string& name, TDbObj* parent, const std::string& tableName) {
    TFldData* f = Make<TFldData>(name, "", parent);
    f->TableName = tableName;
    return f;
  }

  // Declared before keep, so that it outlives the objects built with its address.
  TObjs objs;
  std::vector<std::unique_ptr<TDbObj>> keep;
};

using Build = std::function<TDbObj*(Kit&)>;

TDbObj* Table(Kit& k) {
  return k.Make<TTblData>("T", "");
}
TDbObj* Collation(Kit& k) {
  return k.Make<TCltData>("CL", "");
}
TDbObj* Constraint(Kit& k) {
  return k.Make<TCtrData>("CK", "");
}
TDbObj* TableColumn(Kit& k) {
  return k.Field("C", k.Make<TTblData>("T", ""), "T");
}
TDbObj* ViewColumn(Kit& k) {
  return k.Field("C", k.Make<TViwData>("V", ""), "V");
}
// A parameter is an ordinary field whose parent is a routine; its type is changed after building
// so that it reports itself as a parameter.
TDbObj* Parameter(Kit& k) {
  TDbObj* p = k.Field("X", k.Make<TPrcData>("P", ""), "P");
  p->SetObjType(otParameter);
  return p;
}
// The InterBase system-table mode gives an empty text for this field, although its table name is
// known.
TDbObj* LooseField(Kit& k) {
  return k.Field("C", nullptr, "T");
}
TDbObj* Function(Kit& k) {
  auto* f = k.Make<TPrcData>("F", "");
  f->IsFunction = true;
  return f;
}

// The builder is a function and not a finished object, because the object has to be made inside
// the Kit that Check creates for the case.
struct Case {
  const char* what;
  TServerType type;
  Build build;
  const char* expected;
};

// Order matters: the Kit sets the server type, setup then adjusts the options, and after that the
// object is built and asked for its text. Each call has its own Kit, so options set for one case
// cannot reach the next. An empty setup counts as false and is skipped, which leaves the default
// options.
void Check(const Case& c, const std::function<void(TObjs&)>& setup = {}) {
  Kit kit(c.type);
  if (setup) setup(kit.objs);
  TDbObj* obj = c.build(kit);
  EXPECT_EQ(obj->GetDescriptionDDL(), c.expected) << c.what;
}

TEST(Description, SwitchedOffOrUnsupported) {
  for (TServerType type : {stNone, stInterBase, stASA, stMySQL, stOracle, stMSSQL, stPostgreSQL,
                           stDB2, stASE, stLocalSQL, stBDE, stGeneric}) {
    Kit kit(type);
    // MSSQL needs both this version and the "dbo" below to give a text: server version 2000 and a
    // table without a schema each yield an empty one.
    kit.objs.MSSQLOptions()->SQLServerVersion = st_MSSQL2008;
    auto* t = kit.Make<TTblData>("T", "dbo");
    // Relies on the order of the enum: the supported types must lie between stInterBase and
    // stPostgreSQL, with no unsupported type among them.
    const bool supported = type >= stInterBase && type <= stPostgreSQL;
    EXPECT_EQ(t->GetDescriptionDDL().empty(), !supported) << int(type);
    t->NoScript = true;
    EXPECT_EQ(t->GetDescriptionDDL(), "") << int(type);
    // Turned off again so that, for a supported type, the next empty result is due to the cleared
    // option alone.
    t->NoScript = false;
    kit.objs.Options &= ~optDescriptions;
    EXPECT_EQ(t->GetDescriptionDDL(), "") << int(type);
  }
  // Without an owner there is neither a server type nor an option set to go by, and the result is
  // an empty text.
  TTblData orphan(nullptr);
  orphan.SetName("T");
  EXPECT_EQ(orphan.GetDescriptionDDL(), "");
}

TEST(Description, InterBaseByMode) {
  // Version and mode together choose the text. With Firebird 2.5 the mode decides. With Firebird 3
  // the system-table mode gives way to COMMENT ON, while a chosen describe mode is kept. With
  // InterBase 2020 a table, a column and a collation get ALTER DESCRIPTION, each shown under a
  // different mode, but a constraint stays with the text of its mode.
  struct ModeCase {
    TUpdateDescriptionType mode;
    TIBSQLServerVersionType version;
    Case c;
  } cases[] = {
      {udComment,
       st_Firebird_25,
       {"comment table", stInterBase,
        [](Kit& k) {
          TDbObj* t = k.Make<TTblData>("CUSTOMER", "");
          t->Description = "Main table";
          return t;
        },
        "COMMENT ON TABLE CUSTOMER IS\r\n'Main table'"}},
      {udSysTables,
       st_Firebird_25,
       {"system table, quote in the name", stInterBase,
        [](Kit& k) { return k.Make<TTblData>("O'NEIL", ""); },
        "UPDATE RDB$RELATIONS SET RDB$DESCRIPTION = \r\n'd'\r\nWHERE RDB$RELATION_NAME = "
        "'O''NEIL'"}},
      {udSysTables,
       st_Firebird_25,
       {"system table, collation as a safe comment", stInterBase,
        [](Kit& k) {
          // In this mode a collation has no UPDATE statement: its description comes out as a block
          // comment, so a closing mark inside it must be broken up with a blank. Other modes give
          // an empty text where they lack a form, as describe does for a collation and COMMENT ON
          // for a constraint.
          TDbObj* c = k.Make<TCltData>("CL", "");
          c->Description = "a */ b";
          return c;
        },
        "/* a * / b */"}},
      {udSysTables,
       st_Firebird_25,
       {"system table, constraint", stInterBase, Constraint, "/* d */"}},
      {udSysTables,
       st_Firebird_25,
       {"system table, column", stInterBase, TableColumn,
        "UPDATE RDB$RELATION_FIELDS SET RDB$DESCRIPTION = \r\n'd'\r\nWHERE RDB$RELATION_NAME = "
        "'T' AND RDB$FIELD_NAME = 'C'"}},
      {udSysTables,
       st_Firebird_25,
       {"system table, parameter", stInterBase, Parameter,
        "UPDATE RDB$PROCEDURE_PARAMETERS SET RDB$DESCRIPTION = \r\n'd'\r\nWHERE "
        "RDB$PROCEDURE_NAME = 'P' AND RDB$PARAMETER_NAME = 'X'"}},
      {udSysTables, st_Firebird_25, {"system table, loose field", stInterBase, LooseField, ""}},
      {udDescribe,
       st_Firebird_25,
       {"describe, quoted name", stInterBase, [](Kit& k) { return k.Make<TTblData>("t", ""); },
        "DESCRIBE TABLE \"t\"\r\n'd'"}},
      {udDescribe, st_Firebird_25, {"describe, collation", stInterBase, Collation, ""}},
      {udDescribe,
       st_Firebird_25,
       {"describe, view column", stInterBase, ViewColumn, "DESCRIBE FIELD C VIEW V\r\n'd'"}},
      {udDescribe,
       st_Firebird_25,
       {"describe, table column", stInterBase, TableColumn, "DESCRIBE FIELD C TABLE T\r\n'd'"}},
      {udDescribe,
       st_Firebird_25,
       {"describe, parameter", stInterBase, Parameter, "DESCRIBE PARAMETER X PROCEDURE P\r\n'd'"}},
      {udComment,
       st_Firebird_25,
       {"comment, function", stInterBase, Function, "COMMENT ON FUNCTION F IS\r\n'd'"}},
      {udComment,
       st_Firebird_25,
       {"comment, column", stInterBase, TableColumn, "COMMENT ON COLUMN T.C IS\r\n'd'"}},
      {udComment,
       st_Firebird_25,
       {"comment, parameter", stInterBase, Parameter, "COMMENT ON PARAMETER P.X IS\r\n'd'"}},
      {udComment, st_Firebird_25, {"comment, constraint", stInterBase, Constraint, ""}},
      // Firebird 3 and 4 refuse updates of their system tables: the default mode comments.
      {udSysTables,
       st_Firebird_30,
       {"Firebird 3, default mode, table", stInterBase, Table, "COMMENT ON TABLE T IS\r\n'd'"}},
      {udSysTables,
       st_Firebird_30,
       {"Firebird 3, default mode, column", stInterBase, TableColumn,
        "COMMENT ON COLUMN T.C IS\r\n'd'"}},
      {udSysTables,
       st_Firebird_40,
       {"Firebird 4, default mode, parameter", stInterBase, Parameter,
        "COMMENT ON PARAMETER P.X IS\r\n'd'"}},
      {udSysTables,
       st_Firebird_30,
       {"Firebird 3, default mode, collation", stInterBase, Collation,
        "COMMENT ON COLLATION CL IS\r\n'd'"}},
      {udDescribe,
       st_Firebird_30,
       {"Firebird 3, describe chosen", stInterBase, Table, "DESCRIBE TABLE T\r\n'd'"}},
      {udSysTables,
       st_InterBase_2020,
       {"2020, table", stInterBase, Table, "ALTER DESCRIPTION FOR TABLE T SET\r\n'd'"}},
      {udDescribe,
       st_InterBase_2020,
       {"2020, collation", stInterBase, Collation,
        "ALTER DESCRIPTION FOR COLLATION CL SET\r\n'd'"}},
      {udComment,
       st_InterBase_2020,
       {"2020, column", stInterBase, TableColumn, "ALTER DESCRIPTION FOR COLUMN T.C SET\r\n'd'"}},
      {udSysTables,
       st_InterBase_2020,
       {"2020, constraint keeps the mode", stInterBase, Constraint, "/* d */"}},
  };
  for (const ModeCase& m : cases) {
    // The lambda holds m by reference, which works because Check calls it before returning.
    Check(m.c, [&m](TObjs& objs) {
      objs.IBOptions()->IBCompareOptions()->UpdateDescriptionMode = m.mode;
      objs.IBOptions()->SQLServerVersion = m.version;
    });
  }
}

// The system-table form finds its row by the name as the dialect stored it: upper-cased
// where the texts write the name bare (every name in dialect 1), as written where they
// quote it. The forms that name the object as an identifier keep it as written.
TEST(Description, InterBaseSystemTablesCompareTheStoredName) {
  // These helpers return a Build that runs later, inside Check. They capture the char pointers by
  // value, and the names passed are string literals, so they outlive the lambdas.
  auto table = [](const char* name) -> Build {
    return [name](Kit& k) { return k.Make<TTblData>(name, ""); };
  };
  auto column = [](const char* table, const char* name) -> Build {
    return [table, name](Kit& k) { return k.Field(name, k.Make<TTblData>(table, ""), table); };
  };
  // Routine and parameter names are folded one by one: in dialect 3, CALC with amount gives 'CALC'
  // and 'amount', while dialect 1 turns calc and amount into 'CALC' and 'AMOUNT'.
  auto parameter = [](const char* routine, const char* name) -> Build {
    return [routine, name](Kit& k) {
      TDbObj* p = k.Field(name, k.Make<TPrcData>(routine, ""), routine);
      p->SetObjType(otParameter);
      return p;
    };
  };
  // The shared beginnings stop right before the first quoted name, so a row shows just the
  // spelling it expects. That spelling matters because an UPDATE whose WHERE has the wrong case
  // matches no row and changes nothing, without an error. For example, Orders is compared as
  // 'ORDERS' in dialect 1 and as 'Orders' in dialect 3.
  const std::string relation =
      "UPDATE RDB$RELATIONS SET RDB$DESCRIPTION = \r\n'd'\r\nWHERE RDB$RELATION_NAME = ";
  const std::string field =
      "UPDATE RDB$RELATION_FIELDS SET RDB$DESCRIPTION = \r\n'd'\r\nWHERE RDB$RELATION_NAME = ";
  const std::string param =
      "UPDATE RDB$PROCEDURE_PARAMETERS SET RDB$DESCRIPTION = \r\n'd'\r\nWHERE "
      "RDB$PROCEDURE_NAME = ";
  struct StoredCase {
    std::uint8_t dialect;
    TIBSQLServerVersionType version;
    TUpdateDescriptionType mode;
    const char* what;
    Build build;
    std::string expected;
  } cases[] = {
      {1, st_Firebird_25, udSysTables, "dialect 1, bare lower case", table("orders"),
       relation + "'ORDERS'"},
      {1, st_Firebird_25, udSysTables, "dialect 1, mixed case", table("Orders"),
       relation + "'ORDERS'"},
      // Dialect 1 writes a name that is no plain identifier in double quotes (the server
      // refuses it), so the row would hold it as written.
      {1, st_Firebird_25, udSysTables, "dialect 1, quote in the name", table("o'neil"),
       relation + "'o''neil'"},
      {1, st_Firebird_25, udSysTables, "dialect 1, column", column("orders", "Id"),
       field + "'ORDERS' AND RDB$FIELD_NAME = 'ID'"},
      {1, st_Firebird_25, udSysTables, "dialect 1, parameter", parameter("calc", "amount"),
       param + "'CALC' AND RDB$PARAMETER_NAME = 'AMOUNT'"},
      {1, st_InterBase_6x, udSysTables, "dialect 1, generator",
       [](Kit& k) { return k.Make<TGnrData>("seq", "", nullptr); },
       "UPDATE RDB$GENERATORS SET RDB$DESCRIPTION = \r\n'd'\r\nWHERE RDB$GENERATOR_NAME = "
       "'SEQ'"},
      {1, st_InterBase_6x, udSysTables, "dialect 1, procedure",
       [](Kit& k) { return k.Make<TPrcData>("Calc", ""); },
       "UPDATE RDB$PROCEDURES SET RDB$DESCRIPTION = \r\n'd'\r\nWHERE RDB$PROCEDURE_NAME = "
       "'CALC'"},
      // Dialect 3 quotes every name that is not bare upper case, so the row holds it as
      // written.
      {3, st_Firebird_25, udSysTables, "dialect 3, bare upper case", table("ORDERS"),
       relation + "'ORDERS'"},
      {3, st_Firebird_25, udSysTables, "dialect 3, lower case is quoted", table("orders"),
       relation + "'orders'"},
      {3, st_Firebird_25, udSysTables, "dialect 3, mixed case is quoted", table("Orders"),
       relation + "'Orders'"},
      {3, st_Firebird_25, udSysTables, "dialect 3, reserved word is quoted", table("ORDER"),
       relation + "'ORDER'"},
      {3, st_Firebird_25, udSysTables, "dialect 3, quote in the name", table("o'neil"),
       relation + "'o''neil'"},
      {3, st_Firebird_25, udSysTables, "dialect 3, column of a quoted table",
       column("Orders", "ID"), field + "'Orders' AND RDB$FIELD_NAME = 'ID'"},
      {3, st_Firebird_25, udSysTables, "dialect 3, quoted parameter", parameter("CALC", "amount"),
       param + "'CALC' AND RDB$PARAMETER_NAME = 'amount'"},
      // The identifier forms keep the name as written, bare in dialect 1.
      {1, st_Firebird_25, udComment, "dialect 1, comment", table("orders"),
       "COMMENT ON TABLE orders IS\r\n'd'"},
      {1, st_Firebird_25, udComment, "dialect 1, comment on a column", column("orders", "id"),
       "COMMENT ON COLUMN orders.id IS\r\n'd'"},
      {1, st_Firebird_25, udDescribe, "dialect 1, describe", table("orders"),
       "DESCRIBE TABLE orders\r\n'd'"},
      {1, st_InterBase_2020, udSysTables, "dialect 1, 2020", table("orders"),
       "ALTER DESCRIPTION FOR TABLE orders SET\r\n'd'"},
  };
  for (const StoredCase& m : cases) {
    // The Case borrows the expected text through c_str(), which stays valid because m lives in the
    // array for the whole call.
    Check({m.what, stInterBase, m.build, m.expected.c_str()}, [&m](TObjs& objs) {
      objs.IBOptions()->IBCompareOptions()->UpdateDescriptionMode = m.mode;
      objs.IBOptions()->SQLServerVersion = m.version;
      // The dialect matters twice: it decides whether the identifier forms quote the name, and
      // which spelling the system-table form compares with.
      objs.IBOptions()->SetSQLDialect(m.dialect);
    });
  }
}

TEST(Description, ASAOracleAndPostgreSQL) {
  // No setup is passed for these cases, so the default server versions apply. ASA and Oracle break
  // the line after IS, while PostgreSQL stays on one line. For an exception, which has no
  // statement here, ASA and PostgreSQL give an empty text but Oracle gives a placeholder comment.
  const Case cases[] = {
      {"ASA table, no owner", stASA,
       [](Kit& k) {
         TDbObj* t = k.Make<TTblData>("ORDERS", "");
         // The owner is set but left out of the statement, which names plain ORDERS, unlike the
         // qualified name of an ASA table.
         t->OwnerName = "DBA";
         return t;
       },
       "COMMENT ON TABLE ORDERS IS\r\n'd'"},
      {"ASA function", stASA, Function, "COMMENT ON FUNCTION F IS\r\n'd'"},
      {"ASA column", stASA, TableColumn, "COMMENT ON COLUMN T.C IS\r\n'd'"},
      {"ASA column without table", stASA, [](Kit& k) { return k.Field("C", nullptr, ""); }, ""},
      {"ASA exception", stASA, [](Kit& k) { return k.Make<TExcData>("E", ""); }, ""},

      {"Oracle exception", stOracle, [](Kit& k) { return k.Make<TExcData>("E", ""); },
       "/* COMMENT ON... */"},
      {"Oracle table", stOracle, [](Kit& k) { return k.Make<TTblData>("T", "S"); },
       "COMMENT ON TABLE S.T IS\r\n'd'"},
      {"Oracle type", stOracle, [](Kit& k) { return k.Make<TDmnData>("TY", ""); },
       "COMMENT ON TYPE TY IS\r\n'd'"},
      {"Oracle column of a table in a schema", stOracle,
       [](Kit& k) { return k.Field("C", k.Make<TTblData>("T", "S"), "T"); },
       "COMMENT ON COLUMN S.T.C IS\r\n'd'"},
      {"Oracle trigger without parent", stOracle,
       [](Kit& k) {
         // With no parent, the table comes from TableName, giving T.TR. With neither parent nor
         // table name the result is the placeholder comment.
         auto* t = k.Make<TTrgData>("TR", "");
         t->TableName = "T";
         return t;
       },
       "COMMENT ON TRIGGER T.TR IS\r\n'd'"},
      {"Oracle trigger whose parent has a schema", stOracle,
       [](Kit& k) {
         auto* t = k.Make<TTrgData>("TR", "");
         t->TableName = "T";
         // Parent and TableName name different tables here. The parent wins and brings its schema
         // along, so the text has S.T2.TR and T does not appear.
         t->Parent = k.Make<TTblData>("T2", "S");
         return t;
       },
       "COMMENT ON TRIGGER S.T2.TR IS\r\n'd'"},
      {"Oracle trigger without table", stOracle, [](Kit& k) { return k.Make<TTrgData>("TR", ""); },
       "/* COMMENT ON... */"},

      {"PG column", stPostgreSQL,
       [](Kit& k) { return k.Field("c", k.Make<TTblData>("t", "s"), "t"); },
       "COMMENT ON COLUMN s.t.c IS 'd'"},
      {"PG constraint", stPostgreSQL,
       [](Kit& k) {
         auto* c = k.Make<TCtrData>("ck", "s");
         // The constraint's own name stays bare and its schema goes to the table: ck with schema s
         // on t becomes ck ON s.t.
         c->TableName = "t";
         return c;
       },
       "COMMENT ON CONSTRAINT ck ON s.t IS 'd'"},
      {"PG trigger with parent", stPostgreSQL,
       [](Kit& k) {
         auto* t = k.Make<TTrgData>("tr", "");
         t->TableName = "t";
         // The trigger has no schema of its own; the s in ON s.t comes from the parent table.
         // Without a parent the table is written as a bare t, taken from TableName.
         t->Parent = k.Make<TTblData>("t", "s");
         return t;
       },
       "COMMENT ON TRIGGER tr ON s.t IS 'd'"},
      {"PG trigger without parent", stPostgreSQL,
       [](Kit& k) {
         auto* t = k.Make<TTrgData>("tr", "");
         t->TableName = "t";
         return t;
       },
       "COMMENT ON TRIGGER tr ON t IS 'd'"},
      {"PG schema, quote in the text", stPostgreSQL,
       [](Kit& k) {
         TDbObj* g = k.Make<TSchData>("s", "");
         // A quote inside a SQL literal is doubled, so the text ends in 'it''s'.
         g->Description = "it's";
         return g;
       },
       "COMMENT ON SCHEMA s IS 'it''s'"},
      {"PG exception", stPostgreSQL, [](Kit& k) { return k.Make<TExcData>("e", ""); }, ""},
      {"PG view column", stPostgreSQL, ViewColumn, ""},
  };
  for (const Case& c : cases) Check(c);
}

// A routine is named by its argument list alone (a RETURNS clause is refused there); a
// procedure is a PROCEDURE from server version 11 on, which has procedures; a type, composite
// or base, is a TYPE.
TEST(Description, PostgreSQLRoutinesAndTypes) {
  // Hides the Case of the enclosing namespace within this test.
  struct Case {
    const char* name;
    bool isFunction;
    TPGSQLServerVersionType version;
    const char* schema;
    const char* text;
  } cases[] = {
      {"function", true, st_PostgreSQL_14x, "s", "COMMENT ON FUNCTION s.f(a integer) IS 'd'"},
      {"function without schema", true, st_PostgreSQL_8x, "",
       "COMMENT ON FUNCTION f(a integer) IS 'd'"},
      {"procedure, 11", false, st_PostgreSQL_11x, "s",
       "COMMENT ON PROCEDURE s.f(a integer) IS 'd'"},
      {"procedure, 10", false, st_PostgreSQL_10x, "s", "COMMENT ON FUNCTION s.f(a integer) IS 'd'"},
  };
  for (const Case& c : cases) {
    Kit kit(stPostgreSQL);
    kit.objs.PGSQLOptions()->SQLServerVersion = c.version;
    auto* f = kit.Make<TPrcData>("f", c.schema);
    f->IsFunction = c.isFunction;
    // Set in the procedure rows as well; the expected texts show the argument list (a integer) and
    // nothing of the result.
    f->ResultType = "integer";
    auto param = std::make_unique<TFldData>(&kit.objs, f);
    param->SetName("a");
    param->SetObjType(otParameter);
    param->DataType = 1;
    // After release() the unique_ptr no longer deletes the parameter, which the routine's list now
    // refers to.
    f->Params()->AddObject("a", param.release());
    EXPECT_EQ(f->GetDescriptionDDL(), c.text) << c.name;
  }
  for (bool isType : {false, true}) {
    Kit kit(stPostgreSQL);
    auto* d = kit.Make<TDmnData>("ty", "s");
    // The flag alone switches the keyword between DOMAIN and TYPE; name and schema stay the same.
    d->PGType()->IsType = isType;
    EXPECT_EQ(d->GetDescriptionDDL(),
              std::string("COMMENT ON ") + (isType ? "TYPE" : "DOMAIN") + " s.ty IS 'd'");
  }
}

TEST(Description, MySQL) {
  Kit kit(stMySQL);
  auto* t = kit.Make<TTblData>("T", "");
  // MySQL escapes with a backslash here: the quote gets one in front and the backslash itself is
  // doubled. A single backslash would be read by the server as the start of an escape, and the
  // stored comment would differ from the description.
  t->Description = "a'b\\c";
  EXPECT_EQ(t->GetDescriptionDDL(), "ALTER TABLE T COMMENT = 'a\\'b\\\\c'");
  EXPECT_EQ(kit.Make<TViwData>("V", "")->GetDescriptionDDL(), "");
  // MySQL sets a column's comment through MODIFY COLUMN, which replaces the whole definition.
  // Type, length and nullability must therefore be restated; without NOT NULL in the text, storing
  // a comment would also make the column nullable.
  TFldData* c = kit.Field("C", t, "T");
  c->DataType = 14;
  c->Length = 20;
  c->Nullable = false;
  EXPECT_EQ(c->GetDescriptionDDL(),
            "ALTER TABLE T MODIFY COLUMN C VARCHAR(20) NOT NULL COMMENT 'd'");
}

TEST(Description, MSSQLExtendedProperty) {
  // The property is addressed by up to three levels: the schema, then a table or routine, then a
  // column, parameter or trigger. A table or a routine's parameter without a schema cannot be
  // placed on this path and gives an empty text. Server version 2000 gives none even with a
  // schema.
  struct MSCase {
    TMSSQLServerVersionType version;
    // The compatibility level picks the schema of the called procedure: 80 gives dbo, while 0 and
    // 100 give sys.
    int level;
    Case c;
  } cases[] = {
      {st_MSSQL2000,
       100,
       {"2000", stMSSQL, [](Kit& k) { return k.Make<TTblData>("T", "dbo"); }, ""}},
      {st_MSSQL2008,
       0,
       {"level 0: sys", stMSSQL, [](Kit& k) { return k.Make<TTblData>("T", "dbo"); },
        "exec sys.sp_addextendedproperty @name=N'MS_Description', @value=N'd', "
        "@level0type=N'SCHEMA', @level0name=N'dbo', @level1type=N'TABLE', @level1name=N'T'"}},
      {st_MSSQL2008,
       80,
       {"level 80: dbo", stMSSQL, [](Kit& k) { return k.Make<TSchData>("S", ""); },
        "exec dbo.sp_addextendedproperty @name=N'MS_Description', @value=N'd', "
        "@level0type=N'SCHEMA', @level0name=N'S'"}},
      {st_MSSQL2008,
       100,
       {"column", stMSSQL,
        [](Kit& k) {
          // Column ID of dbo.ORDERS uses three levels: SCHEMA dbo, TABLE ORDERS, COLUMN ID. The
          // nameless column in the next case loses the third, so its description is addressed to
          // the table.
          TFldData* f = k.Field("ID", k.Make<TTblData>("ORDERS", "dbo"), "ORDERS");
          f->Description = "Key";
          return f;
        },
        "exec sys.sp_addextendedproperty @name=N'MS_Description', @value=N'Key', "
        "@level0type=N'SCHEMA', @level0name=N'dbo', @level1type=N'TABLE', "
        "@level1name=N'ORDERS', @level2type=N'COLUMN', @level2name=N'ID'"}},
      {st_MSSQL2008,
       100,
       {"nameless column", stMSSQL,
        [](Kit& k) { return k.Field("", k.Make<TTblData>("T", "dbo"), "T"); },
        "exec sys.sp_addextendedproperty @name=N'MS_Description', @value=N'd', "
        "@level0type=N'SCHEMA', @level0name=N'dbo', @level1type=N'TABLE', @level1name=N'T'"}},
      {st_MSSQL2008, 100, {"table without schema", stMSSQL, Table, ""}},
      {st_MSSQL2008,
       100,
       {"trigger without schema", stMSSQL, [](Kit& k) { return k.Make<TTrgData>("TR", ""); },
        "exec sys.sp_addextendedproperty @name=N'MS_Description', @value=N'd', "
        "@level0type=N'TRIGGER', @level0name=N'TR'"}},
      {st_MSSQL2008,
       100,
       {"trigger with schema", stMSSQL,
        [](Kit& k) {
          // With a schema and a table name, the trigger sits on the third level under its table.
          // Without a schema, as in the case before, it is addressed directly on level 0.
          auto* t = k.Make<TTrgData>("TR", "dbo");
          t->TableName = "T";
          return t;
        },
        "exec sys.sp_addextendedproperty @name=N'MS_Description', @value=N'd', "
        "@level0type=N'SCHEMA', @level0name=N'dbo', @level1type=N'TABLE', @level1name=N'T', "
        "@level2type=N'TRIGGER', @level2name=N'TR'"}},
      {st_MSSQL2008,
       100,
       {"function parameter", stMSSQL,
        [](Kit& k) {
          // The type is not set to otParameter here: with a routine as parent, the field is
          // written as PARAMETER and not as COLUMN. IsFunction makes level 1 a FUNCTION.
          auto* f = k.Make<TPrcData>("F", "dbo");
          f->IsFunction = true;
          return k.Field("X", f, "F");
        },
        "exec sys.sp_addextendedproperty @name=N'MS_Description', @value=N'd', "
        "@level0type=N'SCHEMA', @level0name=N'dbo', @level1type=N'FUNCTION', @level1name=N'F', "
        "@level2type=N'PARAMETER', @level2name=N'X'"}},
      {st_MSSQL2008, 100, {"routine without schema", stMSSQL, Parameter, ""}},
      {st_MSSQL2008,
       100,
       {"XML schema collection", stMSSQL,
        [](Kit& k) {
          auto* d = k.Make<TDmnData>("X", "dbo");
          // The physical type is printed as it stands as the type on level 1.
          d->PhysicalType = "XML SCHEMA COLLECTION";
          return d;
        },
        "exec sys.sp_addextendedproperty @name=N'MS_Description', @value=N'd', "
        "@level0type=N'SCHEMA', @level0name=N'dbo', @level1type=N'XML SCHEMA COLLECTION', "
        "@level1name=N'X'"}},
      {st_MSSQL2008,
       100,
       {"quote in the description", stMSSQL,
        [](Kit& k) {
          TDbObj* s = k.Make<TSchData>("S", "");
          s->Description = "O'Neil";
          return s;
        },
        "exec sys.sp_addextendedproperty @name=N'MS_Description', @value=N'O''Neil', "
        "@level0type=N'SCHEMA', @level0name=N'S'"}},
  };
  for (const MSCase& m : cases) {
    Check(m.c, [&m](TObjs& objs) {
      objs.MSSQLOptions()->SQLServerVersion = m.version;
      objs.MSSQLOptions()->MSSQLDatabaseOptions()->CompatibilityLevel = m.level;
    });
  }
}

// The index holds its table as a name, so whether that is a view has to be found out from the
// owner's objects. V is listed there as dbo.V and gives VIEW; T is not listed and gives TABLE.
TEST(Description, MSSQLIndexOnAView) {
  TObjs objs;
  objs.SetServerType(stMSSQL);
  objs.MSSQLOptions()->SQLServerVersion = st_MSSQL2008;
  auto* view = new TViwData(&objs);
  // Name and schema are set before the view is added, since it is looked up by both, as dbo.V.
  view->SetName("V");
  view->Schema = "dbo";
  objs.AddObject(view, true);
  // Guards the premise: if the view could not be found under this key, the first round below would
  // have nothing to tell it from a table, so the test stops here.
  ASSERT_NE(objs.FindView("dbo.V"), nullptr);
  for (const char* on : {"V", "T"}) {
    // The index itself is not added to objs; having objs as its owner is enough for the lookup.
    TIdxData idx(&objs);
    idx.SetName("IX");
    idx.Schema = "dbo";
    idx.TableName = on;
    idx.Description = "d";
    EXPECT_EQ(idx.GetDescriptionDDL(),
              std::string("exec sys.sp_addextendedproperty @name=N'MS_Description', @value=N'd', "
                          "@level0type=N'SCHEMA', @level0name=N'dbo', @level1type=N'") +
                  (*on == 'V' ? "VIEW" : "TABLE") + "', @level1name=N'" + on +
                  "', @level2type=N'INDEX', @level2name=N'IX'");
  }
}

}  // namespace
