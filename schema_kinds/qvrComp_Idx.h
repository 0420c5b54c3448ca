// Indices: the kind class with its owned column lists, its CREATE INDEX and DROP INDEX
// texts in every dialect and the walk step that reconnects before an InterBase drop.
#pragma once

#include <memory>
#include <string>

#include "schema/qvrClasses.h"

// The per-index options: the MySQL index method written after USING.
class TIdxOptions : public TObject {
 public:
  std::string ClassName() const override { return "TIdxOptions"; }

  std::string IndexMethod;
};

class TIdxData : public TDbObj {
 public:
  explicit TIdxData(TCustomObjs* AOwner);
  ~TIdxData() override;
  std::string ClassName() const override { return "TIdxData"; }

  TOraclePhysicalAttributes* PhysicalAttributes() const { return physicalAttributes_.get(); }
  bool Unique = false;
  bool Bitmap = false;
  bool Descending = false;
  std::string TableName;  // part of the key under MSSQL, PostgreSQL and MySQL
  // Indexed column names in order; an entry may carry an owned TFldData whose SortOrder
  // and Length are written.
  TStringList* Columns() const { return columns_.get(); }
  bool Clustered = false;
  std::string FileGroup;
  bool Primary = false;
  bool Xml = false;
  // Included (non-key) column names; objects owned as in Columns.
  TStringList* IncludeColumns() const { return includeColumns_.get(); }
  std::string WithOptions;
  std::string FilterWhere;
  std::string IndexType;
  std::string Parameters;
  bool NoLogging = false;
  std::string Tablespace;
  bool Compress = false;
  bool NoCompress = false;
  TIdxOptions* IndexOptions() const { return indexOptions_.get(); }
  bool FullText = false;
  bool Spatial = false;
  bool AllowReverseScans = false;

  std::string GetKey() override;
  std::string GetCreateDDL() override;
  // The base step, then a reconnect under InterBase/Firebird just before the drop.
  void DoBeforeDrop() override;
  std::string GetDropDDL() override;

  // The quoted key columns joined by ", ", with their sort order and MySQL prefix length.
  std::string GetColumnList();
  // The quoted IncludeColumns names joined by ", ".
  std::string GetIncludeList();
  // Frees the column objects of Columns and IncludeColumns and empties both lists.
  void ClearColumns();

 private:
  std::string SchemaDot();
  bool SortsWholeDescending();

  std::unique_ptr<TOraclePhysicalAttributes> physicalAttributes_;
  std::unique_ptr<TStringList> columns_;
  std::unique_ptr<TStringList> includeColumns_;
  std::unique_ptr<TIdxOptions> indexOptions_;
};
