// Option classes: where and as whom to connect, the settings of each of the eight server
// dialects with their compare and database options, and what a generated script header
// carries. Values move between sets only through Assign/AssignTo, and only between objects
// of one class (descendants included); owned sub-objects are assigned into, never replaced.
// Also the few SQL texts built straight from options (SET NAMES, CONNECT, the MySQL table
// options clause, the ASE database-option names).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/qvrServerVersions.h"
#include "core/qvrTypes.h"
#include "platform/rtl/Persistent.h"

// The InterBase/Firebird SQL dialect, 1 to 3; any byte is stored unchecked.
using TIBSQLDialectType = std::uint8_t;

// Where and as whom to connect.
class TConnectionOptions : public TPersistent {
 public:
  TConnectionOptions() = default;
  std::string ClassName() const override { return "TConnectionOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  // Empties every text; Protocol becomes ptLocal (not the fresh ptTCP).
  void Clear();

  void SetDatabaseName(const std::string& Value) { DatabaseName = Value; }
  std::string GetClientLibrary() const { return ClientLibrary; }

  std::string DatabaseName;
  std::string UserName;
  std::string Password;  // held in clear: the generated CONNECT statement needs it
  std::string RoleName;
  // Carried along by Assign and Clear only; nothing else reads them.
  std::string Reserved1;
  std::string Reserved2;
  std::string Reserved3;
  int Port = 0;
  std::string HostName;
  TQVRProtocol Protocol = ptTCP;
  bool UseWindowsAuthentication = false;
  std::string ConnectionString;
  std::string ClientLibrary;  // file name of the client library
};

// ---------------------------------------------------------------- InterBase/Firebird

class TIBCompareOptions : public TPersistent {
 public:
  TIBCompareOptions() = default;
  std::string ClassName() const override { return "TIBCompareOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  // Leaves ModifySystemTables, GenerateCOMMIT and AllowDataTypeConversion as they are.
  void Clear();

  void SetUpdateDescriptionMode(TUpdateDescriptionType Value) { UpdateDescriptionMode = Value; }

  bool DbCharsetCompare = false;
  bool FldCharsetCompare = false;
  TUpdateDescriptionType UpdateDescriptionMode = udSysTables;
  bool ModifySystemTables = false;
  bool GenerateCOMMIT = false;
  bool UseRECONNECT = true;
  bool AllowDataTypeConversion = false;
  bool UpdateFieldPosition = true;
  bool ExtractOnlyComparedObjects = true;
  bool IgnoreXJWObjects = true;  // objects named "XJW$..." are dropped from a structure
};

// Facts about one InterBase/Firebird database.
class TIBDatabaseOptions : public TPersistent {
 public:
  TIBDatabaseOptions() = default;
  std::string ClassName() const override { return "TIBDatabaseOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  void Clear();

  std::string ServerVersion;
  std::string ServerVersionDetail;
  int ODSMajor = 0;
  int ODSMinor = 0;
  int PageSize = 0;
  int ForcedWrites = 0;  // non-zero: forced writes on
  int SweepInterval = 0;
  int ReadOnly = 0;  // non-zero: read-only database
  int Buffers = 0;
  int Reserved1 = 0;  // carried along; nothing reads them
  int Reserved2 = 0;
  int DatabaseDialect = 0;
};

class TIBServerOptions : public TPersistent {
 public:
  TIBServerOptions();
  ~TIBServerOptions() override;
  std::string ClassName() const override { return "TIBServerOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  // Keeps SQLServerVersion; dialect 3, no character set, both owned objects cleared.
  void Clear();

  TIBSQLServerVersionType GetSQLServerVersion() const { return SQLServerVersion; }
  void SetSQLServerVersion(TIBSQLServerVersionType Value) { SQLServerVersion = Value; }
  void SetSQLDialect(TIBSQLDialectType Value) { SQLDialect = Value; }

  // Always upper case (Windows-1252 case mapping): every write goes through the setter.
  const std::string& DBCharSet() const { return FDBCharSet; }
  void SetDBCharSet(const std::string& Value);

  TIBCompareOptions* IBCompareOptions() const { return &FIBCompareOptions; }
  TIBDatabaseOptions* IBDatabaseOptions() const { return &FIBDatabaseOptions; }
  // Copy Value into the owned object (copy error for a null Value).
  void SetIBCompareOptions(const TIBCompareOptions* Value);
  void SetIBDatabaseOptions(const TIBDatabaseOptions* Value);

  // "SET NAMES " + DBCharSet, without terminator; empty when there is no character set, it
  // is "NONE", or it is not a plain word (letters, digits, "_") that can be spliced safely.
  void GetSetNamesStatement(std::string& Text) const;
  std::string GetSetNamesStatement() const;

  // "CONNECT 'db'" with USER, PASSWORD and ROLE clauses for the values that are set, each
  // quoted; no terminator. Empty when Options has no database name.
  void GetConnectStatement(const TConnectionOptions& Options, std::string& Text) const;
  std::string GetConnectStatement(const TConnectionOptions& Options) const;

  TIBSQLServerVersionType SQLServerVersion = st_Firebird_25;
  TIBSQLDialectType SQLDialect = 3;

 private:
  std::string FDBCharSet;
  mutable TIBCompareOptions FIBCompareOptions;
  mutable TIBDatabaseOptions FIBDatabaseOptions;
};

// The executor's and the connection's sets: the same options under their own class names.
class TIBSQLExecOptions : public TIBServerOptions {
 public:
  std::string ClassName() const override { return "TIBSQLExecOptions"; }
};

class TIBEngineOptions : public TIBServerOptions {
 public:
  std::string ClassName() const override { return "TIBEngineOptions"; }
};

// ---------------------------------------------------------------- Microsoft SQL Server

class TMSSQLCompareOptions : public TPersistent {
 public:
  TMSSQLCompareOptions() { Clear(); }
  std::string ClassName() const override { return "TMSSQLCompareOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  // Leaves UpdateColumnPosition as it is.
  void Clear();

  bool IgnoreFileGroup = false;
  bool IgnoreSysName = true;
  // When false, object names are upper-cased as they are set.
  bool CaseSensitiveIdentifiers = false;
  bool UpdateColumnPosition = false;
};

class TMSSQLDatabaseOptions : public TPersistent {
 public:
  TMSSQLDatabaseOptions() = default;
  std::string ClassName() const override { return "TMSSQLDatabaseOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  // Leaves CompatibilityLevel as it is.
  void Clear();

  // Carried along; nothing reads them.
  std::string ReservedText;
  bool ReservedFlags[4] = {false, false, false, false};
  int ReservedValue = 0;
  // 1 to 90 selects the older form of description statements.
  int CompatibilityLevel = 0;
};

class TMSSQLServerOptions : public TPersistent {
 public:
  TMSSQLServerOptions();
  ~TMSSQLServerOptions() override;
  std::string ClassName() const override { return "TMSSQLServerOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  // st_MSSQL2000, no character set or collation, both owned objects cleared.
  void Clear();

  void SetSQLServerVersion(TMSSQLServerVersionType Value) { SQLServerVersion = Value; }

  TMSSQLCompareOptions* MSSQLCompareOptions() const { return &FMSSQLCompareOptions; }
  TMSSQLDatabaseOptions* MSSQLDatabaseOptions() const { return &FMSSQLDatabaseOptions; }
  void SetMSSQLCompareOptions(const TMSSQLCompareOptions* Value);

  std::string DBCharSet;
  std::string Collation;
  // Streaming leaves st_MSSQL2017 out, but a fresh or cleared set holds st_MSSQL2000.
  TMSSQLServerVersionType SQLServerVersion = st_MSSQL2000;

 private:
  mutable TMSSQLCompareOptions FMSSQLCompareOptions;
  mutable TMSSQLDatabaseOptions FMSSQLDatabaseOptions;
};

// ---------------------------------------------------------------- MySQL/MariaDB

class TMySQLCompareOptions : public TPersistent {
 public:
  TMySQLCompareOptions() = default;
  std::string ClassName() const override { return "TMySQLCompareOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  void Clear() { CaseSensitiveIdentifiers = true; }

  bool CaseSensitiveIdentifiers = true;
};

class TMySQLServerOptions : public TPersistent {
 public:
  TMySQLServerOptions();
  ~TMySQLServerOptions() override;
  std::string ClassName() const override { return "TMySQLServerOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  void Clear();

  TMySQLCompareOptions* MySQLCompareOptions() const { return &FMySQLCompareOptions; }
  void SetMySQLCompareOptions(const TMySQLCompareOptions* Value);

  TMySQLServerVersionType SQLServerVersion = st_MySQL_5x;
  std::string CharSet;  // sent as the connection's character set after connecting
  std::string Names;

 private:
  mutable TMySQLCompareOptions FMySQLCompareOptions;
};

// The options clause of one MySQL table: plain fields, rendered by MySQLTableOptions.
class TMySQLTableOptions : public TObject {
 public:
  std::string ClassName() const override { return "TMySQLTableOptions"; }

  std::string DefaultCharset;
  std::string Engine;
  int AvgRowLength = 0;
  int Checksum = 0;
  std::string DefaultCollate;
  std::string Comment;
  std::string Connection;
  std::string DataDirectory;
  int DelayKeyWrite = 0;
  std::string IndexDirectory;
  std::string InsertMethod;
  int KeyBlockSize = 0;
  int MaxRows = 0;
  int MinRows = 0;
  std::string PackKeys;
  std::string Password;
  std::string RowFormat;
};

// The set options, each on a line of its own preceded by CR LF; empty when none is set.
// Text values are MySQL string literals; word values that are not plain words are left out.
void MySQLTableOptions(const TMySQLTableOptions& Options, std::string& Text);
std::string MySQLTableOptions(const TMySQLTableOptions& Options);

// ---------------------------------------------------------------- Adaptive Server Anywhere

class TASACompareOptions : public TPersistent {
 public:
  TASACompareOptions() = default;
  std::string ClassName() const override { return "TASACompareOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  void Clear() { CaseSensitiveIdentifiers = false; }

  bool CaseSensitiveIdentifiers = false;
};

class TASADatabaseOptions : public TPersistent {
 public:
  TASADatabaseOptions() { Clear(); }
  std::string ClassName() const override { return "TASADatabaseOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  // Both flags true, texts empty, the value 0.
  void Clear();

  // Carried along; nothing reads them.
  bool ReservedFlags[2] = {true, true};
  std::string ReservedText1;
  int ReservedValue = 0;
  std::string ReservedText2;
};

class TASAServerOptions : public TPersistent {
 public:
  TASAServerOptions();
  ~TASAServerOptions() override;
  std::string ClassName() const override { return "TASAServerOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  void Clear();

  TASACompareOptions* ASACompareOptions() const { return &FASACompareOptions; }
  TASADatabaseOptions* ASADatabaseOptions() const { return &FASADatabaseOptions; }
  void SetASACompareOptions(const TASACompareOptions* Value);

  TASAServerVersionType SQLServerVersion = st_ASA9;

 private:
  mutable TASACompareOptions FASACompareOptions;
  mutable TASADatabaseOptions FASADatabaseOptions;
};

// ---------------------------------------------------------------- Adaptive Server Enterprise

class TASECompareOptions : public TPersistent {
 public:
  TASECompareOptions() = default;
  std::string ClassName() const override { return "TASECompareOptions"; }
  // Copy the first three settings; the target keeps its CompareDBOptions.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  void Clear();

  bool IgnoreFileGroup = false;
  bool IgnoreSysName = true;
  bool CaseSensitiveIdentifiers = false;
  bool CompareDBOptions = true;
};

// A set of ASE database-option indices 0 to 14: bit i stands for index i.
using TASEDatabaseOptionSet = std::uint16_t;
inline constexpr int ASEDatabaseOptionCount = 15;

class TASEDatabaseOptions : public TPersistent {
 public:
  TASEDatabaseOptions() = default;
  std::string ClassName() const override { return "TASEDatabaseOptions"; }
  // Copy every field but OptionSet.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  // Leaves OptionSet as it is.
  void Clear();

  // The name of database option Index ("abort tran on log full", ...); empty past 14.
  void GetOptionName(std::uint8_t Index, std::string& Text) const;
  std::string GetOptionName(std::uint8_t Index) const;

  std::string HeaderText;
  int ReservedValues[2] = {0, 0};  // carried along; nothing reads them
  std::string OptionsText;
  std::string Size;
  std::string Owner;
  std::string Created;
  // Carried along; nothing reads them.
  std::string ReservedText;
  bool ReservedFlags[4] = {false, false, false, false};
  int ReservedValue = 0;
  TASEDatabaseOptionSet OptionSet = 0;
};

class TASEServerOptions : public TPersistent {
 public:
  TASEServerOptions();
  ~TASEServerOptions() override;
  std::string ClassName() const override { return "TASEServerOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  void Clear();

  TASECompareOptions* ASECompareOptions() const { return &FASECompareOptions; }
  TASEDatabaseOptions* ASEDatabaseOptions() const { return &FASEDatabaseOptions; }
  void SetASECompareOptions(const TASECompareOptions* Value);

  TASEServerVersionType SQLServerVersion = st_ASE12;

 private:
  mutable TASECompareOptions FASECompareOptions;
  mutable TASEDatabaseOptions FASEDatabaseOptions;
};

// ---------------------------------------------------------------- Oracle, PostgreSQL, DB2

// Compare options without settings: Assign accepts only its own class and copies nothing.
class TOracleCompareOptions : public TPersistent {
 public:
  std::string ClassName() const override { return "TOracleCompareOptions"; }
  void Assign(const TPersistent* Source) override;
  void Clear() {}
};

class TPgSQLCompareOptions : public TPersistent {
 public:
  std::string ClassName() const override { return "TPgSQLCompareOptions"; }
  void Assign(const TPersistent* Source) override;
  void Clear() {}
};

class TDB2CompareOptions : public TPersistent {
 public:
  std::string ClassName() const override { return "TDB2CompareOptions"; }
  void Assign(const TPersistent* Source) override;
  void Clear() {}
};

class TOracleServerOptions : public TPersistent {
 public:
  TOracleServerOptions();
  ~TOracleServerOptions() override;
  std::string ClassName() const override { return "TOracleServerOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  void Clear();

  TOracleCompareOptions* OracleCompareOptions() const { return &FOracleCompareOptions; }
  void SetOracleCompareOptions(const TOracleCompareOptions* Value);

  TOracleServerVersionType SQLServerVersion = st_Oracle_10x;

 private:
  mutable TOracleCompareOptions FOracleCompareOptions;
};

class TPGSQLServerOptions : public TPersistent {
 public:
  TPGSQLServerOptions();
  ~TPGSQLServerOptions() override;
  std::string ClassName() const override { return "TPGSQLServerOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  void Clear();

  TPgSQLCompareOptions* PGSQLCompareOptions() const { return &FPGSQLCompareOptions; }
  void SetPGSQLCompareOptions(const TPgSQLCompareOptions* Value);

  // Streaming leaves st_PostgreSQL_12x out, but a fresh or cleared set holds st_PostgreSQL_8x.
  TPGSQLServerVersionType SQLServerVersion = st_PostgreSQL_8x;

 private:
  mutable TPgSQLCompareOptions FPGSQLCompareOptions;
};

class TDB2ServerOptions : public TPersistent {
 public:
  TDB2ServerOptions();
  ~TDB2ServerOptions() override;
  std::string ClassName() const override { return "TDB2ServerOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;
  void Clear();

  TDB2CompareOptions* DB2CompareOptions() const { return &FDB2CompareOptions; }
  void SetDB2CompareOptions(const TDB2CompareOptions* Value);

  TDB2ServerVersionType SQLServerVersion = st_DB2_8x;

 private:
  mutable TDB2CompareOptions FDB2CompareOptions;
};

// ---------------------------------------------------------------- Script header

// What the header of a generated DDL script carries. No Clear.
class TScriptOptions : public TPersistent {
 public:
  TScriptOptions() = default;
  std::string ClassName() const override { return "TScriptOptions"; }
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

  bool GenerateScript = true;
  bool Connect = true;     // the create-database, use or connect line
  bool SQLDialect = true;  // the InterBase/Firebird SQL dialect line
  bool DBCharSet = true;   // the InterBase/Firebird SET NAMES line
  bool LocalSQL = false;
  std::string FloatFormat;
  std::string DateFormat;
  std::string TimeFormat;
  std::string DateTimeFormat;
};

// ---------------------------------------------------------------- The set of nine

// The connection options and the eight server-option objects that a connection, an executor
// and a structure each own, created in this order and freed in reverse. Only the class of
// the InterBase/Firebird object differs between the owners.
template <class TIBOptions>
class TServerOptionSet {
 public:
  TServerOptionSet() = default;
  TServerOptionSet(const TServerOptionSet&) = delete;
  TServerOptionSet& operator=(const TServerOptionSet&) = delete;

  // The owned objects; callers copy values in and out with Assign.
  TConnectionOptions* ConnectionOptions() const { return &ConnectionOptions_; }
  TIBOptions* IBOptions() const { return &IBOptions_; }
  TMSSQLServerOptions* MSSQLOptions() const { return &MSSQLOptions_; }
  TMySQLServerOptions* MySQLOptions() const { return &MySQLOptions_; }
  TASAServerOptions* ASAOptions() const { return &ASAOptions_; }
  TASEServerOptions* ASEOptions() const { return &ASEOptions_; }
  TOracleServerOptions* OracleOptions() const { return &OracleOptions_; }
  TPGSQLServerOptions* PGSQLOptions() const { return &PGSQLOptions_; }
  TDB2ServerOptions* DB2Options() const { return &DB2Options_; }

  // Assigns each of Source's nine objects into its own, in creation order.
  template <class TOtherIBOptions>
  void AssignOptions(const TServerOptionSet<TOtherIBOptions>& Source) {
    std::array<const TPersistent*, OptionCount> from{};
    std::size_t i = 0;
    Source.ForEachOption([&from, &i](const TPersistent& Option) { from[i++] = &Option; });
    i = 0;
    ForEachOption([&from, &i](TPersistent& Option) { Option.Assign(from[i++]); });
  }

  // Clears each of the nine objects, in creation order.
  void ClearOptions() {
    ForEachOption([](auto& Option) { Option.Clear(); });
  }

  static constexpr std::size_t OptionCount = 9;

  // Calls Visit with each owned object, in creation order.
  template <class TVisit>
  void ForEachOption(TVisit&& Visit) const {
    Visit(ConnectionOptions_);
    Visit(IBOptions_);
    Visit(MSSQLOptions_);
    Visit(MySQLOptions_);
    Visit(ASAOptions_);
    Visit(ASEOptions_);
    Visit(OracleOptions_);
    Visit(PGSQLOptions_);
    Visit(DB2Options_);
  }

 private:
  // Held in place: every structure and parser has a set, and a load makes both.
  mutable TConnectionOptions ConnectionOptions_;
  mutable TIBOptions IBOptions_;
  mutable TMSSQLServerOptions MSSQLOptions_;
  mutable TMySQLServerOptions MySQLOptions_;
  mutable TASAServerOptions ASAOptions_;
  mutable TASEServerOptions ASEOptions_;
  mutable TOracleServerOptions OracleOptions_;
  mutable TPGSQLServerOptions PGSQLOptions_;
  mutable TDB2ServerOptions DB2Options_;
};
