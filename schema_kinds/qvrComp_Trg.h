// Triggers: the kind class with its CREATE, ALTER and DROP texts for every dialect, the
// empty-body form used while something a trigger depends on is dropped, and the table of
// InterBase/Firebird trigger type codes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "schema/qvrClasses.h"

class TStringList;

// Bits of a trigger's event set.
inline constexpr std::uint8_t teInsert = 2, teUpdate = 4, teDelete = 8;

// One InterBase/Firebird trigger type code with its timing, events and name.
struct TTrgType {
  std::int32_t Code;
  std::uint8_t Timing;  // 1 before, 2 after
  std::uint8_t Events;  // teInsert, teUpdate, teDelete
  std::string_view Name;
};

inline constexpr int TrgTypeCount = 14;
extern const TTrgType TrgTypes[TrgTypeCount];

// 1 "INSERT", 2 "UPDATE", 3 "DELETE"; any other code the empty text.
std::string TrgEventName(int Code);

class TTrgData : public TDbObj {
 public:
  explicit TTrgData(TCustomObjs* AOwner);
  // Frees the column objects attached to UpdateColumns with the list.
  ~TTrgData() override;
  std::string ClassName() const override { return "TTrgData"; }

  // "DATABASE" (InterBase/Firebird, MSSQL) or "ALL SERVER" (MSSQL) marks a database or
  // server trigger.
  std::string TableName;
  TDbObj* Parent = nullptr;  // the table or view the trigger belongs to; not owned
  bool Emptied = false;
  std::string FirstSource;    // the first body GetSourceDDL saw
  std::string CreatedSource;  // the body the trigger was last created with
  bool Active = false;
  std::uint8_t Timing = 0;  // 1 BEFORE, 2 AFTER, 4 FOR, 5 INSTEAD OF
  std::uint8_t Events = 0;  // teInsert, teUpdate, teDelete
  std::int32_t Position = 0;
  std::int32_t TypeCode = 0;
  std::string NewAlias;
  std::string OldAlias;
  std::string RemoteAlias;
  std::string NewTableAlias;
  std::string OldTableAlias;
  std::string ParentAlias;
  std::string WhenCondition;  // written as stored
  bool ForEachRow = false;
  bool ForEachStatement = false;
  std::string Mode;
  std::uint8_t AsaSyntax = 0;  // 1 Transact-SQL header, else Watcom-SQL
  bool WithAppend = false;
  bool NotForReplication = false;
  std::string DatabaseEvents;

  // Columns of an UPDATE OF clause, in order; an entry may carry an owned TFldData.
  TStringList* UpdateColumns() const { return updateColumns_.get(); }

  std::string GetCreateDDL() override;
  void DoBeforeDrop() override;
  std::string GetDropDDL() override;
  std::string GetAlterDDL() override;
  std::string GetSourceDDL() override;

  std::string GetIBTypeText();
  std::string GetIBHeader();
  std::string GetIBCreateDDL(std::string_view Body);
  std::string GetMySQLHeader();
  std::string GetMySQLCreateDDL(std::string_view Body);
  std::string GetASAHeader();
  std::string GetASACreateDDL(std::string_view Body);
  std::string GetTSQLHeader(bool IsAlter);
  std::string GetTSQLCreateDDL(std::string_view Body);
  std::string GetOracleHeader();
  std::string GetOracleCreateDDL(std::string_view Body);
  std::string GetPGHeader();
  std::string GetPGCreateDDL(std::string_view Body);
  // The ALTER of a body, as the server has it.
  std::string GetPGAlterDDL();
  std::string GetDB2Header();
  std::string GetDB2CreateDDL(std::string_view Body);
  // The CREATE text with the empty body in place of Source; Source stays as it was.
  std::string GetHeaderDDL();
  std::string GetEmptyBody();
  // True when Source is the empty body, blanks around either ignored (SetSource trims).
  bool HasEmptyBody();
  // Gives an existing trigger the empty body and writes its ALTER statement.
  void MakeEmpty();
  void SetEmptied(bool Value);

 private:
  std::string CreateDDLFor(std::string_view Body);
  bool IsDatabaseTrigger() const;
  std::string TableKey() const;
  std::string CommaEvents(bool WatcomColumns);
  std::string OrEvents(bool OracleColumns);
  std::string SingleEvent() const;

  std::unique_ptr<TStringList> updateColumns_;
};
