// Views: the kind class with its owned column lists, CREATE VIEW by dialect, DROP VIEW,
// and the walk steps that create what a view uses first, replace a used view whose
// definition changed, and empty or drop what uses a view before it goes.
#pragma once

#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TViwData : public TDbObj {
 public:
  explicit TViwData(TCustomObjs* AOwner);
  ~TViwData() override;
  std::string ClassName() const override { return "TViwData"; }

  // Column name to owned TFldData, in order.
  TStringList* Columns() const { return columns_.get(); }
  std::string OfType;           // Oracle object view type
  std::string ObjectIdKeyword;  // Oracle word written instead of IDENTIFIER
  // Oracle object identifier attributes, in order.
  TStringList* ObjectIdColumns() const { return objectIdColumns_.get(); }
  std::string Algorithm;        // MySQL
  std::string SqlSecurity;      // MySQL
  bool WithEncryption = false;  // Microsoft SQL Server
  bool SchemaBinding = false;   // Microsoft SQL Server
  bool ViewMetadata = false;    // Microsoft SQL Server

  // "(" and the quoted column names, one per line, ")"; empty without columns.
  std::string GetColumnList();

  std::string GetCreateDDL() override;
  void CreateDependDef() override;
  void DoBeforeDrop() override;
  void DoAfterDrop() override;
  void DoBeforeCreate() override;
  void DoAfterCreate() override;
  // Empty for a NoScript view.
  std::string GetDropDDL() override;

 private:
  std::string MSSQLOptionLine() const;
  void CreateMissingTriggers();

  std::unique_ptr<TStringList> columns_;
  std::unique_ptr<TStringList> objectIdColumns_;
};
