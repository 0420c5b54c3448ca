// Tables: the kind class with its owned columns and per-dialect table clauses, its CREATE
// and DROP texts (MySQL with its keys and indexes inline) and the walk steps that create
// and drop computed columns, keys, indexes, triggers and publications around it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TMySQLTableOptions;

class TTblData : public TDbObj {
 public:
  explicit TTblData(TCustomObjs* AOwner);
  // Frees the physical attributes, each column (reporting one that is not a column and
  // going on), then the MySQL options and the column list.
  ~TTblData() override;
  std::string ClassName() const override { return "TTblData"; }

  bool AlterMode = false;  // build the table without its computed columns
  bool Altered = false;    // the table was altered while a change script was built

  TOraclePhysicalAttributes* PhysicalAttributes() const { return physicalAttributes_.get(); }
  TMySQLTableOptions* MySQLOptions() const { return mySQLOptions_.get(); }
  // Column name to owned TFldData, in definition order. A column with a Source is computed.
  TStringList* Columns() const { return columns_.get(); }

  std::string ExternalFile;  // InterBase/Firebird external file name
  bool GlobalTemporary = false;
  std::uint8_t OnCommit = 0;  // 0 none, 1 delete rows, 2 preserve rows
  std::string OfType;         // Oracle object type of an object table
  std::string AsQuery;        // written after "AS "
  std::string NestedTable;
  std::string TableClause;  // written on a line of its own
  std::string StoreAs;
  std::string Storage;  // written right after the word STORAGE
  std::string ClusterName;
  std::string ClusterColumns;  // written right after the cluster name
  std::string Lob;             // written right after the word LOB
  bool NoLogging = false;
  bool Compress = false;
  std::string Tablespace;
  std::string PartitionColumns;
  std::string Partitions;
  bool WithOids = false;

  void SetAlterMode(bool Value) { AlterMode = Value; }
  // Also marks the Counterpart altered when Value is set.
  void SetAltered(bool Value);

  // The definition from the word TABLE on; also the body of a TABLE-typed column.
  std::string GetTableBody();
  // The whole MySQL CREATE TABLE with keys and indexes inline; marks those existing.
  std::string GetMySQLCreateTable();
  // True when the table's create text holds Obj inline: the text is the MySQL one, the
  // table has columns, and Obj is a primary or unique key or an index whose TableName is
  // exactly the table's name.
  bool WritesInline(const TDbObj* Obj);

  bool GetExists() override;
  std::string GetCreateDDL() override;
  void CreateDependDef() override;
  void DoBeforeDrop() override;
  void DoBeforeCreate() override;
  void DoAfterCreate() override;
  // Neither switches the script's schema nor tests NoScript.
  std::string GetCreateSQL() override;
  std::string GetDropDDL() override;

 private:
  // The inline PRIMARY KEY / UNIQUE entries and KEY entries of a MySQL table.
  void AppendMySQLKeys(std::string& Text);
  void AppendMySQLIndexes(std::string& Text);
  // A primary or unique key or an index of this table (by exact TableName).
  bool IsInlineKeyOrIndex(const TDbObj* Obj) const;
  void AppendOracleClauses(std::string& Text);

  std::unique_ptr<TOraclePhysicalAttributes> physicalAttributes_;
  std::unique_ptr<TMySQLTableOptions> mySQLOptions_;
  std::unique_ptr<TStringList> columns_;
};
