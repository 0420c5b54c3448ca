// Option classes: construction, reset, the copy protocol and the texts built from options.
#include "core/qvrDBOptions.h"

#include <array>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Copies when Source is a C (or descends from one), else hands over to the base protocol,
// which asks Source->AssignTo or raises the copy error.
template <class C>
void AssignFrom(C& Self, const TPersistent* Source, void (*Copy)(const C&, C&)) {
  // The cast tests for C itself, not for the runtime class of Self, so siblings under one C can
  // exchange values: a TIBSQLExecOptions assigned to a TIBEngineOptions passes, because both are
  // TIBServerOptions. A null Source makes the cast yield null and takes the base path below.
  if (const auto* src = dynamic_cast<const C*>(Source)) {
    Copy(*src, Self);
    return;
  }
  // The qualified name calls the base version directly. A plain Self.Assign(Source) would dispatch
  // virtually to the override that called this helper and recurse without end.
  Self.TPersistent::Assign(Source);
}

template <class C>
void AssignInto(const C& Self, TPersistent* Dest, void (*Copy)(const C&, C&)) {
  // The base would dereference a null target.
  if (Dest == nullptr) throw EConvertError("Cannot assign a " + Self.ClassName() + " to a nil");
  // This mirrors AssignFrom with the roles swapped: the object is the source and Dest receives. It
  // runs when a caller uses AssignTo directly, or when the base Assign of a target of another
  // class turns to its source.
  if (auto* dst = dynamic_cast<C*>(Dest)) {
    // The source comes first in every CopyFields overload. Both parameters have the same class, so
    // swapping them where both objects are modifiable would compile and overwrite the source.
    Copy(Self, *dst);
    return;
  }
  // Dest is not a C here, so there are no matching fields to copy. The call is qualified for the
  // same reason as in AssignFrom, to stay out of the virtual override.
  Self.TPersistent::AssignTo(Dest);
}

void CopyFields(const TConnectionOptions& S, TConnectionOptions& D) {
  // Each CopyFields names its fields one by one, so a field added to a class stays uncopied until
  // it gets a line here. The compiler gives no hint of the omission.
  D.SetDatabaseName(S.DatabaseName);
  D.UserName = S.UserName;
  D.Password = S.Password;
  D.RoleName = S.RoleName;
  D.Reserved1 = S.Reserved1;
  D.Reserved2 = S.Reserved2;
  D.Reserved3 = S.Reserved3;
  D.Port = S.Port;
  D.HostName = S.HostName;
  D.Protocol = S.Protocol;
  D.UseWindowsAuthentication = S.UseWindowsAuthentication;
  D.ConnectionString = S.ConnectionString;
  D.ClientLibrary = S.GetClientLibrary();
}

void CopyFields(const TIBCompareOptions& S, TIBCompareOptions& D) {
  // All ten settings are copied, including the three that Clear leaves alone. Assigning a fresh
  // object therefore resets more than Clear does.
  D.DbCharsetCompare = S.DbCharsetCompare;
  D.FldCharsetCompare = S.FldCharsetCompare;
  D.SetUpdateDescriptionMode(S.UpdateDescriptionMode);
  D.ModifySystemTables = S.ModifySystemTables;
  D.GenerateCOMMIT = S.GenerateCOMMIT;
  D.UseRECONNECT = S.UseRECONNECT;
  D.AllowDataTypeConversion = S.AllowDataTypeConversion;
  D.UpdateFieldPosition = S.UpdateFieldPosition;
  D.ExtractOnlyComparedObjects = S.ExtractOnlyComparedObjects;
  D.IgnoreXJWObjects = S.IgnoreXJWObjects;
}

void CopyFields(const TIBDatabaseOptions& S, TIBDatabaseOptions& D) {
  D.ServerVersion = S.ServerVersion;
  D.ServerVersionDetail = S.ServerVersionDetail;
  D.ODSMajor = S.ODSMajor;
  D.ODSMinor = S.ODSMinor;
  D.PageSize = S.PageSize;
  D.ForcedWrites = S.ForcedWrites;
  D.SweepInterval = S.SweepInterval;
  D.ReadOnly = S.ReadOnly;
  D.Buffers = S.Buffers;
  D.Reserved1 = S.Reserved1;
  D.Reserved2 = S.Reserved2;
  D.DatabaseDialect = S.DatabaseDialect;
}

void CopyFields(const TIBServerOptions& S, TIBServerOptions& D) {
  D.SetSQLServerVersion(S.GetSQLServerVersion());
  D.SetSQLDialect(S.SQLDialect);
  // The setter upper-cases again, which changes nothing for a name that is already upper case but
  // keeps every write to FDBCharSet on one path.
  D.SetDBCharSet(S.DBCharSet());
  // Nested options are copied by their own Assign into the object the target already owns.
  // Pointers handed out earlier by IBCompareOptions() or IBDatabaseOptions() stay valid and see
  // the new values.
  D.IBCompareOptions()->Assign(S.IBCompareOptions());
  D.IBDatabaseOptions()->Assign(S.IBDatabaseOptions());
}

void CopyFields(const TMSSQLCompareOptions& S, TMSSQLCompareOptions& D) {
  D.IgnoreFileGroup = S.IgnoreFileGroup;
  D.IgnoreSysName = S.IgnoreSysName;
  D.CaseSensitiveIdentifiers = S.CaseSensitiveIdentifiers;
  D.UpdateColumnPosition = S.UpdateColumnPosition;
}

void CopyFields(const TMSSQLDatabaseOptions& S, TMSSQLDatabaseOptions& D) {
  D.ReservedText = S.ReservedText;
  // Built-in arrays cannot be assigned as a whole, so the flags go one by one. The bound must
  // match the extent of ReservedFlags in the class.
  for (int i = 0; i < 4; ++i) D.ReservedFlags[i] = S.ReservedFlags[i];
  D.ReservedValue = S.ReservedValue;
  D.CompatibilityLevel = S.CompatibilityLevel;
}

void CopyFields(const TMSSQLServerOptions& S, TMSSQLServerOptions& D) {
  D.SetSQLServerVersion(S.SQLServerVersion);
  D.DBCharSet = S.DBCharSet;
  D.Collation = S.Collation;
  // Both accessors are const yet return a pointer to a mutable member, which is why the same call
  // serves the constant source and the target being written.
  D.MSSQLCompareOptions()->Assign(S.MSSQLCompareOptions());
  D.MSSQLDatabaseOptions()->Assign(S.MSSQLDatabaseOptions());
}

void CopyFields(const TMySQLCompareOptions& S, TMySQLCompareOptions& D) {
  D.CaseSensitiveIdentifiers = S.CaseSensitiveIdentifiers;
}

void CopyFields(const TMySQLServerOptions& S, TMySQLServerOptions& D) {
  D.SQLServerVersion = S.SQLServerVersion;
  D.CharSet = S.CharSet;
  D.Names = S.Names;
  D.MySQLCompareOptions()->Assign(S.MySQLCompareOptions());
}

void CopyFields(const TASACompareOptions& S, TASACompareOptions& D) {
  D.CaseSensitiveIdentifiers = S.CaseSensitiveIdentifiers;
}

void CopyFields(const TASADatabaseOptions& S, TASADatabaseOptions& D) {
  D.ReservedFlags[0] = S.ReservedFlags[0];
  D.ReservedFlags[1] = S.ReservedFlags[1];
  D.ReservedText1 = S.ReservedText1;
  D.ReservedValue = S.ReservedValue;
  D.ReservedText2 = S.ReservedText2;
}

void CopyFields(const TASAServerOptions& S, TASAServerOptions& D) {
  D.SQLServerVersion = S.SQLServerVersion;
  // The order of the two nested copies does not matter, since neither object reads the other.
  D.ASADatabaseOptions()->Assign(S.ASADatabaseOptions());
  D.ASACompareOptions()->Assign(S.ASACompareOptions());
}

// CompareDBOptions stays with the target.
void CopyFields(const TASECompareOptions& S, TASECompareOptions& D) {
  // A later Assign can therefore leave two objects that differ in CompareDBOptions; code that
  // needs that flag to follow has to set it itself.
  D.IgnoreFileGroup = S.IgnoreFileGroup;
  D.IgnoreSysName = S.IgnoreSysName;
  D.CaseSensitiveIdentifiers = S.CaseSensitiveIdentifiers;
}

// OptionSet stays with the target.
void CopyFields(const TASEDatabaseOptions& S, TASEDatabaseOptions& D) {
  D.HeaderText = S.HeaderText;
  D.ReservedValues[0] = S.ReservedValues[0];
  D.ReservedValues[1] = S.ReservedValues[1];
  D.OptionsText = S.OptionsText;
  D.Size = S.Size;
  D.Owner = S.Owner;
  D.Created = S.Created;
  D.ReservedText = S.ReservedText;
  // Four flags, as declared in the class; the two ReservedValues above are few enough to be
  // written out.
  for (int i = 0; i < 4; ++i) D.ReservedFlags[i] = S.ReservedFlags[i];
  D.ReservedValue = S.ReservedValue;
}

void CopyFields(const TASEServerOptions& S, TASEServerOptions& D) {
  D.SQLServerVersion = S.SQLServerVersion;
  // What the nested copies leave out is left out here too: after a whole TASEServerOptions is
  // assigned, the target still has its own CompareDBOptions and OptionSet.
  D.ASECompareOptions()->Assign(S.ASECompareOptions());
  D.ASEDatabaseOptions()->Assign(S.ASEDatabaseOptions());
}

void CopyFields(const TOracleServerOptions& S, TOracleServerOptions& D) {
  D.SQLServerVersion = S.SQLServerVersion;
  // The compare object has no settings, so this call only passes the class test and changes
  // nothing. The server version is the one value that really moves; the PostgreSQL and DB2 copies
  // below work the same way.
  D.OracleCompareOptions()->Assign(S.OracleCompareOptions());
}

void CopyFields(const TPGSQLServerOptions& S, TPGSQLServerOptions& D) {
  D.SQLServerVersion = S.SQLServerVersion;
  D.PGSQLCompareOptions()->Assign(S.PGSQLCompareOptions());
}

void CopyFields(const TDB2ServerOptions& S, TDB2ServerOptions& D) {
  D.SQLServerVersion = S.SQLServerVersion;
  D.DB2CompareOptions()->Assign(S.DB2CompareOptions());
}

void CopyFields(const TScriptOptions& S, TScriptOptions& D) {
  D.GenerateScript = S.GenerateScript;
  D.Connect = S.Connect;
  // In this class SQLDialect and DBCharSet are switches for header lines, not the dialect number
  // and character set name that TIBServerOptions stores under the same names.
  D.SQLDialect = S.SQLDialect;
  D.DBCharSet = S.DBCharSet;
  D.LocalSQL = S.LocalSQL;
  D.FloatFormat = S.FloatFormat;
  D.DateFormat = S.DateFormat;
  D.TimeFormat = S.TimeFormat;
  D.DateTimeFormat = S.DateTimeFormat;
}

// Settings-free classes: the same class is accepted, nothing is copied.
template <class C>
void CopyNothing(const C&, C&) {}

}  // namespace

// Assign and AssignTo of a class that copies its listed fields through CopyFields.
#define QVR_COPY_PROTOCOL(C)                   \
  void C::Assign(const TPersistent* Source) {  \
    AssignFrom<C>(*this, Source, &CopyFields); \
  }                                            \
  void C::AssignTo(TPersistent* Dest) const {  \
    AssignInto<C>(*this, Dest, &CopyFields);   \
  }

// Each use defines both members of one class. The explicit template argument fixes the type of the
// Copy parameter, and that type picks the one CopyFields overload to pass; a class without its own
// overload fails to compile here.
QVR_COPY_PROTOCOL(TConnectionOptions)
QVR_COPY_PROTOCOL(TIBCompareOptions)
QVR_COPY_PROTOCOL(TIBDatabaseOptions)
QVR_COPY_PROTOCOL(TIBServerOptions)
QVR_COPY_PROTOCOL(TMSSQLCompareOptions)
QVR_COPY_PROTOCOL(TMSSQLDatabaseOptions)
QVR_COPY_PROTOCOL(TMSSQLServerOptions)
QVR_COPY_PROTOCOL(TMySQLCompareOptions)
QVR_COPY_PROTOCOL(TMySQLServerOptions)
QVR_COPY_PROTOCOL(TASACompareOptions)
QVR_COPY_PROTOCOL(TASADatabaseOptions)
QVR_COPY_PROTOCOL(TASAServerOptions)
QVR_COPY_PROTOCOL(TASECompareOptions)
QVR_COPY_PROTOCOL(TASEDatabaseOptions)
QVR_COPY_PROTOCOL(TASEServerOptions)
QVR_COPY_PROTOCOL(TOracleServerOptions)
QVR_COPY_PROTOCOL(TPGSQLServerOptions)
QVR_COPY_PROTOCOL(TDB2ServerOptions)
QVR_COPY_PROTOCOL(TScriptOptions)

#undef QVR_COPY_PROTOCOL

void TOracleCompareOptions::Assign(const TPersistent* Source) {
  // CopyNothing still leaves the class test in force, so a source of another class goes to the
  // base protocol instead of being silently accepted. These three classes define no AssignTo of
  // their own and inherit the base one.
  AssignFrom<TOracleCompareOptions>(*this, Source, &CopyNothing);
}
void TPgSQLCompareOptions::Assign(const TPersistent* Source) {
  AssignFrom<TPgSQLCompareOptions>(*this, Source, &CopyNothing);
}
void TDB2CompareOptions::Assign(const TPersistent* Source) {
  AssignFrom<TDB2CompareOptions>(*this, Source, &CopyNothing);
}

// ---------------------------------------------------------------- Clear

void TConnectionOptions::Clear() {
  // TServerOptionSet::ClearOptions reaches this first, as the connection options head its creation
  // order.
  SetDatabaseName("");
  UserName.clear();
  Password.clear();
  RoleName.clear();
  Reserved1.clear();
  Reserved2.clear();
  Reserved3.clear();
  Port = 0;
  HostName.clear();
  Protocol = ptLocal;
  UseWindowsAuthentication = false;
  ConnectionString.clear();
  ClientLibrary.clear();
}

void TIBCompareOptions::Clear() {
  // Each value set here equals the member's initializer in the class, so a cleared object matches
  // a fresh one unless one of the three untouched flags was changed.
  DbCharsetCompare = false;
  FldCharsetCompare = false;
  SetUpdateDescriptionMode(udSysTables);
  UseRECONNECT = true;
  UpdateFieldPosition = true;
  ExtractOnlyComparedObjects = true;
  IgnoreXJWObjects = true;
}

void TIBDatabaseOptions::Clear() {
  ServerVersion.clear();
  ServerVersionDetail.clear();
  // Zero is also a meaningful state for two of these fields: ForcedWrites 0 reads as off and, in
  // the next line, ReadOnly 0 as a writable database. After Clear they cannot be told from values
  // that were never loaded.
  ODSMajor = ODSMinor = PageSize = ForcedWrites = SweepInterval = 0;
  ReadOnly = Buffers = Reserved1 = Reserved2 = DatabaseDialect = 0;
}

void TMSSQLCompareOptions::Clear() {
  // The constructor runs this as well. UpdateColumnPosition is not touched, so at construction it
  // keeps the false from its initializer.
  IgnoreFileGroup = false;
  IgnoreSysName = true;
  CaseSensitiveIdentifiers = false;
}

void TMSSQLDatabaseOptions::Clear() {
  ReservedText.clear();
  // The loop variable must be a reference; a plain bool would reset copies and leave the array as
  // it was.
  for (bool& flag : ReservedFlags) flag = false;
  ReservedValue = 0;
}

void TASADatabaseOptions::Clear() {
  // These flags reset to true, unlike the reserved flags of the SQL Server and ASE classes, which
  // reset to false.
  ReservedFlags[0] = ReservedFlags[1] = true;
  ReservedText1.clear();
  ReservedValue = 0;
  ReservedText2.clear();
}

void TASECompareOptions::Clear() {
  IgnoreFileGroup = false;
  IgnoreSysName = true;
  CaseSensitiveIdentifiers = false;
  // Clear does reset this flag although Assign never copies it, so clearing and then assigning
  // always ends with true, whatever the source holds.
  CompareDBOptions = true;
}

void TASEDatabaseOptions::Clear() {
  HeaderText.clear();
  ReservedValues[0] = ReservedValues[1] = 0;
  OptionsText.clear();
  Size.clear();
  Owner.clear();
  Created.clear();
  ReservedText.clear();
  for (bool& flag : ReservedFlags) flag = false;
  ReservedValue = 0;
}

// ---------------------------------------------------------------- InterBase/Firebird

TIBServerOptions::TIBServerOptions() = default;

TIBServerOptions::~TIBServerOptions() = default;

void TIBServerOptions::Clear() {
  // The constructor does not call Clear, as those of the other server classes do: the member
  // initializers already give dialect 3, an empty character set and default nested objects.
  SetSQLDialect(3);
  SetDBCharSet("");
  FIBCompareOptions.Clear();
  FIBDatabaseOptions.Clear();
}

void TIBServerOptions::SetDBCharSet(const std::string& Value) {
  // Upper-casing on entry lets GetSetNamesStatement compare with "NONE" exactly: "none" is stored
  // as "NONE" and is recognised there.
  FDBCharSet = AnsiUpperCase(Value);
}

void TIBServerOptions::SetIBCompareOptions(const TIBCompareOptions* Value) {
  // Only values are taken over. Value stays the caller's object and may be freed afterwards.
  FIBCompareOptions.Assign(Value);
}

void TIBServerOptions::SetIBDatabaseOptions(const TIBDatabaseOptions* Value) {
  FIBDatabaseOptions.Assign(Value);
}

void TIBServerOptions::GetSetNamesStatement(std::string& Text) const {
  // Clearing first makes every early return yield an empty text, whatever the caller's string held
  // before.
  Text.clear();
  // For example, SetDBCharSet("utf8") leads to "SET NAMES UTF8", while "none" or an unset name
  // gives an empty text.
  if (FDBCharSet.empty() || FDBCharSet == "NONE") return;
  // The name goes into the statement as a bare word; anything else could change it.
  if (!IsPlainWord(FDBCharSet)) return;
  Text = "SET NAMES " + FDBCharSet;
}

std::string TIBServerOptions::GetSetNamesStatement() const {
  std::string text;
  GetSetNamesStatement(text);
  return text;
}

void TIBServerOptions::GetConnectStatement(const TConnectionOptions& Options,
                                           std::string& Text) const {
  // Text must not be one of the strings inside Options, because it is emptied before they are
  // read.
  Text.clear();
  if (Options.DatabaseName.empty()) return;
  // QuotedStr doubles inner quotes, so a value cannot end its literal early. DatabaseName
  // "emp.fdb" with UserName "a'b" and nothing else set gives CONNECT 'emp.fdb' USER 'a''b'.
  // HostName, Port and Protocol are not read, so DatabaseName alone says what to connect to.
  Text = "CONNECT " + QuotedStr(Options.DatabaseName);
  if (!Options.UserName.empty()) Text += " USER " + QuotedStr(Options.UserName);
  if (!Options.Password.empty()) Text += " PASSWORD " + QuotedStr(Options.Password);
  if (!Options.RoleName.empty()) Text += " ROLE " + QuotedStr(Options.RoleName);
}

std::string TIBServerOptions::GetConnectStatement(const TConnectionOptions& Options) const {
  std::string text;
  GetConnectStatement(Options, text);
  return text;
}

// ---------------------------------------------------------------- Microsoft SQL Server

TMSSQLServerOptions::TMSSQLServerOptions() {
  // The nested option objects are already constructed when this body runs, so Clear can safely
  // reach into them.
  Clear();
}

TMSSQLServerOptions::~TMSSQLServerOptions() = default;

void TMSSQLServerOptions::Clear() {
  // The version is reset too, unlike in TIBServerOptions::Clear. A caller that wants to keep it
  // has to store it first and set it again afterwards.
  SetSQLServerVersion(st_MSSQL2000);
  DBCharSet.clear();
  Collation.clear();
  // The nested Clear calls keep their own exceptions: CompatibilityLevel and UpdateColumnPosition
  // survive a reset of the whole server set.
  FMSSQLDatabaseOptions.Clear();
  FMSSQLCompareOptions.Clear();
}

void TMSSQLServerOptions::SetMSSQLCompareOptions(const TMSSQLCompareOptions* Value) {
  FMSSQLCompareOptions.Assign(Value);
}

// ---------------------------------------------------------------- MySQL/MariaDB

TMySQLServerOptions::TMySQLServerOptions() {
  Clear();
}

TMySQLServerOptions::~TMySQLServerOptions() = default;

void TMySQLServerOptions::Clear() {
  SQLServerVersion = st_MySQL_5x;
  CharSet.clear();
  Names.clear();
  // This puts CaseSensitiveIdentifiers back to true, whereas the SQL Server, ASA and ASE compare
  // options go back to false.
  FMySQLCompareOptions.Clear();
}

void TMySQLServerOptions::SetMySQLCompareOptions(const TMySQLCompareOptions* Value) {
  FMySQLCompareOptions.Assign(Value);
}

namespace {

// The kind decides both which member pointer of a row is read and when the option is left out of
// the clause.
enum class TTableOptionValue : std::uint8_t {
  Word,     // spliced in as a bare word: written only when it is a plain word
  Literal,  // in single quotes, see OptionLiteral
  NonZero,  // decimal, when not 0
  Positive  // decimal, when greater than 0
};

// One row ties an option's prefix to the field holding its value. Word and Literal rows need Text,
// the two numeric kinds need Number; the other pointer is null and must not be used, so Kind and
// the filled pointer have to agree.
struct TTableOptionRow {
  std::string_view Prefix;
  TTableOptionValue Kind;
  const std::string TMySQLTableOptions::*Text;
  int TMySQLTableOptions::*Number;
};

// In the order the clause is written.
constexpr TTableOptionRow TableOptionRows[] = {
    {"ENGINE=", TTableOptionValue::Word, &TMySQLTableOptions::Engine, nullptr},
    {"AVG_ROW_LENGTH=", TTableOptionValue::NonZero, nullptr, &TMySQLTableOptions::AvgRowLength},
    {"DEFAULT CHARSET=", TTableOptionValue::Word, &TMySQLTableOptions::DefaultCharset, nullptr},
    {"CHECKSUM=", TTableOptionValue::Positive, nullptr, &TMySQLTableOptions::Checksum},
    {"DEFAULT COLLATE=", TTableOptionValue::Word, &TMySQLTableOptions::DefaultCollate, nullptr},
    {"COMMENT=", TTableOptionValue::Literal, &TMySQLTableOptions::Comment, nullptr},
    {"CONNECTION=", TTableOptionValue::Literal, &TMySQLTableOptions::Connection, nullptr},
    {"DATA DIRECTORY=", TTableOptionValue::Literal, &TMySQLTableOptions::DataDirectory, nullptr},
    {"DELAY_KEY_WRITE=", TTableOptionValue::Positive, nullptr, &TMySQLTableOptions::DelayKeyWrite},
    {"INDEX DIRECTORY=", TTableOptionValue::Literal, &TMySQLTableOptions::IndexDirectory, nullptr},
    {"INSERT_METHOD=", TTableOptionValue::Word, &TMySQLTableOptions::InsertMethod, nullptr},
    {"KEY_BLOCK_SIZE=", TTableOptionValue::Positive, nullptr, &TMySQLTableOptions::KeyBlockSize},
    {"MAX_ROWS=", TTableOptionValue::Positive, nullptr, &TMySQLTableOptions::MaxRows},
    {"MIN_ROWS=", TTableOptionValue::Positive, nullptr, &TMySQLTableOptions::MinRows},
    {"PACK_KEYS=", TTableOptionValue::Word, &TMySQLTableOptions::PackKeys, nullptr},
    {"PASSWORD=", TTableOptionValue::Literal, &TMySQLTableOptions::Password, nullptr},
    {"ROW_FORMAT=", TTableOptionValue::Word, &TMySQLTableOptions::RowFormat, nullptr},
};
// The count equals the number of fields in TMySQLTableOptions. Only the rows are counted: a field
// added to the class without a row still compiles and is simply not rendered.
static_assert(std::size(TableOptionRows) == 17);

// A table option's text in single quotes with every single quote inside doubled. A
// backslash is doubled as well: in the server's default mode it starts an escape, so a
// trailing one would swallow the closing quote.
std::string OptionLiteral(std::string_view Value) {
  return QuotedStr(StringReplace(Value, "\\", "\\\\"));
}

// The rendered value of one option, or empty when the option is left out.
std::string TableOptionValue(const TMySQLTableOptions& Options, const TTableOptionRow& Row) {
  switch (Row.Kind) {
    case TTableOptionValue::Word: {
      // Member access binds tighter than the pointer-to-member operator, so this reads as
      // Options.*(Row.Text): the field of Options that the row points to.
      const std::string& value = Options.*Row.Text;
      // A word that fails the test is dropped without an error, so the caller sees only that the
      // option is missing from the clause.
      return IsPlainWord(value) ? value : std::string();
    }
    case TTableOptionValue::Literal: {
      const std::string& value = Options.*Row.Text;
      return value.empty() ? std::string() : OptionLiteral(value);
    }
    case TTableOptionValue::NonZero: {
      const int value = Options.*Row.Number;
      return value != 0 ? IntToStr(value) : std::string();
    }
    case TTableOptionValue::Positive: {
      const int value = Options.*Row.Number;
      // Both 0 and -1 give an empty text here, while the NonZero kind above drops only 0 and would
      // render -1.
      return value > 0 ? IntToStr(value) : std::string();
    }
    // Reached only for a Kind outside the four enumerators; the option is then left out, and the
    // function returns a value on every path.
    default:
      return std::string();
  }
}

}  // namespace

void MySQLTableOptions(const TMySQLTableOptions& Options, std::string& Text) {
  Text.clear();
  for (const TTableOptionRow& row : TableOptionRows) {
    const std::string value = TableOptionValue(Options, row);
    // Empty is the signal for "not set", so a clause such as COMMENT='' cannot be produced.
    if (value.empty()) continue;
    // The break comes before each option, not after, so the clause can be appended directly to
    // preceding text and ends without a break. Engine "InnoDB" and MaxRows 100 give a break,
    // ENGINE=InnoDB, a break and MAX_ROWS=100, in table order.
    Text += sLineBreak;
    Text += row.Prefix;
    Text += value;
  }
}

std::string MySQLTableOptions(const TMySQLTableOptions& Options) {
  std::string text;
  MySQLTableOptions(Options, text);
  return text;
}

// ---------------------------------------------------------------- Adaptive Server Anywhere

TASAServerOptions::TASAServerOptions() {
  Clear();
}

TASAServerOptions::~TASAServerOptions() = default;

void TASAServerOptions::Clear() {
  // The version returns to the same value as its initializer, and both nested objects are reset
  // completely, as their Clear methods cover all their fields.
  SQLServerVersion = st_ASA9;
  FASACompareOptions.Clear();
  FASADatabaseOptions.Clear();
}

void TASAServerOptions::SetASACompareOptions(const TASACompareOptions* Value) {
  FASACompareOptions.Assign(Value);
}

// ---------------------------------------------------------------- Adaptive Server Enterprise

namespace {

// The position of a name is its option index and also its bit in TASEDatabaseOptionSet, so the
// order must not change: "read only" is index 10, bit value 1024. Too many names fail to compile,
// but too few would leave empty entries at the end.
constexpr std::array<std::string_view, ASEDatabaseOptionCount> ASEDatabaseOptionNames = {
    "abort tran on log full",
    "allow nulls by default",
    "async log service",
    "auto identity",
    "dbo use only",
    "ddl in tran",
    "disable alias access",
    "identity in nonunique index",
    "no chkpt on recovery",
    "no free space acctg",
    "read only",
    "select into/bulkcopy/pllsort",
    "single user",
    "trunc log on chkpt",
    "unique auto_identity index",
};

}  // namespace

void TASEDatabaseOptions::GetOptionName(std::uint8_t Index, std::string& Text) const {
  Text.clear();
  // Index is unsigned, so the upper bound is the only check needed: 14 gives "unique auto_identity
  // index", 15 an empty text.
  if (Index >= ASEDatabaseOptionNames.size()) return;
  Text = ASEDatabaseOptionNames[Index];
}

std::string TASEDatabaseOptions::GetOptionName(std::uint8_t Index) const {
  std::string text;
  GetOptionName(Index, text);
  return text;
}

TASEServerOptions::TASEServerOptions() {
  Clear();
}

TASEServerOptions::~TASEServerOptions() = default;

void TASEServerOptions::Clear() {
  SQLServerVersion = st_ASE12;
  FASECompareOptions.Clear();
  // OptionSet outlives this call, because the nested Clear does not touch it.
  FASEDatabaseOptions.Clear();
}

void TASEServerOptions::SetASECompareOptions(const TASECompareOptions* Value) {
  FASECompareOptions.Assign(Value);
}

// ---------------------------------------------------------------- Oracle, PostgreSQL, DB2

TOracleServerOptions::TOracleServerOptions() {
  Clear();
}

TOracleServerOptions::~TOracleServerOptions() = default;

void TOracleServerOptions::Clear() {
  SQLServerVersion = st_Oracle_10x;
  // The compare object's Clear is empty, so the version is the only value this method changes. The
  // same holds for the PostgreSQL and DB2 versions.
  FOracleCompareOptions.Clear();
}

void TOracleServerOptions::SetOracleCompareOptions(const TOracleCompareOptions* Value) {
  // Nothing is copied from a valid Value, but the call still goes through the class test, so a
  // null Value ends in the base protocol as in the other setters.
  FOracleCompareOptions.Assign(Value);
}

TPGSQLServerOptions::TPGSQLServerOptions() {
  Clear();
}

TPGSQLServerOptions::~TPGSQLServerOptions() = default;

void TPGSQLServerOptions::Clear() {
  SQLServerVersion = st_PostgreSQL_8x;
  FPGSQLCompareOptions.Clear();
}

void TPGSQLServerOptions::SetPGSQLCompareOptions(const TPgSQLCompareOptions* Value) {
  // The compare class is spelled TPgSQL while the server class is TPGSQL; they are different
  // identifiers, and the spelling has to be kept.
  FPGSQLCompareOptions.Assign(Value);
}

TDB2ServerOptions::TDB2ServerOptions() {
  Clear();
}

TDB2ServerOptions::~TDB2ServerOptions() = default;

void TDB2ServerOptions::Clear() {
  SQLServerVersion = st_DB2_8x;
  FDB2CompareOptions.Clear();
}

void TDB2ServerOptions::SetDB2CompareOptions(const TDB2CompareOptions* Value) {
  // Value may be the object returned by DB2CompareOptions() itself; assigning it to itself has no
  // effect.
  FDB2CompareOptions.Assign(Value);
}
