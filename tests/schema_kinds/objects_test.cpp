// Generators, exceptions, collations, packages, events and external functions: their
// CREATE and DROP texts per dialect and the walk steps of an external function.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Clt.h"
#include "schema_kinds/qvrComp_Evt.h"
#include "schema_kinds/qvrComp_Exc.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Pkg.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Udf.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

// Expected texts are compared whole, so the line ends count: the DDL writers separate lines with
// CR LF, and a bare line feed here would fail every multi-line case.
const std::string nl = "\r\n";
// Exactly 27 nines is the value SetMaxValue takes as "no maximum". The cases with 26 and 28 nines
// show that the neighbouring lengths are kept as real limits.
const std::string nines27(27, '9');

// ---------------------------------------------------------------------------------------
// Generators

struct GnrCase {
  // Printed when a row fails, since all rows share a single EXPECT line.
  const char* what;
  TServerType server;
  // Null means the generator is tested as constructed. The loop must test it before the call,
  // because calling an empty std::function throws.
  std::function<void(TGnrData&)> fill;
  std::string create;
};

// Every option of a one-line CREATE SEQUENCE.
void FillOneLine(TGnrData& G) {
  G.Temporary = true;
  G.IncrementBy = "2";
  G.MinValue = "5";
  G.SetMaxValue("900");
  G.StartWith = "7";
  G.Cycle = true;
  G.OwnedBy = "t.id";
}

void MariaDB(TGnrData& G) {
  // The server type stays stMySQL; the version alone selects the sequence syntax. The options are
  // reached through the owner, so the generator must have been built with a non-null one.
  G.Owner->MySQLOptions()->SQLServerVersion = st_MariaDB_10x;
}

// Each row compares the complete text, so clause order is checked too, and it differs by dialect:
// Oracle puts cache before cycle, MSSQL puts CYCLE before CACHE, and the one-line form ends with
// CACHE, CYCLE and OWNED BY. A fresh generator already has a cache of 20, which is why "CACHE 20"
// turns up in rows that never set it.
TEST(Generator, CreateTextByDialect) {
  const GnrCase cases[] = {
      {"fresh IB", stInterBase, nullptr, "CREATE GENERATOR \"my gen\""},
      {"fresh Oracle", stOracle, nullptr, "CREATE SEQUENCE \"my gen\"" + nl + "cache 20"},
      {"fresh MSSQL", stMSSQL, nullptr, "CREATE SEQUENCE [MY GEN]" + nl + "    CACHE 20"},
      {"fresh PG", stPostgreSQL, nullptr, "CREATE SEQUENCE \"my gen\" CACHE 20"},
      {"no cache Oracle", stOracle, [](TGnrData& g) { g.SetCacheSize("0"); },
       "CREATE SEQUENCE \"my gen\"" + nl + "nocache"},
      {"no cache MSSQL", stMSSQL, [](TGnrData& g) { g.SetCacheSize("0"); },
       "CREATE SEQUENCE [MY GEN]" + nl + "    NO CACHE"},
      {"no cache PG", stPostgreSQL, [](TGnrData& g) { g.SetCacheSize("0"); },
       "CREATE SEQUENCE \"my gen\""},
      {"ones Oracle", stOracle,
       [](TGnrData& g) {
         // Oracle leaves out a minimum and a step of 1, so nocache is the one clause left.
         g.MinValue = "1";
         g.IncrementBy = "1";
         g.SetNoCache(true);
       },
       "CREATE SEQUENCE \"my gen\"" + nl + "nocache"},
      {"ones MSSQL", stMSSQL,
       [](TGnrData& g) {
         // MSSQL drops the two ones just as Oracle does.
         g.MinValue = "1";
         g.IncrementBy = "1";
         g.SetNoCache(true);
       },
       "CREATE SEQUENCE [MY GEN]" + nl + "    NO CACHE"},
      {"ones PG", stPostgreSQL,
       [](TGnrData& g) {
         // The one-line form differs here: it writes INCREMENT BY 1 and MINVALUE 1 although both
         // are 1. It has no wording for a disabled cache on PostgreSQL, so that clause simply
         // disappears.
         g.MinValue = "1";
         g.IncrementBy = "1";
         g.SetNoCache(true);
       },
       "CREATE SEQUENCE \"my gen\" INCREMENT BY 1 MINVALUE 1"},
      {"27 nines PG", stPostgreSQL,
       [](TGnrData& g) {
         // The 27 nines are turned into "no maximum" by the setter, so no MAXVALUE clause follows.
         // Assigning MaxValue directly would bypass that step.
         g.SetMaxValue(nines27);
         g.SetNoCache(true);
       },
       "CREATE SEQUENCE \"my gen\""},
      {"26 nines Oracle", stOracle,
       [](TGnrData& g) {
         // One digit short of the special value, so it is stored and written out in full.
         g.SetMaxValue(std::string(26, '9'));
         g.SetNoCache(true);
       },
       "CREATE SEQUENCE \"my gen\"" + nl + "maxvalue " + std::string(26, '9') + nl + "nocache"},
      {"28 nines MSSQL", stMSSQL,
       [](TGnrData& g) {
         g.SetMaxValue(std::string(28, '9'));
         g.SetNoCache(true);
       },
       "CREATE SEQUENCE [MY GEN]" + nl + "    MAXVALUE " + std::string(28, '9') + nl +
           "    NO CACHE"},
      {"full Oracle with schema", stOracle,
       [](TGnrData& g) {
         g.Schema = "app";
         g.MinValue = "5";
         g.SetMaxValue("900");
         g.IncrementBy = "2";
         g.StartWith = "7";  // never written for Oracle
         // Replaces the default of 20, giving "cache 10".
         g.SetCacheSize("10");
         g.Order = true;
         g.Cycle = true;
       },
       "CREATE SEQUENCE \"app\".\"my gen\"" + nl + "minvalue 5" + nl + "maxvalue 900" + nl +
           "increment by 2" + nl + "cache 10" + nl + "order" + nl + "cycle"},
      {"full MSSQL", stMSSQL,
       [](TGnrData& g) {
         // The schema is written bare as dbo, while the name is upper-cased and, because of its
         // space, put in brackets: dbo.[MY GEN].
         g.Schema = "dbo";
         g.ValueType()->DataType = 2;  // BIGINT
         g.StartWith = "7";
         g.IncrementBy = "2";
         g.MinValue = "5";
         g.SetMaxValue("900");
         g.Cycle = true;
         g.SetCacheSize("10");
       },
       "CREATE SEQUENCE dbo.[MY GEN]" + nl + "    AS BIGINT" + nl + "    START WITH 7" + nl +
           "    INCREMENT BY 2" + nl + "    MINVALUE 5" + nl + "    MAXVALUE 900" + nl +
           "    CYCLE" + nl + "    CACHE 10"},
      {"full PG", stPostgreSQL, FillOneLine,
       "CREATE TEMPORARY SEQUENCE \"my gen\" INCREMENT BY 2 MINVALUE 5 MAXVALUE 900 START WITH 7"
       " CACHE 20 CYCLE OWNED BY t.id"},
      {"other server", stASA, nullptr, "CREATE GENERATOR \"my gen\""},
      // MySQL has no sequences (none below MariaDB); MariaDB writes PostgreSQL's one line.
      {"MySQL 8", stMySQL,
       [](TGnrData& g) { g.Owner->MySQLOptions()->SQLServerVersion = st_MySQL_8x; },
       "CREATE GENERATOR `my gen`"},
      {"fresh MariaDB", stMySQL, MariaDB, "CREATE SEQUENCE `my gen` CACHE 20"},
      {"no cache MariaDB", stMySQL,
       [](TGnrData& g) {
         // The version has to be switched as well, or the row would get the MySQL 8 text, CREATE
         // GENERATOR. With the cache off MariaDB writes NOCACHE, where PostgreSQL writes nothing.
         MariaDB(g);
         g.SetCacheSize("0");
       },
       "CREATE SEQUENCE `my gen` NOCACHE"},
      {"full MariaDB", stMySQL,
       [](TGnrData& g) {
         MariaDB(g);
         FillOneLine(g);  // OWNED BY is PostgreSQL's only
       },
       "CREATE TEMPORARY SEQUENCE `my gen` INCREMENT BY 2 MINVALUE 5 MAXVALUE 900 START WITH 7"
       " CACHE 20 CYCLE"},
  };
  for (const GnrCase& c : cases) {
    // A new structure per row keeps version and option changes from leaking into the next one. It
    // is declared before the generator, which points to it, and so is destroyed after it.
    TObjs objs;
    objs.SetServerType(c.server);
    TGnrData g(&objs, nullptr);
    // The space makes the name need quoting, so each row also shows its dialect's quote
    // characters: double quotes, brackets or backticks.
    g.SetName("my gen");
    if (c.fill) c.fill(g);
    EXPECT_EQ(g.GetCreateDDL(), c.create) << c.what;
  }
}

TEST(Generator, SettersAndDefaults) {
  // Construction, the setters and the value type work without an owner; the DDL texts are tested
  // with one.
  TGnrData g(nullptr, nullptr);
  EXPECT_EQ(g.GetObjType(), otGenerator);
  EXPECT_EQ(g.CacheSize, "20");
  EXPECT_TRUE(g.NoMaxValue);
  ASSERT_NE(g.ValueType(), nullptr);
  EXPECT_EQ(g.ValueType()->Parent, &g);

  // A new generator starts with NoMaxValue true, so it is cleared first. Otherwise the check after
  // SetMaxValue would pass even if the setter left the flag alone.
  g.NoMaxValue = false;
  g.SetMaxValue(nines27);
  EXPECT_EQ(g.MaxValue, "");
  EXPECT_TRUE(g.NoMaxValue);
  g.SetMaxValue(nines27 + " ");  // exact compare
  EXPECT_EQ(g.MaxValue, nines27 + " ");

  // The text "0" is converted to an empty size plus the NoCache flag. The comparison is on text,
  // not on the number, so "00" further down is stored as it stands.
  g.SetCacheSize("0");
  EXPECT_EQ(g.CacheSize, "");
  EXPECT_TRUE(g.NoCache);
  g.SetCacheSize("00");
  EXPECT_EQ(g.CacheSize, "00");
  // Clears the stored "00", so a size and a disabled cache do not stand side by side.
  g.SetNoCache(true);
  EXPECT_EQ(g.CacheSize, "");

  // A generator built for a column has no value type of its own, unlike the free-standing one
  // above, so callers must expect null from ValueType().
  TFldData column(nullptr, nullptr);
  EXPECT_EQ(TGnrData(nullptr, &column).ValueType(), nullptr);
}

// InterBase 4 and 6 delete the system row, while InterBase 7 and Firebird 2.5 have a DROP
// GENERATOR statement. Oracle and PostgreSQL drop a sequence, and the MSSQL and ASA rows expect an
// empty text.
TEST(Generator, DropTextByDialectAndVersion) {
  struct Case {
    TServerType server;
    TIBSQLServerVersionType version;
    std::string drop;
  } cases[] = {
      {stInterBase, st_InterBase_6x,
       "/* Drop generator: \"my* /gen\" */" + nl +
           "DELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'my*/gen'"},
      {stInterBase, st_InterBase_4x,
       "/* Drop generator: \"my* /gen\" */" + nl +
           "DELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'my*/gen'"},
      {stInterBase, st_Firebird_25, "DROP GENERATOR \"my*/gen\""},
      {stInterBase, st_InterBase_7x, "DROP GENERATOR \"my*/gen\""},
      {stOracle, st_Firebird_25, "DROP SEQUENCE \"app\".\"my*/gen\""},
      {stPostgreSQL, st_Firebird_25, "DROP SEQUENCE app.\"my*/gen\""},
      {stMSSQL, st_Firebird_25, ""},
      {stASA, st_Firebird_25, ""},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.server);
    // Set for every row, though the Oracle, PostgreSQL, MSSQL and ASA rows expect texts that do
    // not depend on it.
    objs.IBOptions()->SQLServerVersion = c.version;
    TGnrData g(&objs, nullptr);
    // The name contains the end mark of a block comment. Inside the leading comment it is written
    // as "my* /gen", with a space, so that the comment is not closed early; in the string literal
    // and in the DROP statements it must stay unchanged to match the real name.
    g.SetName("my*/gen");
    // Appears just in the Oracle and PostgreSQL rows: quoted for Oracle because it is lower case,
    // bare for PostgreSQL. The InterBase texts leave it out.
    g.Schema = "app";
    const std::string drop = g.GetDropDDL();
    EXPECT_EQ(drop, c.drop) << int(c.server);
  }
  // A MySQL generator is never made, a MariaDB sequence is dropped.
  TObjs objs;
  objs.SetServerType(stMySQL);
  TGnrData g(&objs, nullptr);
  g.SetName("my gen");
  EXPECT_EQ(g.GetDropDDL(), "");
  // The same generator now gives a different text, so the version is read at the time of the call
  // and not when the object is built.
  objs.MySQLOptions()->SQLServerVersion = st_MariaDB_10x;
  EXPECT_EQ(g.GetDropDDL(), "DROP SEQUENCE `my gen`");
}

TEST(Generator, IdentityOptionsOnlyForDB2) {
  TObjs objs;
  TGnrData g(&objs, nullptr);
  g.StartWith = "100";
  g.IncrementBy = "5";
  // The server type is changed after the options were filled in. The clauses are joined with
  // commas inside one pair of brackets, and the default cache of 20 is among them.
  objs.SetServerType(stDB2);
  EXPECT_EQ(g.GetIdentityOptions(), "(START WITH 100, INCREMENT BY 5, CACHE 20)");
  objs.SetServerType(stOracle);
  EXPECT_EQ(g.GetIdentityOptions(), "");
}

// ---------------------------------------------------------------------------------------
// Exceptions and collations

TEST(Exception, CreateAndAlterQuoteTheMessage) {
  TObjs objs;
  objs.SetServerType(stInterBase);
  TExcData e(&objs);
  e.SetName("bad value");
  // The apostrophe is doubled inside the literal, so It's becomes 'It''s wrong' in both the CREATE
  // and the ALTER text.
  e.Message = "It's wrong";
  EXPECT_EQ(e.GetCreateDDL(), "CREATE EXCEPTION \"bad value\" 'It''s wrong'");
  EXPECT_EQ(e.GetAlterDDL(), "ALTER EXCEPTION \"bad value\" 'It''s wrong'");
  // The message is doubled the same way whatever the structure's dialect.
  objs.SetServerType(stMySQL);
  e.SetName("E");
  // The C++ literal stands for a\b's. The expected text keeps the single backslash and doubles the
  // apostrophe, even with the server type set to MySQL.
  e.Message = "a\\b's";
  EXPECT_EQ(e.GetCreateDDL(), "CREATE EXCEPTION E 'a\\b''s'");
}

TEST(Collation, CreateText) {
  struct Case {
    const char* what;
    std::function<void(TCltData&)> fill;
    std::string text;
  } cases[] = {
      {"base wins over external",
       [](TCltData& c) {
         // Both sources are set, and the text has a single FROM line, with the base collation. If
         // both were written the statement would have two sources.
         c.BaseCollation = "UNICODE_CI";
         c.ExternalName = "ext";
       },
       "CREATE COLLATION \"my coll\"" + nl + "FOR UTF8" + nl + "FROM UNICODE_CI" + nl + "NO PAD" +
           nl + "CASE INSENSITIVE" + nl + "ACCENT INSENSITIVE" + nl},
      {"external and attributes",
       [](TCltData& c) {
         c.ExternalName = "it's";
         // The three flags start out false, which gives NO PAD, CASE INSENSITIVE and ACCENT
         // INSENSITIVE in the other rows. Each flag writes a line in either state.
         c.PadSpace = c.CaseSensitive = c.AccentSensitive = true;
         c.Attributes = "NUMERIC-SORT=1";
       },
       "CREATE COLLATION \"my coll\"" + nl + "FOR UTF8" + nl + "FROM EXTERNAL('it''s')" + nl +
           "PAD SPACE" + nl + "CASE SENSITIVE" + nl + "ACCENT SENSITIVE" + nl + "'NUMERIC-SORT=1'" +
           nl},
      {"neither source; odd base name quoted", [](TCltData& c) { c.CharSet = "UTF8; DROP"; },
       "CREATE COLLATION \"my coll\"" + nl + "FOR \"UTF8; DROP\"" + nl + "NO PAD" + nl +
           "CASE INSENSITIVE" + nl + "ACCENT INSENSITIVE" + nl},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(stInterBase);
    TCltData clt(&objs);
    clt.SetName("my coll");
    // Set before fill runs so that a row can replace it, as the last row does with a character set
    // that needs quoting.
    clt.CharSet = "UTF8";
    c.fill(clt);
    EXPECT_EQ(clt.GetCreateDDL(), c.text) << c.what;
    clt.NoScript = true;  // not looked at
    EXPECT_EQ(clt.GetCreateSQL(), c.text) << c.what;
  }
  TObjs pg;
  // Only InterBase structures are given a collation text in this test; for PostgreSQL the result
  // is empty although a name is set.
  pg.SetServerType(stPostgreSQL);
  TCltData clt(&pg);
  clt.SetName("c");
  EXPECT_EQ(clt.GetCreateDDL(), "");
}

// ---------------------------------------------------------------------------------------
// Packages

TEST(Package, FormsByVersion) {
  struct Case {
    // The version decides the wording for InterBase servers. Firebird 2.5 gets CREATE OR REPLACE
    // for both parts with no AS line; 3.0 gets CREATE OR ALTER and RECREATE, both with AS; 4.0
    // keeps the 3.0 header but returns to CREATE OR REPLACE without AS for the body.
    TServerType server;
    TIBSQLServerVersionType version;
    // The full text is the header, a line holding the terminator, an empty line and then the body.
    // The terminator is ^ for InterBase and / for Oracle, and it separates two statements that may
    // contain semicolons themselves.
    std::string header, body, create;
  } cases[] = {
      {stInterBase, st_Firebird_25, "CREATE OR REPLACE PACKAGE PK" + nl + "H",
       "CREATE OR REPLACE PACKAGE BODY PK" + nl + "B",
       "CREATE OR REPLACE PACKAGE PK" + nl + "H" + nl + "^" + nl + nl +
           "CREATE OR REPLACE PACKAGE BODY PK" + nl + "B"},
      {stInterBase, st_Firebird_30, "CREATE OR ALTER PACKAGE PK" + nl + "    AS" + nl + "H",
       "RECREATE PACKAGE BODY PK" + nl + "    AS" + nl + "B",
       "CREATE OR ALTER PACKAGE PK" + nl + "    AS" + nl + "H" + nl + "^" + nl + nl +
           "RECREATE PACKAGE BODY PK" + nl + "    AS" + nl + "B"},
      {stInterBase, st_Firebird_40, "CREATE OR ALTER PACKAGE PK" + nl + "    AS" + nl + "H",
       "CREATE OR REPLACE PACKAGE BODY PK" + nl + "B",
       "CREATE OR ALTER PACKAGE PK" + nl + "    AS" + nl + "H" + nl + "^" + nl + nl +
           "CREATE OR REPLACE PACKAGE BODY PK" + nl + "B"},
      {stOracle, st_Firebird_25, "CREATE OR REPLACE PACKAGE PK" + nl + "H",
       "CREATE OR REPLACE PACKAGE BODY PK" + nl + "B",
       "CREATE OR REPLACE PACKAGE PK" + nl + "H" + nl + "/" + nl + nl +
           "CREATE OR REPLACE PACKAGE BODY PK" + nl + "B"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(c.server);
    objs.IBOptions()->SQLServerVersion = c.version;
    TPkgData p(&objs);
    p.SetName("PK");
    p.Header = "H";
    p.SetSource("B");
    EXPECT_EQ(p.GetHeaderDDL(), c.header);
    EXPECT_EQ(p.GetBodyDDL(), c.body);
    EXPECT_EQ(p.GetCreateDDL(), c.create);
    EXPECT_EQ(p.GetDropDDL(), "DROP PACKAGE PK");
    // With an empty source the terminator must go as well as the body, so the result equals the
    // header text exactly.
    p.SetSource("");
    EXPECT_EQ(p.GetCreateDDL(), c.header);  // no body: the header alone
  }
}

TEST(Package, NameThatIsNotPlainIsQuoted) {
  TObjs objs;
  objs.SetServerType(stOracle);
  TPkgData p(&objs);
  p.SetName("app.PK");
  EXPECT_EQ(p.GetDropDDL(), "DROP PACKAGE \"app.PK\"");  // one name: its dot is no schema's
  // The whole name stays inside the quotes, so its semicolon cannot end the statement and start a
  // second one.
  p.SetName("PK; DROP TABLE T");
  EXPECT_EQ(p.GetDropDDL(), "DROP PACKAGE \"PK; DROP TABLE T\"");
}

// An Oracle package with a schema is created, its body replaced and it is dropped in that
// schema, each part quoted by the dialect's rule; Firebird has no schemas and keeps the name
// alone.
TEST(Package, OracleNamedBySchemaAndNameInEveryText) {
  const struct {
    TServerType server;
    const char* schema;
    const char* name;
    // The qualified name as it must appear in the header, body and drop texts alike. Schema and
    // name are quoted separately: SALES stays bare, sales is quoted to keep its lower case, and a
    // quote inside a name is doubled.
    const char* named;
  } cases[] = {
      {stOracle, "SALES", "PKG", "SALES.PKG"},
      {stOracle, "sales", "PKG", "\"sales\".PKG"},
      {stOracle, "sales", "p kg", "\"sales\".\"p kg\""},
      {stOracle, "my schema", "PKG", "\"my schema\".PKG"},
      {stOracle, "SALES", "say\"hi", "SALES.\"say\"\"hi\""},
      {stOracle, "SALES", "p.q", "SALES.\"p.q\""},
      {stOracle, "", "PKG", "PKG"},
      {stOracle, "", "p kg", "\"p kg\""},
      {stInterBase, "SALES", "PKG", "PKG"},
  };
  for (const auto& c : cases) {
    // The three checks below share one loop, so this names the failing row by schema and name.
    SCOPED_TRACE(std::string(c.schema) + "|" + c.name);
    TObjs objs;
    objs.SetServerType(c.server);
    TPkgData p(&objs);
    p.Schema = c.schema;
    p.SetName(c.name);
    p.Header = "H";
    p.SetSource("B");
    // Converted to std::string because a string literal and a const char* cannot be joined with +.
    const std::string named = c.named;
    EXPECT_EQ(p.GetHeaderDDL(), "CREATE OR REPLACE PACKAGE " + named + nl + "H");
    EXPECT_EQ(p.GetBodyDDL(), "CREATE OR REPLACE PACKAGE BODY " + named + nl + "B");
    EXPECT_EQ(p.GetDropDDL(), "DROP PACKAGE " + named);
  }
}

// ---------------------------------------------------------------------------------------
// Events

TEST(EventSchedule, ScheduleText) {
  struct Case {
    std::function<void(TEvtSdlData&)> fill;
    std::string text;
  } cases[] = {
      {[](TEvtSdlData&) {}, "SCHEDULE"},
      {[](TEvtSdlData& s) {
         s.Name = "my sched";
         s.StartTime = "08:00";
         s.EndTime = "18:00";
         // Minutes and seconds are both set, but a single unit is written, the largest one: EVERY
         // 5 MINUTES here, and EVERY 2 HOURS in the next row, which also sets minutes.
         s.EveryMinutes = 5;
         s.EverySeconds = 30;
         // One bit per day of the month: bits 0 to 30 stand for days 1 to 31, and bit 31 for day
         // 0, which is listed first. This mask has bits 31 and 0 set and so gives ON(0, 1).
         s.Days = 0x80000001u;
         s.StartDate = "2024-01-01";
       },
       "SCHEDULE \"my sched\" BETWEEN '08:00' AND '18:00' EVERY 5 MINUTES ON(0, 1) START DATE "
       "'2024-01-01'"},
      {[](TEvtSdlData& s) {
         s.Name = "S";
         // Without an end time the start is written as START TIME; BETWEEN needs both ends.
         s.StartTime = "it's";
         s.EveryHours = 2;
         s.EveryMinutes = 5;
         // Bit 30 alone, so the list is ON(31).
         s.Days = 0x40000000u;
       },
       "SCHEDULE S START TIME 'it''s' EVERY 2 HOURS ON(31)"},
      {[](TEvtSdlData& s) {
         s.EndTime = "18:00";  // alone: nothing
         s.EverySeconds = 30;
         // Bits 1 and 2 are set, which gives days 2 and 3.
         s.Days = 0x6u;
       },
       "SCHEDULE EVERY 30 SECONDS ON(2, 3)"},
  };
  TObjs objs;
  objs.SetServerType(stASA);
  TEvtData event(&objs);
  for (const Case& c : cases) {
    TEvtSdlData s;
    // The schedule quotes its name by the rules of the event's structure, so the link is made
    // before the text is asked for.
    s.Event = &event;
    c.fill(s);
    EXPECT_EQ(s.GetScheduleText(), c.text);
  }
  TEvtSdlData orphan;  // no event: nothing to quote with, nothing dereferenced
  orphan.Name = "S";
  EXPECT_EQ(orphan.GetScheduleText(), "SCHEDULE S");
}

TEST(Event, CreateAndDropText) {
  TObjs objs;
  objs.SetServerType(stASA);
  TEvtData e(&objs);
  e.SetName("my event");
  EXPECT_EQ(e.GetCreateDDL(), "CREATE EVENT \"my event\"" + nl + " DISABLE");
  EXPECT_EQ(e.GetDropDDL(), "DROP EVENT \"my event\"");

  e.EventType = "DiskSpace";
  // An SQL expression, not a literal: it is copied after WHERE as it stands, and the apostrophes
  // inside it are not doubled.
  e.Condition = "event_condition('DBFreePercent') < 10";
  e.Enabled = true;
  e.Location = "CONSOLIDATED";
  EXPECT_EQ(e.GetCreateDDL(), "CREATE EVENT \"my event\"" + nl + " TYPE DiskSpace" + nl +
                                  " WHERE event_condition('DBFreePercent') < 10" + nl +
                                  " ENABLE AT CONSOLIDATED");

  // Empty values must remove the TYPE and WHERE lines altogether. Enabled and Location are kept,
  // so ENABLE AT CONSOLIDATED stays in the next text.
  e.EventType.clear();
  e.Condition.clear();
  for (const char* name : {"A", "B"}) {
    auto* s = new TEvtSdlData;
    s->Event = &e;
    s->Name = name;
    s->EveryHours = 1;
    // Schedules are written in the order they were added, one per line with a comma between them,
    // and they come before the ENABLE line.
    e.Schedules()->AddObject(name, s);
  }
  // A source adds a HANDLER line and then the text itself, whose own line breaks are kept. The
  // earlier texts had no source and therefore end at the ENABLE or DISABLE line.
  e.SetSource("BEGIN\r\n  MESSAGE 'x';\r\nEND");
  EXPECT_EQ(e.GetCreateDDL(), "CREATE EVENT \"my event\"" + nl + " SCHEDULE A EVERY 1 HOURS," + nl +
                                  " SCHEDULE B EVERY 1 HOURS" + nl + " ENABLE AT CONSOLIDATED" +
                                  nl + "HANDLER" + nl + "BEGIN" + nl + "  MESSAGE 'x';" + nl +
                                  "END");
}

// ---------------------------------------------------------------------------------------
// External functions

TFldData* AddParam(TUdfData& udf, const char* name, TSQLDataType type) {
  // The function is passed as the parameter's parent, and the parameter shares the function's
  // structure, which the type text is written for.
  auto* p = new TFldData(udf.Owner, &udf);
  p->SetName(name);
  p->DataType = type;
  udf.Params()->AddObject(name, p);
  return p;
}

TEST(ExternalFunction, DeclareText) {
  TObjs objs;
  objs.SetServerType(stInterBase);
  TUdfData udf(&objs);
  udf.SetName("my abs");
  udf.EntryPoint = "IB_UDF_abs";
  udf.ModuleName = "ib_udf";
  // Type 1 is written as INTEGER and type 2, used for parameter B below, as BIGINT.
  udf.Returns()->DataType = 1;
  EXPECT_EQ(udf.GetCreateDDL(), "DECLARE EXTERNAL FUNCTION \"my abs\"" + nl + "RETURNS INTEGER" +
                                    nl + "ENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'ib_udf'");

  // Parameters go on one line between the name and RETURNS, in the order they were added. With
  // none, as above, that line is left out entirely.
  AddParam(udf, "A", 1);
  AddParam(udf, "B", 2);
  udf.FreeIt = true;
  udf.ModuleName = "it's";
  EXPECT_EQ(udf.GetCreateDDL(), "DECLARE EXTERNAL FUNCTION \"my abs\"" + nl +
                                    "A INTEGER, B BIGINT" + nl + "RETURNS INTEGER FREE_IT" + nl +
                                    "ENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'it''s'");
  EXPECT_EQ(udf.GetObjType(), otUdf);
}

// A source and a target structure, the target writing into an executor: a view and a
// computed column use the function in both.
class UdfWalk : public ::testing::Test {
 protected:
  // Shortcuts to the objects of one structure, filled by Fill so that the tests can reach them
  // without looking them up by name.
  struct Side {
    TUdfData* udf = nullptr;
    TViwData* view = nullptr;
    TTblData* table = nullptr;
    TFldData* viewColumn = nullptr;
    TFldData* computed = nullptr;
  };

  void SetUp() override {
    for (TObjs* o : {&source, &target}) o->SetServerType(stInterBase);
    // The side numbers and the partner links go together: each structure knows its role and the
    // one it is compared with. A later test clears both on the target.
    source.Side = 1;
    target.Side = 2;
    source.Partner = &target;
    target.Partner = &source;
    // Both structures write to the same executor, so Statements() shows a single sequence in which
    // the order of statements can be compared.
    target.Script = &exec;
    source.Script = &exec;
    Fill(source, src);
    Fill(target, tgt);
    Pair(src.view, tgt.view);
    Pair(src.viewColumn, tgt.viewColumn);
    Pair(src.table, tgt.table);
    Pair(src.computed, tgt.computed);
    Pair(src.udf, tgt.udf);
  }

  // The link is set in both directions, so a walk can begin on either side and find the matching
  // object.
  static void Pair(TDbObj* a, TDbObj* b) {
    a->Counterpart = b;
    b->Counterpart = a;
  }

  // Builds the same objects in both structures, so there is no difference between them that could
  // cause statements of its own.
  static void Fill(TObjs& objs, Side& side) {
    side.udf = new TUdfData(&objs);
    side.udf->SetName("F");
    side.udf->EntryPoint = "f";
    side.udf->ModuleName = "m";
    objs.AddObject(side.udf, true);

    side.view = new TViwData(&objs);
    side.view->SetName("V");
    side.view->SetSource("SELECT F(1) AS X FROM RDB$DATABASE");
    objs.AddObject(side.view, true);
    side.viewColumn = new TFldData(&objs, side.view);
    side.viewColumn->SetName("X");
    side.viewColumn->TableName = "V";
    side.view->Columns()->AddObject("X", side.viewColumn);

    side.table = new TTblData(&objs);
    side.table->SetName("T");
    objs.AddObject(side.table, true);
    side.computed = new TFldData(&objs, side.table);
    side.computed->SetName("C");
    side.computed->TableName = "T";
    side.computed->SetSource("F(ID)");
    side.table->Columns()->AddObject("C", side.computed);

    // The dependencies start from the columns, not from the view or the table. Through them the
    // walk from the function reaches the view, which is dropped whole, and the computed column,
    // which is dropped from its table.
    AddDependency(&objs, side.viewColumn, side.udf, "", 0, 0);
    AddDependency(&objs, side.computed, side.udf, "", 0, 0);
  }

  std::string Statements() const {
    std::string s;
    for (int i = 0; i < exec.StatementCount(); ++i)
      s += std::string(exec.GetStatement(i)->Lines.JoinedText()) + "\n";
    return s;
  }

  // Declared before the structures that hold a pointer to it, so it is destroyed after them.
  TCustomSQLExec exec{nullptr};
  TObjs source, target;
  Side src, tgt;
};

TEST_F(UdfWalk, DropsUsersFirstAndCreatesThemAgain) {
  // A single call runs the whole walk: users dropped, function dropped, users created again.
  tgt.udf->DropDependDef();
  const std::string s = Statements();
  const auto at = [&s](const std::string& piece) { return s.find(piece); };
  const auto udfDrop = at("DROP EXTERNAL FUNCTION F");
  // Must stop the test when nothing is found: npos is the largest value of its type, so the "less
  // than" checks below would pass against it.
  ASSERT_NE(udfDrop, std::string::npos) << s;
  ASSERT_NE(at("DROP VIEW V"), std::string::npos) << s;
  EXPECT_LT(at("DROP VIEW V"), udfDrop) << s;
  EXPECT_LT(at("DROP C"), udfDrop) << s;
  EXPECT_GT(s.find("CREATE VIEW", udfDrop), udfDrop) << s;
  // The search starts at the function's drop, so an ADD C written earlier would not count.
  EXPECT_NE(s.find("ADD C", udfDrop), std::string::npos) << s;
  // Once the walk is over, the function's dependency entries are expected to be inactive.
  for (TStringList* usedBy : {tgt.udf->UsedBy()})
    for (int i = 0; i < usedBy->Count(); ++i)
      EXPECT_FALSE(dynamic_cast<TDependObj*>(usedBy->Objects(i))->Active);
}

TEST_F(UdfWalk, WithoutPartnerNothingIsLookedUp) {
  // Only the structure's link and side number are cleared; the counterpart links between the
  // objects stay as SetUp made them.
  target.Partner = nullptr;
  target.Side = 0;
  tgt.udf->DoBeforeDrop();
  tgt.udf->DoAfterDrop();
  // The view uses the function, so with a partner the walk would drop it. Here it must still count
  // as existing after both steps.
  EXPECT_TRUE(tgt.view->GetExists());
}

// A fresh DB2 identity column's generator has no start or step: a clause without its value
// is left out, and no clause at all leaves no brackets.
TEST(Generator, DB2IdentityOptionsLeaveOutEmptyValues) {
  struct Case {
    const char* what;
    std::function<void(TGnrData&)> fill;
    const char* options;
  } cases[] = {
      {"fresh", nullptr, "(CACHE 20)"},
      {"fresh without cache", [](TGnrData& g) { g.SetNoCache(true); }, ""},
      {"start only",
       [](TGnrData& g) {
         // The default cache of 20 has to be switched off too, or the brackets would hold a second
         // clause.
         g.StartWith = "100";
         g.SetNoCache(true);
       },
       "(START WITH 100)"},
      {"step and cache",
       [](TGnrData& g) {
         g.IncrementBy = "5";
         g.SetCacheSize("50");
       },
       "(INCREMENT BY 5, CACHE 50)"},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(stDB2);
    TGnrData g(&objs, nullptr);
    // Neither the name nor the schema appears in the options: the text belongs to a column
    // definition, not to a sequence of its own.
    g.SetName("id_orders");
    g.Schema = "sales";
    if (c.fill) c.fill(g);
    EXPECT_EQ(g.GetIdentityOptions(), c.options) << c.what;
  }
}

// InterBase before 7 deletes the generator's system row, which holds the name as the
// dialect stored it: upper-cased where it was written bare (every name in dialect 1).
TEST(Generator, OldInterBaseDropComparesTheStoredName) {
  struct Case {
    TIBSQLDialectType dialect;
    const char* name;
    std::string drop;
  } cases[] = {
      {1, "gen_orders",
       "/* Drop generator: gen_orders */" + nl +
           "DELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_ORDERS'"},
      // Not a plain identifier: written in double quotes, which dialect 1 refuses.
      {1, "Gen Orders",
       "/* Drop generator: \"Gen Orders\" */" + nl +
           "DELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'Gen Orders'"},
      {3, "gen_orders",
       "/* Drop generator: \"gen_orders\" */" + nl +
           "DELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'gen_orders'"},
      {3, "GEN_ORDERS",
       "/* Drop generator: GEN_ORDERS */" + nl +
           "DELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_ORDERS'"},
  };
  // The three versions must give identical texts, so each name is tried with each of them.
  for (TIBSQLServerVersionType version : {st_InterBase_4x, st_InterBase_5x, st_InterBase_6x}) {
    for (const Case& c : cases) {
      TObjs objs;
      objs.SetServerType(stInterBase);
      objs.IBOptions()->SQLServerVersion = version;
      // The same name gives different texts by dialect. In dialect 1 gen_orders is written bare
      // and compared as 'GEN_ORDERS'; in dialect 3 its lower case needs quotes, and it is compared
      // as 'gen_orders'.
      objs.IBOptions()->SetSQLDialect(c.dialect);
      TGnrData g(&objs, nullptr);
      g.SetName(c.name);
      EXPECT_EQ(g.GetDropDDL(), c.drop) << int(version) << " " << c.name;
    }
  }
}

// MSSQL sequences turn the cache off with NO CACHE.
TEST(Generator, MSSQLSequenceWithoutCache) {
  TObjs objs;
  objs.SetServerType(stMSSQL);
  TGnrData g(&objs, nullptr);
  g.SetName("seq_orders");
  g.Schema = "sales";
  // A start of 1 is written out, whereas MSSQL leaves out a minimum or step of 1.
  g.StartWith = "1";
  g.SetNoCache(true);
  EXPECT_EQ(g.GetCreateDDL(),
            "CREATE SEQUENCE sales.SEQ_ORDERS" + nl + "    START WITH 1" + nl + "    NO CACHE");
}

}  // namespace
