/*
 * Checks the option sets of connections, servers and scripts in three respects: the values they
 * hold when new and after Clear, how they copy, and the SQL texts built from them. The reset test
 * turns every listed setting into a row of functions, then reads, changes, clears and reads again
 * on one shared object, so the order of those passes matters. The copy tests go through Assign,
 * AssignTo and the setters of owned objects, and check that addresses stay and that a wrong or
 * null source raises. The text tests compare generated statements with exact expected strings.
 */
#include "core/qvrDBOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace {

// One of every option set that a component keeps, reset together as the executor does.
struct AllOptions {
  TConnectionOptions Conn;
  TIBServerOptions IB;
  TMSSQLServerOptions MSSQL;
  TMySQLServerOptions MySQL;
  TASAServerOptions ASA;
  TASEServerOptions ASE;
  TOracleServerOptions Oracle;
  TPGSQLServerOptions PG;
  TDB2ServerOptions DB2;
  TScriptOptions Script;  // has no Clear: every row of it must stay as spoiled

  // Clearing a server set must also reset the compare and database options that it owns, since
  // these are not cleared here on their own.
  void ClearAll() {
    Conn.Clear();
    IB.Clear();
    MSSQL.Clear();
    MySQL.Clear();
    ASA.Clear();
    ASE.Clear();
    Oracle.Clear();
    PG.Clear();
    DB2.Clear();
  }
};

// Chosen over the template below because a plain function wins an equal match. Pass text as
// std::string: a string literal would convert to bool and come out as "true".
std::string Show(bool v) {
  return v ? "true" : "false";
}
// The quotes make an empty string visible in a failure message and keep it apart from missing
// text.
std::string Show(const std::string& v) {
  return "'" + v + "'";
}
// Takes numbers and enums. The constraint keeps other types out, so a setting of a new kind fails
// to compile until it gets its own overload.
template <class T>
std::string Show(T v) requires std::is_integral_v<T> || std::is_enum_v<T> {
  // std::to_string has no form for enums, hence the cast. Enum settings therefore appear in
  // failures as their numeric value.
  return std::to_string(static_cast<long long>(v));
}

// Settings of different types fit in one table because both functions hide the type and the
// expected values are kept as text. The functions take the options as an argument, so a row is
// tied to no object.
struct ResetRow {
  std::string Field;
  std::function<std::string(AllOptions&)> Read;
  std::function<void(AllOptions&)> Spoil;
  std::string Fresh;
  std::string Cleared;
};

// Cleared == nullopt: Clear keeps the spoiled value.
template <class Ref>
ResetRow Row(std::string field, Ref ref,
             std::type_identity_t<std::decay_t<std::invoke_result_t<Ref, AllOptions&>>> fresh,
             std::type_identity_t<std::decay_t<std::invoke_result_t<Ref, AllOptions&>>> spoiled,
             std::optional<std::decay_t<std::invoke_result_t<Ref, AllOptions&>>> cleared) {
  // The setting's type is taken from ref alone; the value parameters are excluded from deduction,
  // so a plain 0 or 3 converts to it. ref must return a reference, because the second function
  // assigns through it. The choice at the end asks whether cleared holds a value, not what the
  // value is: a cleared false stays false, while Kept gives the spoiled value.
  return {field, [ref](AllOptions& o) { return Show(ref(o)); },
          [ref, spoiled](AllOptions& o) { ref(o) = spoiled; }, Show(fresh),
          Show(cleared ? *cleared : spoiled)};
}

// Expands to two arguments of Row, the name as text and a function giving a reference to the
// setting, so the name in a failure cannot drift from the setting that is read.
#define FIELD(expr)                    \
#expr, [](AllOptions & o) -> auto& { \
    return o.expr;                     \
  }
// Converts to an empty optional of whatever type the row has.
constexpr std::nullopt_t Kept = std::nullopt;

TEST(OptionReset, FreshAndClearedValues) {
  using S = std::string;
  // The spoiled value has to differ from the fresh and the cleared one, or the row proves nothing.
  // Conn.Protocol needs three values for that: new it is ptTCP, it is spoiled to ptNamedPipe, and
  // Clear sets ptLocal. IB.DBCharSet is written out by hand because it goes through a getter and a
  // setter and gives no reference to assign to.
  std::vector<ResetRow> rows = {
      Row(FIELD(Conn.DatabaseName), S(), S("db"), S()),
      Row(FIELD(Conn.UserName), S(), S("u"), S()),
      Row(FIELD(Conn.Password), S(), S("p"), S()),
      Row(FIELD(Conn.RoleName), S(), S("r"), S()),
      Row(FIELD(Conn.Reserved1), S(), S("x"), S()),
      Row(FIELD(Conn.Reserved3), S(), S("x"), S()),
      Row(FIELD(Conn.Port), 0, 3050, 0),
      Row(FIELD(Conn.HostName), S(), S("h"), S()),
      Row(FIELD(Conn.Protocol), ptTCP, ptNamedPipe, ptLocal),  // Clear differs from Create
      Row(FIELD(Conn.UseWindowsAuthentication), false, true, false),
      Row(FIELD(Conn.ConnectionString), S(), S("c"), S()),
      Row(FIELD(Conn.ClientLibrary), S(), S("lib.so"), S()),

      Row(FIELD(IB.SQLServerVersion), st_Firebird_25, st_InterBase_2020, Kept),
      Row(FIELD(IB.SQLDialect), TIBSQLDialectType{3}, TIBSQLDialectType{1}, 3),
      {"IB.DBCharSet", [](AllOptions& o) { return Show(o.IB.DBCharSet()); },
       [](AllOptions& o) { o.IB.SetDBCharSet("utf8"); }, "''", "''"},
      Row(FIELD(IB.IBCompareOptions()->DbCharsetCompare), false, true, false),
      Row(FIELD(IB.IBCompareOptions()->FldCharsetCompare), false, true, false),
      Row(FIELD(IB.IBCompareOptions()->UpdateDescriptionMode), udSysTables, udComment, udSysTables),
      Row(FIELD(IB.IBCompareOptions()->ModifySystemTables), false, true, Kept),
      Row(FIELD(IB.IBCompareOptions()->GenerateCOMMIT), false, true, Kept),
      Row(FIELD(IB.IBCompareOptions()->UseRECONNECT), true, false, true),
      Row(FIELD(IB.IBCompareOptions()->AllowDataTypeConversion), false, true, Kept),
      Row(FIELD(IB.IBCompareOptions()->UpdateFieldPosition), true, false, true),
      Row(FIELD(IB.IBCompareOptions()->ExtractOnlyComparedObjects), true, false, true),
      Row(FIELD(IB.IBCompareOptions()->IgnoreXJWObjects), true, false, true),
      Row(FIELD(IB.IBDatabaseOptions()->ServerVersion), S(), S("WI-V3"), S()),
      Row(FIELD(IB.IBDatabaseOptions()->PageSize), 0, 8192, 0),
      Row(FIELD(IB.IBDatabaseOptions()->Reserved2), 0, 7, 0),
      Row(FIELD(IB.IBDatabaseOptions()->DatabaseDialect), 0, 3, 0),

      Row(FIELD(MSSQL.SQLServerVersion), st_MSSQL2000, st_MSSQL2019, st_MSSQL2000),
      Row(FIELD(MSSQL.DBCharSet), S(), S("cp1252"), S()),
      Row(FIELD(MSSQL.Collation), S(), S("Latin1"), S()),
      Row(FIELD(MSSQL.MSSQLCompareOptions()->IgnoreFileGroup), false, true, false),
      Row(FIELD(MSSQL.MSSQLCompareOptions()->IgnoreSysName), true, false, true),
      Row(FIELD(MSSQL.MSSQLCompareOptions()->CaseSensitiveIdentifiers), false, true, false),
      Row(FIELD(MSSQL.MSSQLCompareOptions()->UpdateColumnPosition), false, true, Kept),
      Row(FIELD(MSSQL.MSSQLDatabaseOptions()->ReservedText), S(), S("x"), S()),
      Row(FIELD(MSSQL.MSSQLDatabaseOptions()->ReservedFlags[3]), false, true, false),
      Row(FIELD(MSSQL.MSSQLDatabaseOptions()->CompatibilityLevel), 0, 80, Kept),

      Row(FIELD(MySQL.SQLServerVersion), st_MySQL_5x, st_MariaDB_10x, st_MySQL_5x),
      Row(FIELD(MySQL.CharSet), S(), S("utf8"), S()),
      Row(FIELD(MySQL.Names), S(), S("utf8"), S()),
      Row(FIELD(MySQL.MySQLCompareOptions()->CaseSensitiveIdentifiers), true, false, true),

      Row(FIELD(ASA.SQLServerVersion), st_ASA9, st_ASA5, st_ASA9),
      Row(FIELD(ASA.ASACompareOptions()->CaseSensitiveIdentifiers), false, true, false),
      Row(FIELD(ASA.ASADatabaseOptions()->ReservedFlags[0]), true, false, true),
      Row(FIELD(ASA.ASADatabaseOptions()->ReservedText2), S(), S("x"), S()),

      Row(FIELD(ASE.ASECompareOptions()->IgnoreSysName), true, false, true),
      Row(FIELD(ASE.ASECompareOptions()->CompareDBOptions), true, false, true),
      Row(FIELD(ASE.ASEDatabaseOptions()->HeaderText), S(), S("h"), S()),
      Row(FIELD(ASE.ASEDatabaseOptions()->Created), S(), S("today"), S()),
      Row(FIELD(ASE.ASEDatabaseOptions()->ReservedValue), 0, 5, 0),
      Row(FIELD(ASE.ASEDatabaseOptions()->OptionSet), TASEDatabaseOptionSet{0},
          TASEDatabaseOptionSet{0x4001}, Kept),

      Row(FIELD(Oracle.SQLServerVersion), st_Oracle_10x, st_Oracle_21x, st_Oracle_10x),
      Row(FIELD(PG.SQLServerVersion), st_PostgreSQL_8x, st_PostgreSQL_14x, st_PostgreSQL_8x),
      Row(FIELD(DB2.SQLServerVersion), st_DB2_8x, st_DB2_11x, st_DB2_8x),

      Row(FIELD(Script.GenerateScript), true, false, Kept),
      Row(FIELD(Script.Connect), true, false, Kept),
      Row(FIELD(Script.SQLDialect), true, false, Kept),
      Row(FIELD(Script.DBCharSet), true, false, Kept),
      Row(FIELD(Script.LocalSQL), false, true, Kept),
      Row(FIELD(Script.DateTimeFormat), S(), S("yyyy"), Kept),
  };

  // One object serves every row, so a setting that is changed through another one shows up as
  // well.
  AllOptions o;
  // The fresh values are read in a pass of their own before the first row is spoiled.
  for (const ResetRow& row : rows) EXPECT_EQ(row.Read(o), row.Fresh) << "fresh " << row.Field;
  // Everything is spoiled before the single ClearAll, so a setting that Clear forgets still holds
  // its spoiled value in the last pass.
  for (const ResetRow& row : rows) row.Spoil(o);
  o.ClearAll();
  for (const ResetRow& row : rows) {
    EXPECT_EQ(row.Read(o), row.Cleared) << "cleared " << row.Field;
  }
}

#undef FIELD

// ---------------------------------------------------------------- copying

// Every copied setting of a server set, as one text, and the addresses of its owned objects.
std::string Settings(const TIBServerOptions& o) {
  // The owned objects are read through the server set, so the text covers all three levels
  // together.
  const TIBCompareOptions& c = *o.IBCompareOptions();
  const TIBDatabaseOptions& d = *o.IBDatabaseOptions();
  // The "|" keeps the two version texts apart; without it "ab" and "c" would read the same as "a"
  // and "bc". A setting added to these classes must be added here and in Spoil, or a copy that
  // loses it goes unnoticed.
  return Show(o.SQLServerVersion) + Show(o.SQLDialect) + o.DBCharSet() + Show(c.DbCharsetCompare) +
         Show(c.FldCharsetCompare) + Show(c.UpdateDescriptionMode) + Show(c.ModifySystemTables) +
         Show(c.GenerateCOMMIT) + Show(c.UseRECONNECT) + Show(c.AllowDataTypeConversion) +
         Show(c.UpdateFieldPosition) + Show(c.ExtractOnlyComparedObjects) +
         Show(c.IgnoreXJWObjects) + d.ServerVersion + "|" + d.ServerVersionDetail +
         Show(d.ODSMajor) + Show(d.ODSMinor) + Show(d.PageSize) + Show(d.ForcedWrites) +
         Show(d.SweepInterval) + Show(d.ReadOnly) + Show(d.Buffers) + Show(d.Reserved1) +
         Show(d.Reserved2) + Show(d.DatabaseDialect);
}

// Moves the settings that the text above lists away from their defaults, so one that is not copied
// makes the two texts differ. It uses setters for some settings and fields for others, so both
// ways of writing are covered.
void Spoil(TIBServerOptions& o) {
  o.SetSQLServerVersion(st_Firebird_40);
  o.SetSQLDialect(1);
  o.SetDBCharSet("win1252");
  TIBCompareOptions& c = *o.IBCompareOptions();
  // These start as false and the group further down as true, so each is set to the opposite of its
  // default.
  c.DbCharsetCompare = c.FldCharsetCompare = c.ModifySystemTables = c.GenerateCOMMIT = true;
  c.AllowDataTypeConversion = true;
  c.UseRECONNECT = c.UpdateFieldPosition = c.ExtractOnlyComparedObjects = false;
  c.IgnoreXJWObjects = false;
  c.SetUpdateDescriptionMode(udDescribe);
  TIBDatabaseOptions& d = *o.IBDatabaseOptions();
  d.ServerVersion = "WI-V4";
  d.ServerVersionDetail = "detail";
  d.ODSMajor = 13, d.ODSMinor = 1, d.PageSize = 16384, d.ForcedWrites = 1;
  d.SweepInterval = 20000, d.ReadOnly = 1, d.Buffers = 2048, d.Reserved1 = 5;
  d.Reserved2 = 6, d.DatabaseDialect = 3;
}

// The source is the SQL executor's class and the targets are that class, its relative and the
// common base, which shows that a copy needs a shared base and not the same class.
TEST(OptionCopy, InterBaseSetsCopyAcrossDescendantsIntoTheSameSubObjects) {
  TIBSQLExecOptions source;
  Spoil(source);
  struct Target {
    std::string name;
    std::unique_ptr<TIBServerOptions> options;
  } targets[] = {{"TIBEngineOptions", std::make_unique<TIBEngineOptions>()},
                 {"TIBServerOptions", std::make_unique<TIBServerOptions>()},
                 {"TIBSQLExecOptions", std::make_unique<TIBSQLExecOptions>()}};
  for (Target& t : targets) {
    // Guards the table itself: the label has to match the class that was really built.
    ASSERT_EQ(t.options->ClassName(), t.name);
    // Taken before the copy. Other code may hold pointers to these owned objects, so Assign has to
    // fill them and not replace them.
    const void* compare = t.options->IBCompareOptions();
    const void* database = t.options->IBDatabaseOptions();
    t.options->Assign(&source);
    EXPECT_EQ(Settings(*t.options), Settings(source)) << "Assign into " << t.name;
    EXPECT_EQ(t.options->IBCompareOptions(), compare) << t.name;
    EXPECT_EQ(t.options->IBDatabaseOptions(), database) << t.name;

    // Sends the values back into a plain base object, which shows that AssignTo works from a
    // descendant as well and loses nothing on the way.
    TIBServerOptions back;
    t.options->AssignTo(&back);
    EXPECT_EQ(Settings(back), Settings(source)) << "AssignTo from " << t.name;
  }
  // The name was stored in upper case when it was set, and the copies did not change the source.
  EXPECT_EQ(source.DBCharSet(), "WIN1252");
}

// A setter for an owned object copies from its argument and does not take it over. The arguments
// here are locals, so keeping their address would leave the set with a dangling pointer.
TEST(OptionCopy, OwnedObjectSettersAssignIntoTheOwnedObject) {
  TIBServerOptions o;
  TIBCompareOptions* owned = o.IBCompareOptions();
  TIBCompareOptions given;
  given.GenerateCOMMIT = true;
  o.SetIBCompareOptions(&given);
  // The address must be the old one and the value the new one; either check alone would miss a
  // setter that swaps pointers or does nothing.
  EXPECT_EQ(o.IBCompareOptions(), owned);
  EXPECT_TRUE(owned->GenerateCOMMIT);

  TMSSQLServerOptions ms;
  TMSSQLCompareOptions msGiven;
  msGiven.UpdateColumnPosition = true;
  TMSSQLCompareOptions* msOwned = ms.MSSQLCompareOptions();
  ms.SetMSSQLCompareOptions(&msGiven);
  EXPECT_EQ(ms.MSSQLCompareOptions(), msOwned);
  EXPECT_TRUE(msOwned->UpdateColumnPosition);

  // Null does not mean "remove" or "reset" here: the owned object cannot be taken away, and the
  // copy error is raised.
  EXPECT_THROW(o.SetIBDatabaseOptions(nullptr), EConvertError);
}

// Each pair starts with a new target and gets values that differ from the defaults, so an equal
// result can come from the copy alone. Some pairs use Assign and others AssignTo, which spreads
// the check over both directions.
TEST(OptionCopy, OtherServerSetsCopyEveryListedSetting) {
  TMSSQLServerOptions ms, ms2;
  ms.SetSQLServerVersion(st_MSSQL2016);
  ms.DBCharSet = "cp1252";
  ms.Collation = "Latin1_General_CI_AS";
  ms.MSSQLCompareOptions()->IgnoreFileGroup = true;
  ms.MSSQLCompareOptions()->UpdateColumnPosition = true;
  ms.MSSQLDatabaseOptions()->CompatibilityLevel = 80;
  // One element of the array is enough to show that the flags are copied along with the other
  // database options.
  ms.MSSQLDatabaseOptions()->ReservedFlags[2] = true;
  ms2.Assign(&ms);
  EXPECT_EQ(ms2.SQLServerVersion, st_MSSQL2016);
  EXPECT_EQ(ms2.DBCharSet, "cp1252");
  EXPECT_EQ(ms2.Collation, "Latin1_General_CI_AS");
  EXPECT_TRUE(ms2.MSSQLCompareOptions()->IgnoreFileGroup);
  EXPECT_TRUE(ms2.MSSQLCompareOptions()->UpdateColumnPosition);
  EXPECT_EQ(ms2.MSSQLDatabaseOptions()->CompatibilityLevel, 80);
  EXPECT_TRUE(ms2.MSSQLDatabaseOptions()->ReservedFlags[2]);

  TMySQLServerOptions my, my2;
  my.SQLServerVersion = st_MySQL_8x;
  my.CharSet = "utf8mb4";
  my.Names = "latin1";
  // Starts as true for MySQL but as false for the SQL Server and ASA sets, so the value that
  // proves a copy is false here.
  my.MySQLCompareOptions()->CaseSensitiveIdentifiers = false;
  my.AssignTo(&my2);
  EXPECT_EQ(my2.SQLServerVersion, st_MySQL_8x);
  EXPECT_EQ(my2.CharSet, "utf8mb4");
  EXPECT_EQ(my2.Names, "latin1");
  EXPECT_FALSE(my2.MySQLCompareOptions()->CaseSensitiveIdentifiers);

  TASAServerOptions asa, asa2;
  asa.SQLServerVersion = st_ASA7;
  asa.ASACompareOptions()->CaseSensitiveIdentifiers = true;
  asa.ASADatabaseOptions()->ReservedFlags[1] = false;
  asa2.Assign(&asa);
  EXPECT_EQ(asa2.SQLServerVersion, st_ASA7);
  EXPECT_TRUE(asa2.ASACompareOptions()->CaseSensitiveIdentifiers);
  EXPECT_FALSE(asa2.ASADatabaseOptions()->ReservedFlags[1]);

  // For Oracle, PostgreSQL and DB2 the version is the setting that is checked.
  TOracleServerOptions ora, ora2;
  ora.SQLServerVersion = st_Oracle_19x;
  ora2.Assign(&ora);
  EXPECT_EQ(ora2.SQLServerVersion, st_Oracle_19x);
  TPGSQLServerOptions pg, pg2;
  pg.SQLServerVersion = st_PostgreSQL_14x;
  pg.AssignTo(&pg2);
  EXPECT_EQ(pg2.SQLServerVersion, st_PostgreSQL_14x);
  TDB2ServerOptions db2, db22;
  db2.SQLServerVersion = st_DB2_11x;
  db22.Assign(&db2);
  EXPECT_EQ(db22.SQLServerVersion, st_DB2_11x);

  TConnectionOptions c, c2;
  c.SetDatabaseName("srv:/data/x.fdb");
  // Has no row in the reset test above; here it is shown to be copied like the named settings.
  c.Reserved2 = "kept";
  c.Port = 3050;
  c.Protocol = ptSPX;
  c.UseWindowsAuthentication = true;
  c.ClientLibrary = "libfbclient.so";
  c2.Assign(&c);
  EXPECT_EQ(c2.DatabaseName, "srv:/data/x.fdb");
  EXPECT_EQ(c2.Reserved2, "kept");
  EXPECT_EQ(c2.Port, 3050);
  EXPECT_EQ(c2.Protocol, ptSPX);
  EXPECT_TRUE(c2.UseWindowsAuthentication);
  // Read through the getter, which must give the copied name unchanged.
  EXPECT_EQ(c2.GetClientLibrary(), "libfbclient.so");

  // Script options can be copied although they have no Clear.
  TScriptOptions s, s2;
  s.Connect = false;
  s.LocalSQL = true;
  s.FloatFormat = "0.00";
  s2.Assign(&s);
  EXPECT_FALSE(s2.Connect);
  EXPECT_TRUE(s2.LocalSQL);
  EXPECT_EQ(s2.FloatFormat, "0.00");
}

// Two settings stay behind when this set is copied, CompareDBOptions and OptionSet. The others
// checked here do arrive, so the copy does run and leaves these two out.
TEST(OptionCopy, AdaptiveServerEnterpriseKeepsTargetOnlySettings) {
  TASEServerOptions source, target;
  source.ASECompareOptions()->CompareDBOptions = false;
  source.ASECompareOptions()->IgnoreFileGroup = true;
  source.ASEDatabaseOptions()->HeaderText = "header";
  source.ASEDatabaseOptions()->OptionSet = 0x0003;
  // Shares no bit with the source's 0x0003: a copy would give 0x0003 and a merge 0x0403, so 0x0400
  // proves that neither happened.
  target.ASEDatabaseOptions()->OptionSet = 0x0400;
  target.Assign(&source);
  EXPECT_TRUE(target.ASECompareOptions()->IgnoreFileGroup);
  // Still the default true, although the source holds false.
  EXPECT_TRUE(target.ASECompareOptions()->CompareDBOptions);
  EXPECT_EQ(target.ASEDatabaseOptions()->HeaderText, "header");
  EXPECT_EQ(target.ASEDatabaseOptions()->OptionSet, 0x0400);
}

// The message names the actual classes of both objects and writes "nil" for a null source. The
// target's own class appears even when the copying is done for a shared base.
TEST(OptionCopy, ForeignClassOrNullSourceRaisesTheCopyError) {
  struct Case {
    // Factories and not objects, because the table is const and a unique_ptr could not be taken
    // out of it.
    std::function<std::unique_ptr<TPersistent>()> target;
    std::function<std::unique_ptr<TPersistent>()> source;  // returns null for a nil source
    std::string message;
  };
  // Takes a type wrapped in a value and returns a function that builds an object of that type. The
  // wrapper is needed because a lambda cannot be called conveniently with a type in angle
  // brackets.
  auto make = [](auto tag) {
    return []() -> std::unique_ptr<TPersistent> {
      return std::make_unique<typename decltype(tag)::type>();
    };
  };
  // Has the same signature as the made factories, so null sources fit into the same table column.
  auto nil = []() -> std::unique_ptr<TPersistent> { return nullptr; };
  const Case cases[] = {
      {make(std::type_identity<TMSSQLServerOptions>()),
       make(std::type_identity<TIBServerOptions>()),
       "Cannot assign a TIBServerOptions to a TMSSQLServerOptions"},
      {make(std::type_identity<TIBServerOptions>()),
       make(std::type_identity<TMSSQLServerOptions>()),
       "Cannot assign a TMSSQLServerOptions to a TIBServerOptions"},
      {make(std::type_identity<TIBEngineOptions>()), make(std::type_identity<TIBCompareOptions>()),
       "Cannot assign a TIBCompareOptions to a TIBEngineOptions"},
      {make(std::type_identity<TASECompareOptions>()),
       make(std::type_identity<TMSSQLCompareOptions>()),
       "Cannot assign a TMSSQLCompareOptions to a TASECompareOptions"},
      {make(std::type_identity<TOracleCompareOptions>()),
       make(std::type_identity<TPgSQLCompareOptions>()),
       "Cannot assign a TPgSQLCompareOptions to a TOracleCompareOptions"},
      {make(std::type_identity<TScriptOptions>()), make(std::type_identity<TConnectionOptions>()),
       "Cannot assign a TConnectionOptions to a TScriptOptions"},
      {make(std::type_identity<TConnectionOptions>()), nil,
       "Cannot assign a nil to a TConnectionOptions"},
      {make(std::type_identity<TIBSQLExecOptions>()), nil,
       "Cannot assign a nil to a TIBSQLExecOptions"},
      {make(std::type_identity<TDB2CompareOptions>()), nil,
       "Cannot assign a nil to a TDB2CompareOptions"},
  };
  for (const Case& c : cases) {
    auto target = c.target();
    auto source = c.source();
    try {
      // Called through the common base, so the concrete class of the target decides what it
      // accepts.
      target->Assign(source.get());
      // Reached when no exception came. It records a failure without ending the test, so the
      // remaining rows still run.
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }

  // Settings-free compare options accept their own class.
  TOracleCompareOptions a, b;
  // These options hold no settings to compare, so acceptance without an error is the whole result.
  EXPECT_NO_THROW(a.Assign(&b));
}

// ---------------------------------------------------------------- option texts

TEST(OptionTexts, SetNamesStatement) {
  // A name that is not a plain word is stored as given, in upper case, but yields no statement.
  // "none" in any letter case also yields none, as does an empty name. The upper-casing works on
  // single Windows-1252 bytes: E9 becomes C9.
  struct Case {
    std::string charSet, stored, statement;
  } cases[] = {
      {"win1252", "WIN1252", "SET NAMES WIN1252"},
      {"iso8859_1", "ISO8859_1", "SET NAMES ISO8859_1"},
      {"", "", ""},
      {"none", "NONE", ""},
      {"None", "NONE", ""},
      {"\xe9t\xe9", "\xc9T\xc9", ""},    // upper-cased as Windows-1252; not a plain word
      {"UTF8; DROP", "UTF8; DROP", ""},  // would change the statement
      {"utf8 collate x", "UTF8 COLLATE X", ""},
  };
  for (const Case& c : cases) {
    TIBServerOptions o;
    o.SetDBCharSet(c.charSet);
    EXPECT_EQ(o.DBCharSet(), c.stored) << c.charSet;
    // Compared separately from the stored name, because the statement can be empty while the name
    // is kept.
    EXPECT_EQ(o.GetSetNamesStatement(), c.statement) << c.charSet;
  }
}

TEST(OptionTexts, ConnectStatement) {
  // An empty part drops its clause together with the keyword. Without a database name the result
  // is empty even when user, password and role are given. Quotes are doubled but backslashes are
  // not, which differs from the MySQL literals below.
  struct Case {
    std::string db, user, password, role, expected;
  } cases[] = {
      {"C:\\x.fdb", "SYSDBA", "", "", "CONNECT 'C:\\x.fdb' USER 'SYSDBA'"},
      {"/data/x.fdb", "O'Neil", "", "", "CONNECT '/data/x.fdb' USER 'O''Neil'"},
      {"x.fdb", "SYSDBA", "secret", "ADMIN",
       "CONNECT 'x.fdb' USER 'SYSDBA' PASSWORD 'secret' ROLE 'ADMIN'"},
      {"x.fdb", "", "p'w", "", "CONNECT 'x.fdb' PASSWORD 'p''w'"},
      {"", "SYSDBA", "secret", "R", ""},
  };
  // One default object is enough: the expected texts depend on the connection options passed in.
  TIBServerOptions ib;
  for (const Case& c : cases) {
    TConnectionOptions o;
    o.SetDatabaseName(c.db);
    o.UserName = c.user;
    o.Password = c.password;
    o.RoleName = c.role;
    EXPECT_EQ(ib.GetConnectStatement(o), c.expected) << c.db << " " << c.user;
  }
}

TEST(OptionTexts, MySQLTableOptions) {
  struct Case {
    // Each clause begins with a line break, so the text can follow directly after the closing
    // parenthesis of a create table statement.
    const char* what;
    std::function<void(TMySQLTableOptions&)> set;
    std::string expected;
  } cases[] = {
      {"nothing", [](TMySQLTableOptions&) {}, ""},
      {"engine, comment, pack keys",
       [](TMySQLTableOptions& o) {
         // The number of pack keys is held as text and written without quotes, while the comment
         // becomes a literal with its quote doubled.
         o.Engine = "InnoDB";
         o.Comment = "it's";
         o.PackKeys = "1";
       },
       "\r\nENGINE=InnoDB\r\nCOMMENT='it''s'\r\nPACK_KEYS=1"},
      {"average row length may be negative", [](TMySQLTableOptions& o) { o.AvgRowLength = -1; },
       "\r\nAVG_ROW_LENGTH=-1"},
      {"negative max rows", [](TMySQLTableOptions& o) { o.MaxRows = -1; }, ""},
      {"trailing backslash keeps the closing quote",
       [](TMySQLTableOptions& o) { o.DataDirectory = "C:\\data\\"; },
       "\r\nDATA DIRECTORY='C:\\\\data\\\\'"},
      // Every single quote and every backslash doubled; nothing else changes.
      {"literals as the server reads them",
       [](TMySQLTableOptions& o) {
         // In the text 'it''s' \' each of the five single quotes and the backslash is doubled, and
         // one more quote is put at each end, giving '''it''''s'' \\'''.
         o.Comment = "'it''s' \\'";
         o.Connection = "mysql://u@h/db\"t\"";
         // A real line break, which is passed through as that byte and not turned into an escape.
         o.IndexDirectory = "/idx\n";
         // Here the n follows a backslash character, so it is not a line break. Doubling the
         // backslash makes the server read a backslash and an n.
         o.Password = "a\\'b\\n";
       },
       "\r\nCOMMENT='''it''''s'' \\\\'''\r\nCONNECTION='mysql://u@h/db\"t\"'"
       "\r\nINDEX DIRECTORY='/idx\n'\r\nPASSWORD='a\\\\''b\\\\n'"},
      {"words that are not plain are left out",
       [](TMySQLTableOptions& o) {
         // These options are written without quotes, so a value with a space, quote, semicolon or
         // minus sign would alter the statement; its clause is dropped and the others stay. That
         // leaves the character set and the row format.
         o.Engine = "InnoDB COMMENT='x'";
         o.DefaultCharset = "utf8mb4";
         o.DefaultCollate = "utf8mb4 bin";
         o.InsertMethod = "LAST;";
         o.RowFormat = "DYNAMIC";
         o.PackKeys = "-1";
       },
       "\r\nDEFAULT CHARSET=utf8mb4\r\nROW_FORMAT=DYNAMIC"},
      {"every option, in clause order",
       [](TMySQLTableOptions& o) {
         // Set first but written third, after ENGINE and AVG_ROW_LENGTH: the order of the clauses
         // is fixed and does not follow the order of assignment.
         o.DefaultCharset = "latin1";
         o.Engine = "MyISAM";
         o.AvgRowLength = 10;
         o.Checksum = 1;
         o.DefaultCollate = "latin1_bin";
         o.Comment = "c";
         o.Connection = "k";
         o.DataDirectory = "/d";
         o.DelayKeyWrite = 1;
         o.IndexDirectory = "/i";
         o.InsertMethod = "LAST";
         o.KeyBlockSize = 8;
         o.MaxRows = 100;
         o.MinRows = 2;
         o.PackKeys = "DEFAULT";
         o.Password = "pw";
         o.RowFormat = "FIXED";
       },
       "\r\nENGINE=MyISAM\r\nAVG_ROW_LENGTH=10\r\nDEFAULT CHARSET=latin1\r\nCHECKSUM=1"
       "\r\nDEFAULT COLLATE=latin1_bin\r\nCOMMENT='c'\r\nCONNECTION='k'"
       "\r\nDATA DIRECTORY='/d'\r\nDELAY_KEY_WRITE=1\r\nINDEX DIRECTORY='/i'"
       "\r\nINSERT_METHOD=LAST\r\nKEY_BLOCK_SIZE=8\r\nMAX_ROWS=100\r\nMIN_ROWS=2"
       "\r\nPACK_KEYS=DEFAULT\r\nPASSWORD='pw'\r\nROW_FORMAT=FIXED"},
      {"zero numbers are left out",
       [](TMySQLTableOptions& o) {
         // Zero and negative values drop the clause for these four numbers. AvgRowLength differs,
         // since the row above expects -1 to be written.
         o.Checksum = 0;
         o.DelayKeyWrite = -1;
         o.KeyBlockSize = -8;
         o.MinRows = -1;
       },
       ""},
  };
  for (const Case& c : cases) {
    TMySQLTableOptions o;
    c.set(o);
    // Old text shows that the call replaces its output argument, even when no option is set and
    // the result is empty.
    std::string text = "stale";
    // This overload fills a string that is passed in and stands beside one that returns the text.
    MySQLTableOptions(o, text);
    EXPECT_EQ(text, c.expected) << c.what;
  }
}

// Samples both ends and the middle of the names. Index 14 still has a name, while 15 and above
// give an empty string and raise nothing.
TEST(OptionTexts, ASEDatabaseOptionNames) {
  const std::pair<int, std::string> cases[] = {
      {0, "abort tran on log full"},
      {7, "identity in nonunique index"},
      {11, "select into/bulkcopy/pllsort"},
      {14, "unique auto_identity index"},
      {15, ""},
      {255, ""},
  };
  TASEDatabaseOptions o;
  for (const auto& [index, name] : cases) {
    // The parameter is a single byte, so 255 is the largest index that can be passed and covers
    // the far end of its range.
    EXPECT_EQ(o.GetOptionName(static_cast<std::uint8_t>(index)), name) << index;
  }
}

}  // namespace
